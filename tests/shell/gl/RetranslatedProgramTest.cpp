// A drawing's program translated again after the drawing or the language
// definition changed: the initial settings follow the drawing's units, the
// program names the drawing file and the definition it was last translated
// with, and a program
// written with another definition is never filled twice: the user is asked
// first, and either it is written anew or it stays as it was.
#include "drawing/DrawForm.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/Task.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/Waits.h"

#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

using namespace contourdrawings;
using shell::ActionId;
using Lines = std::vector<std::string>;

namespace {

class RetranslatedProgramTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    void Trigger(ActionId id)
    {
        Main().Action(id)->trigger();
        Settle();
    }
    void SelectRow(int row)
    {
        Main().TaskList->setCurrentItem(Main().TaskList->topLevelItem(row));
        Settle();
    }
    // The saved plate opened in a started workbench.
    TDrawForm* OpenPlate()
    {
        TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
        if (!testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; })) return nullptr;
        Settle();
        return main.ActiveDrawing();
    }
    static TEditForm* ProgramOf(TDrawForm& drawing) { return qobject_cast<TEditForm*>(drawing.ProgramWindow.data()); }
    static Lines Text(TDrawForm& drawing)
    {
        Lines lines;
        if (TEditForm* program = ProgramOf(drawing))
            for (unsigned i = 0; i < program->Editor->Model().LineCount(); ++i)
                lines.push_back(program->Editor->Model().LineText(i));
        return lines;
    }
    // The lines without the empty ones at the end, which a program file read
    // back may hold one fewer of.
    static Lines Trimmed(Lines lines)
    {
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    // The lines without their block numbers, which go on counting from one
    // translation to the next.
    static Lines Unnumbered(const Lines& lines)
    {
        static const std::regex number("^N[0-9]+ ?");
        Lines plain;
        for (const std::string& line : lines) plain.push_back(std::regex_replace(line, number, ""));
        return plain;
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }
    static long Count(const Lines& lines, const std::string& line)
    {
        return std::count(lines.begin(), lines.end(), line);
    }
    // Saves the drawing's program under name, which the drawing then names,
    // and closes its window.
    void SaveAndCloseProgram(TDrawForm& drawing, const std::string& name)
    {
        TEditForm* program = ProgramOf(drawing);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->SaveAs(dir_.File(name)));
        drawing.Document.ProgramFileName = dir_.File(name);
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing.ProgramWindow == nullptr; }));
    }
    // The last unit system the interpreter was told to use.
    static std::string Units(const testsupport::Rs274Result& run)
    {
        std::string units;
        for (const std::string& call : run.canon)
            if (call.rfind("USE_LENGTH_UNITS(", 0) == 0) units = call;
        return units;
    }
};

} // namespace

