// The pocket commands of the workbench, as a new user meets them: Ctrl+F4 on
// a drawing of two contours shows the new pocket's row while its dialog is
// open, Cancel takes it away again, OK with the contours moved in leaves the
// pocket alone in the list; its properties on a double-click, a copy with a
// path of its own, and Translate All writing a program the interpreter runs.
// Screenshots go to TORVANE_TEST_SHOTS when it is set.
#include "contour/Contour.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "geometry/LineEntity.h"
#include "platform/NumberField.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/Pocket.h"
#include "tasks/PocketPropsForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using shell::ActionId;
using testsupport::OnModal;

namespace {

class PocketCommandsTest : public TaskWorkbenchTest {
protected:
    int SelectedRow()
    {
        const auto selected = Main().TaskList->selectedItems();
        return selected.isEmpty() ? -1 : Main().TaskList->indexOfTopLevelItem(selected.front());
    }
    QString Status() { return Main().TaskListStatusBar->currentMessage(); }
    void ScreenShot(const char* name, QWidget* dialog = nullptr)
    {
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) {
            Main().screen()->grabWindow(Main().winId()).save(QString::fromUtf8(dir) + "/" + name + ".png");
            if (dialog) dialog->grab().save(QString::fromUtf8(dir) + "/" + name + "-dialog.png");
        }
    }
    // A drawing of an 80 by 60 outline and a 15 by 10 hole, two contour
    // tasks, safety level 25; null without OpenGL.
    TDrawForm* OpenOutlineAndHole(std::uint8_t units = 0)
    {
        const std::string path = dir_.File("outline.qrx");
        {
            TDrawDocument doc;
            doc.NewDrawing(1);
            doc.Units = units;
            doc.Untitled = false;
            doc.FileName = path;
            doc.Limits = {-10, 90, -10, 70, -10, 10};
            doc.SafetyLevel = 25;
            const auto contour = [&](const char* name, std::vector<TPointEx> corners) {
                auto c = std::make_unique<TContour>(name, "", nullptr, &doc);
                for (std::size_t i = 0; i < corners.size(); ++i)
                    c->AppendEntity(doc.AddEntity(
                        std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % corners.size()]), nullptr, false));
                c->RegisterEntities();
                // As Finish Contour makes it: the first tool of the database.
                c->autoApproach.tool_num = 1;
                doc.Tasks.push_back(std::move(c));
            };
            contour("Outer", {{0, 0, 0}, {80, 0, 0}, {80, 60, 0}, {0, 60, 0}});
            contour("Hole", {{30, 25, 0}, {45, 25, 0}, {45, 35, 0}, {30, 35, 0}});
            std::ofstream(path, std::ios::binary) << FormatQrxDrawing(doc);
        }
        TMainForm& main = Start();
        main.resize(1200, 800);
        if (!main.OpenFile(path)) return nullptr;
        return ShownDrawing();
    }
    // Ctrl+F4 pressed in the drawing; the dialog's action runs while it is
    // open. False when no dialog came.
    bool PressNewPocket(std::function<void(TPocketPropsForm&)> action)
    {
        bool seen = false;
        const auto answer = OnModal<TPocketPropsForm>([&seen, action](TPocketPropsForm& d) {
            seen = true;
            action(d);
        });
        TDrawForm* form = Main().ActiveDrawing();
        QTest::keyClick(form, Qt::Key_F4, Qt::ControlModifier);
        Settle();
        return seen;
    }
};

} // namespace

