/*
 * Maps a table's keys to row numbers through a hash table with linear probing. Add numbers the
 * rows in order of arrival and stores keys apart from the slots, texts joined in one string and
 * numbers in a list. A slot holds the row plus one, so that 0 means empty, and the low half of the
 * hash.
 */
#include "masterdata/key_index.h"

#include "masterdata/table.h"

#include <bit>
#include <stdexcept>

namespace Orvel {
namespace {

/// Spreads a hash over the upper bits, from which a slot is taken: a run of numbers would crowd the lower ones.
constexpr uint64_t Fibonacci = 0x9E3779B97F4A7C15;

uint64_t HashOf(std::string_view key)
{
    return std::hash<std::string_view>{}(key)*Fibonacci;
}

uint64_t HashOf(int32_t key)
{
    return static_cast<uint32_t>(key) * Fibonacci;
}

} // namespace

void KeyIndex::Reserve(size_t count)
{
    // Keeps some slots empty, without which a search for an absent key would not end. Of 8 slots,
    // 5 keys need 7, but a sixth needs 6 + 3 = 9 and forces a rehash to 16.
    if (count > 0 && count + count / 2 >= slots.size())
        Rehash(count);
}

bool KeyIndex::Add(std::string_view key)
{
    if (texts.size() + key.size() > UINT32_MAX)
        throw std::length_error("The keys of a table are too long to index");
    // Insert must run before the key is stored, as it takes the next row number from Count. A
    // duplicate returns false and uses up no row.
    if (!Insert(key))
        return false;
    texts += key;
    textEnds.push_back(static_cast<uint32_t>(texts.size()));
    return true;
}

bool KeyIndex::Add(int32_t key)
{
    if (!Insert(key))
        return false;
    numbers.push_back(key);
    return true;
}

void KeyIndex::Finish()
{
    texts.shrink_to_fit();
    textEnds.shrink_to_fit();
    numbers.shrink_to_fit();
}

std::string_view KeyIndex::TextKey(size_t row) const
{
    // After "ab" and "c" the ends are 2 and 3, so row 1 spans from 2 to 3.
    const size_t start = row == 0 ? 0 : textEnds[row - 1];
    return std::string_view(texts).substr(start, textEnds[row] - start);
}

template <class Key>
std::optional<size_t> KeyIndex::RowOf(const Key& key) const
{
    // An index of the other kind of key holds none of this one.
    if (std::is_same_v<Key, std::string_view> ? textEnds.empty() : numbers.empty())
        return std::nullopt;
    const uint32_t row = slots[SlotOf(key, HashOf(key))].row;
    return row == 0 ? std::nullopt : std::optional<size_t>(row - 1);
}

/// The slot that holds the key, or else the empty one where it would go.
template <class Key>
size_t KeyIndex::SlotOf(const Key& key, uint64_t hash) const
{
    const size_t last = slots.size() - 1;
    for (size_t slot = hash >> hashShift;; slot = (slot + 1) & last) {
        const Slot& taken = slots[slot];
        if (taken.row == 0)
            return slot;
        // Comparing half the hash first spares most comparisons of whole keys.
        if (taken.hash != static_cast<uint32_t>(hash))
            continue;
        if constexpr (std::is_same_v<Key, std::string_view>) {
            if (TextKey(taken.row - 1) == key)
                return slot;
        } else if (numbers[taken.row - 1] == key) {
            return slot;
        }
    }
}

template <class Key>
bool KeyIndex::Insert(const Key& key)
{
    // Has to precede the search, since a rehash replaces the slots that the reference below points
    // into.
    Reserve(Count() + 1);
    const uint64_t hash = HashOf(key);
    Slot& slot = slots[SlotOf(key, hash)];
    if (slot.row != 0)
        return false;
    slot = {static_cast<uint32_t>(Count() + 1), static_cast<uint32_t>(hash)};
    return true;
}

void KeyIndex::Rehash(size_t count)
{
    const size_t size = std::bit_ceil(count + count / 2 + 1);
    slots.assign(size, {});
    hashShift = 64 - std::countr_zero(size);
    for (size_t row = 0; row < Count(); ++row) {
        const uint64_t hash = textEnds.empty() ? HashOf(numbers[row]) : HashOf(TextKey(row));
        // The keys are known to be distinct, so the first empty slot will do.
        size_t slot = hash >> hashShift;
        while (slots[slot].row != 0)
            slot = (slot + 1) & (size - 1);
        slots[slot] = {static_cast<uint32_t>(row + 1), static_cast<uint32_t>(hash)};
    }
}

std::optional<size_t> FindKey(const TableStorage& storage, std::string_view key)
{
    return storage.keys ? storage.keys->Find(key) : std::nullopt;
}

std::optional<size_t> FindKey(const TableStorage& storage, int32_t key)
{
    return storage.keys ? storage.keys->Find(key) : std::nullopt;
}

} // namespace Orvel
