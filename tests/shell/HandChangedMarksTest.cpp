// A saved program whose task markers a hand changed, translated without
// windows as the workbench translates it: the translation asks whether to
// write the whole program anew, naming the changed line and its task; Yes
// writes each task's text once (rs274 cuts the square once) and keeps the
// lines the user typed where they stood, No leaves the program as it was.
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "tests/shell/HandChangedMarks.h"
#include "tests/shell/TaskTextModelBench.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

using namespace handchangedmarks;

namespace {

class HandChangedMarks : public testing::Test {
protected:
    HandChangedMarks() { lang.Load(nullptr); }

    TLangDefFile lang{tasktextseq::BundledDefinition()};
    TEditorOptionsStruct editorOptions;
};

} // namespace

TEST_F(HandChangedMarks, ATranslationAsksToWriteTheProgramAnewAndWritesNothingTwice)
{
    for (const Change& change : Changes)
        for (const Command& command : Commands)
            for (const bool yes : {true, false}) {
                SCOPED_TRACE(std::string(change.what) + ", " + command.what + ", " + (yes ? "Yes" : "No"));
                tasktextseq::ModelBench bench(ThreeTasks, lang, editorOptions);
                testsupport::MessageScript messages;
                const int once = TranslatedAndSaved(bench);
                ASSERT_GT(once, 0);
                ASSERT_EQ(messages.Texts(), Lines{});

                ASSERT_TRUE(TypeOwnLines(*bench.Program()));
                ASSERT_TRUE(ChangeByHand(*bench.Program(), change));
                const Lines changed = bench.ProgramLines();
                messages.Answer(yes ? platform::IDYES : platform::IDNO);
                ASSERT_TRUE(Carry(bench, command.op));
                EXPECT_EQ(messages.Texts(), Lines{ChangedMarkQuestion(changed, change)});
                if (yes) {
                    ExpectEachTextOnce(bench.ProgramLines(), once);
                    ExpectOwnLinesWhereTyped(bench.ProgramLines());
                } else {
                    EXPECT_EQ(bench.ProgramLines(), changed);
                }
            }
}