TEST_F(PocketCommandsTest, NewPocketCancelledMadeEditedCopiedAndTranslated)
{
    TDrawForm* form = OpenOutlineAndHole();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    TDrawDocument& doc = form->Document;
    EXPECT_EQ(Rows(), (QStringList{"Outer", "Hole"}));
    const QString status = Status();
    EXPECT_EQ(status, "2 contour(s); 0 pocket(s); 0 procedure(s)");
    QAction* create = main.Action(ActionId::NewPocketAction);
    EXPECT_EQ(create->text(), "Create New &Pocket...");
    ASSERT_TRUE(create->isEnabled());

    // Cancelled: the row shown and selected while the dialog is open goes
    // again, the status line as before, the counter unchanged.
    ASSERT_TRUE(PressNewPocket([this](TPocketPropsForm& d) {
        EXPECT_EQ(Rows(), (QStringList{"Outer", "Hole", "Pocket1"}));
        EXPECT_EQ(SelectedRow(), 2);
        EXPECT_EQ(d.PocketNameEdit->text(), "Pocket1");
        EXPECT_EQ(d.ToolNumComboBox->currentText(), "1");  // the first tool of the database
        EXPECT_EQ(d.ToolDiameterEdit->text(), "10");       // its diameter
        EXPECT_EQ(d.SafetyLevelEdit->text(), "25");         // the drawing's safety level
        ScreenShot("Pocket-New", &d);
        d.CancelBtn->click();
    }));
    EXPECT_EQ(Rows(), (QStringList{"Outer", "Hole"}));
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(doc.PocketCounter, 1);
    EXPECT_EQ(doc.CurrentPocket, nullptr);

    // OK with the outline and the hole moved in: the pocket alone remains.
    ASSERT_TRUE(PressNewPocket([this](TPocketPropsForm& d) {
        d.CutWidthEdit->setText("50");
        d.CutFeedEdit->setText("300");
        d.ZAxisFeedEdit->setText("100");
        d.SpindleSpeedEdit->setText("-2000");
        d.SafetyLevelEdit->setText("5");
        d.PocketDepthEdit->setText("4");
        d.DepthPerPassEdit->setText("2");
        d.PageControl->setCurrentIndex(1);
        d.ContourListView->topLevelItem(0)->setSelected(true);
        d.MoveExternalButton->click();
        d.ContourListView->topLevelItem(0)->setSelected(true);
        d.MoveInternalButton->click();
        ScreenShot("Pocket-Contents", &d);
        d.OkBtn->click();
    }));
    EXPECT_EQ(Rows(), QStringList{"Pocket1"});
    EXPECT_EQ(Status(), "0 contour(s); 1 pocket(s); 0 procedure(s)");
    EXPECT_EQ(doc.PocketCounter, 2);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.Tasks.size(), 1u);
    auto& pocket = dynamic_cast<TPocket&>(*doc.Tasks[0]);
    EXPECT_EQ(doc.CurrentPocket, &pocket);
    EXPECT_EQ(SelectedRow(), 0);
    ASSERT_NE(pocket.boundary, nullptr);
    ASSERT_EQ(pocket.islands.size(), 1u);
    EXPECT_TRUE(pocket.pathBuilt);
    const int elements = pocket.GetElementCount();
    EXPECT_GT(elements, 0);
    ScreenShot("Pocket-Made");

    // Task Properties on a double-click shows the pocket's contents.
    bool shown = false;
    const auto answer = OnModal<TPocketPropsForm>([&shown](TPocketPropsForm& d) {
        shown = true;
        EXPECT_EQ(d.ExternalListView->topLevelItem(0)->text(0), "Outer");
        EXPECT_EQ(d.InternalListView->topLevelItemCount(), 1);
        EXPECT_EQ(d.ContourListView->topLevelItemCount(), 0);
        d.PocketDescriptEdit->setText("recess");
        d.OkBtn->click();
    });
    QTreeWidgetItem* row = main.TaskList->topLevelItem(0);
    emit main.TaskList->itemDoubleClicked(row, 0);
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(main.TaskList->topLevelItem(0)->text(1), "recess");
    auto& edited = dynamic_cast<TPocket&>(*doc.Tasks[0]);
    EXPECT_EQ(edited.description, "recess");
    EXPECT_EQ(edited.GetElementCount(), elements);

    // A copy has its own contours and path.
    Trigger(ActionId::CopyTaskAction);
    EXPECT_EQ(Rows(), (QStringList{"Pocket1", "Copy of Pocket1"}));
    auto& copy = dynamic_cast<TPocket&>(*doc.Tasks[1]);
    EXPECT_EQ(copy.GetElementCount(), elements);
    EXPECT_NE(copy.boundary.get(), edited.boundary.get());

    Trigger(ActionId::TranslateAllTasksAction);
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const auto& m = program->Editor->Model();
    std::vector<std::string> lines;
    std::string text;
    for (unsigned i = 0; i < m.LineCount(); ++i) {
        lines.push_back(m.LineText(i));
        text += m.LineText(i) + "\r\n";
    }
    const auto start = std::find(lines.begin(), lines.end(), "(^Task Start: Pocket1^)");
    ASSERT_NE(start, lines.end());
    ASSERT_GT(lines.end() - start, 5);
    EXPECT_NE(start[1].find("Z25"), std::string::npos) << start[1];
    EXPECT_EQ(start[1].find('X'), std::string::npos) << start[1];
    EXPECT_NE(start[2].find("T1"), std::string::npos) << start[2];
    EXPECT_EQ(start[3], "");
    EXPECT_NE(start[4].find("M4"), std::string::npos) << start[4];
    EXPECT_NE(start[4].find("S2000"), std::string::npos) << start[4];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(^Task End: Copy of Pocket1^)"), 1);
    const auto run = testsupport::RunRs274(text);
    EXPECT_TRUE(run.ok) << run;
    ScreenShot("Pocket-Translated");

    {
        testsupport::MessageScript no({platform::IDNO, platform::IDNO});
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }
}

// The tools database holds millimetres: a new pocket of an inch drawing
// takes the first tool's diameter (10 mm) in inches. The language's default
// feed is in millimetres a minute too: it takes the 500 in inches a minute;
// the spindle speed is the same.
TEST_F(PocketCommandsTest, ANewPocketOfAnInchDrawingTakesTheToolsDiameterInInches)
{
    if (!OpenOutlineAndHole(1)) GTEST_SKIP() << "no OpenGL";
    ASSERT_TRUE(PressNewPocket([](TPocketPropsForm& d) {
        EXPECT_EQ(d.ToolNumComboBox->currentText(), "1");
        // Shown to the inch's four decimals, held whole.
        EXPECT_EQ(d.ToolDiameterEdit->text(), "0.3937");
        EXPECT_NEAR(platform::FieldNumber(*d.ToolDiameterEdit), 10 / 25.4, 1e-9);
        EXPECT_EQ(d.CutFeedEdit->text(), "19.685");
        EXPECT_EQ(d.SpindleSpeedEdit->text(), "3000");
        d.CancelBtn->click();
    }));
}
