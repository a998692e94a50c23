// What the help pages say about the fields of their dialogs holds for those
// dialogs (the marks of HelpPageMarks.h): the limits a page gives a field are
// the numbers that the dialog's OK takes and refuses, and the unit it gives
// is the one the dialog shows beside the field. A page's dialog is the one
// whose Help shows that page (HelpDialogs.h), and the field is the one its
// label names, on the tab that shows the page.
#include "shell/EditForm.h"
#include "tests/shell/gl/HelpDialogs.h"
#include "tests/support/HelpPageMarks.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using helpdialogs::Caption;
using helpdialogs::DialogMaker;
using testsupport::HelpFieldClaim;
using DialogFieldLimitsTest = helpdialogs::HelpDialogsTest;

// The widgets of the dialog itself, not of a window it owns.
template <class Widget>
std::vector<Widget*> OwnChildren(QWidget& dialog)
{
    std::vector<Widget*> own;
    for (Widget* child : dialog.findChildren<Widget*>())
        if (child->window() == &dialog) own.push_back(child);
    return own;
}

bool ShowsPage(const DialogMaker& maker, const std::string& page)
{
    for (const helpdialogs::HelpPage& shown : maker.pages)
        if (shown.file == page) return true;
    return false;
}

// A dialog made as the page describes the field: the button the claim names
// chosen, and the tab that holds the field in front.
struct Opened {
    std::unique_ptr<QWidget> dialog;
    QWidget* field = nullptr;  // nullptr: fault says why
    std::string fault;
};

Opened Open(const DialogMaker& maker, const HelpFieldClaim& claim)
{
    Opened opened{maker.make(), nullptr, {}};
    QWidget& dialog = *opened.dialog;
    dialog.show();
    QApplication::processEvents();
    if (!claim.when.empty()) {
        std::vector<QAbstractButton*> chosen;
        for (QAbstractButton* button : OwnChildren<QAbstractButton>(dialog))
            if (button->isCheckable() && Caption(button->text()).toStdString() == claim.when) chosen.push_back(button);
        if (chosen.size() != 1) {
            opened.fault = "the dialog has " + std::to_string(chosen.size()) + " buttons \"" + claim.when + "\"";
            return opened;
        }
        if (!chosen.front()->isChecked()) chosen.front()->click();
        QApplication::processEvents();
    }
    // The labels of that caption whose field the user can type into, on a
    // tab that shows this page.
    QTabWidget* tabs = helpdialogs::OwnTabs(dialog);
    std::vector<std::pair<QWidget*, int>> fields;
    for (QLabel* label : OwnChildren<QLabel>(dialog)) {
        if (!label->buddy() || Caption(label->text()).toStdString() != claim.field) continue;
        int tab = -1;
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(label)) tab = i;
        if (tab >= 0) {
            const auto index = static_cast<std::size_t>(tab);
            if (index >= maker.pages.size() || maker.pages[index].file != claim.page) continue;
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
        }
        if (label->isVisible() && label->buddy()->isVisible() && label->buddy()->isEnabled())
            fields.push_back({label->buddy(), tab});
    }
    if (fields.size() != 1) {
        opened.fault = "the dialog has " + std::to_string(fields.size()) + " open fields labelled \"" + claim.field +
                       "\" where the page is shown";
        return opened;
    }
    if (fields.front().second >= 0) tabs->setCurrentIndex(fields.front().second);
    QApplication::processEvents();
    opened.field = fields.front().first;
    return opened;
}

// Empties the field and types the text into it, as the user does.
void Type(QWidget& field, const std::string& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) edit->clear();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&field)) spin->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(&field)) combo->clearEditText();
    QTest::keyClicks(&field, QString::fromStdString(text));
}

QPushButton* DefaultButton(QWidget& dialog)
{
    for (QPushButton* button : OwnChildren<QPushButton>(dialog))
        if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
    return nullptr;
}

std::string Said(const testsupport::MessageScript& messages)
{
    std::string said;
    for (const std::string& text : messages.Texts()) said += " \"" + text + "\"";
    return said.empty() ? " nothing" : said;
}

