// The mesh task commands tried as a new user would: open a DXF drawing of an
// inclined plane, pick the mesh in the view, create the mesh task, translate
// it; the program runs on the interpreter with the ball always a radius off
// the plane. A bump's path shown to both edges of its mesh and cut there.
// Then the task's properties and a copy.
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawingSettings.h"
#include "drawing/GLBox.h"
#include "drawing/Viewport.h"
#include "platform/Colors.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlock.h"
#include "tasks/Mesh.h"
#include "tasks/MeshPropsForm.h"
#include "tasks/MeshTask.h"
#include "tests/shell/gl/ViewClicks.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/BumpMesh.h"

#include <QAction>
#include <QImage>
#include <QScreen>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using shell::ActionId;
using testsupport::OnModal;

namespace {

// The plane z = 0.5 x over 30 x 60 as a DXF polygon mesh of 7 rows of 4
// vertices, open (flags 16) or closed in one direction.
std::string InclinedPlaneDxf(int flags = 16)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nSurface\n66\n1\n10\n0.0\n20\n0.0\n30\n0.0\n"
                       "70\n" + std::to_string(flags) + "\n71\n7\n72\n4\n";
    for (int m = 0; m < 7; ++m)
        for (int n = 0; n < 4; ++n)
            text += "0\nVERTEX\n8\nSurface\n10\n" + std::to_string(10 * n) + "\n20\n" + std::to_string(10 * m) +
                    "\n30\n" + std::to_string(5 * n) + "\n70\n64\n";
    return text + "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
}

class MeshTaskCommandsTest : public TaskWorkbenchTest {
protected:
    // The lines of the task's own section in the drawing's program.
    static std::vector<std::string> TaskSection(TDrawForm& form, const std::string& name)
    {
        auto* program = qobject_cast<TEditForm*>(form.ProgramWindow.data());
        if (!program) return {};
        const auto& model = program->Editor->Model();
        std::vector<std::string> lines;
        bool inside = false;
        for (unsigned i = 0; i < model.LineCount(); ++i) {
            const std::string line = model.LineText(i);
            inside = inside || line == "(^Task Start: " + name + "^)";
            if (inside) lines.push_back(line);
            if (line == "(^Task End: " + name + "^)") break;
        }
        return lines;
    }
    static std::string ProgramText(TDrawForm& form)
    {
        auto* program = qobject_cast<TEditForm*>(form.ProgramWindow.data());
        return program ? program->Editor->Model().AllText() : std::string();
    }
};

} // namespace

