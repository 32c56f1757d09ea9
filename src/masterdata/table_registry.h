#pragma once

#include "masterdata/table.h"

/// Gives the table `Name`, whose record is `NameData`, its place in the pack.
///
/// A second argument names the folder of the table's own file, where that does not follow from its `TableName`.
#define MASTER_TABLE(Name, ...)                                                                                        \
    static const ::Orvel::TableRegistration<Name##Data> Name##Registration(#Name __VA_OPT__(, __VA_ARGS__))

namespace Orvel {

/// What the pack's reader and writer know of a table.
struct TableInfo {
    std::string_view name;
    /// The record's `TableName`.
    std::string_view sheet;
    std::string_view folder;
    const ValueType* rowType;
    /// Null unless the table is keyed.
    const ValueType* keyType;
    size_t rowSize;
    std::shared_ptr<void> (*makeRows)(size_t count, const Shared* owningLoad);
    /// The table's place in a load.
    size_t slot;

    std::span<const Field> Columns() const { return rowType->fields(makeRows(1, nullptr).get()); }
    void* RowAt(const TableStorage& storage, size_t index) const
    {
        return static_cast<char*>(storage.rows.get()) + index * rowSize;
    }

    /// The content path of the file that holds this table alone.
    std::string FileName() const;
};

/// Every table, in the order of the pack: by name, without regard to case.
std::span<const TableInfo* const> AllTables();

void RegisterTable(TableInfo& table);

template <class T>
std::shared_ptr<void> MakeRows(size_t count, const Shared* owningLoad)
{
    T* rows = new T[count]();
    for (size_t i = 0; i < count; ++i)
        rows[i].owningLoad = owningLoad;
    void (*destroy)(void*) = [](void* array) { delete[] static_cast<T*>(array); };
    return {static_cast<void*>(rows), destroy};
}

template <class T>
TableInfo DescribeTable(std::string_view name, std::string_view folder = {})
{
    TableInfo table{name, T::TableName, folder, &TypeOf<T>(), nullptr, sizeof(T), &MakeRows<T>};
    if constexpr (requires { typename T::Key; })
        table.keyType = &TypeOf<typename T::Key>();
    return table;
}

template <class T>
class TableRegistration {
public:
    explicit TableRegistration(std::string_view name, std::string_view folder = {})
        : table(DescribeTable<T>(name, folder))
    {
        RegisterTable(table);
        RegisteredTable<T> = &table;
    }

private:
    TableInfo table;
};

} // namespace Orvel
