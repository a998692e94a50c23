#include "machdata/LibraryPictures.h"

#include "machdata/Schemas.h"
#include "machdata/db/Database.h"
#include "platform/Help.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace machdata {

namespace {

// The figures name their values in letters of this size (figure units).
constexpr double kFigureLetterSize = 12;
// The height in pixels a letter needs to be read in a picture box.
constexpr double kLetterPixels = 11;
// Letters that grow may reach past the figure's edge: room round it while
// looking for what is drawn, as a part of its larger side.
constexpr double kRoom = 0.25;
// Pixels kept free round the drawing.
constexpr int kPadding = 3;
// No figure is anywhere near this long, this small or this large (units).
constexpr qint64 kMaxFigureBytes = 4 << 20;
constexpr double kSmallestFigure = 1;
constexpr double kLargestFigure = 1e5;
// Letters grown further would crowd out the drawing.
constexpr double kMostGrowth = 4;

// The numbers of texts; none when one of them is no number.
std::optional<std::vector<double>> Numbers(const QStringList& texts)
{
    std::vector<double> numbers;
    for (const QString& text : texts) {
        bool ok = false;
        numbers.push_back(text.toDouble(&ok));
        if (!ok) return std::nullopt;
    }
    return numbers;
}

// The part of the plane the figure draws (its view box, else its size).
std::optional<QRectF> FigureBox(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    if (!reader.readNextStartElement() || reader.name() != u"svg") return std::nullopt;
    const QXmlStreamAttributes attributes = reader.attributes();
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QStringList box = attributes.value(QStringLiteral("viewBox")).toString().split(separators, Qt::SkipEmptyParts);
    if (box.size() != 4)
        box = {QStringLiteral("0"), QStringLiteral("0"), attributes.value(QStringLiteral("width")).toString(),
               attributes.value(QStringLiteral("height")).toString()};
    const std::optional<std::vector<double>> numbers = Numbers(box);
    if (!numbers) return std::nullopt;
    const QRectF figure((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
    const auto sensible = [](double size) { return size >= kSmallestFigure && size <= kLargestFigure; };
    if (!std::isfinite(figure.x()) || !std::isfinite(figure.y()) || !sensible(figure.width()) ||
        !sensible(figure.height()))
        return std::nullopt;
    return figure;
}

// The scale that fits a part of the figure into the picture; never above the
// help page's own.
double FitScale(const QSizeF& part)
{
    return std::min({1.0, kLibraryPictureSize.width() / part.width(), kLibraryPictureSize.height() / part.height()});
}

// How much letters and lines grow so that letters read kLetterPixels high.
double Growth(double scale) { return std::clamp(kLetterPixels / (kFigureLetterSize * scale), 1.0, kMostGrowth); }

QSize PixelSize(const QRectF& part, double scale)
{
    return QSize(std::max(1, int(std::lround(part.width() * scale))), std::max(1, int(std::lround(part.height() * scale))));
}

// A number attribute's value times factor; anything else as it is.
QString Scaled(QStringView value, double factor)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::number(number * factor, 'g', 6) : value.toString();
}

// The figure showing part of the plane, its letters and lines grown by growth.
QByteArray Rewritten(const QByteArray& svg, const QRectF& part, double growth)
{
    QXmlStreamReader reader(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    bool root = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            if (!reader.hasError()) writer.writeCurrentToken(reader);
            continue;
        }
        writer.writeStartElement(reader.qualifiedName().toString());
        for (const auto& declaration : reader.namespaceDeclarations()) {
            if (declaration.prefix().isEmpty())
                writer.writeDefaultNamespace(declaration.namespaceUri().toString());
            else
                writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        }
        for (const auto& attribute : reader.attributes()) {
            const QStringView name = attribute.qualifiedName();
            if (root && (name == u"viewBox" || name == u"width" || name == u"height")) continue;
            const bool grows = name == u"font-size" || name == u"stroke-width";
            writer.writeAttribute(name.toString(), grows ? Scaled(attribute.value(), growth) : attribute.value().toString());
        }
        if (root) {
            writer.writeAttribute(QStringLiteral("width"), QString::number(part.width(), 'g', 8));
            writer.writeAttribute(QStringLiteral("height"), QString::number(part.height(), 'g', 8));
            writer.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4")
                                                                 .arg(part.x(), 0, 'g', 8)
                                                                 .arg(part.y(), 0, 'g', 8)
                                                                 .arg(part.width(), 0, 'g', 8)
                                                                 .arg(part.height(), 0, 'g', 8));
            root = false;
        }
    }
    return reader.hasError() ? QByteArray() : out;
}

