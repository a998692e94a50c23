// A saved program whose task markers a hand changed, translated without
// windows as the workbench translates it: the translation asks whether to
// write the whole program anew, naming the changed line and its task; Yes
// writes each task's text once (rs274 cuts the square once) and keeps the
// lines the user typed where they stood, No leaves the program as it was.
#include "contour/Contour.h"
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

// A task's start or end marker damaged by a hand, with lines of the user's
// typed around its text (M07 between the text before it and its start
// marker): the task's text is told by what the workbench wrote for it, so
// that writing the program anew keeps every line of the user's where it
// stood, whichever marker the hand damaged and however.
TEST_F(HandChangedMarks, WrittenAnewAroundADamagedMarkerEveryLineOfTheUsersStaysWhereItStood)
{
    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.what);
        tasktextseq::ModelBench bench(ThreeTasks, lang, editorOptions);
        testsupport::MessageScript messages;
        const int once = TranslatedAndSaved(bench);
        ASSERT_GT(once, 0);
        ASSERT_TRUE(TypePlacedLines(*bench.Program()));
        ASSERT_TRUE(Damaged(*bench.Program(), damage));
        messages.Answer(platform::IDYES);
        ASSERT_TRUE(Carry(bench, tasktextseq::Op::TranslateOne));
        ASSERT_EQ(messages.Texts().size(), 1u);
        // The lines were told apart: the question names none as kept.
        EXPECT_EQ(messages.Texts().front().find(platform::Format(platform::LoadStr(1427).c_str(), "Square", "")
                                                    .substr(0, 20)),
                  std::string::npos)
            << messages.Texts().front();
        ExpectEachTextOnce(bench.ProgramLines(), once);
        ExpectPlacedLinesWhereTyped(bench.ProgramLines());
    }
}

// The same with the drawing opened again and the square changed since its
// text was written: the workbench knows neither the text it last wrote nor
// one that reads as the program's. The lines it cannot tell from the
// square's stay, and the question names them.
TEST_F(HandChangedMarks, LinesThatCannotBeToldFromADamagedTextStayAndAreNamed)
{
    tasktextseq::ModelBench bench(ThreeTasks, lang, editorOptions);
    testsupport::MessageScript saves({platform::IDYES});
    ASSERT_GT(TranslatedAndSaved(bench), 0);
    ASSERT_TRUE(TypePlacedLines(*bench.Program()));
    ASSERT_TRUE(Carry(bench, tasktextseq::Op::SaveProgram));
    tasktextseq::Step close;
    close.op = tasktextseq::Op::CloseBoth;
    ASSERT_TRUE(bench.Do(close));
    auto& square = dynamic_cast<TContour&>(*bench.Tasks()[1]);
    square.depthPerPass = 1;
    tasktextseq::Step open;
    open.op = tasktextseq::Op::OpenProgram;
    ASSERT_TRUE(bench.Do(open));
    ASSERT_TRUE(Damaged(*bench.Program(), Damages[0]));
    const Lines damaged = bench.ProgramLines();
    testsupport::MessageScript messages({platform::IDYES});
    ASSERT_TRUE(Carry(bench, tasktextseq::Op::TranslateOne));
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string question = messages.Texts().front();
    // M07 and the lines of the old text above those that read as the new
    // one's are named with their line numbers.
    const auto m07 = std::find(damaged.begin(), damaged.end(), "M07");
    ASSERT_NE(m07, damaged.end());
    const std::string named =
        platform::Format(platform::LoadStr(1428).c_str(), static_cast<int>(m07 - damaged.begin()) + 1, "M07");
    EXPECT_NE(question.find(named), std::string::npos) << question;
    EXPECT_NE(question.find("the task \"Square\" as it wrote it"), std::string::npos) << question;
    EXPECT_LT(question.find(named), question.find("\n\n")) << question;
    // Kept once, where it stood after the text before it.
    const Lines anew = bench.ProgramLines();
    EXPECT_EQ(Count(anew, "M07"), 1);
    const auto kept = std::find(anew.begin(), anew.end(), "M07");
    ASSERT_NE(kept, anew.end());
    ASSERT_NE(kept, anew.begin());
    EXPECT_EQ(kept[-1], "(^Task End: Start^)");
    EXPECT_EQ(Count(anew, "(^Task Start: Square^)"), 1);
}
