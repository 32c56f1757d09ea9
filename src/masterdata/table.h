#pragma once

#include "base/json/fields.h"

namespace Orvel {

/// A row that has been handed out. It keeps its whole load alive, and is empty where a lookup missed.
template <class T>
using Row = Ref<const T>;

template <class T>
using Rows = std::vector<Row<T>>;

/// The base of every table's record. The `FIELDS` of a record are its columns, in the order of the pack.
///
///     struct MedalData : MasterRow {
///         static constexpr std::string_view TableName = "xls:///medal.xlsx#medal";
///         int Id = 0;
///         std::string Name;
///         FIELDS(Id, Name)
///     };
///     MASTER_TABLE(Medal); // in a source file, which includes "masterdata/table_registry.h"
///
/// A record that is looked up by another column than `Id` says so with `int LookupId() const`. The record of a keyed
/// table has `using Key = ...`.
struct MasterRow {
    /// The load that holds this row. Null in a row made by hand.
    const Shared* owningLoad = nullptr;
};

template <class T>
    requires std::is_base_of_v<MasterRow, T>
Row<T> RefTo(const T* row)
{
    return std::shared_ptr<const T>(row->owningLoad ? row->owningLoad->shared_from_this() : nullptr, row);
}

/// A record with a 32-bit key.
template <class T>
concept IMasterData = requires(const T& row) { requires sizeof(row.LookupId()) == 4; } || sizeof(T::Id) == 4;

/// A record with a 64-bit key.
template <class T>
concept ILongMasterData = requires(const T& row) { requires sizeof(row.LookupId()) == 8; } || sizeof(T::Id) == 8;

template <class T>
    requires IMasterData<T> || ILongMasterData<T>
int64_t LookupIdOf(const T& row)
{
    if constexpr (requires { row.LookupId(); })
        return static_cast<int64_t>(row.LookupId());
    else
        return static_cast<int64_t>(row.Id);
}

void ErrorLogMessage(int64_t id, std::string_view tableName, const std::type_info& rowType);

template <class T>
Row<T> FirstOrDefault(const Rows<T>& rows, int64_t id)
{
    for (const Row<T>& row : rows) {
        if (LookupIdOf(*row) == id)
            return row;
    }
    return nullptr;
}

template <class T>
Row<T> FirstOrDefaultWithErrorLog(const Rows<T>& rows, int64_t id)
{
    Row<T> row = FirstOrDefault(rows, id);
    if (!row)
        ErrorLogMessage(id, rows.empty() ? "" : T::TableName, typeid(T));
    return row;
}

class KeyIndex;

/// The rows of one table, of whatever record type.
struct TableStorage {
    std::shared_ptr<void> rows;
    size_t size = 0;
    /// Of a keyed table: its rows by their keys.
    std::shared_ptr<const KeyIndex> keys;
};

/// The place of the row under that key, in a keyed table.
std::optional<size_t> FindKey(const TableStorage& storage, std::string_view key);
std::optional<size_t> FindKey(const TableStorage& storage, int32_t key);

struct TableInfo;

/// Set by `MASTER_TABLE`.
template <class T>
inline const TableInfo* RegisteredTable = nullptr;

/// Throws before the first load.
const TableStorage& LoadedTable(const TableInfo* table);

/// One table of the current load, in pack order: `Table<MedalData>().FirstOrDefault(id)`.
///
/// It is a view, to be used and let go; what must be kept is kept as `Row`s.
template <class T>
class Table {
public:
    const T* begin() const { return static_cast<const T*>(storage->rows.get()); }
    const T* end() const { return begin() + size(); }
    size_t size() const { return storage->size; }
    bool empty() const { return size() == 0; }

    Row<T> FirstOrDefault(int64_t id) const
    {
        for (const T& row : *this) {
            if (LookupIdOf(row) == id)
                return RefTo(&row);
        }
        return nullptr;
    }

