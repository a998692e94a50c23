// "Edit Layers" on a drawing of two layers: "Default" with a line on it and
// an empty "Holes" in a colour outside the sixteen, and a dashed first line
// type. With TORVANE_TEST_SHOTS naming a folder, the dialog is saved there.
#include "drawing/ColorGrid.h"
#include "drawing/DrawDocument.h"
#include "drawing/EditLayersForm.h"
#include "geometry/LineEntity.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <string>
#include <vector>

using testsupport::MessageScript;
using Texts = std::vector<std::string>;

namespace {

constexpr platform::TColor kOrange = 0x0080FF;

struct LayersDialog : ::testing::Test {
    LayersDialog()
    {
        doc.NewDrawing(1);
        // The first line type is dashed; a second one is solid.
        doc.LineTypes[0]->pattern = 0x00FF;
        doc.LineTypes[0]->scale = 2;
        auto solid = std::make_unique<TLineTypeStruct>();
        solid->name = "Solid";
        solid->pattern = 0xFFFF;
        doc.LineTypes.push_back(std::move(solid));
        line = doc.AddEntity(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0), doc.Layers[0].get(), true);
        auto holes = std::make_unique<TLayer>();
        holes->name = "Holes";
        holes->color = kOrange;
        holes->lineTypeName = "Solid";
        doc.Layers.push_back(std::move(holes));
        doc.Layers[0]->displayList = 7;   // as the view made it
        doc.Layers[0]->pieces.resize(2);  // and the lists of its pieces
        doc.Layers[0]->pieces[0].lists = {{0, 7}, {-2, 9}};
        doc.Layers[0]->pieces[1].lists = {{0, 8}};
    }
    static void Select(TEditLayersForm& dialog, int row)
    {
        dialog.LayersListView->setCurrentItem(dialog.LayersListView->topLevelItem(row));
    }
    static void Leave(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    static QString Cell(TEditLayersForm& dialog, int row, int column)
    {
        return dialog.LayersListView->topLevelItem(row)->text(column);
    }
    TDrawDocument doc;
    TGeomEntity* line = nullptr;
};

} // namespace

TEST_F(LayersDialog, RowsShowTheLayers)
{
    TEditLayersForm dialog(nullptr, doc);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Layers");
    ASSERT_EQ(dialog.LayersListView->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(dialog, 0, 0), "Default");
    EXPECT_EQ(Cell(dialog, 1, 1), "Solid");
    EXPECT_EQ(Cell(dialog, 1, 2), QString("_").repeated(16));
    EXPECT_EQ(dialog.RowImage(0), 15);   // white
    EXPECT_EQ(dialog.RowImage(1), 16);   // the 17th image: any other colour
    // Nothing selected: the editing controls wait.
    EXPECT_FALSE(dialog.LayerNameEdit->isEnabled());
    EXPECT_FALSE(dialog.ColorGrid->isEnabled());
    Select(dialog, 1);
    EXPECT_TRUE(dialog.LayerNameEdit->isEnabled());
    EXPECT_EQ(dialog.LayerNameEdit->text(), "Holes");
    EXPECT_EQ(dialog.LineTypeComboBox->currentText(), "Solid");
    EXPECT_EQ(dialog.ColorGrid->Choice(), 16);   // no cell for orange
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
        dialog.grab().save(QString::fromStdString(std::string(dir) + "/edit-layers.png"));
}

