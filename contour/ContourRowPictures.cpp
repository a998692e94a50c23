/*
 * Builds each icon list from the program's resources on first use and keeps it for the rest of the
 * run. TechImageIndex turns a command into a position in TechImageList, and SetRowImage puts the
 * picture at such a position on a row.
 */
#include "contour/ContourRowPictures.h"

#include "geometry/TechCommand.h"

#include <QTreeWidgetItem>

namespace {

QList<QIcon> Pictures(std::initializer_list<const char*> names)
{
    QList<QIcon> list;
    for (const char* name : names) list.push_back(QIcon(QStringLiteral(":/pictures/rows/%1.svg").arg(name)));
    return list;
}

} // namespace

const QList<QIcon>& ManualImageList()
{
    static const QList<QIcon> images = Pictures({"ManualRapid", "ManualFeed"});
    return images;
}

const QList<QIcon>& TechImageList()
{
    // The order is fixed by the numbers in TechImageIndex: a name inserted in the middle shifts
    // every picture after it.
    static const QList<QIcon> images = Pictures({
        "TechMotion", "TechAux", "TechCompOff", "TechCompLeft", "TechCompRight", "TechCycle", "TechDwell",
        "TechToolChange", "TechOptStop", "TechSpindleOff", "TechSpindleCW", "TechSpindleCCW", "TechCoolantOff",
        "TechCoolantOn", "TechZMotion",
    });
    return images;
}

int TechImageIndex(const TTechCommand& c)
{
    switch (c.type) {
    case TTechCommand::Motion: return 0;
    case TTechCommand::AuxFunc: return 1;
    case TTechCommand::ChangeTool: return 7;
    case TTechCommand::Coolant: return c.prm1 == 0 ? 12 : 13;
    case TTechCommand::CutComp: return c.prm1 == 0 ? 2 : c.prm1 == 1 ? 3 : 4;
    case TTechCommand::CanCycle: return 5;
    case TTechCommand::Dwell: return 6;
    case TTechCommand::OptStop: return 8;
    case TTechCommand::Spindle: return c.prm1 == 0 ? 9 : c.prm1 == 1 ? 10 : 11;
    case TTechCommand::ZAxis: return 14;
    default: return -1;
    }
}

void SetRowImage(QTreeWidgetItem& row, const QList<QIcon>& images, int index)
{
    // An index of -1, or one equal to the list's size, clears the icon and stores -1.
    const bool shown = index >= 0 && index < images.size();
    row.setIcon(0, shown ? images[index] : QIcon());
    row.setData(0, RowImageIndexRole, shown ? index : -1);
}
