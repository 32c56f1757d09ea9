#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// The rows of a keyed table by their keys, texts or numbers, which are added once, row after row, as the table is
/// read.
///
/// The text keys lie one after another in one buffer, and an open-addressing table of row numbers finds them: a few
/// blocks for the whole table, where a map would make two for each key.
class KeyIndex {
public:
    /// Sizes the table of rows for that many keys at once, which adding them one by one would grow several times over.
    void Reserve(size_t count);

    /// The key of the next row. False where it is there already, which leaves the index as it was.
    bool Add(std::string_view key);
    bool Add(int32_t key);

    /// The row under that key.
    std::optional<size_t> Find(std::string_view key) const { return RowOf(key); }
    std::optional<size_t> Find(int32_t key) const { return RowOf(key); }

    /// Gives back the room that the keys' buffers grew beyond them, once they are all in.
    void Finish();

private:
    size_t Count() const { return textEnds.size() + numbers.size(); }
    std::string_view TextKey(size_t row) const;

    template <class Key>
    std::optional<size_t> RowOf(const Key& key) const;
    template <class Key>
    size_t SlotOf(const Key& key, uint64_t hash) const;
    template <class Key>
    bool Insert(const Key& key);
    void Rehash(size_t count);

    struct Slot {
        /// The row's number and one, or 0 in an empty slot.
        uint32_t row = 0;
        /// Of the key's hash, the bits that its slot was not taken from: most keys that only share a slot differ here,
        /// and are passed over without reading them.
        uint32_t hash = 0;
    };

    std::string texts;
    /// By row: where its key ends in `texts`.
    std::vector<uint32_t> textEnds;
    std::vector<int32_t> numbers;
    /// Their count is a power of two, and a third of them stays empty.
    std::vector<Slot> slots;
    /// How far a key's hash is shifted to give its first slot.
    int hashShift = 0;
};

} // namespace Orvel