TEST_F(LayersDialog, AddDeleteAndNames)
{
    TEditLayersForm dialog(nullptr, doc);
    dialog.show();
    MessageScript messages;
    // Two Adds give two "New Layer"s; the third first refuses the selected
    // one's name and still adds.
    dialog.AddSpeedButton->click();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(dialog.LayerNameEdit->text(), "New Layer");
    // A new layer: empty cells, the first line type's name, a solid line.
    EXPECT_EQ(Cell(dialog, 2, 1), "");
    EXPECT_EQ(Cell(dialog, 2, 2), "");
    EXPECT_EQ(dialog.Working()[2]->lineTypeName, "Default");
    EXPECT_EQ(dialog.Working()[2]->stipplePattern, 0xFFFF);
    EXPECT_EQ(dialog.RowImage(2), 15);
    dialog.AddSpeedButton->click();
    dialog.AddSpeedButton->click();
    EXPECT_EQ(messages.Texts(), Texts{"Layer with such name already exists. Please specify another name."});
    ASSERT_EQ(dialog.Working().size(), 5u);
    EXPECT_EQ(dialog.Working()[3]->name, "New Layer");
    EXPECT_EQ(dialog.Working()[4]->name, "New Layer");

    // Choosing the dashed type fills the cells: 0x00FF shows eight "_" and
    // sixteen blanks.
    dialog.LineTypeComboBox->setCurrentIndex(0);
    emit dialog.LineTypeComboBox->activated(0);
    EXPECT_EQ(Cell(dialog, 4, 1), "Default");
    EXPECT_EQ(Cell(dialog, 4, 2), QString(8, '_') + QString(16, ' '));
    EXPECT_EQ(dialog.Working()[4]->stipplePattern, 0x00FF);
    EXPECT_EQ(dialog.Working()[4]->stippleScale, 2);

    // A layer with entities stays, whatever its name; empty ones go without
    // a question, "Default" included once empty.
    messages.Clear();
    Select(dialog, 0);
    dialog.DeleteSpeedButton->click();
    EXPECT_EQ(messages.Texts(), Texts{"Cannot delete this layer since it contains one or more entities."});
    EXPECT_EQ(dialog.Working().size(), 5u);
    // The last "New Layer" still duplicates a name: said, and it goes.
    messages.Clear();
    Select(dialog, 4);
    dialog.DeleteSpeedButton->click();
    EXPECT_EQ(messages.Texts(), Texts{platform::LoadStr(245)});
    EXPECT_EQ(dialog.Working().size(), 4u);
    EXPECT_EQ(dialog.LayersListView->indexOfTopLevelItem(dialog.LayersListView->currentItem()), 3);
    // An empty layer with a name of its own goes without a word.
    messages.Clear();
    Select(dialog, 1);
    dialog.DeleteSpeedButton->click();
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(dialog.Working().size(), 3u);
    EXPECT_EQ(Cell(dialog, 1, 0), "New Layer");
    EXPECT_EQ(dialog.LayerNameEdit->text(), "New Layer");   // the row now at its place

    // A duplicate name is refused and the layer keeps its own; case counts.
    messages.Clear();
    Leave(dialog.LayerNameEdit, "Default");
    EXPECT_EQ(messages.Texts(), Texts{platform::LoadStr(245)});
    EXPECT_EQ(dialog.Working()[1]->name, "New Layer");
    messages.Clear();
    Leave(dialog.LayerNameEdit, "default");
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Cell(dialog, 1, 0), "default");
}

TEST_F(LayersDialog, OkMakesNewLayersThatTheEntitiesJoin)
{
    TEditLayersForm dialog(nullptr, doc);
    dialog.show();
    Select(dialog, 0);
    Leave(dialog.LayerNameEdit, "Outline");
    dialog.ColorGrid->Cell(9)->click();   // red
    EXPECT_EQ(dialog.RowImage(0), 9);
    Select(dialog, 1);
    dialog.TakeOtherColor(0x123456);
    EXPECT_EQ(dialog.RowImage(1), 16);
    dialog.UncheckAllButton->click();
    dialog.LayersListView->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Nothing reaches the drawing before OK.
    EXPECT_EQ(doc.Layers[0]->name, "Default");
    EXPECT_TRUE(doc.Layers[1]->visible);

    // The name typed last, Return still in the field, is stored too.
    Select(dialog, 1);
    dialog.LayerNameEdit->setText("Bores");
    dialog.LayerNameEdit->setFocus();
    dialog.OKBtn->setFocus();
    dialog.LayerNameEdit->setFocus();
    const TLayer* old = doc.Layers[0].get();
    MessageScript messages;
    dialog.OKBtn->click();
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(doc.Layers.size(), 2u);
    EXPECT_NE(doc.Layers[0].get(), old);
    EXPECT_EQ(doc.Layers[0]->name, "Outline");
    EXPECT_EQ(doc.Layers[0]->color, platform::ColorIndexToColor(9));
    EXPECT_TRUE(doc.Layers[0]->visible);
    EXPECT_EQ(doc.Layers[1]->name, "Bores");
    EXPECT_EQ(doc.Layers[1]->color, 0x123456u);
    EXPECT_FALSE(doc.Layers[1]->visible);
    // The renamed layer is its entities' layer.
    EXPECT_EQ(line->layer, doc.Layers[0].get());
    ASSERT_EQ(doc.Layers[0]->entities.Count(), 1);
    EXPECT_EQ(doc.Layers[0]->entities[0], line);
    // The old lists are the caller's to free; the new layers build theirs.
    EXPECT_EQ(dialog.DroppedLists(), (std::vector<unsigned>{7, 9, 8}));
    EXPECT_EQ(doc.Layers[0]->displayList, 0u);
    EXPECT_TRUE(doc.Layers[0]->pieces.empty());
    EXPECT_TRUE(doc.Layers[0]->dirty);
}

TEST_F(LayersDialog, CancelKeepsEverything)
{
    const TLayer* layer = doc.Layers[0].get();
    {
        TEditLayersForm dialog(nullptr, doc);
        dialog.show();
        Select(dialog, 0);
        Leave(dialog.LayerNameEdit, "Gone");
        dialog.UncheckAllButton->click();
        dialog.AddSpeedButton->click();
        Select(dialog, 1);
        dialog.DeleteSpeedButton->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    }
    ASSERT_EQ(doc.Layers.size(), 2u);
    EXPECT_EQ(doc.Layers[0].get(), layer);
    EXPECT_EQ(doc.Layers[0]->name, "Default");
    EXPECT_TRUE(doc.Layers[0]->visible);
    EXPECT_EQ(doc.Layers[1]->name, "Holes");
    EXPECT_EQ(line->layer, layer);
    EXPECT_EQ(layer->entities.Count(), 1);
}