TEST_F(MeshTaskCommandsTest, NewUserCutsAnInclinedPlane)
{
    const std::string path = dir_.Write("plane.dxf", InclinedPlaneDxf());
    TMainForm& main = Start({QString::fromStdString(path)});
    main.resize(1200, 800);
    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
    Settle();
    if (!form->GLBox->MakeCurrent()) GTEST_SKIP() << "no OpenGL";
    form->GLBox->MakeUncurrent();
    TDrawDocument& doc = form->Document;
    ASSERT_EQ(doc.Meshes.size(), 1u);

    // The command stands in the Tasks menu, enabled in a drawing.
    QAction* create = main.Action(ActionId::NewMeshTaskAction);
    EXPECT_EQ(create->text(), "Create New &Mesh Task...");
    EXPECT_TRUE(create->isVisible());
    EXPECT_TRUE(create->isEnabled());
    bool inTasksMenu = false;
    for (QAction* menu : main.menuBar()->actions())
        if (menu->menu() && menu->text() == "&Tasks") inTasksMenu = menu->menu()->actions().contains(create);
    EXPECT_TRUE(inTasksMenu);

    // Nothing picked yet: the command says so and makes nothing.
    {
        testsupport::MessageScript messages;
        Trigger(ActionId::NewMeshTaskAction);
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                        "There is no selected mesh to be added to the Task List. Please select a "
                                        "mesh in the deawing and choose this command again."}));
        EXPECT_TRUE(Rows().isEmpty());
    }

    // A face picked picks its mesh.
    viewclicks::Click(*form, 15, 30);
    Settle();
    ASSERT_EQ(doc.SelectedMesh, doc.Meshes[0].get());

    const auto answer = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) {
        EXPECT_EQ(d.NameEdit->text(), "Mesh1");
        d.DescriptEdit->setText("inclined plane");
        d.OkBtn->click();
    });
    Trigger(ActionId::NewMeshTaskAction);
    ASSERT_EQ(Rows(), QStringList{"Mesh1"});
    EXPECT_EQ(doc.MeshTaskCounter, 2);
    auto& task = dynamic_cast<TMeshTask&>(*doc.Tasks[0]);
    EXPECT_EQ(task.mesh, doc.Meshes[0].get());

    // Selecting the row builds the path; translating does not build again.
    SelectRow(0);
    Shot(main, "mesh-task-path");
    EXPECT_TRUE(task.PathBuilt());
    const int elements = task.GetElementCount();
    ASSERT_GT(elements, 100);
    main.Action(ActionId::TranslateAllTasksAction)->trigger();
    Settle();
    EXPECT_EQ(task.GetElementCount(), elements);
    EXPECT_EQ(task.state, TTask::StateTranslated);
    Shot(main, "mesh-task-translated");

    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const auto& m = program->Editor->Model();
    std::string text;
    for (unsigned i = 0; i < m.LineCount(); ++i) text += m.LineText(i) + "\r\n";
    EXPECT_NE(text.find("(^Task Start: Mesh1^)"), std::string::npos);
    const auto run = testsupport::RunRs274(text);
    ASSERT_TRUE(run.ok) << run;
    using Kind = testsupport::Rs274Move::Kind;
    int feeds = 0;
    for (const auto& move : testsupport::Rs274Moves(run)) {
        if (move.kind != Kind::Feed) continue;
        ++feeds;
        const double centreZ = move.end.z + 7.5;
        EXPECT_NEAR((centreZ - 0.5 * move.end.x) / std::sqrt(1.25), 7.5, 0.002)
            << move.end.x << " " << move.end.y << " " << move.end.z;
    }
    EXPECT_EQ(feeds, elements - 2);
    const TPointsArray& passes = doc.Meshes[0]->passes;
    for (std::size_t i = 0; i + 1 < passes.size(); ++i)
        for (std::size_t k = 0; k < passes[i].size(); ++k)
            EXPECT_LE(TPointEx::Length(passes[i][k] - passes[i + 1][passes[i + 1].size() - 1 - k]), 2.441) << i;
}

// A bump of 6 x 6 vertices over 40 x 40: picked, made a task, selected in
// the task list, its path is shown out to both edges of the mesh in the top
// view; F12 translates it into a program that cuts to every edge and never
// feeds below the surface between its passes.
TEST_F(MeshTaskCommandsTest, BumpPathIsShownAndCutToEveryEdge)
{
    const std::string path = dir_.Write("bump.dxf", bump::Dxf(6, 6));
    TMainForm& main = Start({QString::fromStdString(path)});
    main.resize(1200, 800);
    TDrawForm* form = ShownDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    ASSERT_EQ(doc.Meshes.size(), 1u);
    // A face is picked on its edge: the grid line y = 16.
    viewclicks::Click(*form, 20, 16);
    Settle();
    ASSERT_EQ(doc.SelectedMesh, doc.Meshes[0].get());
    const auto answer = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) { d.OkBtn->click(); });
    Trigger(ActionId::NewMeshTaskAction);
    ASSERT_EQ(Rows(), QStringList{"Mesh1"});

    SelectRow(0);
    const QImage view = form->GLBox->grabFramebuffer();
    Shot(main, "mesh-bump-path");
    // The path's pixels in the top view, against the mesh's edges there.
    const QColor pathColor = platform::ToQColor(form->Colors().DrawingColors[deSelectedContour]);
    const TViewport* top = form->GLBox->Viewport(0);
    const int bottomRow = form->GLBox->DeviceHeight() - 1;
    int left = view.width(), right = -1, upper = view.height(), lower = -1;
    for (int x = top->rect.left; x < top->rect.right; ++x)
        for (int y = bottomRow - top->rect.top + 1; y <= bottomRow - top->rect.bottom; ++y)
            if (view.valid(x, y) && view.pixelColor(x, y) == pathColor) {
                left = std::min(left, x);
                right = std::max(right, x);
                upper = std::min(upper, y);
                lower = std::max(lower, y);
            }
    const QPoint origin = viewclicks::Pixel(*form, 0, 0), corner = viewclicks::Pixel(*form, bump::Size, bump::Size);
    ASSERT_GE(right, 0) << "no path shown";
    EXPECT_LE(left, origin.x());
    EXPECT_GE(right, corner.x());
    EXPECT_LE(upper, corner.y());
    EXPECT_GE(lower, origin.y());

    Trigger(ActionId::TranslateTaskAction);
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    Shot(main, "mesh-bump-translated");
    const auto run = testsupport::RunRs274(program->Editor->Model().AllText());
    ASSERT_TRUE(run.ok) << run;
    const auto moves = testsupport::Rs274Moves(run);
    EXPECT_TRUE(bump::ReachesEveryEdge(moves));
    std::size_t reached = 0;
    const auto between = bump::FeedsBetweenPasses(moves, doc.Meshes[0]->passes, reached);
    EXPECT_EQ(reached, doc.Meshes[0]->passes.size());
    const bump::Depth depth = bump::DeepestCut(6, 6, between);
    EXPECT_LE(depth.tip, 0.005);
    EXPECT_LE(depth.ball, 0.01);
}

