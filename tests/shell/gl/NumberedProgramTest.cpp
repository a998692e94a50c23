// A drawing's program numbered with Add Block Numbers, as a user numbers it
// before sending it to the control, and then translated again: it still
// runs, each task and the tools list stand once where they belong, and
// nothing else changes.
#include "drawing/DrawForm.h"
#include "langdef/LangDefFile.h"
#include "platform/UpDownEdit.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <regex>

using namespace contourdrawings;
using shell::ActionId;
using Lines = std::vector<std::string>;

namespace {

// Runs one program through three states and compares them as lists of lines: translated from two
// tasks, numbered through the Add Block Numbers dialog, then with its first task translated again.
// Each state is copied out of the editor by Text, since the next command changes the same model.
// The line index of the percent sign found in the first state is the reference for the later two.
// Marker searches match part of a line, so they work with or without a block number in front, and
// whole texts are compared with the numbers stripped.
class NumberedProgramTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    void Trigger(ActionId id)
    {
        Main().Action(id)->trigger();
        Settle();
    }
    static Lines Text(const TEditForm& program)
    {
        Lines lines;
        const auto& m = program.Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }
    // The lines without their block numbers.
    static Lines Unnumbered(const Lines& lines)
    {
        // Takes the number and at most one space after it: "N10 (^x^)" becomes "(^x^)", and a line
        // holding only "N20" becomes empty. An N further along a line stays.
        static const std::regex number("^N[0-9]+ ?");
        Lines plain;
        for (const std::string& line : lines) plain.push_back(std::regex_replace(line, number, ""));
        return plain;
    }
    // Counts lines, not occurrences: a line holding the part twice counts once.
    static long Count(const Lines& lines, const std::string& part)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The first line holding the part, or -1 when there is none.
    static long IndexOf(const Lines& lines, const std::string& part)
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return long(i);
        return -1;
    }
};

} // namespace

TEST_F(NumberedProgramTest, TranslatingANumberedProgramAgainKeepsItWhole)
{
    // Two tasks, so that translating the first again has a following section to leave alone.
    ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", Shape::Square, Tangent, CompLeft, 4, 2},
                                                {"arcs", Shape::ArcsBothWays, Normal, CompRight, 2, 2}}));

    testsupport::MessageScript messages;
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_EQ(drawing->Document.Tasks.size(), 2u);

    // Both tasks into a new program.
    Trigger(ActionId::TranslateAllTasksAction);
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const Lines translated = Text(*program);
    ASSERT_TRUE(testsupport::Rs274Accepts(Joined(translated)));
    const long start = IndexOf(translated, "%");
    // Lines must stand before the percent sign, so that the front line checked for N10 below is a
    // different line from the unnumbered one.
    ASSERT_GT(start, 0);

    // Format > Add Block Numbers, From 10, Step 10.
    ASSERT_EQ(main.ActiveProgram(), program);
    // Set up before the command is triggered, because the modal dialog has to be answered while
    // the command is still running.
    const auto answer = testsupport::OnModal<ProgEdit::TBlockNumbersForm>([](ProgEdit::TBlockNumbersForm& d) {
        d.FromEdit->SetText("10");
        d.StepEdit->SetText("10");
        d.Buttons.OkBtn->click();
    });
    Trigger(ActionId::AddBlockNumbersAction);
    const Lines numbered = Text(*program);
    // Numbering adds and drops no line, so an index into the translated text is good for the
    // numbered one too.
    ASSERT_EQ(numbered.size(), translated.size());
    EXPECT_EQ(numbered[std::size_t(start)], "%");   // the program start keeps no number
    EXPECT_EQ(numbered.front().rfind("N10 (", 0), 0u) << numbered.front();
    // Both sides are stripped, so a line that already began with N and digits before numbering
    // compares equal as well.
    EXPECT_EQ(Unnumbered(numbered), Unnumbered(translated));
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(numbered)));

    // The first task again, from the task list.
    main.TaskList->setCurrentItem(main.TaskList->topLevelItem(0));
    Settle();
    Trigger(ActionId::TranslateTaskAction);
    const Lines again = Text(*program);
    for (const char* marker : {"(^Task Start: Contour1^)", "(^Task End: Contour1^)", "(^Task Start: Contour2^)",
                               "(^Task End: Contour2^)", "(^Tools Info Start^)", "(^Tools Info End^)",
                               "(^End of Initial Settings^)"})
        EXPECT_EQ(Count(again, marker), 1) << marker;
    EXPECT_EQ(Count(again, "%"), 1);
    EXPECT_EQ(IndexOf(again, "%"), start);
    EXPECT_EQ(IndexOf(again, "(^Tools Info Start^)"), start + 1);
    // A missing Contour1 would give -1 and pass here; the marker counts above rule that out.
    EXPECT_LT(IndexOf(again, "Contour1^)"), IndexOf(again, "Contour2^)"));
    // Word for word the program as first translated, block numbers aside.
    EXPECT_EQ(Unnumbered(again), Unnumbered(translated));
    EXPECT_TRUE(testsupport::Rs274Accepts(Joined(again)));
    EXPECT_TRUE(messages.Texts().empty());
    Shot(main, "NumberedProgramTranslatedAgain");
}
