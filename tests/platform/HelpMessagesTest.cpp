// The message lists of the dialogs' help pages against the dialogs' code:
// a page lists no message its dialog cannot show, and leaves out no message
// of the string table that its dialog can show (HelpPageMessages.h).
#include "platform/StringTable.h"

#include "tests/platform/SourceTree.h"
#include "tests/support/HelpPageMarks.h"
#include "tests/support/HelpPageMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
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
    // The builder registers texts of its own under some numbers.
    bool builder = false;
    // Member functions of shared code that the dialog reaches with no call
    // that names them (a table's checks, called back when the dialog posts
    // or deletes a row): what they can show, the dialog can, and its pages
    // list it.
    std::vector<std::string> through = {};
};

// What the dialogs of the tools and macro-programs database share: its
// checks of a record and its errors.
const std::vector<std::string> kDatabase{"machdata/MacrosDataModule.cpp", "machdata/db/Field.cpp",
                                         "machdata/db/Table.cpp", "machdata/db/Database.cpp",
                                         "machdata/db/DatabaseError.h", "machdata/dbctrls/RecordActions.cpp"};

// What the macro-program library's tables check as the dialogs that show
// them post, edit and delete their rows.
const std::vector<std::string> kMacroChecks{
    "TMacrosDataModule::GroupsTableAfterEdit",      "TMacrosDataModule::GroupsTableBeforeDelete",
    "TMacrosDataModule::GroupMacrosTableAfterEdit", "TMacrosDataModule::GroupMacrosTableBeforeDelete",
    "TMacrosDataModule::MacrosTableAfterEdit",      "TMacrosDataModule::MacrosTableBeforePost",
    "TMacrosDataModule::MacrosTableBeforeDelete"};

// Captions of message boxes, which the pages name with the message.
const std::set<int> kCaptions{107, 902, 911};

