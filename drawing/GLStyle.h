#pragma once
// Colour and line stipple of what is drawn next into the current OpenGL
// context: the view control's SetColor and SetLineType, and a layer's style.
#include <cstdint>

class TLayer;

// glColor from a 0x00BBGGRR colour (red in the low byte).
void GLSetColor(std::uint32_t colour);
// The stipple of a TLineType; any other value leaves the stipple unchanged.
void GLSetLineType(int lineType);
// The layer's stipple (scale and pattern) and colour.
void ApplyLayerStyle(const TLayer& layer);
