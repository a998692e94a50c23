/*
 * Rebuilds the dictionary through a second set, as set elements cannot change in place.
 */
#include "langdef/StringTree.h"

void TStringTree::Apply(const std::function<std::string(const std::string&)>& transform)
{
    // Words that become equal merge, so Count may drop.
    std::set<std::string, std::less<>> changed;
    for (const std::string& word : words_) changed.insert(transform(word));
    words_ = std::move(changed);
}
