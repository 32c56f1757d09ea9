#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

struct TableInfo;

/// The stamp that the sample game's pack carries, and that a client must be configured with to accept it.
inline constexpr std::string_view SamplePackStamp = "5a3d1e0f707269736d20656e636f7265";

/// A row of a table of no particular kind: its cells by column.
using PlainRow = std::map<std::string, std::string, std::less<>>;

/// Reads a line of column names and then rows, written as in a block of a `*.table` file. Throws `ContentError`.
std::vector<PlainRow> ReadPlainRows(std::string_view text, std::string_view fileName);

/// Master data rows written as text, on their way to becoming a pack. `assets/README.md` describes the notation.
///
/// Every operation throws `ContentError`, naming the file and the line.
class TableSet {
public:
    /// Every file under the folder that holds rows, in the order of their paths.
    static TableSet FromFolder(const std::filesystem::path& folder);

    /// Whether a path from `assets/` is that of a `*.table` or `*.texts` file outside "builtin".
    static bool HoldsRows(std::string_view path);

    void AddFile(std::string_view text, std::string_view path);
    void AddTables(std::string_view text, std::string_view fileName);
    void AddTexts(std::string_view text, std::string_view fileName);

    /// Takes from `other` each table that it has, in place of this set's own.
    void Replace(const TableSet& other);

    /// Lists every id and text key that a `Column>Table` points at in vain.
    void CheckReferences() const;

    /// The files that the `Column>@PathType` cells stand for, each with the place of a row that asks for it.
    std::map<std::string, std::string> ReferencedFiles() const;

    /// What one column holds, row by row, as written. The key of a keyed table is the column "Key".
    std::vector<std::string> Column(std::string_view table, std::string_view column) const;

    std::vector<uint8_t> WritePack(std::string_view stamp = SamplePackStamp) const;

private:
    struct Cell {
        std::string text;
        /// "Table", "Table.Column" or "@PathType", when the value must be found there.
        std::string target;

        bool Refers() const { return !target.empty() && !text.empty() && text != "0"; }
    };

    struct TextRow {
        std::string origin;
        std::map<std::string, Cell, std::less<>> cells;

        std::string_view operator[](std::string_view column) const;
    };

    class BlockReader;

    const std::vector<TextRow>& RowsOf(std::string_view table) const;
    std::vector<std::string> ValuesOfTarget(std::string_view target) const;
    void WriteTable(const TableInfo& table, std::vector<uint8_t>& pack) const;

    std::map<std::string, std::vector<TextRow>, std::less<>> rowsByTable;
};

} // namespace Orvel
