/*
 * Turns view types into angles and line types into OpenGL stipples by fixed tables.
 */
#include "drawing/ViewTypes.h"

#include <iterator>

void GetViewTypeRotation(TViewType type, float& x, float& y, float& z)
{
    y = 0;
    switch (type) {
    case vtTop: x = 0; z = 0; break;
    case vtBottom: x = -180; z = 0; break;
    case vtLeft: x = -90; z = -90; break;
    case vtRight: x = -90; z = 90; break;
    case vtFront: x = -90; z = 0; break;
    case vtBack: x = -90; z = -180; break;
    case vtIsometric:
    // A custom view starts from the isometric angles.
    case vtCustom3D: x = -45; z = -45; break;
    default: x = 0; z = 0; break;
    }
}

bool LineTypeStipple(int lineType, int& factor, std::uint16_t& pattern)
{
    struct Stipple {
        int factor;
        std::uint16_t pattern;
    };
    // Rows follow TLineType, whose value is the index. The factor repeats each pattern bit: 0x3333
    // with factor 2 gives four pixels on, four off.
    static constexpr Stipple table[] = {
        {1, 0xFFFF},  // ltSolid
        {2, 0x3333},  // ltDash
        {4, 0x3333},  // ltLongDash
        {1, 0x3333},  // ltDot
        {1, 0x2727},  // ltDashDot
        {2, 0x2727},  // ltLongDashDot
    };
    // On false, factor and pattern stay unchanged.
    if (lineType < 0 || lineType >= int(std::size(table))) return false;
    factor = table[lineType].factor;
    pattern = table[lineType].pattern;
    return true;
}
