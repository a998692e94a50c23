// What a new user reads at the first start on a 1600 x 1000 screen: the main
// window on the bundled samples, the Contour Properties dialog and the
// procedure dialog show every caption, heading, tab, column title and list
// text whole: nothing cut off by its panel or column, nothing shortened
// with "...". With TORVANE_TEST_SHOTS=DIR the windows are saved there as
// pictures to look at.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "drawing/DrawForm.h"
#include "geometry/ArcEntity.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBGrid.h"
#include "platform/ParamsGrid.h"
#include "shell/Assistant.h"
#include "shell/AssistantActions.h"
#include "shell/Panel.h"
#include "tasks/ProcedurePropsForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/ModalDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

using shell::ActionId;
using testsupport::OnModal;

namespace {

// A list cell's text is whole when the cell is as wide as the text with its
// margins and picture; a cell of a wrapping list may instead take more
// lines, but never breaks a word.
bool CellShowsWhole(const QAbstractItemView& view, const QModelIndex& index)
{
    const QRect cell = view.visualRect(index);
    // Tree and table views wrap their cells' texts when asked to.
    if (!view.property("wordWrap").toBool()) return cell.width() >= view.sizeHintForIndex(index).width();
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect room(0, 0, cell.width() - 2 * margin, 10000);
    const QRect text = view.fontMetrics().boundingRect(room, Qt::TextWordWrap, index.data().toString());
    return text.width() <= room.width() && text.height() <= cell.height();
}

// The texts shown cut short in the visible part of a window, each named by
// the kind of control that holds it, one a line.
std::string CutTexts(QWidget& window)
{
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->sizeHint().width())
                cut << "label " + label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A tool button may show its picture alone; a check box needs its
            // box beside the text.
            if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            const QString text = QString(button->text()).remove(QRegularExpression("&(?!&)"));
            const bool boxed = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            const int need = boxed ? button->sizeHint().width() : button->fontMetrics().horizontalAdvance(text);
            if (!text.isEmpty() && button->width() < need) cut << "button " + text;
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            if (box->fontMetrics().horizontalAdvance(box->currentText()) > field.width())
                cut << "list " + box->currentText();
        } else if (auto* status = qobject_cast<QStatusBar*>(w)) {
            // The message, on as many lines as the bar is high, within its margins.
            const QString message = status->currentMessage();
            const QRect room(0, 0, status->width() - 12, 10000);
            const QRect text = status->fontMetrics().boundingRect(room, Qt::TextWordWrap, message);
            if (!message.isEmpty() && (text.width() > room.width() || text.height() > status->height()))
                cut << "status " + message;
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i)) continue;
                const QRect tab = bar->tabRect(i);
                const int text = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
                if (tab.width() < text + space || tab.right() >= bar->width()) cut << "tab " + bar->tabText(i);
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (header->orientation() != Qt::Horizontal || !header->model()) continue;
            for (int i = 0; i < header->count(); ++i) {
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                if (!header->isSectionHidden(i) && !title.isEmpty() &&
                    header->sectionSize(i) < header->sectionSizeHint(i))
                    cut << "column title " + title;
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            for (int row = 0; row < model.rowCount(); ++row)
                for (int column = 0; column < model.columnCount(); ++column) {
                    const QModelIndex index = model.index(row, column);
                    if (!index.data().toString().isEmpty() && !view->visualRect(index).isEmpty() &&
                        !CellShowsWhole(*view, index))
                        cut << "cell " + index.data().toString();
                }
        }
    }
    return cut.join('\n').toStdString();
}

class FirstStartTextsTest : public TaskWorkbenchTest {
protected:
    void SetUp() override
    {
        TaskWorkbenchTest::SetUp();
        // The frame fills a 1600 x 1000 screen; nothing else is stored.
        Put("Windows\\Main Window", [](platform::Registry& r) {
            r.WriteInteger("Window State", 0);
            r.WriteInteger("Top", 0);
            r.WriteInteger("Left", 0);
            r.WriteInteger("Height", 1000);
            r.WriteInteger("Width", 1600);
        });
        std::filesystem::create_directories(dir_.File("Install") + "/Macros");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Macros/macros.sql",
                                   dir_.File("Install") + "/Macros/macros.sql");
    }
    // The main window on copies of the bundled samples; null without OpenGL.
    TDrawForm* StartOnSamples()
    {
        QStringList files;
        for (const char* name : {"Plate.dxf", "Plate.gcd"}) {
            const std::string copy = dir_.File(name);
            std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Samples/" + name, copy);
            files << QString::fromStdString(copy);
        }
        Start(files);
        Settle();
        for (QMdiSubWindow* sub : Main().MdiArea->subWindowList())
            if (qobject_cast<TDrawForm*>(sub->widget())) Main().MdiArea->setActiveSubWindow(sub);
        Settle();
        return ShownDrawing();
    }
    // A contour task of the drawing holding one arc of its own, so that the
    // inspector has all its rows to show; the arc.
    TGeomEntity* ContourWithArc(TDrawForm& drawing)
    {
        TDrawDocument& doc = drawing.Document;
        TGeomEntity* arc = doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(110, 30, 0), TPointEx(90, 30, 0),
                                                                       TPointEx(100, 30, 0), TArcObject::Clockwise,
                                                                       TArcObject::PlaneXY),
                                         doc.Layers[0].get(), false);
        auto contour = std::make_unique<TContour>("Contour1", "Around the plate's right hole", nullptr, &doc);
        contour->AddEntity(arc, false, true, false);
        // The tool of the shipped database, so that no question about a
        // missing tool comes first.
        contour->autoApproach.tool_num = contour->autoEscape.tool_num = 1;
        Main().AddTask(drawing, std::move(contour), -1);
        Settle();
        return arc;
    }
};

} // namespace

