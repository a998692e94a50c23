/*
 * Drives the builder's form through its actions and shortcuts, then compares the results as text:
 * tree outlines, status bar, title, recorded messages and the saved file. The selection in a tree
 * decides where an add lands or whether it is refused, so the tests set it, trigger the action and
 * read back the tree and the form's LangDefFile. Text set in a field right after an add goes to
 * the item just added. Files are saved into the test's own directory and reopened, to see that
 * file and tree agree. Deleting depends on the page shown as well, so the page is switched before
 * the item is picked.
 */
#include "BuilderFixture.h"

#include "lexwright/LdfWriter.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using lwtest::BuilderTest;
using lwtest::Child;
using lwtest::Outline;
using lwtest::Root;
using testsupport::MessageScript;
using testsupport::TempDir;

namespace {

// Works on a copy of the sample, so saving never touches the shared data file; calling it again
// puts the sample's text back.
std::string EditsFile(const TempDir& dir) { return dir.Write("edits.ldf", TempDir::Read(lwtest::kData + "/Edits.ldf")); }

// Keyboard focus exists only in the active window, so Press and Type need this first. The
// assertion in here ends this helper alone; the calling test goes on with its failure recorded.
void Activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(testsupport::WaitActive(window));
}

// A key as the user presses it: to the control that has the focus.
void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focused control the key goes to the window itself, where a shortcut can still be
    // met.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &window, key, modifiers);
}

// Unlike Press this has no window to fall back on, so a control must already hold the focus.
void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

// Each search resumes one character past the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The file as written, read back by the workbench's reader and written again.
void ExpectReadBackUnchanged(const std::string& file)
{
    // The text is taken from disk as it stands and compared whole with what the writer makes of
    // the reread data, so anything the reader drops or alters shows as a difference. What the
    // writer itself left out would not show here; the outlines taken after reopening cover that.
    const std::string written = TempDir::Read(file);
    TLangDefFile reread(file);
    ASSERT_TRUE(reread.Load(nullptr)) << file;
    EXPECT_EQ(Lexwright::FormatLangDefFile(reread), written);
}

} // namespace

TEST_F(BuilderTest, ANewUserBuildsACodeByKeysAlone)
{
    auto form = Create();
    Activate(*form);
    // Lives to the end of the test and keeps counting, so the single request expected in the last
    // line is still the refused group.
    MessageScript script;
    Press(*form, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(form->PageControl->currentWidget(), form->GCodesTabSheet);

    // Nothing chosen in the tree: the group has no place.
    form->GCodesTreeView->setCurrentItem(nullptr);
    // F3 adds a group, F2 a G-code and F5 an address; the same F3 that is refused here succeeds
    // below, once an address is selected.
    Press(*form, Qt::Key_F3);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, "Warning");
    EXPECT_EQ(script.Requests()[0].text, "G-code address group cannot be added at this location.");
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf");
    EXPECT_EQ(Outline(Root(form->GCodesTreeView)), "G-Codes/0");

    // The add selects the new code and puts the focus in its number field, which is why the digit
    // can be typed without any further key.
    Press(*form, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), form->GCodeNumEdit);
    EXPECT_EQ(Status(*form), "1 G-code(s), 0 M-code(s), 0 Keyword set(s)");
    Type("1");
    Press(*form, Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), form->AddressNameEdit);
    Type("X");
    Press(*form, Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), form->GroupNameEdit);
    Type("Plane");
    // The number behind each slash follows the kind of item: 0 root, 1 code, 2 group, 3 case, 4
    // address. X was selected when F3 came, so the group stands beside it, not under it, and it
    // brings a first case along.
    EXPECT_EQ(Outline(Root(form->GCodesTreeView)),
              "G-Codes/0 [G01: New G-Code/1 [X: New Address/4, Plane/2 [Case 1/3]]]");
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf *");

    const std::string file = Dir.File("keys.ldf");
    // An untitled file has no name to save under, so the answer must be waiting before Ctrl+S asks
    // for it.
    Answers.push_back(file);
    Press(*form, Qt::Key_S, Qt::ControlModifier);
    const std::string written = TempDir::Read(file);
    // The blank after the tag name matters: without it "<g" would also match "<group".
    EXPECT_EQ(Count(written, "<g "), 1u);
    EXPECT_EQ(Count(written, "<addr "), 1u);
    EXPECT_EQ(Count(written, "<group "), 1u);
    // The number is stored as 1 although the tree shows G01, and lines end in CR LF.
    EXPECT_NE(written.find("<g id=\"1\" name=\"New G-Code\">\r\n"
                           "    <addr id=\"X\" name=\"New Address\"/>\r\n"
                           "    <group name=\"Plane\">\r\n"
                           "      <case text=\"Case 1\">\r\n"
                           "      </case>\r\n"
                           "    </group>\r\n"
                           "  </g>"),
              std::string::npos)
        << written;
    // Taken before opening the file, since that replaces the tree's contents.
    const std::string shown = Outline(Root(form->GCodesTreeView));
    ASSERT_TRUE(form->OpenLangDefFile(file));
    EXPECT_EQ(Outline(Root(form->GCodesTreeView)), shown);
    EXPECT_EQ(script.Requests().size(), 1u);
}

