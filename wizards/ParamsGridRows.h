#pragma once
// A parameter grid's rows as the wizards compose code from them.
#include "wizards/CodeComposition.h"

#include <vector>

namespace platform {
class TParamsGrid;
}

namespace wizards {

// Every row as (letter, value), in order.
std::vector<TAddressValue> AddressValues(const platform::TParamsGrid& grid);

} // namespace wizards
