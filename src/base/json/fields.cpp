/*
 * Builds a type's field list from its stringified names and member addresses, publishes it once
 * across threads, and walks it for lookups and deep copies.
 */
#include "base/json/fields.h"

namespace Orvel {

// Takes one name off the front: "a, b_" yields "a" and leaves ", b_", from which the next call
// makes "b".
void FieldCollector::AddNext(std::string_view& names, const ValueType& type, const void* member)
{
    names.remove_prefix(names.find_first_not_of(", "));
    std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    if (name.ends_with('_'))
        name.remove_suffix(1);
    fields.push_back(
        {name, &type, static_cast<size_t>(static_cast<const char*>(member) - static_cast<const char*>(record))});
}

std::span<const Field> KeepFields(FieldTable& table, const void* record,
                                  void (*collect)(const void* record, FieldCollector& collector))
{
    FieldCollector collector(record);
    collect(record, collector);
    // Reachable from the table for as long as the process runs, which may ask for fields while it exits.
    auto* found = new std::vector<Field>(std::move(collector.fields));
    const std::vector<Field>* expected = nullptr;
    // On failure the exchange puts the winning thread's list in `expected`, so the loser frees its
    // own.
    if (table.compare_exchange_strong(expected, found, std::memory_order_acq_rel))
        return *found;
    delete found;
    return *expected;
}

const Field* FindField(std::span<const Field> fields, std::string_view name)
{
    for (const Field& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

void CopyFields(const ValueType& type, void* to, const void* from)
{
    // Resizing a reference onto itself would replace its record before it was read.
    if (to == from)
        return;

    if (type.fields) {
        for (const Field& field : type.fields(from))
            CopyFields(*field.type, field.In(to), field.In(from));
    } else if (type.element) {
        const size_t size = type.size(from);
        // Must precede `at`, which needs the elements to exist; a non-empty reference gets a new
        // record here, so nothing is shared with `from`.
        type.resize(to, size);
        for (size_t i = 0; i < size; ++i)
            CopyFields(type.element(), type.at(to, i), type.at(from, i));
    } else {
        type.assign(to, from);
    }
}

} // namespace Orvel
