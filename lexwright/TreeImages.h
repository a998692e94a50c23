#pragma once
// The small pictures of the builder: tool-bar buttons and tree nodes.
#include <QIcon>

namespace Lexwright {

enum class TActionIcon {
    None, New, Open, Save, Delete,
    AddGCode, AddGroup, AddCase, AddGAddress, AddMCode, AddMAddress, AddKeywordSet, AddKeyword, AddTag,
};

QIcon ActionIcon(TActionIcon icon);

enum class TTreeKind { GCodes, MCodes, Keywords };

// The picture of a tree node of the given image index (0 the root).
QIcon TreeNodeIcon(TTreeKind tree, int imageIndex);

} // namespace Lexwright