TEST_F(MeshTaskCommandsTest, PropertiesAndCopyOfAMeshTask)
{
    const std::string path = dir_.Write("plane.dxf", InclinedPlaneDxf());
    TMainForm& main = Start({QString::fromStdString(path)});
    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    TDrawDocument& doc = form->Document;
    ASSERT_EQ(doc.Meshes.size(), 1u);
    doc.SelectedMesh = doc.Meshes[0].get();

    // Cancelled: no task, the counter stays.
    const auto answer = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) { d.CancelBtn->click(); });
    Trigger(ActionId::NewMeshTaskAction);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(doc.MeshTaskCounter, 1);

    const auto answer2 = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) {
        Shot(d, "mesh-props-new");
        d.OkBtn->click();
    });
    Trigger(ActionId::NewMeshTaskAction);
    ASSERT_EQ(Rows(), QStringList{"Mesh1"});

    SelectRow(0);
    Trigger(ActionId::CopyTaskAction);
    ASSERT_EQ(Rows(), (QStringList{"Mesh1", "Copy of Mesh1"}));
    auto& copy = dynamic_cast<TMeshTask&>(*doc.Tasks[1]);
    EXPECT_EQ(copy.mesh, doc.Meshes[0].get());
    EXPECT_EQ(copy.state, TTask::StateNotMarked);

    // Task Properties on the copy (as a double-click runs it).
    SelectRow(1);
    ASSERT_TRUE(main.Action(ActionId::TaskPropertiesAction)->isEnabled());
    const auto answer3 = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) {
        EXPECT_EQ(d.NameEdit->text(), "Copy of Mesh1");
        d.NameEdit->setText("Finish");
        d.DescriptEdit->setText("second pass");
        d.OkBtn->click();
    });
    Trigger(ActionId::TaskPropertiesAction);
    EXPECT_EQ(Rows(), (QStringList{"Mesh1", "Finish"}));
    EXPECT_EQ(main.TaskList->topLevelItem(1)->text(1), "second pass");
    EXPECT_EQ(doc.Tasks[1]->description, "second pass");
}