// The unit code and the tools list's sizes follow the drawing's units.
TEST_F(RetranslatedProgramTest, TheUnitCodeFollowsTheDrawingBothWays)
{
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Tangent, CompOff, 2, 0}}));
    // The bundled tools database: the square's tool 3 measures 3 by 38 mm.
    std::filesystem::create_directories(dir_.File("Install/Params"));
    std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Params/params.sql",
                               dir_.File("Install/Params/params.sql"));
    testsupport::MessageScript messages;
    TDrawForm* drawing = OpenPlate();
    ASSERT_NE(drawing, nullptr);

    Trigger(ActionId::TranslateAllTasksAction);
    const Lines metric = Text(*drawing);
    const auto settings = std::find(metric.begin(), metric.end(), "(^Initial Settings^)");
    ASSERT_LT(settings + 2, metric.end());
    ASSERT_EQ(*(settings + 2), "G21");
    const auto metricRun = testsupport::RunRs274(Joined(metric));
    ASSERT_TRUE(metricRun.ok) << metricRun;
    EXPECT_EQ(Units(metricRun), "USE_LENGTH_UNITS(CANON_UNITS_MM)");

    // The tools list gives the square's tool in the program's unit.
    const std::string metricTool = "(^  3       3       38      ^)";
    ASSERT_EQ(Count(metric, metricTool), 1);

    // Edit > Initial Settings: inch.
    drawing->Document.Units = 1;
    Trigger(ActionId::TranslateAllTasksAction);
    Lines inch = metric;
    inch[std::size_t(settings - metric.begin()) + 2] = "G20";
    *std::find(inch.begin(), inch.end(), metricTool) = "(^  3       0.118   1.496   ^)";
    EXPECT_EQ(Unnumbered(Text(*drawing)), Unnumbered(inch));
    EXPECT_EQ(Count(Text(*drawing), "(^Initial Settings^)"), 1);
    EXPECT_EQ(Count(Text(*drawing), "(^End of Initial Settings^)"), 1);
    // The control reads the same numbers, as inches.
    const auto inchRun = testsupport::RunRs274(Joined(Text(*drawing)));
    ASSERT_TRUE(inchRun.ok) << inchRun;
    EXPECT_EQ(Units(inchRun), "USE_LENGTH_UNITS(CANON_UNITS_INCHES)");
    const auto metricMoves = testsupport::Rs274Moves(metricRun), inchMoves = testsupport::Rs274Moves(inchRun);
    ASSERT_EQ(inchMoves.size(), metricMoves.size());
    for (std::size_t i = 0; i < inchMoves.size(); ++i) {
        EXPECT_NEAR(inchMoves[i].end.x, metricMoves[i].end.x, 1e-4) << i;
        EXPECT_NEAR(inchMoves[i].end.y, metricMoves[i].end.y, 1e-4) << i;
        EXPECT_NEAR(inchMoves[i].end.z, metricMoves[i].end.z, 1e-4) << i;
    }

    // Saved and closed, back to metric: the program read from its file
    // follows the drawing too.
    SaveAndCloseProgram(*drawing, "Plate.gcd");
    drawing->Document.Units = 0;
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(Unnumbered(Trimmed(Text(*drawing))), Unnumbered(Trimmed(metric)));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(RetranslatedProgramTest, ASwitchedDefinitionNeverFillsTheProgramTwice)
{
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Tangent, CompLeft, 2, 0},
                                                {"arcs", Shape::ArcsBothWays, Normal, CompRight, 2, 0},
                                                {"open", Shape::OpenChain, Tangent, CompOff, 1, 0}}));
    // The installed definition with remarks from ';' to the line's end.
    std::string semicolon = testsupport::TempDir::Read(installedplate::Bundled);
    const std::string parens = "<remark begin=\"(\" end=\")\"/>";
    ASSERT_NE(semicolon.find(parens), std::string::npos);
    semicolon.replace(semicolon.find(parens), parens.size(), "<remark begin=\";\" end=\"\"/>");
    const std::string semicolonFile = dir_.Write("IsoMillingSemicolon.ldf", semicolon);

    testsupport::MessageScript messages;
    TDrawForm* drawing = OpenPlate();
    ASSERT_NE(drawing, nullptr);
    TMainForm& main = Main();
    ASSERT_TRUE(main.LoadLangDefFile(semicolonFile));
    auto& tasks = drawing->Document.Tasks;
    ASSERT_EQ(tasks.size(), 3u);

    // The first two translated, the third marked.
    for (int row : {0, 1}) {
        SelectRow(row);
        Trigger(ActionId::TranslateTaskAction);
    }
    SelectRow(2);
    Trigger(ActionId::MarkTaskAction);
    const Lines written = Text(*drawing);
    ASSERT_EQ(Count(written, ";^Task Start: Contour1^"), 1);
    ASSERT_EQ(Count(written, ";Language Definition File: IsoMillingSemicolon.ldf"), 1);
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(written)));
    SaveAndCloseProgram(*drawing, "Plate.gcd");
    ASSERT_TRUE(messages.Texts().empty());

    // The definition with parentheses.
    ASSERT_TRUE(main.LoadLangDefFile(installedplate::Bundled));
    const std::string question = platform::Format(platform::LoadStr(1420).c_str(), "Plate.gcd",
                                                  "IsoMillingSemicolon.ldf", "IsoMilling.ldf", "IsoMilling.ldf");
    const auto states = [&] {
        std::vector<int> s;
        for (const auto& task : tasks) s.push_back(task->state);
        return s;
    };

    // No: the program is opened to be asked about, and stays as it was.
    messages.Answer(platform::IDNO);
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(Trimmed(Text(*drawing)), Trimmed(written));
    EXPECT_EQ(states(), (std::vector<int>{TTask::StateTranslated, TTask::StateTranslated, TTask::StateMarked}));
    // Enter takes No as well.
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(platform::DefaultButton(messages.Requests().front().flags), platform::IDNO);
    messages.Clear();
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(Trimmed(Text(*drawing)), Trimmed(written));

    // Yes: written anew, with the tasks it held; the marked one keeps its mark.
    messages.Clear();
    messages.Answer(platform::IDYES);
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts().size(), 1u);
    const Lines anew = Text(*drawing);
    for (const char* once : {"(^Task Start: Contour1^)", "(^Task End: Contour1^)", "(^Task Start: Contour2^)",
                             "(^Task End: Contour2^)", "(^Tools Info Start^)", "(^Tools Info End^)",
                             "(^Initial Settings^)", "(^End of Initial Settings^)", "%",
                             "(Program created by Torvane Plenwork)"})
        EXPECT_EQ(Count(anew, once), 1) << once;
    EXPECT_EQ(Count(anew, "(^Task Start: Contour3^)"), 0);
    EXPECT_TRUE(std::none_of(anew.begin(), anew.end(), [](const std::string& l) { return l.rfind(";", 0) == 0; }));
    ASSERT_GE(anew.size(), 3u);
    EXPECT_EQ(anew[2], "(Language Definition File: IsoMilling.ldf)");
    EXPECT_EQ(states(), (std::vector<int>{TTask::StateTranslated, TTask::StateTranslated, TTask::StateMarked}));
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(anew)));

    // From then on nothing is asked, and each text stands once.
    messages.Clear();
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_TRUE(messages.Texts().empty());
    const Lines all = Text(*drawing);
    for (const char* once : {"(^Task Start: Contour1^)", "(^Task Start: Contour2^)", "(^Task Start: Contour3^)",
                             "(^Tools Info Start^)", "(^End of Initial Settings^)", "%"})
        EXPECT_EQ(Count(all, once), 1) << once;
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(all)));
}

