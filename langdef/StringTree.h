#pragma once
// The keyword dictionary: a sorted set of words with logarithmic look-up.
// Look-ups take a string_view so that the editor tests words without copying.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

class TStringTree {
public:
    void Insert(std::string word) { words_.insert(std::move(word)); }
    bool Find(std::string_view word) const { return words_.find(word) != words_.end(); }
    // Replaces every word by transform(word).
    void Apply(const std::function<std::string(const std::string&)>& transform);
    void Clear() { words_.clear(); }
    std::size_t Count() const { return words_.size(); }

    using const_iterator = std::set<std::string, std::less<>>::const_iterator;
    const_iterator begin() const { return words_.begin(); }
    const_iterator end() const { return words_.end(); }

private:
    std::set<std::string, std::less<>> words_;
};
