/*
 * Changes current OpenGL state only; the stipple shows only while GL_LINE_STIPPLE is enabled,
 * which nothing here does.
 */
#include "drawing/GLStyle.h"

#include "drawing/Layer.h"
#include "drawing/ViewTypes.h"

#include <GL/gl.h>

void GLSetColor(std::uint32_t colour)
{
    // 0x00FF8000 gives red 0, green 128, blue 255.
    glColor3ub(GLubyte(colour & 0xFF), GLubyte((colour >> 8) & 0xFF), GLubyte((colour >> 16) & 0xFF));
}

void GLSetLineType(int lineType)
{
    int factor = 1;
    std::uint16_t pattern = 0xFFFF;
    if (LineTypeStipple(lineType, factor, pattern)) glLineStipple(factor, pattern);
}

void ApplyLayerStyle(const TLayer& layer)
{
    glLineStipple(layer.stippleScale, layer.stipplePattern);
    GLSetColor(layer.color);
}
