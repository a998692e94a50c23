// Texts of a drawing's program that no task claims, left as a user leaves
// them on the workbench and met by Translate This Task: one that repeats a
// task's own text is named with the task it repeats and goes by default, so
// that rs274 cuts the square once; one set aside when a task took its name
// is named by the name the user knew; a copy never translated takes no
// deleted task's text for its own.
#include "shell/EditForm.h"
#include "tests/shell/KeptTexts.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/shell/gl/TaskTextWorkbenchBench.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/TempDir.h"

using namespace kepttexts;

namespace {

class KeptTextsWorkbench : public TaskWorkbenchTest {};

} // namespace

TEST_F(KeptTextsWorkbench, ARepeatGoesByDefaultAndTheRestAreNamedAsTheUserKnowsThem)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    testsupport::QtWarnings warnings;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        tasktextseq::WorkbenchBench bench(main, handchangedmarks::ThreeTasks, folder, [] { Settle(); });
        Answers answers;
        const int once = handchangedmarks::TranslatedAndSaved(bench);
        ASSERT_GT(once, 0);
        for (const Step& step : c.steps) ASSERT_TRUE(bench.Do(step)) << tasktextseq::Describe(step);
        if (c.hand) {
            TEditForm* program = bench.Program();
            ASSERT_TRUE(program && c.hand(program->Editor->Model()));
            Settle();
        }
        answers.Last(c.answers);
        ASSERT_TRUE(bench.Do(c.last));
        EXPECT_EQ(answers.unexpected, Lines{});
        EXPECT_EQ(answers.asked, c.asked);
        ExpectSquare(bench.ProgramLines(), c.square, once);
    }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}
