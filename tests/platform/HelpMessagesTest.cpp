// The message lists of the dialogs' help pages against the dialogs' code:
// a page lists no message its dialog cannot show, and leaves out no message
// of the string table that its dialog can show (HelpPageMessages.h).
#include "platform/StringTable.h"

#include "tests/platform/SourceTree.h"
#include "tests/support/HelpPageMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TORVANE_SOURCE_DIR;
const fs::path kPages = kSource / "data" / "Help" / "Plenwork";

// A dialog, or a command, with its help pages and the source files that are
// its own: every message of the string table that they can show is on one of
// the pages. The functions those files call are followed by the check, so
// name only the dialog's own files. The pages may also quote what the
// quotable files can show: the code that the dialog's pages share, or of the
// command that opens the dialog, whose messages other pages list.
//
// When the check fails: a page that "leaves out" a message quotes it in its
// Messages list as the program shows it ("..." for a filled-in text, n for a
// number); a page that "lists" a message its dialog "cannot show" drops it, or
// where the message does come from code the check does not reach (a member
// function of another class), that file joins the dialog's quotable files.
struct DialogMessages {
    std::vector<std::string> pages;
    std::vector<std::string> files;
    std::vector<std::string> quotable = {};
    // Numbers the code loads that this dialog never shows as a message: a
    // caption or label, or a refusal that an earlier check keeps from coming.
    std::set<int> unseen = {};
};

// What the dialogs of the tools and macro-programs database share: its
// checks of a record and its errors.
const std::vector<std::string> kDatabase{"machdata/MacrosDataModule.cpp", "machdata/db/Field.cpp",
                                         "machdata/db/Table.cpp", "machdata/db/Database.cpp",
                                         "machdata/db/DatabaseError.h", "machdata/dbctrls/RecordActions.cpp"};

// Captions of message boxes, which the pages name with the message.
const std::set<int> kCaptions{902, 911};

