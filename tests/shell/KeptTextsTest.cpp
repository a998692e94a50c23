// Texts of a drawing's program that no task claims, left as a user leaves
// them and met by a translation, without windows as the workbench carries
// them out: one that repeats a task's own text is named with the task it
// repeats and goes by default, so that rs274 cuts the square once; one set
// aside when a task took its name is named by the name the user knew; a copy
// never translated takes no deleted task's text for its own.
#include "langdef/LangDefFile.h"
#include "progedit/EditorOptions.h"
#include "tests/shell/KeptTexts.h"
#include "tests/shell/TaskTextModelBench.h"

#include <gtest/gtest.h>

using namespace kepttexts;

TEST(KeptTexts, ARepeatGoesByDefaultAndTheRestAreNamedAsTheUserKnowsThem)
{
    TLangDefFile lang{tasktextseq::BundledDefinition()};
    lang.Load(nullptr);
    TEditorOptionsStruct editorOptions;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        tasktextseq::ModelBench bench(handchangedmarks::ThreeTasks, lang, editorOptions);
        Answers answers;
        const int once = handchangedmarks::TranslatedAndSaved(bench);
        ASSERT_GT(once, 0);
        for (const Step& step : c.steps) ASSERT_TRUE(bench.Do(step)) << tasktextseq::Describe(step);
        if (c.hand) {
            ASSERT_TRUE(bench.Program() && c.hand(*bench.Program()));
        }
        answers.Last(c.answers);
        ASSERT_TRUE(bench.Do(c.last));
        EXPECT_EQ(answers.unexpected, Lines{});
        EXPECT_EQ(answers.asked, c.asked);
        ExpectSquare(bench.ProgramLines(), c.square, once);
    }
}
