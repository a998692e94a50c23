// What a procedure's translation tells the user before its text goes in:
// values that build no path, a drilling cycle's values that the dialect's
// block has no word for, and a path built for another tool diameter than
// the tool's in the tools database; and what the translation says of a
// task of any kind that has no path. The translation goes on after each
// message.
#include "contour/Contour.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedureBuilders.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PocketValues.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using Plenwork::NotSpecified;
using Plenwork::TProcedure;
using testsupport::MessageScript;

namespace {

constexpr double E = NotSpecified;
const std::string Iso = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// The workbench with the bundled ISO definition and a tools database.
struct IsoHost : tasklisttest::Host {
    IsoHost() : iso(Iso)
    {
        EXPECT_TRUE(iso.Load(nullptr));
        editor.SetLangDefFile(&iso);
    }
    const TLangDefFile& LangDef() override { return iso; }
    bool ToolDiameter(int tCode, double& diameter) override
    {
        const auto tool = tools.find(tCode);
        if (tool == tools.end()) return false;
        diameter = tool->second;
        return true;
    }
    TLangDefFile iso;
    std::map<int, double> tools = {{1, 10.0}, {2, 6.35f}};
};

// The task list of a drawing and its program.
struct Workbench {
    Workbench() { list.SetTasks(&host.drawing.Tasks, -1); }
    TProcedure& Add(const std::string& name, int number, std::vector<double> values, int tool = 1)
    {
        auto p = std::make_unique<TProcedure>(name, "", &host.drawing);
        p->procedureNumber = static_cast<int8_t>(number);
        p->toolNumber = tool;
        p->SetParams(std::move(values));
        TProcedure& added = *p;
        list.AddTask(std::move(p), -1);
        return added;
    }
    // A square contour of the drawing from the origin, counter-clockwise.
    std::unique_ptr<TContour> Square(const std::string& name, double side)
    {
        auto contour = std::make_unique<TContour>(name, "", &host.iso, &host.drawing);
        const TPointEx corners[] = {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
        for (int i = 0; i < 4; ++i)
            contour->AppendEntity(host.drawing.AddEntity(
                std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]), nullptr, false));
        return contour;
    }
    // A pocket of tool 1 (10 mm) in a square of the side; none for 0.
    void AddPocket(const std::string& name, double side, double safeLevel)
    {
        auto p = std::make_unique<TPocket>(name, "", &host.iso, &host.drawing);
        pockettest::Configure(*p, 0);
        p->safe_level = safeLevel;
        if (side > 0) p->boundary = Square("", side);
        list.AddTask(std::move(p), -1);
    }
    // A mesh task on a mesh without points: it has no path.
    void AddEmptyMeshTask(const std::string& name)
    {
        host.drawing.Meshes.push_back(std::make_unique<TMesh>());
        list.AddTask(
            std::make_unique<TMeshTask>(name, "", host.drawing.Meshes.back().get(), &host.drawing, &host.iso), -1);
    }
    // A square contour whose depth is no number: it has no passes.
    void AddContourWithoutDepth(const std::string& name)
    {
        auto deep = Square(name, 20);
        deep->depth = std::nan("");
        deep->depthPerPass = 1;
        list.AddTask(std::move(deep), -1);
    }

    // The messages of translating every task.
    std::vector<std::string> TranslateAll()
    {
        MessageScript script;
        list.TranslateAllTasks();
        return script.Texts();
    }
    // The messages of translating the task of the row alone.
    std::vector<std::string> TranslateTask(int row)
    {
        list.SetTasks(&host.drawing.Tasks, row);
        MessageScript script;
        list.TranslateTask();
        return script.Texts();
    }
    bool ProgramHas(const std::string& line) const
    {
        const auto lines = progedit_test::LinesOf(host.editor);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    IsoHost host;
    tasklisttest::Rows rows;
    TTaskList list{rows, &host};
};

struct Notes : testing::Test, Workbench {};

// The refusal of a procedure's values, naming the one refused ("E (-5)").
std::string Refusal(const std::string& refused)
{
    return "One or more of the procedure parameters are specified incorrectly. This prevents the procedure from being "
           "calculated. Please specify parameters again. The value refused is " + refused + ".";
}

std::string WithoutPath(const std::string& name, const std::string& refused)
{
    return "The procedure \"" + name +
           "\" is written without its path: its values build none (a drilling cycle's, no cycle block). Correct them "
           "in its Procedure Properties and translate it again. The value refused is " + refused + ".";
}

std::string Dropped(const std::string& name, const std::string& code, const std::string& values)
{
    return "The procedure \"" + name + "\" writes " + code +
           " without these values, for which the language definition lists no word in that cycle: " + values + ".";
}

} // namespace

