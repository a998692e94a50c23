#pragma once
// A drawing's view layout: how many views it shows and each view's settings.
#include <array>
#include <cstdint>

struct TViewData {
    std::uint8_t Solid = 0;
    std::uint8_t Axes = 0;
    std::uint8_t Legend = 0;
    std::uint8_t Grid = 0;
    double GridX = 0.0;
    double GridY = 0.0;
    std::uint8_t ViewType = 0;
    float RotationX = 0.0f;
    float RotationY = 0.0f;
    float RotationZ = 0.0f;
    float Scale = 0.0f;
    double ShiftX = 0.0;
    double ShiftY = 0.0;
};

struct TDisplaySettings {
    std::uint8_t ViewCount = 1;   // 1, 2 or 4
    std::array<TViewData, 4> Views{};
};