TEST_F(FirstStartTextsTest, MainWindowPanelsShowTheirTextsWhole)
{
    TDrawForm* drawing = StartOnSamples();
    if (!drawing) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    ASSERT_EQ(main.size(), QSize(1600, 1000));
    // The left panel keeps its width; the assistant panel is as wide as its rows.
    EXPECT_EQ(main.LeftPanel->width(), 170);
    EXPECT_GE(main.AssistantPanel->width(), 100);
    EXPECT_EQ(CutTexts(main), "") << "as started";
    Shot(main, "first-start-texts");

    // Every state of the assistant shows its headings and rows within the
    // panel, without scrolling sideways.
    TAssistant& assistant = *main.Assistant;
    const int shown = assistant.State();
    for (int state = 0; state < shell::kAssistantStateCount; ++state) {
        assistant.ChangeState(state);
        EXPECT_LE(assistant.widget()->width(), assistant.viewport()->width()) << "state " << state;
        for (QWidget* control : assistant.Controls())
            EXPECT_LT(control->geometry().right(), assistant.viewport()->width()) << "state " << state;
    }
    assistant.ChangeState(shown);

    // The inspector on an arc that a contour uses: every property name reads
    // whole in its column, which keeps its share of the list.
    TGeomEntity* arc = ContourWithArc(*drawing);
    main.FillEntityInspector(arc);
    Settle();
    QTreeWidget& list = *main.PropertyList;
    ASSERT_EQ(list.topLevelItem(list.topLevelItemCount() - 1)->text(0), "Used by:");
    EXPECT_EQ(list.columnWidth(0), static_cast<int>((list.width() - 4) * 0.4));
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QModelIndex name = list.model()->index(row, 0);
        EXPECT_TRUE(CellShowsWhole(list, name)) << name.data().toString().toStdString();
        EXPECT_LE(list.visualRect(name).right(), list.viewport()->width());
    }
    // The same for each entity of the sample.
    for (const auto& entity : drawing->Document.Entities()) {
        main.FillEntityInspector(entity.get());
        EXPECT_EQ(CutTexts(*main.LeftPanel), "");
    }
    main.FillEntityInspector(arc);
    Settle();
    EXPECT_EQ(CutTexts(main), "") << "with a task and the inspector filled";
    Shot(main, "first-start-texts-inspector");
}

TEST_F(FirstStartTextsTest, ContourPropertiesShowEveryTabWhole)
{
    TDrawForm* drawing = StartOnSamples();
    if (!drawing) GTEST_SKIP() << "no OpenGL";
    ContourWithArc(*drawing);
    SelectRow(0);
    bool opened = false;
    const auto answer = OnModal<TContourPropsForm>([&](TContourPropsForm& dialog) {
        opened = true;
        QTabWidget& pages = *dialog.PageControl;
        EXPECT_EQ(pages.tabText(pages.count() - 1), "Technologic commands");
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            Settle();
            EXPECT_EQ(CutTexts(dialog), "") << pages.tabText(page).toStdString();
            Shot(dialog, ("contour-properties-" + std::to_string(page)).c_str());
        }
        dialog.CancelBtn->click();
    });
    Trigger(ActionId::TaskPropertiesAction);
    EXPECT_TRUE(opened);
}

TEST_F(FirstStartTextsTest, ProcedureDialogShowsPatternsAndDescriptionsWhole)
{
    if (!StartOnSamples()) GTEST_SKIP() << "no OpenGL";
    bool opened = false;
    const auto answer = OnModal<TProcedurePropsForm>([&](TProcedurePropsForm& dialog) {
        opened = true;
        EXPECT_EQ(CutTexts(dialog), "") << "General";
        Shot(dialog, "procedure-general");
        dialog.PageControl->setCurrentIndex(1);
        // All patterns in one list: the two patterns "round" something read
        // apart, each name whole and within the list.
        MacrosDataModule->GroupsTable->Locate("ID", std::int64_t{0});
        Settle();
        machdata::DBGrid& types = *dialog.MacrosDBGrid;
        const QAbstractItemModel& names = *types.model();
        ASSERT_GT(names.rowCount(), 20);
        for (int row = 0; row < names.rowCount(); ++row) {
            const QModelIndex name = names.index(row, 0);
            EXPECT_TRUE(CellShowsWhole(types, name)) << name.data().toString().toStdString();
        }
        EXPECT_LE(types.columnViewportPosition(0) + types.columnWidth(0), types.viewport()->width());
        // Beside them the parameters' letters and values, both in sight.
        QTableWidget& values = *dialog.ProcedureParamsGrid;
        EXPECT_LE(values.columnViewportPosition(1) + values.columnWidth(1), values.viewport()->width());
        // Each pattern's description without scrolling sideways.
        for (int row = 0; row < names.rowCount(); ++row) {
            MacrosDataModule->MacrosTable->MoveToDisplayRow(row);
            Settle();
            EXPECT_EQ(dialog.HelpDBMemo->horizontalScrollBar()->maximum(), 0)
                << names.index(row, 0).data().toString().toStdString();
            EXPECT_EQ(CutTexts(dialog), "") << names.index(row, 0).data().toString().toStdString();
        }
        MacrosDataModule->MacrosTable->Locate("ProcedureID", std::int64_t{27});
        Settle();
        Shot(dialog, "procedure-parameters");
        dialog.CancelBtn->click();
    });
    Trigger(ActionId::NewProcedureAction);
    EXPECT_TRUE(opened);
}
