#pragma once
// Filter expressions of tables, such as "ProcedureID<>-1" or
// "Procedure>0 and Name<>'Drilling'": comparisons (=, <>, <, >, <=, >=)
// between field names, numbers, 'quoted texts' and NULL, joined with AND, OR
// and NOT and grouped with parentheses. A null field equals only NULL, differs
// from everything else and is neither less nor greater than anything.
#include "machdata/db/TableDef.h"

#include <memory>
#include <string>
#include <vector>

namespace machdata {

class Filter {
public:
    // Compiles text against the stored fields of def; throws DatabaseError on a
    // malformed expression or an unknown field. Empty text lets every row pass.
    Filter(const std::string& text, const TableDef& def);
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    // values: the stored fields of one row in the order of def.
    bool Matches(const std::vector<FieldValue>& values) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

} // namespace machdata
