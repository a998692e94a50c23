#include "drawing/MouseModes.h"

#include "platform/StringTable.h"

int MouseModeCursor(std::uint8_t mode)
{
    switch (mode) {
    case mmReady: return 0;
    case mmZoomWindow: return 2;
    case mmRotate: return 3;
    case mmScale: return 5;
    case mmShift: return 4;
    default: return 1;
    }
}

std::string MouseModeText(std::uint8_t mode)
{
    // The string table has texts for ready, zooming, contour selection and
    // the three locate modes (800 to 805, the last three "Selecting Point");
    // rotating, scaling and shifting get words of their own.
    switch (mode) {
    case mmReady: return platform::LoadStr(800);
    case mmZoomWindow: return platform::LoadStr(801);
    case mmRotate: return "Rotating";
    case mmScale: return "Scaling";
    case mmShift: return "Shifting";
    case mmContour: return platform::LoadStr(802);
    case mmLocateEntityPoint: return platform::LoadStr(803);
    case mmLocateApproach: return platform::LoadStr(804);
    case mmLocateEscape: return platform::LoadStr(805);
    default: return {};
    }
}
