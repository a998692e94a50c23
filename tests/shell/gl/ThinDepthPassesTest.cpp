// A native drawing whose contour has a depth per pass far too thin for its
// depth, as a hand-made or hostile file can carry it: the drawing opens,
// the contour is selected and painted, translating it is refused with a
// message that leaves the program alone while the other task is written,
// and its properties dialog refuses the value on OK.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/ViewTypes.h"
#include "geometry/LineEntity.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"

#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using shell::ActionId;
using testsupport::MessageScript;
using Lines = std::vector<std::string>;

namespace {

class ThinDepthPassesTest : public TaskWorkbenchTest {
protected:
    // A 10 by 10 square cut 10 deep at 1e-9 a pass ("Square"), and beside it
    // a line cut in two passes ("Plain"), both marked.
    std::string WriteDrawing()
    {
        const std::string path = dir_.File("thin.qrx");
        TDrawDocument doc;
        doc.NewDrawing(1);
        doc.Untitled = false;
        doc.FileName = path;
        doc.SafetyLevel = 25;
        // Seen at an angle, the levels of the passes show as a band.
        doc.Limits = {-5, 25, -5, 15, -15, 5};
        TViewSettings& view = doc.DisplaySettings.Views[0];
        view.ViewType = vtIsometric;
        GetViewTypeRotation(vtIsometric, view.RotationX, view.RotationY, view.RotationZ);
        auto contour = [&](const char* name, std::vector<std::array<double, 4>> lines, double perPass) {
            auto task = std::make_unique<TContour>(name, "", nullptr, &doc);
            for (auto [x1, y1, x2, y2] : lines)
                EXPECT_TRUE(task->AddEntity(
                    doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true),
                    false, true, true));
            task->RegisterEntities();
            task->depth = 10;
            task->depthPerPass = perPass;
            task->state = TTask::StateMarked;
            task->autoApproach.tool_num = task->autoEscape.tool_num = 1;
            task->autoApproach.offset_num = task->autoEscape.offset_num = 1;
            doc.Tasks.push_back(std::move(task));
        };
        contour("Square", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}, 1e-9);
        contour("Plain", {{15, 0, 20, 0}}, 5);
        std::ofstream(path, std::ios::binary) << FormatQrxDrawing(doc);
        return path;
    }
    static Lines Text(TEditForm& program)
    {
        Lines lines;
        const auto& m = program.Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
};

const std::string Refusal = "The contour \"Square\" is not translated: its depth of 10 at 1E-9 per pass makes "
                            "10000000001 depth passes, and its path would have more than 1000000 elements.";

} // namespace

TEST_F(ThinDepthPassesTest, OpenedSelectedPaintedAndRefused)
{
    const std::string path = WriteDrawing();
    TMainForm& main = Start();
    main.resize(1200, 800);
    MessageScript messages;
    ASSERT_TRUE(main.OpenFile(path));
    TDrawForm* form = ShownDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(Rows(), (QStringList{"Square", "Plain"}));
    auto& square = static_cast<TContour&>(*form->Document.Tasks[0]);
    EXPECT_EQ(square.depthPerPass, 1e-9);

    // Selected, it is drawn (the view paints it at a bounded number of
    // levels) and stays selected through repaints.
    SelectRow(0);
    EXPECT_EQ(form->Document.CurrentContour, &square);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(form->GLBox->grabFramebuffer().isNull());
    Shot(main, "ThinPasses-Selected");

    // Translate Task: the message, no program window, the state as it was.
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    EXPECT_EQ(form->ProgramWindow.data(), nullptr);
    EXPECT_EQ(square.state, TTask::StateMarked);

    // Translate All: the line is written, the square is not.
    messages.Clear();
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    auto* program = qobject_cast<TEditForm*>(form->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Plain^)"), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Square^)"), 0);
    EXPECT_EQ(square.state, TTask::StateMarked);
    EXPECT_EQ(form->Document.Tasks[1]->state, TTask::StateTranslated);

    // Its properties: OK refuses the depth per pass and keeps the dialog
    // open; Cancel leaves the contour as it was.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    SelectRow(0);
    messages.Clear();
    bool openAfterOk = false;
    {
        const auto answer = testsupport::OnModal<TContourPropsForm>([&](TContourPropsForm& dialog) {
            dialog.OkBtn->click();
            openAfterOk = dialog.isVisible();
            dialog.CancelBtn->click();
        });
        Trigger(ActionId::TaskPropertiesAction);
    }
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(messages.Texts(),
              Lines{"This depth per pass makes 10000000001 depth passes for the depth of 10: the contour's path would "
                    "have more than 1000000 elements. Please enter a larger depth per pass."});
    EXPECT_EQ(square.depthPerPass, 1e-9);
}
