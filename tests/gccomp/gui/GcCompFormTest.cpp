#include "gccomp/GcCompForm.h"
#include "gccomp/GcCompiler.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/GeneratedProgram.h"
#include "tests/gccomp/TestIpc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

using namespace gccomptest;
using GCComp::TGcCompDlg;

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 30000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Shows(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

// Presses OK on the modal compile dialog once it offers it; counts the dialogs.
struct OkPresser {
    int dialogs = 0;
    QString status;
    QTimer timer;
    OkPresser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<TGcCompDlg*>(QApplication::activeModalWidget());
            if (!dlg || !Shows(dlg->OkButton)) return;
            ++dialogs;
            status = dlg->StatusLabel->text();
            dlg->OkButton->click();
        });
        timer.start(5);
    }
};

} // namespace

TEST(GcCompDlg, ReportsUpToDateOutputsAtOnce)
{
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
    ASSERT_TRUE(WaitFor([&] { return Shows(dlg.OkButton); }));
    EXPECT_FALSE(Shows(dlg.CancelButton));
    EXPECT_EQ(dlg.StatusLabel->text(), "Success");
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
    ASSERT_TRUE(WaitFor([&] { return Shows(dlg.OkButton); }));
    EXPECT_EQ(dlg.StatusLabel->text(), "Error");
    EXPECT_EQ(dlg.LineLabel->text(), "2");
}

TEST(GcCompDlg, CancelStopsALongCompileAtOnce)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("long.gcd", GeneratedProgram(300000));
    {
        GCComp::TIsoComp compile(source, {});
        TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.StatusLabel->text() == "Compiling..." && dlg.ProgressBar->value() >= 2; }));
        // Escape does not close the dialog while the compile runs: it cancels
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &escape);
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_TRUE(WaitFor([&] { return Shows(dlg.OkButton); }));
        EXPECT_EQ(dlg.StatusLabel->text(), "Cancelled");
        EXPECT_LT(dlg.ProgressBar->value(), 50);
        EXPECT_EQ(compile.Status(), GCComp::TCompileStatus::Cancelled);
        EXPECT_FALSE(compile.Finish());
    }
    EXPECT_TRUE(OutputsBeside(source).empty());
}

TEST(GcCompDlg, CancelButtonStopsTheCompile)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("long.gcd", GeneratedProgram(300000));
    GCComp::TIsoComp compile(source, {});
    TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
    ASSERT_TRUE(WaitFor([&] { return dlg.StatusLabel->text() == "Compiling..."; }));
    dlg.CancelButton->click();
    ASSERT_TRUE(WaitFor([&] { return Shows(dlg.OkButton); }));
    EXPECT_EQ(dlg.StatusLabel->text(), "Cancelled");
}

TEST(GcCompDlg, ClosingWhileRunningStopsAndWaitsForTheThread)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("long.gcd", GeneratedProgram(300000));
    GCComp::TIsoComp compile(source, {});
    {
        TGcCompDlg dlg(nullptr, &compile, QString::fromStdString(source));
        ASSERT_TRUE(WaitFor([&] { return dlg.StatusLabel->text() == "Compiling..."; }));
    }
    EXPECT_EQ(compile.Status(), GCComp::TCompileStatus::Cancelled);
    EXPECT_FALSE(compile.Finish());
    EXPECT_TRUE(OutputsBeside(source).empty());
}

TEST(GcCompDlg, ComponentBuildsUnderTheModalDialog)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    GCComp::TGcCompiler compiler(GCComp::MakeDialogPresenter(nullptr));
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
