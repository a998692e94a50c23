#pragma once
// The row pictures of the contour dialog's lists: the manual moves (0 rapid,
// 1 feed) and the technology commands (by kind and action, see
// TechImageIndex). They are SVG pictures among the program's resources,
// drawn in the style of the command pictures.
#include <QIcon>
#include <QList>

class QTreeWidgetItem;
struct TTechCommand;

// The role under which a row keeps the index of its picture (-1: none).
inline constexpr int RowImageIndexRole = Qt::UserRole + 1;

const QList<QIcon>& ManualImageList();
const QList<QIcon>& TechImageList();

// The command's picture in TechImageList; -1 for a custom command.
int TechImageIndex(const TTechCommand& command);

// Gives the row the picture of that index in the list (none outside it).
void SetRowImage(QTreeWidgetItem& row, const QList<QIcon>& images, int index);