const std::vector<DialogMessages>& Dialogs()
{
    static const std::vector<DialogMessages> dialogs{
        // OK is unavailable while the name is empty.
        {{"TransContNew.htm"},
         {"contour/NewContourForm.cpp"},
         {"drawing/DrawFormContour.cpp", "machdata/ParamsDataModule.cpp"},
         {236, 1301}},
        {{"TransContPropsGen.htm"},
         {"contour/ContourPropsForm.cpp", "contour/ContourOutput.cpp"},
         {"contour/ContourCompensation.cpp"}},
        {{"TransContPropsTech.htm"}, {"contour/ContourPropsTech.cpp"}, {"contour/ContourPropsForm.cpp"}},
        {{"TransContPropsManApp.htm", "TransContPropsManEsc.htm"},
         {"contour/ContourPropsManual.cpp"},
         {"contour/ContourPropsForm.cpp"}},
        {{"TransContPropsAutoApp.htm", "TransContPropsAutoEsc.htm"},
         {"contour/ContourPropsAuto.cpp"},
         {"contour/ContourPropsForm.cpp", "contour/ContourApproach.cpp", "contour/ContourCompensation.cpp"}},
        {{"TransPockPropsGen.htm", "TransPockPropsCont.htm"}, {"tasks/PocketPropsForm.cpp"}, {"tasks/PocketPath.cpp"}},
        {{"TransProcPropsGen.htm", "TransProcPropsParams.htm"},
         {"tasks/ProcedurePropsForm.cpp"},
         {"tasks/Procedure.cpp", "tasks/ProcedureNotes.cpp", "shell/MainFormProcedures.cpp"}},
        {{"TransMeshProps.htm"}, {"tasks/MeshPropsForm.cpp"}, {"tasks/MeshTask.cpp", "shell/MainFormMeshTasks.cpp"}},
        {{"TransCBProps.htm"}, {"tasks/CodeBlockPropsForm.cpp"}},
        {{"TransTaskOptions.htm"}, {"tasks/TranslateOptionsForm.cpp"}},
        // Rename Task (F2): the name typed in the task list's row. The page
        // also explains the translate commands. 217 begins a copy's name.
        {{"TransTranslate.htm"},
         {"shell/MainFormTasks.cpp"},
         {"shell/MainFormTranslation.cpp", "shell/MainFormFirstStart.cpp"},
         {217}},
        {{"TransTransLDF.htm"}, {"langdef/LangDefFileForm.cpp"}, {"langdef/LangDefLoad.cpp"}},
        {{"TransInitSet.htm"}, {"drawing/WorkpieceParamsForm.cpp"}},
        {{"DrawModifyAdd.htm"}, {"drawing/AddEntityForm.cpp"}},
        {{"DrawModifyChamfer.htm", "DrawModifyFillet.htm"},
         {"drawing/FilletOptionsForm.cpp"},
         {"drawing/DrawFormCorner.cpp"},
         {252, 253, 254, 255}},
        {{"DrawModifyLayers.htm"}, {"drawing/EditLayersForm.cpp"}},
        {{"DrawModifyLinetype.htm"}, {"drawing/EditLinetypesForm.cpp"}},
        // An empty name is refused with 236 before the task name checks.
        {{"DrawModifySpline.htm"},
         {"drawing/SplinePropsForm.cpp"},
         {"drawing/DrawFormSpline.cpp", "drawing/DrawFormPicking.cpp"},
         {1301}},
        {{"DrawModifyTransform.htm"}, {"contour/ContourTransformForm.cpp"}, {"drawing/DrawFormTransform.cpp"}, {1301}},
        {{"DrawSelectAuto.htm"}, {"contour/NextEntityForm.cpp"}, {"contour/Contour.cpp", "drawing/DrawFormContour.cpp"}},
        // Opening a drawing file: what the drawing lacks of a DXF file.
        {{"Drawings.htm"}, {"shell/DrawingFileReaders.cpp"}},
        {{"DrawDisplayLimits.htm"}, {"drawing/DrawLimitForm.cpp", "drawing/DisplayRangeForm.cpp"}},
        {{"DrawDisplaySet.htm"}, {"drawing/DisplaySettingsForm.cpp"}},
        {{"DrawDisplayView.htm"}, {"drawing/ViewSettingsForm.cpp"}, {"platform/NumberFormat.cpp"}},
        {{"DrawOptions.htm"}, {"drawing/DrawOptionsForm.cpp"}},
        {{"ParamTools.htm"}, {"machdata/NewToolForm.cpp"}, kDatabase},
        {{"ProgAddGroup.htm"}, {"machdata/AddGroupForm.cpp"}, kDatabase},
        {{"ProgBrowseMacro.htm"}, {"machdata/BrowseMacroForm.cpp"}, kDatabase},
        {{"PE Registering Custom Macro.htm"}, {"machdata/MacroRegForm.cpp"}, kDatabase},
        {{"ProgramWindow.htm"}, {"progedit/ProgramClipboard.cpp"}},
        {{"ProgAddNumbers.htm"}, {"progedit/BlockNumbersForm.cpp"}, {"progedit/ProgramEdit.cpp", "platform/UpDownEdit.cpp"}},
        {{"ProgGoto.htm"}, {"progedit/GotoForm.cpp"}},
        {{"ProgFilePrint.htm"}, {"progedit/PrintOptionsForm.cpp"}, {"progedit/ProgramEdit.cpp"}},
        {{"ProgFind.htm"}, {"progedit/FindForm.cpp"}, {"progedit/FindReplace.cpp"}},
        {{"ProgReplace.htm"}, {"progedit/ReplaceForm.cpp"}, {"progedit/FindReplace.cpp"}},
        {{"ProgOptionsEditor.htm", "ProgOptionsColors.htm"},
         {"progedit/EditorOptionsForm.cpp"},
         {"platform/UpDownEdit.cpp", "platform/NumberFormat.cpp"}},
        {{"ProgMacroWizard.htm"}, {"wizards/MacroWizardForm.cpp"}},
        {{"ProgLangWizardGM.htm", "ProgLangWizardKeywords.htm"}, {"wizards/LangWizardForm.cpp"}},
    };
    return dialogs;
}

std::set<int> Unseen(const DialogMessages& dialog)
{
    std::set<int> numbers = kCaptions;
    numbers.insert(dialog.unseen.begin(), dialog.unseen.end());
    return numbers;
}

std::string TextOf(int number) { return platform::LoadStr(number); }