// Each row selects an item, edits, and says how the changed item reads; the
// file is then written, read back and written again unchanged, and reopening
// shows the same tree.
TEST_F(BuilderTest, AddingAndDeletingAtEveryKindOfPlace)
{
    using Form = Lexwright::TMainForm;
    // The edit is a function of the form because every row gets a new form, so no action or tree
    // pointer could be stored here.
    struct Row {
        const char* what;
        std::function<void(Form&)> edit;
        const char* item;   // the caption of the node whose outline is checked
        const char* outline;
    };
    // As the user does: on the tree's page.
    const auto select = [](QTreeWidget* tree, const char* caption) {
        // The page comes first because deleting serves the tree of the page shown; selecting in a
        // hidden tree would not be enough.
        auto* pages = qobject_cast<QTabWidget*>(tree->window()->findChild<QTabWidget*>());
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(tree)) pages->setCurrentIndex(i);
        // A missing caption ends this lambda only, and the row's edit then runs on with the old
        // selection.
        QTreeWidgetItem* node = Child(tree, caption);
        ASSERT_NE(node, nullptr) << caption;
        tree->setCurrentItem(node);
    };
    const Row rows[] = {
        {"a code after the third of five",
         [&](Form& f) {
             // The new code goes right behind the selected one and still has number 0, giving G02,
             // G00, G03: codes are not sorted, and a second G00 is accepted.
             select(f.GCodesTreeView, "G02: C");
             f.AddGCodeAction->trigger();
             f.GCodeNameEdit->setText("New");
         },
         "G-Codes",
         "G-Codes/0 [G00: A/1, G01: B/1, G02: C/1, G00: New/1, G03: D/1, G04: E/1, G07.1: Rapid/1 [R: Radius/4], "
         "G10: XY/1 [X/4, Y/4], G11: Cases/1 [Arc/2 [One/3 [R/4], Two/3 [I/4], Three/3 [J/4]], F/4, S/4], "
         "G12: Single/1 [Solo/2 [Only/3 [Q/4]]]]"},
        {"a group first on a code whose syntax is X then Y",
         [&](Form& f) {
             // With the code itself selected, the group becomes its first child, ahead of X and Y.
             select(f.GCodesTreeView, "G10: XY");
             f.AddGroupAction->trigger();
         },
         "G10: XY", "G10: XY/1 [New Group/2 [Case 1/3], X/4, Y/4]"},
        {"an address after a group with siblings",
         [&](Form& f) {
             // A selected group takes the address as its next sibling, so P lands between Arc and
             // F and not in the case Three.
             select(f.GCodesTreeView, "Arc");
             f.AddAddressAction->trigger();
             f.AddressNameEdit->setText("P");
         },
         "G11: Cases", "G11: Cases/1 [Arc/2 [One/3 [R/4], Two/3 [I/4], Three/3 [J/4]], P: New Address/4, F/4, S/4]"},
        {"a case appended and named",
         [&](Form& f) {
             select(f.GCodesTreeView, "Arc");
             f.AddCaseAction->trigger();
             f.CaseNameEdit->setText("Four");
         },
         "G11: Cases", "G11: Cases/1 [Arc/2 [One/3 [R/4], Two/3 [I/4], Three/3 [J/4], Four/3], F/4, S/4]"},
        {"a keyword first in its set",
         [&](Form& f) {
             select(f.KeywordsTreeView, "Loop");
             f.AddKeywordAction->trigger();
         },
         "Loop", "Loop/1 [New Keyword/2, WHILE/2, cond/3, EOB/3]"},
        {"a tag after a keyword",
         [&](Form& f) {
             select(f.KeywordsTreeView, "WHILE");
             f.AddSpecAction->trigger();
         },
         "Loop", "Loop/1 [WHILE/2, New Specificator/3, cond/3, EOB/3]"},
        {"the second of three cases deleted, then the former third edited",
         [&](Form& f) {
             // Deleting Two moves Three from the third place to the second; the rename must reach
             // the case that moved, not whatever its old place would mean.
             select(f.GCodesTreeView, "Two");
             f.DeleteItemAction->trigger();
             select(f.GCodesTreeView, "Three");
             f.CaseNameEdit->setText("Third");
         },
         "G11: Cases", "G11: Cases/1 [Arc/2 [One/3 [R/4], Third/3 [J/4]], F/4, S/4]"},
        {"an address after a group deleted",
         [&](Form& f) {
             select(f.GCodesTreeView, "F");
             f.DeleteItemAction->trigger();
         },
         "G11: Cases", "G11: Cases/1 [Arc/2 [One/3 [R/4], Two/3 [I/4], Three/3 [J/4]], S/4]"},
        {"the last case deleted, then an address after the group",
         [&](Form& f) {
             // A group may be left with no cases: Solo stays, still serves as a place for the
             // address, and has to survive saving and reopening.
             select(f.GCodesTreeView, "Only");
             f.DeleteItemAction->trigger();
             select(f.GCodesTreeView, "Solo");
             f.AddAddressAction->trigger();
             f.AddressNameEdit->setText("P");
         },
         "G12: Single", "G12: Single/1 [Solo/2, P: New Address/4]"},
        {"a group deleted with its cases",
         [&](Form& f) {
             select(f.GCodesTreeView, "Arc");
             f.DeleteItemAction->trigger();
         },
         "G11: Cases", "G11: Cases/1 [F/4, S/4]"},
        {"an M-code address after the code's first",
         [&](Form& f) {
             select(f.MCodesTreeView, "S: Speed");
             f.AddMCodeAddressAction->trigger();
             f.MAddressNameEdit->setText("P");
         },
         "M03: Spindle", "M03: Spindle/1 [S: Speed/2, P: New Address/2]"},
        {"an M-code first with the root selected",
         [&](Form& f) {
             // With the root selected the code goes to the front, so M05 stands before M03.
             select(f.MCodesTreeView, "M-Codes");
             f.AddMCodeAction->trigger();
             f.MCodeNumberEdit->setText("5");
         },
         "M-Codes", "M-Codes/0 [M05: New M-Code/1, M03: Spindle/1 [S: Speed/2]]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Writes the sample afresh over the file the previous row saved, so no row sees another's
        // edit.
        auto form = Create({QString::fromStdString(EditsFile(Dir))});
        MessageScript script;
        row.edit(*form);
        EXPECT_TRUE(script.Requests().empty());
        EXPECT_TRUE(form->Modified);
        // Looks through the G-code, M-code and keyword trees in that order and takes the first
        // hit, so a row's caption must not occur in an earlier tree than the one meant.
        const auto find = [&form](const char* caption) {
            for (QTreeWidget* tree : {form->GCodesTreeView, form->MCodesTreeView, form->KeywordsTreeView})
                if (QTreeWidgetItem* node = Child(tree, caption)) return node;
            // The cast gives both returns the same type, which the deduced return type of the
            // lambda requires.
            return static_cast<QTreeWidgetItem*>(nullptr);
        };
        ASSERT_NE(find(row.item), nullptr);
        EXPECT_EQ(Outline(find(row.item)), row.outline);
        // The form was opened from a file, so saving reuses that name and no answer has to be
        // queued.
        form->SaveFileAction->trigger();
        EXPECT_FALSE(form->Modified);
        ExpectReadBackUnchanged(form->FileName);
        ASSERT_TRUE(form->OpenLangDefFile(form->FileName));
        // Searched again because reopening builds new nodes; one found earlier must not be used
        // past that point.
        ASSERT_NE(find(row.item), nullptr);
        EXPECT_EQ(Outline(find(row.item)), row.outline);
    }
}

