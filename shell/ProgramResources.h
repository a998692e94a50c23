#pragma once
// Pictures that each program supplies for itself under the resource prefix
// "/program" (its splash and About pictures and its main icon).
#include <QString>

namespace shell {

inline QString ProgramResource(const char* name) { return QStringLiteral(":/program/") + name + QStringLiteral(".svg"); }

// Text of the running program's string-table entry, cut to what a 255-character
// buffer holds.
QString ProgramString(int id);

} // namespace shell