    Row<T> FirstOrDefaultWithErrorLog(int64_t id) const
    {
        Row<T> row = FirstOrDefault(id);
        if (!row)
            ErrorLogMessage(id, empty() ? "" : T::TableName, typeid(T));
        return row;
    }

    /// The first row that `matches(const T&)`, or none.
    template <class Predicate>
    Row<T> FirstWhere(Predicate matches) const
    {
        for (const T& row : *this) {
            if (matches(row))
                return RefTo(&row);
        }
        return nullptr;
    }

    template <class Column, class Value>
    Row<T> FirstWhere(Column column, const Value& value) const
    {
        return FirstWhere([&](const T& row) { return row.*column == value; });
    }

    template <class Predicate>
    Rows<T> Where(Predicate matches) const
    {
        Rows<T> rows;
        for (const T& row : *this) {
            if (matches(row))
                rows.push_back(RefTo(&row));
        }
        return rows;
    }

    /// `Where(&MedalData::GroupId, id)`.
    template <class Column, class Value>
    Rows<T> Where(Column column, const Value& value) const
    {
        return Where([&](const T& row) { return row.*column == value; });
    }

    Rows<T> All() const
    {
        return Where([](const T&) { return true; });
    }

    /// Of a keyed table: the row under that key, or none.
    template <class Keyed = T>
    Row<T> Find(const typename Keyed::Key& key) const
    {
        std::optional<size_t> row;
        if constexpr (std::is_enum_v<typename Keyed::Key>)
            row = FindKey(*storage, ToInt(key));
        else
            row = FindKey(*storage, std::string_view(key));
        return row ? RefTo(begin() + *row) : nullptr;
    }

private:
    const TableStorage* storage = &LoadedTable(RegisteredTable<T>);
};

/// A row's memory of another row. It does not own it, or a load would keep itself alive. A miss is looked up again.
///
///     Row<UnitData> AvatarData::Unit() const { return unit.Lookup(UnitId); }
template <class T>
class CachedRow {
public:
    template <class Find>
    Row<T> Get(Find find) const
    {
        Row<T> row = found.Lock();
        if (!row)
            found = row = find();
        return row;
    }

    /// By the logging lookup.
    Row<T> Lookup(int64_t id) const
    {
        return Get([&] { return Table<T>().FirstOrDefaultWithErrorLog(id); });
    }

private:
    mutable WeakRef<const T> found;
};

/// A row's memory of one lookup, in which a miss is remembered too. It does not own what it found.
template <class T>
class CachedOrMissing {
public:
    template <class Find>
    Ref<T> Get(Find find) const
    {
        Ref<T> object = found.Lock();
        if (!object && !isMissing) {
            found = object = find();
            isMissing = !object;
        }
        return object;
    }

    /// By the logging lookup, of a table's row.
    Ref<T> Lookup(int64_t id) const
    {
        return Get([&] { return Table<std::remove_const_t<T>>().FirstOrDefaultWithErrorLog(id); });
    }

    void Clear() const
    {
        found = {};
        isMissing = false;
    }

private:
    mutable WeakRef<T> found;
    mutable bool isMissing = false;
};

/// A row's memory of a set of rows, kept even when it is empty. It does not own them.
template <class T>
class CachedRows {
public:
    template <class Find>
    Rows<T> Get(Find find) const
    {
        if (Rows<T> rows; Recall(rows))
            return rows;
        Rows<T> rows = find();
        found = std::make_shared<std::vector<WeakRef<const T>>>(rows.begin(), rows.end());
        return rows;
    }

    /// The rows of `T`'s table whose column holds the value.
    template <class Column, class Value>
    Rows<T> Where(Column column, const Value& value) const
    {
        return Get([&] { return Table<T>().Where(column, value); });
    }

private:
    bool Recall(Rows<T>& rows) const
    {
        if (!found)
            return false;
        for (const WeakRef<const T>& row : *found) {
            if (!rows.emplace_back(row.Lock()))
                return false;
        }
        return true;
    }

    mutable std::shared_ptr<std::vector<WeakRef<const T>>> found;
};

} // namespace Orvel