TEST_F(BuilderTest, RefusedAddsChangeNothingAndEachSaysWhy)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    // The whole definition as text, so a refused add that changed any written part of it would be
    // noticed.
    const std::string before = Lexwright::FormatLangDefFile(*form->LangDefFile);
    // One form serves all the rows, as nothing should change, so its actions and trees can be held
    // as pointers.
    struct Row {
        QAction* action;
        QTreeWidget* tree;
        bool root;   // the root selected, else nothing
        const char* text;
    };
    const Row rows[] = {
        {form->AddGroupAction, form->GCodesTreeView, true, "G-code address group cannot be added at this location."},
        {form->AddCaseAction, form->GCodesTreeView, true, "G-code address group case cannot be added at this location."},
        {form->AddAddressAction, form->GCodesTreeView, false, "G-code address cannot be added at this location."},
        {form->AddMCodeAddressAction, form->MCodesTreeView, true, "M-code address cannot be added at this location."},
        {form->AddKeywordAction, form->KeywordsTreeView, false, "Keyword/tag cannot be added at this location."},
        {form->AddSpecAction, form->KeywordsTreeView, true, "Keyword/tag cannot be added at this location."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        row.tree->setCurrentItem(row.root ? Root(row.tree) : nullptr);
        // Made anew in each pass, so the count starts from zero for every refusal.
        MessageScript script;
        row.action->trigger();
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].text, row.text);
        EXPECT_EQ(script.Requests()[0].caption, "Warning");
        EXPECT_EQ(Title(*form), "Torvane Lexwright - edits.ldf");
        EXPECT_EQ(Lexwright::FormatLangDefFile(*form->LangDefFile), before);
    }
    // A case needs a group or a case: an address will not do.
    form->GCodesTreeView->setCurrentItem(Child(form->GCodesTreeView, "F"));
    MessageScript script;
    form->AddCaseAction->trigger();
    // Comparing the whole list checks the number of messages and the wording at once.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"G-code address group case cannot be added at this location."});
}

