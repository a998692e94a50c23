// A drawing translated into its empty program, the program saved, the
// drawing closed without saving and opened again, one of its tasks changed
// and translated again, without windows as the workbench carries it out:
// each task's translation replaces the text under its name where it stands,
// although the drawing knows nothing of having translated it, so that rs274
// cuts each task once.
#include "langdef/LangDefFile.h"
#include "progedit/EditorOptions.h"
#include "tests/shell/KeptTexts.h"
#include "tests/shell/TaskTextModelBench.h"
#include "tests/shell/TranslatedAgain.h"

#include <gtest/gtest.h>

using namespace translatedagain;

namespace {

class TranslatedAgain : public testing::Test {
protected:
    TranslatedAgain() { lang.Load(nullptr); }

    // The feed moves of the drawing translated whole into a new program.
    int Once(double depth, double perPass)
    {
        tasktextseq::ModelBench bench(FourTasks(depth, perPass), lang, editorOptions);
        kepttexts::Answers answers;
        if (!bench.Do(kepttexts::Do(tasktextseq::Op::TranslateAll))) return -1;
        return handchangedmarks::FeedMoves(bench.ProgramLines());
    }

    TLangDefFile lang{tasktextseq::BundledDefinition()};
    TEditorOptionsStruct editorOptions;
};

} // namespace

TEST_F(TranslatedAgain, ADrawingClosedUnsavedAfterItsTranslationReplacesItsTextsWhereTheyStand)
{
    using tasktextseq::Op;
    struct Case {
        const char* what;
        double depth, perPass;  // the square's, changed or not
        Op last;                // Translate All, or Translate This Task on the square
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"the square changed, Translate All", 4, 2, Op::TranslateAll, {}},
        {"nothing changed, Translate All", 6, 2, Op::TranslateAll, {}},
        // The others' texts are asked about, and kept by default.
        {"the square changed, Translate This Task", 4, 2, Op::TranslateOne,
         {kepttexts::Question(1540, "\"Start\", \"Pocket1\", \"Stop\"")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int once = Once(c.depth, c.perPass);
        ASSERT_GT(once, 0);
        tasktextseq::ModelBench bench(FourTasks(), lang, editorOptions);
        kepttexts::Answers answers;
        for (Op op : {Op::TranslateAll, Op::SaveProgram, Op::CloseBoth}) ASSERT_TRUE(bench.Do(kepttexts::Do(op)));
        for (const auto& task : bench.Tasks()) ASSERT_EQ(task->state, TTask::StateNotMarked) << task->name;
        const Lines before = bench.ProgramLines().empty() ? tasktextseq::FileLines(bench.ProgramFile())
                                                           : bench.ProgramLines();
        auto& square = dynamic_cast<TContour&>(*bench.Tasks()[1]);
        square.depth = c.depth;
        square.depthPerPass = c.perPass;
        answers.Last({});
        ASSERT_TRUE(bench.Do(kepttexts::Do(c.last, 1)));
        EXPECT_EQ(answers.unexpected, Lines{});
        EXPECT_EQ(answers.asked, c.asked);
        const Lines program = bench.ProgramLines();
        ExpectEachTaskOnce(program, once);
        // The square's text stands where it stood: between Start's and
        // Pocket1's, as before.
        const auto at = std::find(program.begin(), program.end(), "(^Task Start: Square^)");
        ASSERT_NE(at, program.begin());
        EXPECT_EQ(at[-1], "(^Task End: Start^)");
        EXPECT_EQ(square.state, TTask::StateTranslated);
        EXPECT_NE(std::find(before.begin(), before.end(), "(^Task Start: Square^)"), before.end());
    }
}
