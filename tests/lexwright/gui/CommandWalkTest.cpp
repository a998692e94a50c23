/*
 * Runs the builder window's commands and checks that they leave a visible trace. The first test
 * crosses every listed selection with every command, by mouse and by key, and starts each round
 * from the same file reopened, so no round sees the changes of another. A trace is a changed
 * document, a rewritten file, a message or a file dialog; disabled commands are only counted. The
 * second test edits each page in turn, saves pictures of the window if asked to, and checks the
 * title and status at the end.
 */
#include "BuilderFixture.h"

#include "lexwright/LdfWriter.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <filesystem>

using lwtest::BuilderTest;
using lwtest::Child;
using lwtest::Root;
using lwtest::Screenshot;
using testsupport::MessageScript;
using testsupport::TempDir;

namespace {

struct Selection {
    int page;              // 0 Syntax, 1 G-Codes, 2 M-Codes, 3 Keywords
    const char* caption;   // nullptr: nothing selected; "" the root
};

// Page 0 has no tree and gives nullptr, which Show takes as its cue to focus the tab bar instead.
QTreeWidget* TreeOf(Lexwright::TMainForm& form, int page)
{
    QTreeWidget* trees[] = {nullptr, form.GCodesTreeView, form.MCodesTreeView, form.KeywordsTreeView};
    return trees[page];
}

// Brings up the page first, then selects and focuses, because the key presses of the walk go to
// the widget that has the focus.
void Show(Lexwright::TMainForm& form, const Selection& selection)
{
    form.PageControl->setCurrentIndex(selection.page);
    QTreeWidget* tree = TreeOf(form, selection.page);
    if (!tree) {
        form.PageControl->tabBar()->setFocus();
        return;
    }
    QTreeWidgetItem* node = nullptr;
    // Three cases: nullptr leaves node null, so setCurrentItem clears the selection; an empty
    // caption takes the root; other text is searched for in the whole tree.
    if (selection.caption) node = *selection.caption ? Child(tree, selection.caption) : Root(tree);
    ASSERT_TRUE(!selection.caption || node) << selection.caption;
    tree->setCurrentItem(node);
    tree->setFocus();
}

} // namespace