TEST_F(BuilderTest, CountsFollowEveryAddAndDelete)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    // The nine codes are G00 to G04, G07.1, G10, G11 and G12; the counts below all build on this.
    EXPECT_EQ(Status(*form), "9 G-code(s), 1 M-code(s), 1 Keyword set(s)");
    form->AddGCodeAction->trigger();
    form->AddGCodeAction->trigger();
    EXPECT_EQ(Status(*form), "11 G-code(s), 1 M-code(s), 1 Keyword set(s)");
    form->AddKeywordSetAction->trigger();
    EXPECT_EQ(form->PageControl->currentWidget(), form->KeywordsTabSheet);
    // This test does not activate the window, so whether a control has the focus depends on the
    // desktop; the field is expected to have it only if the form is active.
    EXPECT_EQ(QApplication::focusWidget(), form->isActiveWindow() ? form->KwrdDescriptEdit : nullptr);
    EXPECT_EQ(Status(*form), "11 G-code(s), 1 M-code(s), 2 Keyword set(s)");
    // The new set is selected and its page is in front, so the delete takes that set and the count
    // returns to 1.
    form->DeleteItemAction->trigger();
    EXPECT_EQ(Status(*form), "11 G-code(s), 1 M-code(s), 1 Keyword set(s)");
    form->ViewMCodeAction->trigger();
    form->MCodesTreeView->setCurrentItem(Child(form->MCodesTreeView, "M03: Spindle"));
    form->DeleteItemAction->trigger();
    EXPECT_EQ(Status(*form), "11 G-code(s), 0 M-code(s), 1 Keyword set(s)");
    // A new code with nothing selected goes last in the list and the tree.
    form->ViewGCodeAction->trigger();
    form->GCodesTreeView->setCurrentItem(nullptr);
    form->AddGCodeAction->trigger();
    EXPECT_EQ(form->LangDefFile->GCodes.back()->Name, "New G-Code");
    // Eleven codes held places 0 to 10, so the new one is child 11. List and tree are both checked
    // because they must keep the same order. The caption is the bare name here, while a code whose
    // name or number was edited reads like "G00: New".
    EXPECT_EQ(Root(form->GCodesTreeView)->child(11)->text(0), "New G-Code");
}

