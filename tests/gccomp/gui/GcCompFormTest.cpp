/*
 * Drives the compile dialog from the test thread and reads the outcome from its widgets, while the
 * compile works on a thread of its own. A test writes a program into a temporary folder, gives the
 * dialog a TIsoComp on it and waits until OK replaces Cancel, which marks the end of success,
 * error and cancel alike. The cancel tests first park the compile thread at a known percentage
 * through a RecordingObserver, so the stop request meets a running compile. The last test goes
 * through TGcCompiler, whose modal dialog a timer has to answer.
 */
#include "gccomp/GcCompForm.h"
#include "gccomp/GcCompiler.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/GeneratedProgram.h"
#include "tests/gccomp/RecordingObserver.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace gccomptest;
using GCComp::TGcCompDlg;
using testsupport::WaitUntil;

namespace {

// True unless the widget itself was hidden, even while the dialog is not on screen. Several tests
// never show their dialog, and isVisible would be false for both buttons there.
bool Shows(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

// Presses OK on the modal compile dialog once it offers it; counts the dialogs.
struct OkPresser {
    int dialogs = 0;
    QString status;
    QTimer timer;
    OkPresser()
    {
        // The ticks arrive in the modal dialog's own event loop, while the test's call is still
        // blocked in it. A tick that finds OK hidden does nothing, and the next one looks again.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<TGcCompDlg*>(QApplication::activeModalWidget());
            if (!dlg || !Shows(dlg->OkButton)) return;
            ++dialogs;
            // Read before the click, which ends the dialog.
            status = dlg->StatusLabel->text();
            dlg->OkButton->click();
        });
        timer.start(5);
    }
};

} // namespace

TEST(GcCompDlg, ReportsUpToDateOutputsAtOnce)
{
    // Without a compile there is nothing to wait for: the finished state must stand as soon as the
    // constructor returns.
    TGcCompDlg dlg(nullptr, nullptr, "/work/Prog.GCD");
    EXPECT_EQ(dlg.windowTitle(), "Torvane G-Code Compiler");
    EXPECT_EQ(dlg.StatusLabel->text(), "Success");
    EXPECT_EQ(dlg.CompletedLabel->text(), "100");
    EXPECT_EQ(dlg.ProgressBar->value(), 100);
    EXPECT_EQ(dlg.InputLabel->text(), "/work/Prog.GCD");
    EXPECT_TRUE(Shows(dlg.OkButton));
    EXPECT_FALSE(Shows(dlg.CancelButton));
    EXPECT_FALSE(dlg.Running());
    EXPECT_EQ(dlg.size(), QSize(342, 168));
}

TEST(GcCompDlg, RunsTheCompileAndOffersOkWhenItEnds)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n#2=2\r\n");
    GCComp::TIsoComp compile(source, {});
    TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
    EXPECT_TRUE(Shows(dlg.CancelButton));
    EXPECT_FALSE(Shows(dlg.OkButton));
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return Shows(dlg.OkButton); }));
    EXPECT_FALSE(Shows(dlg.CancelButton));
    EXPECT_EQ(dlg.StatusLabel->text(), "Success");
    // Not the number of source lines: this text of two lines gives 4.
    EXPECT_EQ(dlg.TotalLinesLabel->text(), "4");
    EXPECT_EQ(dlg.CompletedLabel->text(), "100");
    EXPECT_EQ(dlg.ProgressBar->value(), 100);
    EXPECT_EQ(dlg.InputLabel->text().toStdString(), source);
    dlg.OkButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(compile.Finish());
}

TEST(GcCompDlg, ShowsTheErrorLine)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("bad.gcd", "#1=1\r\n#2=SIN 5\r\n");
    GCComp::TIsoComp compile(source, {});
    TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
    ASSERT_TRUE(WaitUntil([&] { return Shows(dlg.OkButton); }));
    EXPECT_EQ(dlg.StatusLabel->text(), "Error");
    EXPECT_EQ(dlg.LineLabel->text(), "2");
}

