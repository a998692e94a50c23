// A saved program whose task markers the user changed in the program
// window, translated on the workbench with Translate All or Translate This
// Task: the user is asked whether to write the whole program anew, told the
// changed line and its task, and Yes writes each task's text once, so that
// rs274 cuts the square once, with the lines the user typed where they stood.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "tests/shell/HandChangedMarks.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/shell/gl/TaskTextWorkbenchBench.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

using namespace handchangedmarks;

namespace {

class HandChangedMarksWorkbench : public TaskWorkbenchTest {};

} // namespace

TEST_F(HandChangedMarksWorkbench, TranslatingAsksToWriteTheProgramAnewAndCutsTheSquareOnce)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    testsupport::QtWarnings warnings;
    for (const Change& change : Changes)
        for (const Command& command : Commands) {
            SCOPED_TRACE(std::string(change.what) + ", " + command.what);
            testsupport::TempDir folder;
            tasktextseq::WorkbenchBench bench(main, ThreeTasks, folder, [] { Settle(); });
            testsupport::MessageScript messages;
            const int once = TranslatedAndSaved(bench);
            ASSERT_GT(once, 0);
            ASSERT_EQ(messages.Texts(), Lines{});

            // Typed over in the program window.
            TEditForm* program = bench.Program();
            ASSERT_NE(program, nullptr);
            ASSERT_TRUE(TypeOwnLines(program->Editor->Model()));
            ASSERT_TRUE(ChangeByHand(program->Editor->Model(), change));
            Settle();
            const Lines changed = bench.ProgramLines();
            messages.Answer(platform::IDYES);
            ASSERT_TRUE(Carry(bench, command.op));
            EXPECT_EQ(messages.Texts(), Lines{ChangedMarkQuestion(changed, change)});
            ExpectEachTextOnce(bench.ProgramLines(), once);
            ExpectOwnLinesWhereTyped(bench.ProgramLines());
        }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}

// A task's marker damaged in the program window with lines of the user's
// typed around the task's text (M07 between the text before it and its
// start marker, a line at the very top, M08 before the last task's text, a
// line at the very end), then Translate This Task on the square and Yes to
// writing the program anew: each task's text once, the square cut once, and
// every line of the user's where it stood.
TEST_F(HandChangedMarksWorkbench, WrittenAnewAroundADamagedMarkerEveryLineOfTheUsersStaysWhereItStood)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    testsupport::QtWarnings warnings;
    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.what);
        testsupport::TempDir folder;
        tasktextseq::WorkbenchBench bench(main, ThreeTasks, folder, [] { Settle(); });
        testsupport::MessageScript messages;
        const int once = TranslatedAndSaved(bench);
        ASSERT_GT(once, 0);
        TEditForm* program = bench.Program();
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(TypePlacedLines(program->Editor->Model()));
        ASSERT_TRUE(Damaged(program->Editor->Model(), damage));
        Settle();
        messages.Answer(platform::IDYES);
        ASSERT_TRUE(Carry(bench, tasktextseq::Op::TranslateOne));
        ASSERT_EQ(messages.Texts().size(), 1u);
        ExpectEachTextOnce(bench.ProgramLines(), once);
        ExpectPlacedLinesWhereTyped(bench.ProgramLines());
    }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}