// The figure drawn on white at size; a null image when it cannot be drawn.
QImage Draw(const QByteArray& svg, const QSize& size)
{
    if (svg.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(svg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(size);
    const QImage drawn = reader.read();
    if (drawn.isNull()) return {};
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, drawn);
    return canvas;
}

bool NearWhite(QRgb pixel) { return qRed(pixel) >= 248 && qGreen(pixel) >= 248 && qBlue(pixel) >= 248; }

// The pixels something is drawn on.
QRect InkRect(const QImage& image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (NearWhite(line[x])) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of the plane the grown figure draws on, seen at scale.
std::optional<QRectF> DrawnPart(const QByteArray& svg, const QRectF& figure, double growth, double scale)
{
    const double room = kRoom * std::max(figure.width(), figure.height());
    const QRectF roomy = figure.adjusted(-room, -room, room, room);
    const QRect ink = InkRect(Draw(Rewritten(svg, roomy, growth), PixelSize(roomy, scale)));
    if (ink.isEmpty()) return std::nullopt;
    const QRect padded = ink.adjusted(-kPadding, -kPadding, kPadding + 1, kPadding + 1);
    return QRectF(roomy.x() + padded.x() / scale, roomy.y() + padded.y() / scale, padded.width() / scale,
                  padded.height() / scale);
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

} // namespace

std::string LibraryFigurePath(const std::string& root, int number)
{
    return platform::ResolvePath(root, "Help/" + platform::HelpBookFolder("ovra.chm") + "/o" + std::to_string(number) +
                                           ".svg");
}

QByteArray RenderLibraryPicture(const QByteArray& svg)
{
    // Letters need the fonts of a graphical application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    const std::optional<QRectF> figure = FigureBox(svg);
    if (!figure) return {};
    // The letters' growth depends on the scale, which depends on how far
    // the grown letters reach: a second look settles it.
    double scale = FitScale(figure->size());
    double growth = 1.0;
    QRectF shown;
    for (int look = 0; look < 2; ++look) {
        growth = Growth(scale);
        const std::optional<QRectF> drawn = DrawnPart(svg, *figure, growth, scale);
        if (!drawn) return {};
        shown = *drawn;
        scale = FitScale(shown.size());
    }
    const QImage drawing = Draw(Rewritten(svg, shown, growth), PixelSize(shown, scale));
    if (drawing.isNull()) return {};
    QImage picture(kLibraryPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage((picture.width() - drawing.width()) / 2, (picture.height() - drawing.height()) / 2, drawing);
    painter.end();
    return Png(picture);
}

std::vector<int> AddLibraryPictures(Database& db, const std::string& root)
{
    const TableDef& def = TableDefOf(MacrosSchema(), "Macros");
    const int numberAt = def.StoredIndex("Number");
    const int pictureAt = def.StoredIndex("SmallPicture");
    std::vector<int> without;
    std::vector<Database::Row> drawn;
    for (Database::Row& row : db.LoadRows(def)) {
        FieldValue& picture = row.values[pictureAt];
        if (const Blob* bytes = std::get_if<Blob>(&picture); bytes && !bytes->empty()) continue;
        const auto* number = std::get_if<std::int64_t>(&row.values[numberAt]);
        if (!number) continue;
        QFile file(QString::fromStdString(LibraryFigurePath(root, int(*number))));
        QByteArray png;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFigureBytes) png = RenderLibraryPicture(file.readAll());
        if (png.isEmpty()) {
            without.push_back(int(*number));
            continue;
        }
        picture = Blob(png.begin(), png.end());
        drawn.push_back(std::move(row));
    }
    db.UpdateRows(def, drawn);
    return without;
}

} // namespace machdata