// The dialog names the file and line where the error's text stands: a called
// program's file, or the line of a CL file whose statement gave the G-code.
TEST(GcCompDlg, ShowsTheFileAndLineWhereTheErrorStands)
{
    struct Case {
        const char* source;
        std::vector<std::pair<std::string, std::string>> files;
        std::string errorFile;
        const char* line;
    };
    const Case cases[] = {
        {"main.gcd", {{"main.gcd", "#1=1\r\n#2=2\r\nM98 P500\r\n"}, {"main.mac", "O500\r\n#1=2\r\n#2 5\r\nM99\r\n"}},
         "main.mac", "3"},
        {"lineno.cl", {{"lineno.cl", "PARTNO P\nREMARK one\nREMARK two\nINSERT/G65\n"}}, "lineno.cl", "4"},
        {"loop.gcd", {{"loop.gcd", "#1=1\r\nWHILE [#1 LT 3] DO 1\r\n#1=#1+1\r\n"}}, "loop.gcd", "2"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        for (const auto& [name, text] : c.files) dir.Write(name, text);
        GCComp::TCompileOptions options;
        options.MacroPath = dir.File("lib");   // no library there: the file beside the source
        const std::string source = dir.File(c.source);
        GCComp::TIsoComp compile(source, options);
        TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
        ASSERT_TRUE(WaitUntil([&] { return Shows(dlg.OkButton); })) << c.source;
        EXPECT_EQ(dlg.StatusLabel->text(), "Error") << c.source;
        EXPECT_EQ(dlg.InputLabel->text().toStdString(), dir.File(c.errorFile)) << c.source;
        EXPECT_EQ(dlg.LineLabel->text(), c.line) << c.source;
    }
}

namespace {

// A dialog compiling a long program, whose thread is held at 2 percent of
// its compile pass until it is told to stop.
struct LongCompile {
    // The order of the members matters. The dialog comes last because Start uses the compile and
    // the observer, and so it is destroyed first, which ends the thread before the objects it
    // works with go.
    testsupport::TempDir dir;
    std::string source = dir.Write("long.gcd", GeneratedProgram(300000));
    GCComp::TIsoComp compile{source, {}};
    RecordingObserver seen;
    std::unique_ptr<TGcCompDlg> dlg = Start();

    std::unique_ptr<TGcCompDlg> Start()
    {
        // Observer and hold are set before the dialog exists, since the dialog starts the compile
        // and HoldAt writes its fields without a lock.
        compile.SetObserver(&seen);
        seen.HoldAt(2, compile);
        return std::make_unique<TGcCompDlg>(nullptr, &compile, QString::fromStdString(source));
    }
    // The thread is held, and the dialog shows where.
    bool Compiling()
    {
        // The first wait blocks this thread without running events, and gives false if the compile
        // ended before the hold. Only then is the dialog given time to catch up with what the
        // thread reported.
        return seen.WaitUntilHeld() &&
               WaitUntil([&] { return dlg->StatusLabel->text() == "Compiling..." && dlg->ProgressBar->value() >= 2; });
    }
};

} // namespace

TEST(GcCompDlg, CancelStopsALongCompileAtOnce)
{
    // Cancel itself, and Escape, which does not close the dialog while the compile runs
    const std::function<void(TGcCompDlg&)> cancels[] = {
        [](TGcCompDlg& dlg) { dlg.CancelButton->click(); },
        [](TGcCompDlg& dlg) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Delivered before sendEvent returns, so the visibility check after the cancel already
            // sees its effect.
            QApplication::sendEvent(&dlg, &escape);
        },
    };
    for (const auto& cancel : cancels) {
        LongCompile run;
        run.dlg->show();
        ASSERT_TRUE(run.Compiling());
        cancel(*run.dlg);
        EXPECT_TRUE(run.dlg->isVisible());
        ASSERT_TRUE(WaitUntil([&] { return Shows(run.dlg->OkButton); }));
        EXPECT_EQ(run.dlg->StatusLabel->text(), "Cancelled");
        // The thread may report a little more once released, but not run on: held at 2, the bar
        // may show 3 at most.
        EXPECT_LE(run.dlg->ProgressBar->value(), run.seen.heldPercent + 1);
        EXPECT_EQ(run.compile.Status(), GCComp::TCompileStatus::Cancelled);
        EXPECT_FALSE(run.compile.Finish());
        EXPECT_TRUE(OutputsBeside(run.source).empty());
    }
}

TEST(GcCompDlg, ClosingWhileRunningStopsAndWaitsForTheThread)
{
    LongCompile run;
    ASSERT_TRUE(run.Compiling());
    // The destructor must request the stop before it waits, as the held thread leaves its loop
    // only on that request. The status is read right after, without a wait.
    run.dlg.reset();
    EXPECT_EQ(run.compile.Status(), GCComp::TCompileStatus::Cancelled);
    EXPECT_FALSE(run.compile.Finish());
    EXPECT_TRUE(OutputsBeside(run.source).empty());
}

TEST(GcCompDlg, ComponentBuildsUnderTheModalDialog)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    GCComp::TGcCompiler compiler(GCComp::MakeDialogPresenter(nullptr));
    // Must exist before Build, which does not return until someone presses OK.
    OkPresser presser;
    EXPECT_TRUE(compiler.Build(source));
    EXPECT_EQ(presser.dialogs, 1);
    EXPECT_EQ(presser.status, "Success");
    EXPECT_EQ(OutputsBeside(source), (std::vector<std::string>{".bin", ".rec", ".dbi"}));
    // current outputs: the dialog only says so
    EXPECT_TRUE(compiler.Compile(source, false));
    EXPECT_EQ(presser.dialogs, 2);
    EXPECT_EQ(presser.status, "Success");
}
