// A drawing translated into its empty program on the workbench, the program
// saved, the drawing closed with No to saving it and opened again: its
// square made 4 deep in two passes through its properties dialog by keys,
// Translate All with Enter at every question. Each task's text is replaced
// where it stands, so that the program holds the square once, at its new
// depth, and rs274 runs it; then
// Save All leaves nothing to be saved, and closing asks nothing. (Without
// windows, TranslatedAgain counts the feed moves.)
#include "contour/ContourPropsForm.h"
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "tests/shell/KeptTexts.h"
#include "tests/shell/TranslatedAgain.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/shell/gl/TaskTextWorkbenchBench.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using namespace translatedagain;
using shell::ActionId;

namespace {

class TranslatedAgainWorkbench : public TaskWorkbenchTest {};

} // namespace

TEST_F(TranslatedAgainWorkbench, ADrawingClosedUnsavedAfterItsTranslationIsCutOnceAndSaveAllLeavesNothingModified)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    testsupport::QtWarnings warnings;
    testsupport::TempDir folder;
    tasktextseq::WorkbenchBench bench(main, FourTasks(6, 2, folder.File("Plate.gcd")), folder, [] { Settle(); });
    kepttexts::Answers answers;
    ASSERT_TRUE(bench.Do(kepttexts::Do(tasktextseq::Op::TranslateAll)));
    ASSERT_TRUE(bench.Do(kepttexts::Do(tasktextseq::Op::SaveProgram)));
    // Closed, No to saving the drawing (the handler's answer); the program's
    // window stays open.
    bench.ReopenDrawing();
    ASSERT_NE(bench.Drawing(), nullptr);
    ASSERT_EQ(main.MdiArea->subWindowList().size(), 2);
    for (const auto& task : bench.Tasks()) ASSERT_EQ(task->state, TTask::StateNotMarked) << task->name;

    // Contour dep&th 4, Depth per &pass 2, Enter.
    main.TaskList->setCurrentItem(main.TaskList->topLevelItem(1));
    Settle();
    bool answered = false;
    const auto dialog = testsupport::OnModal<TContourPropsForm>([&answered](TContourPropsForm& d) {
        EXPECT_TRUE(testsupport::ActivateAndWait(d));
        d.ContourNameEdit->setFocus();
        QApplication::processEvents();
        taskworkbench::KeyIn(d, Qt::Key_T, "4");
        taskworkbench::KeyIn(d, Qt::Key_P, "2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        answered = true;
    });
    main.Action(ActionId::TaskPropertiesAction)->trigger();
    Settle();
    ASSERT_TRUE(answered);

    // Translate All, Enter at every question.
    answers.Last({});
    ASSERT_TRUE(bench.Do(kepttexts::Do(tasktextseq::Op::TranslateAll)));
    EXPECT_EQ(answers.unexpected, Lines{});
    EXPECT_EQ(answers.asked, Lines{});
    // The square's one text is as it is written now: 4 deep.
    ExpectEachTaskOnce(bench.ProgramLines(), -1);
    TTask& square = *bench.Tasks()[1];
    EXPECT_EQ(dynamic_cast<TContour&>(square).depth, 4);
    const auto unnumbered = [](Lines lines) {
        for (std::string& line : lines) line = tasktextseq::Unnumbered(line);
        return lines;
    };
    EXPECT_EQ(unnumbered(Body(bench.ProgramLines(), "Square")), unnumbered(bench.FreshBody(square)));

    // Save All: the drawing, then its program; nothing is left to save.
    main.Action(ActionId::SaveAllAction)->trigger();
    Settle();
    EXPECT_FALSE(bench.Drawing()->Document.IsModified());
    EXPECT_TRUE(bench.Program()->Editor->Model().Saved);
    testsupport::MessageScript closing;
    QPointer<TDrawForm> drawing = bench.Drawing();
    QPointer<TEditForm> program = bench.Program();
    qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
    qobject_cast<QMdiSubWindow*>(drawing->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing.isNull() && program.isNull(); }));
    EXPECT_EQ(closing.Texts(), Lines{});
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}