TEST_F(Notes, ACycleTellsWhichOfItsValuesItsBlockLeavesOut)
{
    struct Case {
        int number;
        std::vector<double> values;
        std::string block;    // as the program gets it
        std::string dropped;  // empty: no message
    };
    const std::vector<Case> cases = {
        {22, {E, 2, -20, 3, E, 0.5, 90}, "G73 R2. Z-20. Q3. F90.", "D 0.5 (as P)"},
        {22, {E, 2, -20, 3, 0, 0, 90}, "G73 R2. Z-20. Q3. F90.", ""},
        {22, {10, 2, -20, 3, 4, 0.5, 90}, "G73 R2. Z-20. Q3. F90.", "I 10, V 4, D 0.5 (as P)"},
        {24, {10, 2, -5, 100}, "G81 R2. Z-5. F100.", "I 10"},
        {25, {E, 2, -20, 0.5, 90}, "G82 R2. Z-20. P0.5 F90.", ""},
        {27, {E, 2, -20, 45, 0.5, 90}, "G84 R2. Z-20. P0.5 F90.", "A 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block + " / " + c.dropped);
        host.drawing.Tasks.clear();
        list.SetTasks(&host.drawing.Tasks, -1);
        progedit_test::SetLines(host.editor, host.programFrame);
        Add("Drill", c.number, c.values);
        const auto messages = TranslateAll();
        if (c.dropped.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{Dropped("Drill", c.block.substr(0, 3), c.dropped)});
        }
        EXPECT_TRUE(ProgramHas(c.block));
    }
}

TEST_F(Notes, ADialectWithoutTheCycleWritesEveryValueAndSaysNothing)
{
    auto& codes = host.iso.GCodes;
    codes.erase(std::remove_if(codes.begin(), codes.end(), [](const auto& code) { return code->Number == 73; }),
                codes.end());
    Add("Drill", 22, {10, 2, -20, 3, 4, 0.5, 90});
    EXPECT_TRUE(TranslateAll().empty());
    EXPECT_TRUE(ProgramHas("G73 I10. R2. Z-20. U3. V4. D0.5 F90."));
}

TEST_F(Notes, APathBuiltForAnotherDiameterThanTheToolsIsToldOf)
{
    // The open slot pocket of a new user: D 6 (index 8), tool 1 of 10 mm.
    const std::vector<double> slot = {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, 0, E, 300};
    std::vector<double> sameAsTool = slot;
    sameAsTool[3] = 20;  // wide enough for the 10 mm tool
    sameAsTool[8] = 10;
    std::vector<double> inchTool = slot;
    inchTool[8] = 6.35;
    std::vector<double> refused = slot;
    refused[11] = -5;
    Add("Slot", 9, slot, 1);
    Add("Same", 9, sameAsTool, 1);
    Add("Inch", 9, inchTool, 2);    // 6.35 held in single precision
    Add("NoChange", 9, slot, -1);   // no tool change: the tool is not known
    Add("Unknown", 9, slot, 40);    // not in the database
    Add("Refused", 9, refused, 1);  // no path
    Add("Face", 0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, 5, 300}, 1);
    Add("Groove", 14, {0, 0, 20, 30, 10, 0, -0.25, E, E, 80}, 1);  // no diameter
    const auto messages = TranslateAll();
    const std::vector<std::string> expected = {
        "The path of the procedure \"Slot\" is built for a tool diameter of 6 (its value D), but tool 1 measures 10 "
        "in the tools database and in the program's tools list.",
        Refusal("E (-5)"),
        WithoutPath("Refused", "E (-5)"),
        "The path of the procedure \"Face\" is built for a tool diameter of 20 (its value D), but tool 1 measures 10 "
        "in the tools database and in the program's tools list.",
    };
    EXPECT_EQ(messages, expected);
    // Each was translated all the same.
    for (const auto& task : host.drawing.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;
}