const testsupport::SourceIndex& ProgramIndex()
{
    static const testsupport::SourceIndex index(testsupport::ProgramSourceFiles());
    return index;
}

} // namespace

TEST(HelpMessages, EachDialogsPagesListTheMessagesItsCodeCanShow)
{
    std::size_t numbers = 0;
    for (const DialogMessages& dialog : Dialogs()) {
        std::vector<fs::path> pages;
        for (const std::string& page : dialog.pages) {
            pages.push_back(kPages / page);
            ASSERT_TRUE(fs::is_regular_file(pages.back())) << pages.back();
        }
        const auto messagesOf = [](const std::vector<std::string>& names) {
            std::vector<fs::path> files;
            for (const std::string& name : names) {
                files.push_back(kSource / name);
                EXPECT_TRUE(fs::is_regular_file(files.back())) << files.back();
            }
            return testsupport::MessagesOfCode(ProgramIndex().Reached(files));
        };
        const testsupport::ShownMessages shown = messagesOf(dialog.files);
        numbers += shown.numbers.size();
        for (const std::string& fault :
             testsupport::CheckPageMessages(pages, shown, messagesOf(dialog.quotable), Unseen(dialog), TextOf))
            ADD_FAILURE() << fault;
    }
    // The scan finds the dialogs' messages, not empty code.
    EXPECT_GT(numbers, 40u);
}

TEST(HelpMessages, TheCheckFindsAMessageTooManyAndOneLeftOut)
{
    // A made-up dialog: its own file loads one message and calls a free
    // function of another file, which loads a second and writes a third as a
    // literal; a member function of the same name elsewhere is not followed.
    testsupport::TempDir dir;
    const fs::path dialog = dir.Write("Dialog.cpp", R"(#include "Names.h"
void TDialog::OkClick()
{
    if (Name().empty()) return Refuse(platform::LoadStr(236)); // LoadStr(237) in a comment
    if (const std::string fault = TaskDescriptionFault(Name()); !fault.empty()) return Refuse(fault);
    other->Unrelated();
}
)");
    const fs::path names = dir.Write("Names.cpp", R"(std::string TaskDescriptionFault(const std::string& text)
{
    if (text.find('&') != std::string::npos) return platform::LoadStr(273);
    return text.size() > 10 ? "The description is longer than " "ten letters." : "";
}

void TOther::Unrelated()
{
    platform::ShowMessage(platform::LoadStr(237));
}
)");
    const testsupport::SourceIndex index({dialog, names});
    const testsupport::ShownMessages shown = testsupport::MessagesOfCode(index.Reached({dialog}));
    ASSERT_EQ(shown.numbers.size(), 2u);

    const auto check = [&](const std::string& list) {
        const fs::path page = dir.Write("Page.htm", "<html><body><h2>Messages</h2><dl>" + list + "</dl></body></html>");
        return testsupport::CheckPageMessages({page}, shown, {}, {}, TextOf);
    };
    const std::string empty = "<dt class=\"msg\">Please specify contour name.</dt>";
    const std::string amp = "<dt class=\"msg\">Task description cannot contain '&amp;' character</dt>";
    const std::string longer = "<dt class=\"msg\">The description is longer than ten letters.</dt>";
    EXPECT_EQ(check(empty + amp + longer), std::vector<std::string>{});

    // 237 is shown by the member function the dialog does not call.
    const std::string taken = "<dt class=\"msg\">Task with this name is already defined. Please select another name.</dt>";
    EXPECT_EQ(check(empty + amp + taken),
              (std::vector<std::string>{"Page.htm lists \"Task with this name is already defined. Please select another "
                                        "name.\", which its dialog cannot show: no text of Dialog.cpp or what it calls "
                                        "holds \"Task with this name is already defined. Please select another name.\""}));
    EXPECT_EQ(check(empty + longer),
              (std::vector<std::string>{"Page.htm leaves out message 273 \"Task description cannot contain '&' "
                                        "character\", which TaskDescriptionFault in Names.cpp can show"}));
    // The caption names no message; a captions' number is left to the table.
    EXPECT_EQ(testsupport::CheckPageMessages({dir.Write("Page.htm", "<p>none</p>")}, shown, {}, {236, 273}, TextOf),
              std::vector<std::string>{});
}