// Every item of the Edit menu and the tool bar, by mouse and by its key, on
// each page with each kind of selection: it changes the document, shows its
// message or dialog, or is disabled. None does nothing.
TEST_F(BuilderTest, EveryCommandActsSaysWhyOrIsDisabled)
{
    const std::string file = Dir.Write("walk.ldf", TempDir::Read(lwtest::kData + "/Edits.ldf"));
    const std::string original = TempDir::Read(file);
    auto form = Create({QString::fromStdString(file)});
    // Key presses are sent to the application's focus widget, and there is none unless the window
    // is active.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(testsupport::WaitActive(*form));

    std::vector<QAction*> commands;
    for (QMenu* menu : form->menuBar()->findChildren<QMenu*>())
        if (menu->title() == "&Edit")
            for (QAction* item : menu->actions())
                if (!item->isSeparator()) commands.push_back(item);
    // The tool bar shares actions with the Edit menu. Only those not yet collected are added, so
    // that each command is walked once.
    for (QAction* button : form->ToolBar->actions())
        if (!button->isSeparator() && std::find(commands.begin(), commands.end(), button) == commands.end())
            commands.push_back(button);
    ASSERT_EQ(commands.size(), 10u + 1u + 3u);   // the Edit menu's own M-code address item, and New, Open, Save

    const Selection selections[] = {
        {0, nullptr}, {1, nullptr}, {1, ""}, {1, "G11: Cases"}, {1, "Arc"}, {1, "One"}, {1, "F"},
        {2, nullptr}, {2, ""},      {2, "M03: Spindle"},         {2, "S: Speed"},
        {3, nullptr}, {3, ""},      {3, "Loop"},                 {3, "WHILE"}, {3, "cond"},
    };
    // Should reach 14: one selection on page 0, three trees with nothing selected and three roots
    // make 7, each met once by mouse and once by key.
    int disabled = 0;
    for (const Selection& selection : selections) {
        for (QAction* command : commands) {
            for (const bool byKey : {false, true}) {
                if (byKey && command->shortcut().isEmpty()) continue;
                const std::string what = command->text().toStdString() + (byKey ? " by key" : "") + " on page " +
                                         std::to_string(selection.page) + " with " +
                                         (selection.caption ? selection.caption : "nothing");
                SCOPED_TRACE(what);
                // The round before may have saved its changes into this file, so the original text
                // is put back before it is opened again.
                Dir.Write("walk.ldf", original);
                ASSERT_TRUE(form->OpenLangDefFile(file));
                Show(*form, selection);
                if (!command->isEnabled()) {
                    ++disabled;
                    continue;
                }
                // Taken after opening and selecting, so that only what the command itself does
                // counts as a change.
                const std::string before = Lexwright::FormatLangDefFile(*form->LangDefFile);
                std::filesystem::remove(file);   // a save shows itself by writing the file again
                const std::size_t dialogs = Dialogs.size();
                // Set up before the command runs, so that the message boxes it raises are
                // recorded, and made anew each round so that none carry over.
                MessageScript script;
                if (byKey) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : form.get(), command->shortcut()[0].key(),
                                    command->shortcut()[0].keyboardModifiers());
                } else {
                    command->trigger();
                }
                const bool changed = form->Modified || Lexwright::FormatLangDefFile(*form->LangDefFile) != before;
                const bool saved = std::filesystem::exists(file);
                // Dialogs grows over the whole test, so only an increase counts. Answers stays
                // empty here, which makes each file dialog return an empty name, as if cancelled.
                const bool said = !script.Requests().empty() || Dialogs.size() > dialogs;
                EXPECT_TRUE(changed || saved || said);
                if (!std::filesystem::exists(file)) Dir.Write("walk.ldf", original);
            }
        }
    }
    // Delete on the Syntax page, with nothing selected and on each root, by mouse and by key.
    EXPECT_EQ(disabled, (1 + 3 + 3) * 2);
}

TEST_F(BuilderTest, PagesAfterEdits)
{
    auto form = Create({QString::fromStdString(Dir.Write("shots.ldf", TempDir::Read(lwtest::kData + "/Edits.ldf")))});
    form->resize(900, 640);
    form->ViewGCodeAction->trigger();
    form->GCodesTreeView->setCurrentItem(Child(form->GCodesTreeView, "Arc"));
    // The new case is named through the field right away, with no selection in between, so this
    // relies on the command leaving its new item selected. The additions below work the same way.
    form->AddCaseAction->trigger();
    form->CaseNameEdit->setText("Four");
    form->AddAddressAction->trigger();
    form->AddressNameEdit->setText("K");
    form->AddressDescriptionEdit->setText("Depth");
    form->GCodesTreeView->expandAll();
    Screenshot(*form, "lexwright-edit-gcodes.png");
    form->ViewMCodeAction->trigger();
    form->MCodesTreeView->setCurrentItem(Child(form->MCodesTreeView, "S: Speed"));
    form->AddMCodeAddressAction->trigger();
    form->MAddressNameEdit->setText("P");
    Screenshot(*form, "lexwright-edit-mcodes.png");
    form->ViewKeywordsAction->trigger();
    form->KeywordsTreeView->setCurrentItem(Child(form->KeywordsTreeView, "cond"));
    form->AddSpecAction->trigger();
    form->NewLineRadioButton->click();
    Screenshot(*form, "lexwright-edit-keywords.png");
    form->ViewSyntaxAction->trigger();
    form->ProgEndEdit->setText("M30");
    form->ProgEndEdit->setFocus();
    form->ProgStartEdit->setFocus();
    Screenshot(*form, "lexwright-edit-syntax.png");
    EXPECT_EQ(Title(*form), "Torvane Lexwright - shots.ldf *");
    // The commands used add a case, addresses and a tag but no code or keyword set, so these
    // counts are the same as before the edits.
    EXPECT_EQ(Status(*form), "9 G-code(s), 1 M-code(s), 1 Keyword set(s)");
}
