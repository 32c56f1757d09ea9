/*
 * Collects the tables that registrations announce during static initialisation, keeps them sorted
 * by name for the pack, and derives the path of each table's own file. It also words the error for
 * a failed id lookup.
 */
#include "masterdata/table_registry.h"

#include "base/log.h"

#include <algorithm>
#include <cctype>

namespace Orvel {
namespace {

std::vector<const TableInfo*>& Registry()
{
    // Registrations run from other source files' static initialisers, whose order is not fixed, so
    // the list is built on first use.
    static std::vector<const TableInfo*> tables;
    return tables;
}

bool ComesBefore(const TableInfo* left, const TableInfo* right)
{
    return std::lexicographical_compare(left->name.begin(), left->name.end(), right->name.begin(), right->name.end(),
                                        [](char a, char b) { return std::tolower(a) < std::tolower(b); });
}

/// "xls:///item/*item.xlsx#sheet" lies in "item", and "xls:///*error.xlsx#sheet" in "error".
std::string FolderOfSheet(std::string_view sheet)
{
    sheet.remove_prefix(std::string_view("xls:///").size());
    const std::string_view book = sheet.substr(0, sheet.find(".xlsx"));
    // Without a slash, rfind gives npos and the whole book name stays: "*error" becomes "error".
    std::string folder(book.substr(0, book.rfind('/')));
    std::erase(folder, '*');
    return folder;
}

} // namespace

std::string TableInfo::FileName() const
{
    return fmt::format("{}/{}.bytes", folder.empty() ? FolderOfSheet(sheet) : std::string(folder), name);
}

std::span<const TableInfo* const> AllTables()
{
    return Registry();
}

void RegisterTable(TableInfo& table)
{
    std::vector<const TableInfo*>& tables = Registry();
    // Taken before the insertion, the slot follows registration order. It is not the sorted
    // position, which later registrations may shift.
    table.slot = tables.size();
    tables.insert(std::upper_bound(tables.begin(), tables.end(), &table, ComesBefore), &table);
}

void ErrorLogMessage(int64_t id, std::string_view tableName, const std::type_info& rowType)
{
    if (tableName.empty())
        LogError("Not Found {0} : Id[{1}]", TypeName(rowType), id);
    else
        LogError("{0} has no Id[{1}]", tableName, id);
}

} // namespace Orvel
