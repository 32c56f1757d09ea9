/*
 * Turns the text tables of the master data into rows of string cells and answers lookups in them.
 * The first request for a file parses it whole into a cache that lasts as long as the process, and
 * later requests get references into that cache. The setting lookups go through `MasterRows`.
 * Numbers are parsed only when `MasterInt` reads a cell, so a malformed one throws there and not
 * when the file is read.
 */
#include "tools/standin/master_rows.h"

#include "base/io/files.h"
#include "base/text/row_pattern.h"

#include <charconv>
#include <mutex>

namespace Orvel::StandIn {
namespace {

std::string_view Trimmed(std::string_view text)
{
    // For text of blanks only, both searches give `npos`: the clamp drops all of it, and `npos +
    // 1` wraps to 0, which leaves an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r"), text.size()));
    return text.substr(0, text.find_last_not_of(" \t\r") + 1);
}

/// A column's name without its "> Table".
std::string ColumnName(std::string_view heading)
{
    return std::string(Trimmed(heading.substr(0, heading.find('>'))));
}

using Tables = std::map<std::string, std::vector<MasterRow>, std::less<>>;

Tables ReadTables(std::string_view text, const std::string& fileName)
{
    Tables tables;
    // Points into a map node, which stays put when later tables are inserted. A heading that comes
    // again goes on filling the same table, but with new columns and without the earlier shared
    // cells.
    std::vector<MasterRow>* rows = nullptr;
    std::vector<std::string> columns;
    MasterRow shared;
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        // The clamp lets a last line without a newline end the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            rows = &tables[std::string(line.substr(1, line.size() - 2))];
            columns.clear();
            shared.clear();
            continue;
        }
        if (!rows)
            throw std::runtime_error(fmt::format("{}:{}: a row before any table", fileName, number));
        try {
            // One written line may make several, and each is a shared cell, the headings or a row.
            // After `with Kind = 3`, the headings Id and Name and the cells 7 and sun make a row
            // of Kind 3, Id 7, Name sun.
            for (const std::string& expanded : ExpandRowPattern(line)) {
                if (expanded.starts_with("with ")) {
                    const std::string_view assignment = std::string_view(expanded).substr(5);
                    const size_t equals = std::min(assignment.find('='), assignment.size());
                    shared[ColumnName(assignment.substr(0, equals))] =
                        std::string(Trimmed(assignment.substr(std::min(equals + 1, assignment.size()))));
                    continue;
                }
                const std::vector<std::string_view> cells = SplitTableCells(expanded);
                if (columns.empty()) {
                    for (const std::string_view heading : cells)
                        columns.push_back(ColumnName(heading));
                    continue;
                }
                if (cells.size() != columns.size())
                    throw RowPatternError(fmt::format("{} cells under {} columns", cells.size(), columns.size()));
                // The row starts as a copy of the shared cells and its own are written over them,
                // so a column that both give keeps the row's value.
                MasterRow& row = rows->emplace_back(shared);
                for (size_t i = 0; i < cells.size(); ++i)
                    row[columns[i]] = std::string(cells[i]);
            }
        } catch (const RowPatternError& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", fileName, number, error.what()));
        }
    }
    return tables;
}

/// The first row of a table of settings whose type is that named, as the client takes it; none where there is none.
const MasterRow* SettingRow(const Player& player, std::string_view file, std::string_view table,
                            std::string_view settingType)
{
    // `at` throws `std::out_of_range` for a row without a `SettingType` column. The pointer
    // returned leads into the cache of `MasterRows`, so the caller does not own it.
    for (const MasterRow& row : MasterRows(player, file, table))
        if (row.at("SettingType") == settingType)
            return &row;
    return nullptr;
}

} // namespace

const std::vector<MasterRow>& MasterRows(const Player& player, std::string_view file, std::string_view table)
{
    return MasterRows(player.Directory(), file, table);
}

const std::vector<MasterRow>& MasterRows(const std::filesystem::path& answersDirectory, std::string_view file,
                                         std::string_view table)
{
    static std::mutex guard;
    static std::map<std::filesystem::path, Tables> files;
    // Resolved by text alone: `data/answers` and `settings.table` give
    // `data/masterdata/settings.table`. Spellings of a folder that differ only by `.` or `..`
    // share one cache entry.
    const std::filesystem::path path = (answersDirectory / ".." / "masterdata" / file).lexically_normal();
    // Held through the read, so that two first requests at once do not parse a file twice. The
    // references returned outlive the lock because an entry is neither changed nor erased once it
    // is in, and map nodes do not move.
    const std::lock_guard lock(guard);
    auto read = files.find(path);
    // A file that fails to read or parse throws before anything is stored, so the next request
    // tries again.
    if (read == files.end())
        read = files.emplace(path, ReadTables(ReadFile(path), path.filename().string())).first;
    const auto found = read->second.find(table);
    if (found == read->second.end())
        throw std::runtime_error(fmt::format("{} has no table {}", path.filename().string(), table));
    return found->second;
}

int MasterInt(const MasterRow& row, std::string_view column)
{
    const auto cell = row.find(column);
    if (cell == row.end() || cell->second.empty())
        return 0;
    int value = 0;
    const std::string& text = cell->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole cell must be one decimal `int`: `12x`, `+12` and a value beyond the range of `int`
    // all throw.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(fmt::format("{} is not a number: \"{}\"", column, text));
    return value;
}

int CommonSetting(const Player& player, std::string_view settingType, int otherwise)
{
    // `otherwise` stands in only for a missing row: a row whose `Value` is empty gives 0.
    const MasterRow* row = SettingRow(player, "settings.table", "CommonSetting", settingType);
    return row ? MasterInt(*row, "Value") : otherwise;
}

int EquipmentSetting(const Player& player, std::string_view settingType)
{
    const MasterRow* row = SettingRow(player, "equipment.table", "EquipmentSetting", settingType);
    if (!row)
        throw std::runtime_error(fmt::format("the equipment's settings have no {}", settingType));
    return MasterInt(*row, "Value");
}

JsonValue::Object MasterReward(const MasterRow& row)
{
    return {{"type", ToInt(MasterItemType(row))},
            {"id", MasterInt(row, "ItemId")},
            {"quantity", MasterInt(row, "ItemQuantity")}};
}

ItemType MasterItemType(const MasterRow& row, std::string_view column)
{
    const auto cell = row.find(column);
    const std::string text = cell == row.end() ? std::string() : cell->second;
    const auto type = ParseEnum<ItemType>(text);
    if (!type)
        throw std::runtime_error(fmt::format("\"{}\" is not an item type", text));
    return *type;
}

} // namespace Orvel::StandIn
