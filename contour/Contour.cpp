#include "contour/Contour.h"

#include <utility>

TContour::TContour(std::string name, std::string description)
    : TTask(std::move(name), std::move(description)), persistent(!this->name.empty())
{
    kind = KindContour;
}

TContour::~TContour() = default;
