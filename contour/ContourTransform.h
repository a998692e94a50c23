#pragma once
// The contour transformation command's settings, kept for the whole run and
// edited in place by its dialog. "Type" and "OffsetSide" are the dialog's choices.
// Type: 0 rotate, 1 scale, 2 offset, 3 shift, 4 mirror; OffsetSide +1 right,
// -1 left.
#include <cstdint>
#include <string>

struct TTransform {
    std::uint8_t Type = 0;
    double BasePointX = 0.0;
    double BasePointY = 0.0;
    double Angle = 0.0;
    double ScaleFactor = 1.0;
    std::int8_t OffsetSide = -1;
    double OffsetValue = 0.0;
    double DeltaX = 0.0;
    double DeltaY = 0.0;
    bool MirrorX = false;
    bool MirrorY = false;
    bool DeleteOriginal = false;
    bool NewContour = false;
    std::string ContourName;
    std::string ContourDescription;  // kept for the run only
    bool UseOriginalLayers = true;
    std::string LayerName;  // where the copies go without the original layers; for the run only
};