TEST_F(BuilderTest, DeleteServesOnlyASelectedItemOfATreePage)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    // The syntax page is the case without a tree to delete from; the root and an empty selection
    // are refused on the tree page itself.
    form->ViewSyntaxAction->trigger();
    EXPECT_FALSE(form->DeleteItemAction->isEnabled());
    form->ViewGCodeAction->trigger();
    form->GCodesTreeView->setCurrentItem(Root(form->GCodesTreeView));
    EXPECT_FALSE(form->DeleteItemAction->isEnabled());
    form->GCodesTreeView->setCurrentItem(nullptr);
    EXPECT_FALSE(form->DeleteItemAction->isEnabled());
    form->GCodesTreeView->setCurrentItem(Child(form->GCodesTreeView, "G00: A"));
    EXPECT_TRUE(form->DeleteItemAction->isEnabled());
    // G00: A stays selected in the tree now hidden, so it is the page that turns the action off.
    form->ViewSyntaxAction->trigger();
    EXPECT_FALSE(form->DeleteItemAction->isEnabled());
    // Triggered directly, past any menu or key, it must still leave the nine codes and the
    // Modified flag alone.
    form->DeleteItemAction->trigger();
    EXPECT_EQ(form->LangDefFile->GCodes.size(), 9u);
    EXPECT_FALSE(form->Modified);

    // Ctrl+Del in a field edits its text; in the tree it deletes the item.
    form->show();
    Activate(*form);
    // The page must be shown first, as a field on a hidden page cannot take the focus.
    form->ViewGCodeAction->trigger();
    form->GCodeNameEdit->setFocus();
    // From the start of the field Ctrl+Del removes the word to the right, here the whole name "A".
    // The code count stays at 9 while the name in the definition becomes empty at once.
    form->GCodeNameEdit->setCursorPosition(0);
    Press(*form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->LangDefFile->GCodes.size(), 9u);
    EXPECT_EQ(form->LangDefFile->GCodes[0]->Name, "");
    // The same key with the focus in the tree removes the selected first code, leaving 8 with "B"
    // in front.
    form->GCodesTreeView->setFocus();
    Press(*form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->LangDefFile->GCodes.size(), 8u);
    EXPECT_EQ(form->LangDefFile->GCodes[0]->Name, "B");
}
