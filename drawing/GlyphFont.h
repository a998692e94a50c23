#pragma once
// Bitmap glyphs of the characters 0 to 255 of a font as 256 consecutive
// OpenGL display lists, for text placed with glRasterPos (list base + c draws
// character c and advances the raster position). Both calls need the
// context current.
class QFont;

// The first of the 256 lists, or 0 when none could be made.
unsigned BuildGlyphLists(const QFont& font, double devicePixelRatio);
void DeleteGlyphLists(unsigned base);
