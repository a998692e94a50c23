/*
 * Rasterises characters with QPainter and records each as a glBitmap in its own display list.
 * BuildGlyphLists reserves the lists as one block, measures the font once and has CompileGlyph
 * fill them in code order. DeleteGlyphLists needs the returned base to free the whole block.
 */
#include "drawing/GlyphFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

constexpr int GlyphCount = 256;

// One glyph as a glBitmap: rows from the bottom, one bit a pixel, rows
// padded to whole bytes.
void CompileGlyph(GLuint list, unsigned char c, const QFont& font, const QFontMetricsF& metrics, double ratio)
{
    const QChar ch = QChar::fromLatin1(char(c));
    // A character that does not print gets width and advance 0: its list exists but draws and
    // moves nothing.
    const bool printable = ch.isPrint();
    const double advance = printable ? metrics.horizontalAdvance(ch) : 0.0;
    const int width = printable ? int(std::ceil(advance * ratio)) : 0;
    const int height = int(std::ceil(metrics.height() * ratio));
    const int stride = (width + 7) / 8;
    std::vector<GLubyte> bits(size_t(stride) * size_t(height), 0);
    if (width > 0 && height > 0) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(0, metrics.ascent()), QString(ch));
        painter.end();
        for (int row = 0; row < height; ++row) {
            // QImage counts rows from the top, glBitmap from the bottom: at height 12, row 0
            // becomes glRow 11.
            const int glRow = height - 1 - row;
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int x = 0; x < width; ++x)
                if (qAlpha(line[x]) > 127) bits[size_t(glRow) * stride + x / 8] |= GLubyte(0x80 >> (x % 8));
        }
    }
    glNewList(list, GL_COMPILE);
    // The origin lies the descent above the bitmap's bottom, putting the baseline on the raster
    // position; the unrounded advance keeps rounding errors from adding up.
    glBitmap(width, height, 0, float(metrics.descent() * ratio), float(advance * ratio), 0,
             bits.empty() ? nullptr : bits.data());
    glEndList();
}

} // namespace

unsigned BuildGlyphLists(const QFont& font, double devicePixelRatio)
{
    const GLuint base = glGenLists(GlyphCount);
    if (base == 0) return 0;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are padded to bytes only, so an alignment of 4 would misread them. Compiling unpacks
    // the bits at once, so the old value can return after the loop.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const QFontMetricsF metrics(font);
    for (int c = 0; c < GlyphCount; ++c) CompileGlyph(base + c, (unsigned char)c, font, metrics, devicePixelRatio);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return base;
}

void DeleteGlyphLists(unsigned base)
{
    if (base) glDeleteLists(base, GlyphCount);
}
