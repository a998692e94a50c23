// The cut a control makes of contours made through the workbench: the plate
// of the samples opened, its outline and its slot each picked twice,
// followed automatically and finished with the properties left as they
// open, then translated. The compensation takes the tool's offset number
// from the tools database, a number stored in a drawing stays as stored,
// and no rapid move crosses the plane below the drawing's safety level.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/NewContourForm.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "geometry/LineEntity.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/shell/gl/ViewClicks.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QPushButton>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using shell::ActionId;
using testsupport::OnModal;

namespace {

// The interpreter's tool table holds the shipped database's first two tools:
// T1 a 10 mm cutter, T2 a 6 mm one, which fits the plate's slot (10 wide)
// and enters the outline from the corner 5 away.
const std::vector<testsupport::Rs274Tool> ShippedTools = {{1, 10.0}, {2, 6.0}};

class ContourCutCommandsTest : public TaskWorkbenchTest {
protected:
    // New contour, a click on two of its entities, Select Automatically and
    // Finish; the properties dialog that opens on it takes the tool asked for
    // (or the one it proposes) and is left with OK.
    void PickContour(TDrawForm& form, double x1, double y1, double x2, double y2, const QString& tool = {})
    {
        const auto answerNew = OnModal<TNewContourForm>([](TNewContourForm& d) { d.OkBtn->click(); });
        Trigger(ActionId::NewContourAction);
        viewclicks::Click(form, x1, y1);
        viewclicks::Click(form, x2, y2);
        Trigger(ActionId::SelectAllContourAction);
        const auto answerProps = OnModal<TContourPropsForm>([tool](TContourPropsForm& d) {
            if (!tool.isEmpty()) {
                const int at = d.AutoAppToolComboBox->findText(tool);
                ASSERT_GE(at, 0) << tool.toStdString();
                d.AutoAppToolComboBox->setCurrentIndex(at);
            }
            // The page of the automatic approach as it opens, for a look.
            if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) {
                d.PageControl->setCurrentWidget(d.AutoApproachTabSheet);
                QApplication::processEvents();
                d.grab().save(QString::fromUtf8(dir) + "/ContourCut-AutoApproach.png");
            }
            d.OkBtn->click();
        });
        Trigger(ActionId::FinishContourAction);
    }
    std::string TranslateAll(TDrawForm& form)
    {
        Trigger(ActionId::TranslateAllTasksAction);
        auto* program = qobject_cast<TEditForm*>(form.ProgramWindow.data());
        if (!program) return {};
        std::string text;
        const auto& model = program->Editor->Model();
        for (unsigned i = 0; i < model.LineCount(); ++i) text += model.LineText(i) + "\r\n";
        return text;
    }
};

} // namespace

TEST_F(ContourCutCommandsTest, ThePlatesContoursTakeTheirToolsOffsetNumber)
{
    const std::string plate = dir_.File("Plate.dxf");
    std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Samples/Plate.dxf", plate);
    Start({QString::fromStdString(plate)});
    TDrawForm* form = ShownDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    // A drawing without a safety level of its own clears the top by 5.
    EXPECT_EQ(doc.SafetyLevel, 5);
    EXPECT_EQ(doc.InitialPoint.z, 5);
    doc.DisplaySettings.Range = {-10, 110, -10, 70, -10, 10};
    form->ApplyViewSettings();
    Settle();

    testsupport::MessageScript messages;
    // The proposed tool is the database's first; the 6 mm cutter is chosen in
    // the dialog, as a machinist would for a 10 mm slot.
    PickContour(*form, 50, 0, 98.536, 1.464, "2");   // the outline: bottom edge and a round corner
    PickContour(*form, 50, 25, 75, 30, "2");   // the slot: its lower edge and right end
    ASSERT_EQ(doc.Tasks.size(), 2u);
    EXPECT_EQ(doc.Tasks[0]->GetElementCount(), 8);   // four edges, four round corners
    EXPECT_EQ(doc.Tasks[1]->GetElementCount(), 4);   // two edges, two round ends
    for (const auto& task : doc.Tasks) {
        const auto& contour = dynamic_cast<const TContour&>(*task);
        EXPECT_EQ(contour.autoApproach.tool_num, 2);
        // A new contour, and another tool chosen, keep "the tool's number".
        EXPECT_EQ(contour.autoApproach.offset_num, -1);
        EXPECT_EQ(contour.autoApproach.z_safe, 5);
    }

    const std::string program = TranslateAll(*form);
    EXPECT_TRUE(messages.Texts().empty());
    // Tool 2 of the shipped database has offset 2.
    EXPECT_EQ(Count(program, " G41 D2. "), 2) << program;
    EXPECT_EQ(Count(program, " D0."), 0) << program;

    const auto run = testsupport::RunRs274(program, ShippedTools);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
    // Every rapid move that goes anywhere in the plane stays at or above the
    // safety level, 5 above the top of the workpiece.
    testsupport::Rs274Move::Xyz at;
    int rapidsInThePlane = 0;
    for (const auto& m : testsupport::Rs274Moves(run)) {
        const bool inPlane = std::abs(m.end.x - at.x) > 1e-4 || std::abs(m.end.y - at.y) > 1e-4;
        if (m.kind == testsupport::Rs274Move::Kind::Traverse && inPlane) {
            ++rapidsInThePlane;
            EXPECT_GE(std::min(at.z, m.end.z), 5 - 1e-4)
                << "rapid from " << at.x << ", " << at.y << ", " << at.z << " to " << m.end.x << ", " << m.end.y
                << ", " << m.end.z;
        }
        at = m.end;
    }
    EXPECT_GE(rapidsInThePlane, 2);
}

TEST_F(ContourCutCommandsTest, AnOffsetNumberStoredInTheDrawingStays)
{
    // A square cut twice: once with the offset number 0 stored, once with
    // "the tool's number".
    const std::string path = dir_.File("Square.qrx");
    {
        TDrawDocument doc;
        doc.NewDrawing(1);
        doc.FileName = path;
        std::vector<TGeomEntity*> square;
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}})
            square.push_back(doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true));
        for (int offset : {0, -1}) {
            auto contour = std::make_unique<TContour>("Offset" + std::to_string(offset), "", nullptr, &doc);
            for (TGeomEntity* e : square) contour->AppendEntity(e);
            contour->RegisterEntities();
            contour->autoApproach.tool_num = 1;
            contour->autoApproach.offset_num = offset;
            contour->autoApproach.feed = contour->autoApproach.z_feed = 200;
            doc.Tasks.push_back(std::move(contour));
        }
        std::string error;
        ASSERT_TRUE(SaveQrxDrawing(doc, error)) << error;
    }
    Start({QString::fromStdString(path)});
    TDrawForm* form = Main().ActiveDrawing();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Document.Tasks.size(), 2u);
    EXPECT_EQ(dynamic_cast<const TContour&>(*form->Document.Tasks[0]).autoApproach.offset_num, 0);
    EXPECT_EQ(dynamic_cast<const TContour&>(*form->Document.Tasks[1]).autoApproach.offset_num, -1);

    const std::string program = TranslateAll(*form);
    EXPECT_EQ(Count(program, " G41 D0. "), 1) << program;
    EXPECT_EQ(Count(program, " G41 D1. "), 1) << program;
    EXPECT_LT(program.find(" G41 D0. "), program.find(" G41 D1. "));
    EXPECT_TRUE(testsupport::Rs274Accepts(program, ShippedTools));
}
