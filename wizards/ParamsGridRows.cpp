/*
 * Copies a parameter grid's rows, first row first, into letter-value pairs; no rows give an empty
 * vector.
 */
#include "wizards/ParamsGridRows.h"

#include "platform/ParamsGrid.h"

namespace wizards {

std::vector<TAddressValue> AddressValues(const platform::TParamsGrid& grid)
{
    std::vector<TAddressValue> rows;
    for (int row = 0; row < grid.Rows(); ++row) rows.push_back({grid.Letter(row), grid.Value(row)});
    return rows;
}

} // namespace wizards