const std::vector<DialogMessages>& Dialogs()
{
    static const std::vector<DialogMessages> dialogs{
        // OK is unavailable while the name is empty.
        {{"TransContNew.htm"},
         {"contour/NewContourForm.cpp"},
         {"drawing/DrawFormContour.cpp", "machdata/ParamsDataModule.cpp"},
         {236, 1301}},
        // A contour has no retract plane: the drilling cycle's line (1663)
        // never comes.
        {{"TransContPropsGen.htm"},
         {"contour/ContourPropsForm.cpp", "contour/ContourOutput.cpp"},
         {"contour/ContourCompensation.cpp"},
         {1663}},
        {{"TransContPropsTech.htm"}, {"contour/ContourPropsTech.cpp"}, {"contour/ContourPropsForm.cpp"}},
        {{"TransContPropsManApp.htm", "TransContPropsManEsc.htm"},
         {"contour/ContourPropsManual.cpp"},
         {"contour/ContourPropsForm.cpp"}},
        {{"TransContPropsAutoApp.htm", "TransContPropsAutoEsc.htm"},
         {"contour/ContourPropsAuto.cpp"},
         {"contour/ContourPropsForm.cpp", "contour/ContourApproach.cpp", "contour/ContourCompensation.cpp"}},
        // Nor has a pocket.
        {{"TransPockPropsGen.htm", "TransPockPropsCont.htm"},
         {"tasks/PocketPropsForm.cpp"},
         {"tasks/PocketPath.cpp"},
         {1663}},
        {{"TransProcPropsGen.htm", "TransProcPropsParams.htm"},
         {"tasks/ProcedurePropsForm.cpp"},
         {"tasks/Procedure.cpp", "tasks/ProcedureNotes.cpp", "shell/MainFormProcedures.cpp"}},
        {{"TransMeshProps.htm"}, {"tasks/MeshPropsForm.cpp"}, {"tasks/MeshTask.cpp", "shell/MainFormMeshTasks.cpp"}},
        {{"TransCBProps.htm"}, {"tasks/CodeBlockPropsForm.cpp"}},
        {{"TransTaskOptions.htm"}, {"tasks/TranslateOptionsForm.cpp"}},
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
        {{"ProgBrowseMacro.htm"}, {"machdata/BrowseMacroForm.cpp"}, kDatabase, {}, false, kMacroChecks},
        // A new macro-program is only posted.
        {{"PE Registering Custom Macro.htm"},
         {"machdata/MacroRegForm.cpp"},
         kDatabase,
         {},
         false,
         {"TMacrosDataModule::MacrosTableBeforePost"}},
        // The page also tells of the program window's save.
        {{"ProgramWindow.htm"}, {"progedit/ProgramClipboard.cpp"}, {"shell/EditForm.cpp"}},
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
        {{"ProgCutWizard1.htm", "ProgCutWizard2.htm", "ProgCutWizard3.htm", "ProgCutWizard4.htm",
          "ProgCutWizard5.htm"},
         {"wizards/CuttingWizardForm.cpp", "wizards/CuttingWizardSteps.cpp", "wizards/CuttingWizardFields.cpp",
          "wizards/ConditionEstimation.cpp", "wizards/MachinabilityData.cpp"}},
        // The translate commands, and Rename Task (F2): the name typed in the
        // task list's row. What a task says as it is translated, the pages of
        // its kind list. 217 begins a copy's name; 266 and 268 are the
        // program's comments that tell its definition.
        {{"TransTranslate.htm"},
         {"shell/MainFormTasks.cpp", "shell/MainFormTranslation.cpp", "tasks/TaskTranslation.cpp",
          "shell/MainFormFirstStart.cpp"},
         {"contour/ContourCompensation.cpp", "tasks/ProcedureNotes.cpp", "tasks/Procedure.cpp", "tasks/PocketPath.cpp",
          "tasks/MeshTask.cpp"},
         {217, 266, 268}},
        // The guide names messages of the translation.
        {{"QuickGuide.htm"}, {}, {"tasks/ProcedureNotes.cpp"}},
        // The language definition builder: its title, captions and status line.
        {{"LDF.htm"},
         {"lexwright/MainForm.cpp", "lexwright/ItemCommands.cpp", "lexwright/SyntaxPage.cpp",
          "lexwright/FieldEdits.cpp", "lexwright/FieldValues.cpp"},
         {"langdef/LangDefLoad.cpp"},
         {100, 101, 109, 110},
         true},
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

// The builder's own texts, as its source registers them when it starts ({113,
// "..."},), over the workbench's.
std::string BuilderTextOf(int number)
{
    static const std::map<int, std::string> texts = [] {
        static const std::regex entry(R"re(\{(\d+),\s*("(?:[^"\\]|\\.)*")\})re");
        const std::string source = testsupport::TempDir::Read((kSource / "lexwright/ProgramStrings.cpp").string());
        std::map<int, std::string> read;
        for (std::sregex_iterator it(source.begin(), source.end(), entry), end; it != end; ++it)
            read[std::stoi((*it)[1])] = testsupport::StringLiterals((*it)[2]).front();
        return read;
    }();
    const auto found = texts.find(number);
    return found != texts.end() ? found->second : TextOf(number);
}

const testsupport::SourceIndex& ProgramIndex()
{
    static const testsupport::SourceIndex index(testsupport::ProgramSourceFiles());
    return index;
}

} // namespace

TEST(HelpMessages, EachDialogsPagesListTheMessagesItsCodeCanShow)
{
    // A page that explains more than one dialog or command may quote what
    // any of them can show.
    std::map<std::string, std::vector<std::string>> codeOfPage;
    for (const DialogMessages& dialog : Dialogs())
        for (const std::string& page : dialog.pages)
            for (const std::vector<std::string>* names : {&dialog.files, &dialog.quotable})
                codeOfPage[page].insert(codeOfPage[page].end(), names->begin(), names->end());
    std::size_t numbers = 0;
    for (const DialogMessages& dialog : Dialogs()) {
        std::vector<std::string> quotable = dialog.quotable;
        for (const std::string& page : dialog.pages)
            for (const std::string& name : codeOfPage[page])
                if (std::find(quotable.begin(), quotable.end(), name) == quotable.end() &&
                    std::find(dialog.files.begin(), dialog.files.end(), name) == dialog.files.end())
                    quotable.push_back(name);
        std::vector<fs::path> pages;
        for (const std::string& page : dialog.pages) {
            pages.push_back(kPages / page);
            ASSERT_TRUE(fs::is_regular_file(pages.back())) << pages.back();
        }
        const auto messagesOf = [](const std::vector<std::string>& names, const std::vector<std::string>& members) {
            std::vector<fs::path> files;
            for (const std::string& name : names) {
                files.push_back(kSource / name);
                EXPECT_TRUE(fs::is_regular_file(files.back())) << files.back();
            }
            for (const std::string& member : members)
                EXPECT_TRUE(ProgramIndex().DefinesMember(member)) << member << " is defined nowhere";
            return testsupport::MessagesOfCode(ProgramIndex().Reached(files, members));
        };
        const testsupport::ShownMessages shown = messagesOf(dialog.files, dialog.through);
        numbers += shown.numbers.size();
        for (const std::string& fault :
             testsupport::CheckPageMessages(pages, shown, messagesOf(quotable, {}), Unseen(dialog),
                                            dialog.builder ? BuilderTextOf : TextOf))
            ADD_FAILURE() << fault;
    }
    // The scan finds the dialogs' messages, not empty code.
    EXPECT_GT(numbers, 40u);
}

TEST(HelpMessages, EveryPageThatQuotesAMessageIsChecked)
{
    std::set<std::string> checked;
    for (const DialogMessages& dialog : Dialogs()) checked.insert(dialog.pages.begin(), dialog.pages.end());
    std::size_t quoting = 0;
    for (const fs::path& page : testsupport::HelpPageFiles()) {
        if (testsupport::QuotedMessages(page).empty()) continue;
        ++quoting;
        EXPECT_TRUE(page.parent_path() == kPages && checked.contains(page.filename().string()))
            << page.filename().string() << " quotes messages, and the check knows no dialog of it";
    }
    EXPECT_GT(quoting, 40u);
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

TEST(HelpMessages, AMessageCountsGivenAsALiteralOrThroughAVariable)
{
    // A made-up translate command: it loads one of two numbers that it gives
    // a variable first, hands a third on in a variable, shows a text held
    // in a variable and, in a free function of another file, one written in
    // the call. Another function of that file, which the command does not
    // call, and a comment show nothing.
    testsupport::TempDir dir;
    const fs::path command = dir.Write("Command.cpp", R"(#include "Checks.h"
void TCommand::Run()
{
    int refusal = 1310;
    if (Written()) refusal = 1500;
    if (Refused()) return Warn(platform::LoadStr(refusal));
    if (Empty()) {
        const std::string empty = "The task list holds no task.";
        return Warn(empty);
    }
    const int note = 1501;
    Tell(note);  // platform::ShowMessage("Nothing is translated.");
    CheckLanguage();
}
)");
    const fs::path checks = dir.Write("Checks.cpp", R"(void CheckLanguage()
{
    if (!Loaded())
        platform::ShowMessage("No language definition file is loaded, so the tasks cannot be translated.", Title());
}

void CheckOther()
{
    platform::ShowMessage("The other command's message.", Title());
}
)");
    const testsupport::SourceIndex index({command, checks});
    const testsupport::ShownMessages shown = testsupport::MessagesOfCode(index.Reached({command}));
    EXPECT_EQ(shown.numbers.size(), 2u);
    EXPECT_TRUE(shown.numbers.contains(1310) && shown.numbers.contains(1500));
    EXPECT_TRUE(shown.handed.contains(1501));

    const auto check = [&](const std::vector<std::string>& listed) {
        std::string list;
        for (const std::string& message : listed) list += "<dt class=\"msg\">" + message + "</dt>";
        const fs::path page = dir.Write("Page.htm", "<html><body><h2>Messages</h2><dl>" + list + "</dl></body></html>");
        return testsupport::CheckPageMessages({page}, shown, {}, {}, TextOf);
    };
    const std::string parameters = "One or more of the procedure parameters are specified incorrectly. This prevents "
                                   "the procedure from being calculated. Please specify parameters again.";
    const std::string withoutPath = "The procedure \"...\" is written without its path: its values build none (a "
                                    "drilling cycle's, no cycle block). Correct them in its Procedure Properties and "
                                    "translate it again.";
    const std::string pocket = "The pocket \"...\" is written without its path: its boundary and values build none. "
                               "Correct them in its Pocket Properties and translate it again.";
    const std::string empty = "The task list holds no task.";
    const std::string language = "No language definition file is loaded, so the tasks cannot be translated.";
    EXPECT_EQ(check({parameters, withoutPath, pocket, empty, language}), std::vector<std::string>{});
    // The numbers loaded through the variable are required, the one handed
    // on and the literals are not.
    EXPECT_EQ(check({parameters}),
              (std::vector<std::string>{"Page.htm leaves out message 1500 \"The procedure \"%s\" is written without its "
                                        "path: its values build none (a drilling cycle's, no cycle block). Correct "
                                        "them in its Procedure Properties and translate it again.\", which Command.cpp "
                                        "can show"}));
    // What only a comment or an uncalled function says is no message of the
    // command.
    for (const std::string unseen : {"Nothing is translated.", "The other command's message."}) {
        EXPECT_EQ(check({parameters, withoutPath, unseen}),
                  (std::vector<std::string>{"Page.htm lists \"" + unseen +
                                            "\", which its dialog cannot show: no text of Command.cpp or what it calls "
                                            "holds \"" + unseen + "\""}));
    }
}

TEST(HelpMessages, WhatSharedCodeShowsForTheDialogIsRequiredOfItsPage)
{
    // A made-up dialog posts a row of a made-up table, whose check, a member
    // of the shared code, asks through another member of its class; a
    // member of the same name in another class says something else. No
    // call in the dialog's own file names the check.
    testsupport::TempDir dir;
    const fs::path dialog = dir.Write("Dialog.cpp", R"(void TDialog::OkClick()
{
    table->Post();
}
)");
    const fs::path shared = dir.Write("Shared.cpp", R"(void TData::BeforePost(Table& table)
{
    if (table.Empty()) Refuse(236);
    AskToReplace(table);
}

void TData::AskToReplace(Table& table)
{
    platform::ShowMessage(platform::Format(platform::LoadStr(1520).c_str(), 7, "Drill"));
}

void TOther::AskToReplace()
{
    platform::ShowMessage(platform::LoadStr(1521));
}
)");
    const testsupport::SourceIndex index({dialog, shared});
    EXPECT_TRUE(index.DefinesMember("TData::AskToReplace"));
    EXPECT_FALSE(index.DefinesMember("TDialog::AskToReplace"));
    // By its own code the dialog shows nothing.
    EXPECT_TRUE(testsupport::MessagesOfCode(index.Reached({dialog})).numbers.empty());

    const testsupport::ShownMessages shown = testsupport::MessagesOfCode(index.Reached({dialog}, {"TData::BeforePost"}));
    EXPECT_EQ(shown.numbers.size(), 1u);
    EXPECT_TRUE(shown.numbers.contains(1520));
    EXPECT_TRUE(shown.handed.contains(236));
    const fs::path page = dir.Write("Page.htm", "<html><body><h2>Messages</h2><dl></dl></body></html>");
    EXPECT_EQ(testsupport::CheckPageMessages({page}, shown, {}, {}, TextOf),
              (std::vector<std::string>{"Page.htm leaves out message 1520 \"Number %d is already used by the "
                                        "macro-program \"%s\". Do you want to replace it?\", which "
                                        "TData::AskToReplace in Shared.cpp can show"}));
}