// Types the number into the field and presses OK: a number the limits take
// closes the dialog; one they do not is refused with a message that leaves
// the field to be corrected.
void HoldToProbe(const DialogMaker& maker, const HelpFieldClaim& claim, const testsupport::LimitProbe& probe,
                 testsupport::MessageScript& messages)
{
    SCOPED_TRACE("typed " + probe.value);
    Opened opened = Open(maker, claim);
    QWidget& dialog = *opened.dialog;
    ASSERT_NE(opened.field, nullptr) << opened.fault;
    opened.field->setFocus();
    Type(*opened.field, probe.value);
    QPushButton* ok = DefaultButton(dialog);
    ASSERT_NE(ok, nullptr) << "no OK button";
    messages.Clear();
    ok->click();
    QApplication::processEvents();
    const QWidget* focused = dialog.focusWidget();
    const bool onField = focused == opened.field || opened.field->isAncestorOf(focused);
    if (probe.taken) {
        EXPECT_FALSE(dialog.isVisible()) << "the page says " << claim.said << ", the dialog refused " << probe.value
                                         << " and said" << Said(messages);
    } else {
        EXPECT_TRUE(dialog.isVisible() && !messages.Requests().empty() && onField)
            << "the page says " << claim.said << ", the dialog "
            << (dialog.isVisible() ? "kept " + probe.value + " and said" + Said(messages) : "took " + probe.value);
    }
    dialog.close();
}

// The unit stands in a label to the right of the field, in its row.
void HoldToUnit(const DialogMaker& maker, const HelpFieldClaim& claim)
{
    Opened opened = Open(maker, claim);
    ASSERT_NE(opened.field, nullptr) << opened.fault;
    const QRect field(opened.field->mapToGlobal(QPoint(0, 0)), opened.field->size());
    bool shown = false;
    for (QLabel* label : OwnChildren<QLabel>(*opened.dialog)) {
        const QRect unit(label->mapToGlobal(QPoint(0, 0)), label->size());
        shown = shown || (label->isVisible() && label->text().trimmed().toStdString() == claim.said &&
                          unit.left() >= field.right() && unit.top() <= field.center().y() &&
                          unit.bottom() >= field.center().y());
    }
    EXPECT_TRUE(shown) << "the dialog shows no \"" << claim.said << "\" beside the field";
    opened.dialog->close();
}

} // namespace

TEST_F(DialogFieldLimitsTest, TheUnitsAndLimitsThatPagesGiveFieldsAreTheirDialogs)
{
    TMainForm& main = Start();
    testsupport::MessageScript messages;
    const auto unexpected = testsupport::OnEachModal<QDialog>([](QDialog& d) {
        ADD_FAILURE() << "a dialog opened: " << d.windowTitle().toStdString();
        d.reject();
    });
    // A program window: Register Macro-Program registers the active program.
    main.Action(shell::ActionId::NewProgramAction)->trigger();
    QApplication::processEvents();
    ASSERT_NE(main.ActiveProgram(), nullptr);
    const std::vector<DialogMaker> dialogs = Dialogs(main);
    std::size_t claims = 0;
    for (const std::filesystem::path& page : testsupport::HelpPageFiles()) {
        for (const HelpFieldClaim& claim : testsupport::ReadHelpPageMarks(page).claims) {
            ++claims;
            SCOPED_TRACE(claim.page + ": " + claim.field + " (" + claim.said + ")");
            // Each dialog that shows the page and has the field.
            std::string faults;
            bool held = false;
            for (const DialogMaker& maker : dialogs) {
                if (!ShowsPage(maker, claim.page)) continue;
                SCOPED_TRACE(maker.source);
                if (const Opened tried = Open(maker, claim); !tried.field) {
                    faults += " " + std::string(maker.source) + ": " + tried.fault + ";";
                    continue;
                }
                held = true;
                if (claim.unit) {
                    HoldToUnit(maker, claim);
                    continue;
                }
                const auto probes = testsupport::LimitProbes(claim.said);
                for (const testsupport::LimitProbe& probe : probes.value_or(std::vector<testsupport::LimitProbe>{}))
                    HoldToProbe(maker, claim, probe, messages);
            }
            EXPECT_TRUE(held) << "no dialog that shows the page has the field:" << faults;
        }
    }
    EXPECT_GT(claims, 10u);
    Finish();
}
