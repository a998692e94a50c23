#pragma once
// Failures of the table layer: a missing or unreadable database, a key
// violation, a required field left empty, a value a field cannot hold, an
// operation in the wrong state. The message is meant for the user.
#include <stdexcept>
#include <string>

namespace machdata {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record would repeat the key of another.
inline constexpr const char* kKeyViolation = "Key violation.";

} // namespace machdata