// A drawing file holding a code block and a mesh whose nodes use no face and
// more than four opens with no message; Translate All writes the block's
// lines exactly between its markers, CR LF.
TEST_F(MeshTaskCommandsTest, DrawingWithACodeBlockAndAMeshOpensAndTranslates)
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    auto mesh = std::make_unique<TMesh>();
    for (int n = 1; n <= 2; ++n) {
        TTopData top;
        top.x = n;
        top.number = n;
        top.faceCount = n == 1 ? 0 : 6;
        if (n == 2) top.faces = {1, 2, 3, 4};
        mesh->tops.push_back(top);
    }
    mesh->topCount = 2;
    drawing.Meshes.push_back(std::move(mesh));
    auto block = std::make_unique<TCodeBlock>("Start", "");
    block->lines = {"G90 G21", "M03 S1000", "G00 X10 Y5 Z2", "M05"};
    drawing.Tasks.push_back(std::move(block));
    const std::string path = dir_.Write("block.qrx", FormatQrxDrawing(drawing));

    testsupport::MessageScript messages;
    TMainForm& main = Start({QString::fromStdString(path)});
    EXPECT_TRUE(messages.Texts().empty());
    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Document.Meshes.size(), 1u);
    EXPECT_EQ(form->Document.Meshes[0]->tops.size(), 2u);
    ASSERT_EQ(Rows(), QStringList{"Start"});

    EXPECT_EQ(main.Action(ActionId::TranslateAllTasksAction)->shortcut(), QKeySequence("Ctrl+F12"));
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_TRUE(messages.Texts().empty());
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const std::string text = program->Editor->Model().AllText();
    EXPECT_NE(text.find("(^Task Start: Start^)\r\nG90 G21\r\nM03 S1000\r\nG00 X10 Y5 Z2\r\nM05\r\n\r\n"
                        "(^Task End: Start^)\r\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(testsupport::Rs274Accepts(text));
}

// A mesh task of an open mesh, and of one closed in one direction, is
// translated, its drawing saved, closed and opened again: the reopened task
// translates into the same program.
TEST_F(MeshTaskCommandsTest, ReopenedDrawingTranslatesItsMeshTaskAsBefore)
{
    TMainForm& main = Start();
    for (const int flags : {16, 17}) {
        SCOPED_TRACE(flags);
        const std::string dxf = dir_.Write("plane" + std::to_string(flags) + ".dxf", InclinedPlaneDxf(flags));
        const std::string qrx = dir_.File("plane" + std::to_string(flags) + ".qrx");
        testsupport::MessageScript messages;
        ASSERT_TRUE(main.OpenFile(dxf));
        Settle();
        TDrawForm* form = main.ActiveDrawing();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->Document.Meshes.size(), 1u);
        EXPECT_EQ(form->Document.Meshes[0]->closed, flags == 17);
        form->Document.SelectedMesh = form->Document.Meshes[0].get();
        const auto answer = OnModal<TMeshPropsForm>([](TMeshPropsForm& d) { d.OkBtn->click(); });
        Trigger(ActionId::NewMeshTaskAction);
        ASSERT_EQ(Rows(), QStringList{"Mesh1"});
        Trigger(ActionId::TranslateAllTasksAction);
        const std::vector<std::string> before = TaskSection(*form, "Mesh1");
        ASSERT_GT(before.size(), 100u);
        ASSERT_TRUE(testsupport::Rs274Accepts(ProgramText(*form)));

        // Saved as a native drawing; the drawing and its program closed.
        main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
        Settle();
        {
            // The program, still unnamed, is asked for its name too: cancelled, it stays so.
            testsupport::FileDialogScript dialogs({{qrx}});
            Trigger(ActionId::SaveAction);
            ASSERT_EQ(dialogs.Requests().size(), 2u);
            EXPECT_EQ(dialogs.Requests()[1].title, "Save Program");
        }
        ASSERT_TRUE(std::filesystem::exists(qrx));
        {
            testsupport::MessageScript no({platform::IDNO});
            qobject_cast<QMdiSubWindow*>(form->ProgramWindow->parentWidget())->close();
            qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
            Settle();
        }
        ASSERT_TRUE(main.MdiArea->subWindowList().isEmpty());

        ASSERT_TRUE(main.OpenFile(qrx));
        Settle();
        TDrawForm* reopened = main.ActiveDrawing();
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(Rows(), QStringList{"Mesh1"});
        Trigger(ActionId::TranslateAllTasksAction);
        EXPECT_EQ(TaskSection(*reopened, "Mesh1"), before);
        EXPECT_TRUE(testsupport::Rs274Accepts(ProgramText(*reopened)));
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        {
            testsupport::MessageScript no({platform::IDNO});
            qobject_cast<QMdiSubWindow*>(reopened->ProgramWindow->parentWidget())->close();
            qobject_cast<QMdiSubWindow*>(reopened->parentWidget())->close();
            Settle();
        }
    }
}
