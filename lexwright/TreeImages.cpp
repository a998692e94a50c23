/*
 * Supplies the icons for the builder's commands and tree nodes. Common file commands and the tree
 * index 0 take the style's standard icons, while the rest are drawn by Badge from a short text and
 * a colour.
 */
#include "lexwright/TreeImages.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace Lexwright {

namespace {

// A rounded badge with a short text, and a green plus for the add commands.
QIcon Badge(const QString& text, const QColor& fill, bool plus = false)
{
    constexpr int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(140));
    p.setBrush(fill);
    // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps its
    // straight edges sharp under antialiasing.
    p.drawRoundedRect(QRectF(2.5, 2.5, size - 5, size - 5), 5, 5);
    QFont font = QApplication::font();
    font.setBold(true);
    // Two characters such as "KS" need the smaller size to fit the badge.
    font.setPixelSize(text.size() > 1 ? 12 : 17);
    p.setFont(font);
    p.setPen(Qt::white);
    // Raising the text by 3 pixels makes room for the plus in the lower right corner.
    p.drawText(QRect(0, plus ? -3 : 0, size, size), Qt::AlignCenter, text);
    if (plus) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 40));
        // The circle spans 17 to 31 both ways, so its centre is 24; the two bars below, 20 to 28
        // long and 23 to 25 thick, cross at that point.
        p.drawEllipse(QRectF(size - 15, size - 15, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(size - 12, size - 9, 8, 2));
        p.drawRect(QRectF(size - 9, size - 12, 2, 8));
    }
    return QIcon(pixmap);
}

const QColor kGCode(40, 90, 170);
const QColor kGroup(120, 70, 160);
const QColor kCase(160, 110, 40);
const QColor kAddress(60, 130, 120);
const QColor kMCode(170, 60, 60);
const QColor kKeyword(90, 100, 110);
const QColor kRoot(110, 110, 110);

} // namespace

QIcon ActionIcon(TActionIcon icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case TActionIcon::None: return {};
    case TActionIcon::New: return style->standardIcon(QStyle::SP_FileIcon);
    case TActionIcon::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case TActionIcon::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case TActionIcon::Delete: return style->standardIcon(QStyle::SP_DialogDiscardButton);
    case TActionIcon::AddGCode: return Badge("G", kGCode, true);
    case TActionIcon::AddGroup: return Badge("{}", kGroup, true);
    case TActionIcon::AddCase: return Badge("C", kCase, true);
    case TActionIcon::AddGAddress: return Badge("A", kAddress, true);
    case TActionIcon::AddMCode: return Badge("M", kMCode, true);
    case TActionIcon::AddMAddress: return Badge("A", kMCode.lighter(120), true);
    case TActionIcon::AddKeywordSet: return Badge("KS", kKeyword, true);
    case TActionIcon::AddKeyword: return Badge("K", kKeyword.lighter(130), true);
    case TActionIcon::AddTag: return Badge("<>", kKeyword.lighter(130), true);
    }
    // Reached only by a value outside the enumerators handled above, which gets an empty icon.
    return {};
}

QIcon TreeNodeIcon(TTreeKind tree, int imageIndex)
{
    // Index 0 is the folder in whichever tree, so it is settled before the switch.
    if (imageIndex == 0) return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    // The other indexes have a meaning per tree: 2 is a group among G-codes, an address among
    // M-codes and a keyword among keywords.
    switch (tree) {
    case TTreeKind::GCodes:
        switch (imageIndex) {
        case 1: return Badge("G", kGCode);
        case 2: return Badge("{}", kGroup);
        case 3: return Badge("C", kCase);
        case 4: return Badge("A", kAddress);
        }
        break;
    case TTreeKind::MCodes:
        switch (imageIndex) {
        case 1: return Badge("M", kMCode);
        case 2: return Badge("A", kAddress);
        }
        break;
    case TTreeKind::Keywords:
        switch (imageIndex) {
        case 1: return Badge("KS", kKeyword);
        case 2: return Badge("K", kKeyword.lighter(130));
        case 3: return Badge("<>", kCase);
        }
        break;
    }
    // An index the tree does not know breaks out of its switch and shows as a grey question mark
    // instead of a blank.
    return Badge("?", kRoot);
}

} // namespace Lexwright