// Another file of the same remark form: the marks would be found, but the
// program would name a definition that no longer writes it. The question
// names both; Yes leaves the program naming the one translated with.
TEST_F(RetranslatedProgramTest, TheProgramNamesTheDefinitionLastUsed)
{
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Tangent, CompLeft, 2, 0}}));
    const std::string copy = dir_.Write("Mill2.ldf", testsupport::TempDir::Read(installedplate::Bundled));
    testsupport::MessageScript messages;
    TDrawForm* drawing = OpenPlate();
    ASSERT_NE(drawing, nullptr);
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_GE(Text(*drawing).size(), 3u);
    EXPECT_EQ(Text(*drawing)[2], "(Language Definition File: IsoMilling.ldf)");
    const std::string programName = platform::ExtractFileName(ProgramOf(*drawing)->FileName());

    ASSERT_TRUE(Main().LoadLangDefFile(copy));
    messages.Answer(platform::IDYES);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{platform::Format(platform::LoadStr(1420).c_str(), programName.c_str(),
                                                        "IsoMilling.ldf", "Mill2.ldf", "Mill2.ldf")});
    const Lines again = Text(*drawing);
    ASSERT_GE(again.size(), 3u);
    EXPECT_EQ(again[2], "(Language Definition File: Mill2.ldf)");
    EXPECT_EQ(Count(again, "(^Task Start: Contour1^)"), 1);
    EXPECT_EQ(Count(again, "(^Tools Info Start^)"), 1);
}

// A drawing read from DXF, translated, saved in the workbench's own format
// and opened again from there: the next translation names that file.
TEST_F(RetranslatedProgramTest, TheProgramNamesTheDrawingsFileItWasSavedAs)
{
    ASSERT_TRUE(installedplate::Prepare(dir_, {}));
    const std::string dxf = dir_.Write("m6x6.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n6\n21\n"
                                                   "0\n0\nENDSEC\n0\nEOF\n");
    const std::string qrx = dir_.File("m6x6.qrx");
    testsupport::MessageScript messages;
    TMainForm& main = Start({QString::fromStdString(dxf)});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    Builder shapes(drawing->Document);
    main.AddTask(*drawing, shapes.Make({"square", Shape::Square, Tangent, CompLeft, 2, 0}, main.LangDefFile()), -1);
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_GE(Text(*drawing).size(), 2u);
    EXPECT_EQ(Text(*drawing)[1], "(Drawing File: m6x6.dxf)");
    SaveAndCloseProgram(*drawing, "m6x6.gcd");
    {
        testsupport::FileDialogScript dialogs({{qrx}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
    }
    ASSERT_EQ(drawing->Document.FileName, qrx);
    drawing->parentWidget()->close();
    Settle();
    ASSERT_EQ(main.ActiveDrawing(), nullptr);

    ASSERT_TRUE(main.OpenFile(qrx));
    Settle();
    drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->Document.Tasks.size(), 1u);
    Trigger(ActionId::TranslateAllTasksAction);
    const Lines again = Text(*drawing);
    ASSERT_GE(again.size(), 3u);
    EXPECT_EQ(again[1], "(Drawing File: m6x6.qrx)");
    EXPECT_EQ(again[2], "(Language Definition File: IsoMilling.ldf)");
    EXPECT_EQ(Count(again, "(^Task Start: Contour1^)"), 1);
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(again)));
    EXPECT_TRUE(messages.Texts().empty());
}
