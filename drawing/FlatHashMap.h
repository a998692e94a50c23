#pragma once
// A small open-addressing hash map (linear probing, backward-shift erase)
// for the hot look-ups of the end-point index: no allocation per element,
// and a miss usually costs one probe. Keys and values are small and
// trivially copyable; the hash must spread its bits well.
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::uint64_t MixBits(std::uint64_t z)
{
    // splitmix64's finaliser
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

template <class Key, class Value, class Hash>
class TFlatHashMap {
public:
    Value* Find(const Key& key)
    {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }
    const Value* Find(const Key& key) const { return const_cast<TFlatHashMap*>(this)->Find(key); }

    // The value of the key, inserted as fallback when the key is new.
    Value& FindOrInsert(const Key& key, const Value& fallback)
    {
        if (Crowded(count_ + 1)) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.used && slot.key == key) return slot.value;
            if (!slot.used) {
                slot = {key, fallback, true};
                ++count_;
                return slot.value;
            }
        }
    }

    bool Erase(const Key& key)
    {
        if (slots_.empty()) return false;
        std::size_t i = Home(key);
        while (true) {
            if (!slots_[i].used) return false;
            if (slots_[i].key == key) break;
            i = (i + 1) & mask_;
        }
        // Shift later members of the run back into the hole.
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
            const std::size_t home = Home(slots_[j].key);
            const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                slots_[hole] = slots_[j];
                hole = j;
            }
        }
        slots_[hole].used = false;
        --count_;
        return true;
    }

    // Asks the processor to fetch where the key's search starts.
    void Prefetch(const Key& key) const
    {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
    }

    std::size_t Size() const { return count_; }
    // Room for count keys without growing.
    void Reserve(std::size_t count)
    {
        while (Crowded(count + 1)) Grow();
    }
    void Clear()
    {
        slots_.clear();
        mask_ = 0;
        count_ = 0;
    }
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (Slot& slot : slots_)
            if (slot.used) visit(slot.key, slot.value);
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    // Up to three quarters full: with the grid of a large drawing that keeps
    // probes short and halves the table against a half-full limit.
    bool Crowded(std::size_t count) const { return count * 4 > slots_.size() * 3; }

    std::size_t Home(const Key& key) const { return std::size_t(Hash()(key)) & mask_; }

    void Grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot());
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.used) FindOrInsert(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};
