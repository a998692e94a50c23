/*
 * Wraps an exclusive button group whose ids are the items' positions from 0, so an id serves
 * directly as the index in ItemIndex, SetItemIndex, ItemText and the Clicked signal.
 */
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QGridLayout>

#include <algorithm>

namespace platform {

TRadioGroup::TRadioGroup(const QString& caption, std::initializer_list<const char*> items, QWidget* parent,
                         int columns)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    // Guards the division and remainder below against zero. With 2 columns, id 3 lands in row 1,
    // column 1.
    columns = std::max(columns, 1);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), this);
        buttons_->addButton(button, id);
        layout->addWidget(button, id / columns, id % columns);
        ++id;
    }
    // Qt emits idClicked for clicks, not for setChecked, so SetItemIndex changes the choice
    // without raising Clicked.
    connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // None chosen: an exclusive group only lets go of its button this way.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    // Must be restored, or several buttons could then be checked together.
    buttons_->setExclusive(true);
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QString TRadioGroup::ItemText(int index) const
{
    QAbstractButton* button = buttons_->button(index);
    return button ? button->text() : QString();
}

} // namespace platform