// A procedure whose values build no path (a drilling cycle whose values
// build no block) is written as its frame alone: every translation says so,
// not only the first, which found the values refused.
TEST_F(Notes, AProcedureWrittenWithoutItsPathIsToldOfEveryTime)
{
    Add("Open slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, -5, E, 300});  // starts inside the material
    Add("Drill", 24, {E, 2, E, 100});                                         // no depth
    Add("Face", 0, {0, 0, 200, 100, 0, 5, 10, 50, 50, -2, 5, 300});
    const std::vector<std::string> first = {Refusal("E (-5)"), WithoutPath("Open slot", "E (-5)"), Refusal("Z (empty)"),
                                            WithoutPath("Drill", "Z (empty)")};
    EXPECT_EQ(TranslateAll(), first);
    const std::vector<std::string> again = {WithoutPath("Open slot", "E (-5)"), WithoutPath("Drill", "Z (empty)")};
    EXPECT_EQ(TranslateAll(), again);
    EXPECT_EQ(TranslateTask(1), std::vector<std::string>{WithoutPath("Drill", "Z (empty)")});
}

// A drawing file may carry a negative allowance or stock, which no dialog
// has seen: translation refuses it as the dialog does, says so, and writes
// the procedure's frame alone, never a path into the wall.
TEST_F(Notes, ANegativeAllowanceReadFromAFileIsRefusedAtTranslation)
{
    Add("Rectangle", 4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, -2, 300, 100, E});
    Add("Circle", 3, {50, 40, 30, 5, 0, -4, 2, 10, 50, E, -2, 300, 100, E});
    Add("Arc slot", 10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 10, 40, -0.5, 1.5, 90});
    const std::vector<std::string> said = {Refusal("A (-2)"),   WithoutPath("Rectangle", "A (-2)"),
                                           Refusal("K (-2)"),   WithoutPath("Circle", "K (-2)"),
                                           Refusal("K (-0.5)"), WithoutPath("Arc slot", "K (-0.5)")};
    EXPECT_EQ(TranslateAll(), said);
    // No move in the plane, outside the comments.
    for (const std::string& line : progedit_test::LinesOf(host.editor))
        EXPECT_TRUE(line.rfind("(", 0) == 0 || line.find_first_of("XYIJ") == std::string::npos) << line;
    for (const char* framed : {"Rectangle", "Circle", "Arc slot"})
        EXPECT_TRUE(ProgramHas("(^Task Start: " + std::string(framed) + "^)")) << framed;
}

