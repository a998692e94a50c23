#pragma once
// One path through a G-code's address syntax, as the language wizard offers
// it: the addresses met in order, and the address groups on the way with the
// case taken in each.
#include <string>
#include <vector>

struct TGCodeDescriptor;

namespace wizards {

// The wizard has room for this many case choices along one path.
inline constexpr int kMaxCaseGroups = 3;

struct TPathAddress {
    char letter = ' ';
    std::string name;
};

struct TPathGroup {
    std::string name;
    std::vector<std::string> cases;
    int chosen = 0;
};

struct TGCodePath {
    std::vector<TPathAddress> addresses;
    std::vector<TPathGroup> groups;   // at most kMaxCaseGroups, in path order
};

// Walks from the code's first node. Group k takes case chosen[k] while k is
// below chosen.size(), else its first case. A group without cases offers no
// choice and leads on through its join node; a group past the room for
// choices is followed through its first case and not listed. A case number
// with no branch ends the walk.
TGCodePath WalkGCodePath(const TGCodeDescriptor& code, const std::vector<int>& chosen);

} // namespace wizards
