// The Entity Inspector in the main window's left panel: a property name that
// its column cannot hold on one line wraps at its blanks onto more lines,
// the row growing with it, when the panel is made narrower; and at the
// panel's narrowest every name of a line or an arc reads whole.
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "shell/EntityInspectorList.h"
#include "shell/MainForm.h"
#include "shell/Panel.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QFontMetrics>
#include <QSplitter>
#include <QStyle>

#include <memory>
#include <string>

namespace {

class EntityInspectorPanelTest : public WorkbenchTest {
protected:
    // The left panel as wide as the splitter lets it be, at least this.
    void LeftPanelWidth(TMainForm& main, int width)
    {
        QList<int> sizes = main.CentralSplitter->sizes();
        sizes[1] += sizes[0] - width;
        sizes[0] = width;
        main.CentralSplitter->setSizes(sizes);
        Settle();
    }
    // The name shown in the row: its text, and whether it reads whole, that
    // is wrapped at blanks within its cell (no word wider than the cell) on
    // as many lines as the cell is high.
    struct Name {
        std::string text;
        bool whole;
        int lines;  // the cell's height in lines of text
    };
    static Name NameOf(const QTreeWidget& list, int row)
    {
        const QModelIndex index = list.model()->index(row, 0);
        const QRect cell = list.visualRect(index);
        const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
        const QRect room(0, 0, cell.width() - 2 * margin, 10000);
        const QFontMetrics metrics = list.fontMetrics();
        const QRect text = metrics.boundingRect(room, Qt::TextWordWrap, index.data().toString());
        return {index.data().toString().toStdString(), text.width() <= room.width() && text.height() <= cell.height(),
                cell.height() / metrics.lineSpacing()};
    }
    static int Row(const QTreeWidget& list, const char* name)
    {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.topLevelItem(row)->text(0) == name) return row;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
};

} // namespace

TEST_F(EntityInspectorPanelTest, ANarrowerPanelWrapsANameRatherThanCutIt)
{
    TMainForm& main = Start();
    // A line some task uses: the rows end in "Used by:".
    TLineEntity line(0, 0, 0, 10, 0, 0);
    line.useCount = 1;
    main.FillEntityInspector(&line);
    TEntityInspectorList& list = *main.PropertyList;
    const int usedBy = Row(list, "Used by:");

    LeftPanelWidth(main, 260);
    EXPECT_EQ(NameOf(list, usedBy).lines, 1);
    EXPECT_TRUE(NameOf(list, usedBy).whole);

    // Narrowed to its least: the name no longer fits on one line.
    LeftPanelWidth(main, 0);
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    ASSERT_LT(list.columnWidth(0), list.fontMetrics().horizontalAdvance("Used by:") + 2 * margin);
    EXPECT_EQ(NameOf(list, usedBy).lines, 2);
    EXPECT_TRUE(NameOf(list, usedBy).whole);
    // And back: one line again.
    LeftPanelWidth(main, 260);
    EXPECT_EQ(NameOf(list, usedBy).lines, 1);
}

TEST_F(EntityInspectorPanelTest, AtItsNarrowestThePanelShowsEveryNameWhole)
{
    TMainForm& main = Start();
    LeftPanelWidth(main, 0);
    ASSERT_EQ(main.LeftPanel->width(), main.LeftPanel->minimumSizeHint().width());
    TEntityInspectorList& list = *main.PropertyList;
    TLineEntity line(0, 0, 0, 10, 0, 0);
    TArcEntity arc(10, 0, 0, 5, 0, 90, -1, TArcObject::PlaneXY, false, false);
    for (TGeomEntity* entity : {static_cast<TGeomEntity*>(&line), static_cast<TGeomEntity*>(&arc)}) {
        entity->useCount = 1;
        main.FillEntityInspector(entity);
        Settle();
        SCOPED_TRACE(list.topLevelItem(0)->text(1).toStdString());
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const Name name = NameOf(list, row);
            EXPECT_TRUE(name.whole) << name.text;
            // The names of one word stay on one line.
            if (name.text.find(' ') == std::string::npos) {
                EXPECT_EQ(name.lines, 1) << name.text;
            }
        }
    }
    // The property column still gives most of the list to the values.
    EXPECT_LT(list.columnWidth(0), list.columnWidth(1));
    Shot(*main.LeftPanel, "entity-inspector-narrowest");
}