// Every kind that can have no path, each translated twice: a pocket and a
// procedure without one are written as their frame alone, and each
// translation says so once for each (after the first refusal of their
// values, which is said once); a mesh task or a contour that can have no
// path is not written at all, which each translation says, as is a pocket
// whose rapids would run at its workpiece level. A task with its path says
// nothing.
TEST_F(Notes, EveryTaskWrittenWithoutItsPathIsToldOfAtEveryTranslation)
{
    AddPocket("Good", 60, 5);
    AddPocket("Bare", 0, 5);     // no boundary
    AddPocket("Unsafe", 60, 0);  // its rapids at the workpiece level
    AddPocket("Tight", 8, 5);    // no room for the tool
    Add("Open slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, -5, E, 300});
    AddEmptyMeshTask("Points");
    AddContourWithoutDepth("Deep");

    const auto pocketWithoutPath = [](const std::string& name) {
        return platform::Format(platform::LoadStr(1501).c_str(), name.c_str());
    };
    const std::string unsafe = machining::LevelRefusal(
        "Unsafe", {{machining::PocketSafetyLevel, 0, machining::PocketProperties}}, machining::PocketWorkLevel, 0);
    const std::string points = platform::Format(platform::LoadStr(1330).c_str(), "Points");
    const std::string deepRefused = platform::Format(platform::LoadStr(1341).c_str(), "Deep",
                                                     platform::FloatToStr(std::nan("")).c_str(), "1");
    const std::vector<std::string> first = {pocketWithoutPath("Bare"),  unsafe, pocketWithoutPath("Tight"),
                                            Refusal("E (-5)"),          WithoutPath("Open slot", "E (-5)"),
                                            points,                     deepRefused};
    EXPECT_EQ(TranslateAll(), first);
    const std::vector<std::string> again = {pocketWithoutPath("Bare"), unsafe, pocketWithoutPath("Tight"),
                                            WithoutPath("Open slot", "E (-5)"), points, deepRefused};
    EXPECT_EQ(TranslateAll(), again);
    // One task alone says the same of it.
    EXPECT_EQ(TranslateTask(3), std::vector<std::string>{pocketWithoutPath("Tight")});

    for (const char* framed : {"Good", "Bare", "Tight", "Open slot"})
        EXPECT_TRUE(ProgramHas("(^Task Start: " + std::string(framed) + "^)")) << framed;
    for (const char* left : {"Unsafe", "Points", "Deep"})
        EXPECT_FALSE(ProgramHas("(^Task Start: " + std::string(left) + "^)")) << left;
}

// The note comes where the value D and the tool's diameter differ by the
// tolerance within which the properties dialog takes the tool's diameter
// without asking, or more. An inch drawing's D is in inches: it is held
// against the tool's diameter in inches, as its program's tools list gives it.
TEST_F(Notes, ADiameterALittleOffTheToolsIsToldOfAndOneWithinTheToleranceIsNot)
{
    struct Case {
        double d;  // face milling with tool 1 of 10 mm
        bool told;
        std::uint8_t units = 0;
    };
    const Case cases[] = {{10.002, true},  {9.998, true},     {10.0011, true},     {9.9989, true},
                          {10.0009, false}, {9.9991, false},  {10.0001, false},    {10, false},
                          {10, true, 1},    {0.39, true, 1},  {10 / 25.4, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        host.drawing.Units = c.units;
        host.drawing.Tasks.clear();
        list.SetTasks(&host.drawing.Tasks, -1);
        progedit_test::SetLines(host.editor, host.programFrame);
        Add("Face", 0, {0, 0, 200, 100, 0, 5, c.d, 50, 50, -2, 5, 300}, 1);
        const std::vector<std::string> told = {"The path of the procedure \"Face\" is built for a tool diameter of " +
                                               platform::FloatToStr(c.d) + " (its value D), but tool 1 measures " +
                                               (c.units != 0 ? "0.394" : "10") +
                                               " in the tools database and in the program's tools list."};
        EXPECT_EQ(TranslateAll(), c.told ? told : std::vector<std::string>{});
    }
}

// Translate Task says of a task what Translate All says of it: at the first
// translation, which refuses values, and at the next.
TEST(TranslationNotes, OneTaskAloneIsToldOfAsInARunOfAll)
{
    const auto addTasks = [](Workbench& bench) {
        bench.Add("Slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, 0, E, 300}, 1);  // D 6, the tool 10
        bench.Add("Drill", 24, {10, 2, -5, 100});                                      // no word for I
        bench.Add("Holes", 15, {0, 0, 0, 10, 3});                                      // the drill's positions
        bench.Add("Open slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, -5, E, 300});  // refused
        bench.AddPocket("Bare", 0, 5);
        bench.AddPocket("Unsafe", 60, 0);
        bench.AddEmptyMeshTask("Points");
        bench.AddContourWithoutDepth("Deep");
    };
    Workbench all, alone;
    addTasks(all);
    addTasks(alone);
    const int count = static_cast<int>(alone.host.drawing.Tasks.size());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> byTask;
        for (int row = 0; row < count; ++row) {
            const std::vector<std::string> said = alone.TranslateTask(row);
            // Each of them has something to say, but the pattern, which the
            // drill's text takes in.
            if (row != 2) {
                EXPECT_FALSE(said.empty()) << alone.host.drawing.Tasks[std::size_t(row)]->name;
            }
            byTask.insert(byTask.end(), said.begin(), said.end());
        }
        EXPECT_EQ(byTask, all.TranslateAll());
    }
}

// A procedure whose values were refused when it was first shown is built
// again when the drawing's initial point or safety level have changed and
// it is shown again: silently, without its dialog. Its translation says it
// is written without its path.
TEST_F(Notes, ARefusedProcedureBuiltAgainForNewDrawingSettingsSaysSoOnlyWhenTranslated)
{
    struct Dialog : TDrawingHost {
        int EditProcedure(TProcedure&) override
        {
            ++opened;
            return 0;
        }
        int opened = 0;
    } dialog;
    host.drawing.SetHost(&dialog);
    TProcedure& slot = Add("Open slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, -5, E, 300});
    {
        MessageScript script;
        slot.PrepareDisplay(host.iso);
        EXPECT_EQ(script.Texts(), std::vector<std::string>{Refusal("E (-5)")});
        EXPECT_EQ(dialog.opened, 1);
    }
    // The initial point changes, then the safety level.
    for (int change = 0; change < 2; ++change) {
        if (change == 0)
            host.drawing.InitialPoint = TPointEx(-20, 5, 60);
        else
            host.drawing.SafetyLevel = 45;
        EXPECT_FALSE(slot.PathBuilt());
        MessageScript script;
        slot.PrepareDisplay(host.iso);
        EXPECT_TRUE(slot.PathBuilt());
        EXPECT_TRUE(slot.Refused());
        EXPECT_EQ(script.Texts(), std::vector<std::string>{});
    }
    host.drawing.SafetyLevel = 50;
    EXPECT_EQ(TranslateAll(), std::vector<std::string>{WithoutPath("Open slot", "E (-5)")});
    host.drawing.InitialPoint = TPointEx(0, 0, 70);
    EXPECT_EQ(TranslateTask(0), std::vector<std::string>{WithoutPath("Open slot", "E (-5)")});
    EXPECT_EQ(dialog.opened, 1);
    host.drawing.SetHost(nullptr);
}

// The letters that name a procedure's values in its messages are those its
// pattern's description in the macro-program library gives them, as the
// dialog shows them, for every procedure number; past its last value none.
TEST(ValueLetters, AreThoseOfThePatternsDescriptions)
{
    std::ifstream file(std::string(TORVANE_SOURCE_DIR) + "/data/Macros/macros.sql");
    std::stringstream text;
    text << file.rdbuf();
    const std::string sql = text.str();
    for (int number = 0; number <= Plenwork::LastProcedure; ++number) {
        SCOPED_TRACE(number);
        const std::size_t record = sql.find(std::to_string(9100 + number) + ", '");
        ASSERT_NE(record, std::string::npos);
        const std::size_t open = sql.find("\n'", record);
        const std::size_t close = sql.find("', NULL", open);
        std::stringstream lines(sql.substr(open + 2, close - open - 2));
        int index = 0;
        for (std::string l; std::getline(lines, l); ++index) EXPECT_EQ(Plenwork::ParamLetterOf(number, index), l[0]);
        EXPECT_EQ(Plenwork::ParamLetterOf(number, index), 0);
    }
}

// Every value that a bundled dialect's cycle leaves out is one whose line in
// the cycle's description says so, and so does every value written under
// another letter.
TEST(CycleDescriptions, SayWhichValuesTheBlockLeavesOut)
{
    std::ifstream file(std::string(TORVANE_SOURCE_DIR) + "/data/Macros/macros.sql");
    std::stringstream text;
    text << file.rdbuf();
    const std::string sql = text.str();
    TLangDefFile iso(Iso);
    ASSERT_TRUE(iso.Load(nullptr));
    for (int number = Plenwork::FirstCycle; number <= Plenwork::LastCycle; ++number) {
        SCOPED_TRACE(number);
        // The record "(2, 91nn, 'Name',\n'description'".
        const std::size_t record = sql.find(std::to_string(9100 + number) + ", '");
        ASSERT_NE(record, std::string::npos);
        const std::size_t open = sql.find("\n'", record);
        const std::size_t close = sql.find("', NULL", open);
        std::stringstream lines(sql.substr(open + 2, close - open - 2));
        std::map<char, std::string> line;
        for (std::string l; std::getline(lines, l);) line[l[0]] = l;

        TProcedure p("Cycle", "", nullptr);
        p.procedureNumber = static_cast<int8_t>(number);
        p.SetParams(std::vector<double>(line.size(), 1.0));
        for (const Plenwork::TDroppedCycleValue& v : Plenwork::DroppedCycleValues(p, iso))
            EXPECT_NE(line[v.letter].find(std::string("left out where the control has no ") + v.word + " word"),
                      std::string::npos)
                << line[v.letter];
        static const std::regex writtenAs(R"(written as (\w))");
        for (const auto& [letter, l] : line) {
            std::smatch m;
            if (std::regex_search(l, m, writtenAs)) {
                EXPECT_NE(l.find("left out where the control has no " + m[1].str() + " word"), std::string::npos) << l;
            }
        }
    }
}
