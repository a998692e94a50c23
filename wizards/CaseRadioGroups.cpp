/*
 * Shows a stack of up to three radio groups, made once and reused, and tracks where the next one
 * goes. The array's Add sizes and shows a group but leaves its items to the caller; TrimAfter and
 * Clear give groups back from the end. Within a group, button ids run from 0 in item order, so the
 * checked id is the case index, and a resize lays the buttons out again.
 */
#include "wizards/CaseRadioGroups.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace wizards {

TCaseRadioGroup::TCaseRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    // A click raises idClicked but setChecked does not, so SetItemIndex moves the choice without
    // emitting Clicked.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int) { emit Clicked(); });
}

void TCaseRadioGroup::SetItems(const std::vector<std::string>& items)
{
    // buttons() returns a list of its own, so removing buttons from the group does not disturb the
    // loop.
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    int id = 0;
    for (const std::string& item : items) {
        auto* button = new QRadioButton(QString::fromStdString(item), this);
        buttons_->addButton(button, id++);
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        button->show();
    }
    PlaceItems();
}

int TCaseRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QString TCaseRadioGroup::ItemText(int index) const
{
    const QAbstractButton* button = buttons_->button(index);
    return button ? button->text() : QString();
}

// Gives -1 while no case is chosen.
int TCaseRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TCaseRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

void TCaseRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

// The items share the height below the caption evenly, as the group grows
// by 12 pixels for each case.
void TCaseRadioGroup::PlaceItems()
{
    const QList<QAbstractButton*> items = buttons_->buttons();
    if (items.isEmpty()) return;
    const int top = 14;
    const int step = std::max((height() - top - 4) / static_cast<int>(items.size()), 12);
    for (int i = 0; i < items.size(); ++i) items[i]->setGeometry(8, top + i * step, width() - 12, step);
}

TRadioGroupArray::TRadioGroupArray(QWidget* page)
{
    for (auto& group : groups_) {
        group = new TCaseRadioGroup(page);
        group->hide();
    }
}

void TRadioGroupArray::Clear()
{
    for (TCaseRadioGroup* group : groups_) {
        group->SetItems({});
        group->hide();
    }
    NextTop = 6;
    count_ = 0;
}

void TRadioGroupArray::TrimAfter(int g)
{
    while (count_ - 1 > g) {
        TCaseRadioGroup* group = groups_[static_cast<std::size_t>(count_ - 1)];
        group->SetItems({});
        group->hide();
        --count_;
    }
    if (count_ == 0) {
        NextTop = 6;
        return;
    }
    // The freed space is reused: if only a first group of two cases remains, NextTop is 6 + 61 + 6
    // = 73.
    const TCaseRadioGroup* last = groups_[static_cast<std::size_t>(count_ - 1)];
    NextTop = last->y() + last->height() + 6;
}

TCaseRadioGroup* TRadioGroupArray::Add(int n)
{
    if (count_ == static_cast<int>(groups_.size())) return nullptr;
    TCaseRadioGroup* group = groups_[static_cast<std::size_t>(count_)];
    group->setGeometry(group->x(), NextTop, group->width(), 12 * (n - 2) + 61);
    group->show();
    NextTop += group->height() + 6;
    // Tag holds the group's index from 0, so it is set before the count goes up.
    group->setProperty("Tag", count_);
    ++count_;
    return group;
}

} // namespace wizards
