/*
 * Keeps the cursors in one map, built on first use. Setting a number again replaces its cursor,
 * and looking one up adds no entry.
 */
#include "platform/ScreenCursors.h"

#include <map>

namespace platform {

namespace {
std::map<int, QCursor>& Table()
{
    static std::map<int, QCursor> table;
    return table;
}
} // namespace

void SetScreenCursor(int number, const QCursor& cursor) { Table()[number] = cursor; }

QCursor ScreenCursor(int number)
{
    const auto it = Table().find(number);
    return it == Table().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

} // namespace platform
