/*
 * Reads rows of master data from text and turns them into the bytes of a pack. `ForEachLine`
 * trims, counts and expands the lines for `AddTables` and `AddTexts`, which store cells as text in
 * `rowsByTable`, each row with its origin. A `*.table` file has its table and column names checked
 * while it is read, but values are parsed only in `WriteTable`, which needs the origin to say
 * where a bad one stands. `CheckReferences` and `ReferencedFiles` work on the same stored text,
 * and should run once all files are added, since a cell may point at a table that a later file
 * fills.
 */
#include "tools/content/tables/table_set.h"

#include "base/io/files.h"
#include "base/text/row_pattern.h"
#include "base/text/text.h"
#include "base/time/date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/text_cells.h"
#include "tools/content/content_error.h"

#include <charconv>

namespace Orvel {
namespace {

constexpr std::string_view KeyColumn = "Key";

// Blank text comes out empty: the first search finds nothing and is clamped to the size, and the
// second gives `npos`, which wraps to 0 when 1 is added. Trimming "\r" lets files with Windows
// line ends read the same.
std::string_view WithoutSpaces(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r"), text.size()));
    return text.substr(0, text.find_last_not_of(" \t\r") + 1);
}

/// Both halves are trimmed. The second is empty when there is no separator.
std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, char separator)
{
    // Only the first separator counts, so "a = b = c" splits into "a" and "b = c".
    const size_t at = text.find(separator);
    return {WithoutSpaces(text.substr(0, at)), at == std::string_view::npos ? "" : WithoutSpaces(text.substr(at + 1))};
}

/// Calls `read(line, origin)` for each line that a line other than a blank or a comment stands for.
template <class Read>
void ForEachLine(std::string_view text, std::string_view fileName, Read read)
{
    // The number goes up for blank lines and comments too, so that an origin matches what an
    // editor shows.
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = WithoutSpaces(text.substr(0, end));
        // The last line may lack its newline; the clamp keeps `end + 1` from passing the end of
        // the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.starts_with('#'))
            continue;

        const std::string origin = fmt::format("{}:{}", fileName, number);
        try {
            // `read` runs inside the `try`, so whatever `ContentError` a callback throws gains the
            // file and line here and need not name them itself. All lines expanded from one
            // pattern share its origin.
            for (const std::string& expanded : ExpandRowPattern(line))
                read(expanded, origin);
        } catch (const ContentError& error) {
            throw ContentError(fmt::format("{}: {}", origin, error.what()));
        } catch (const RowPatternError& error) {
            throw ContentError(fmt::format("{}: {}", origin, error.what()));
        }
    }
}

const TableInfo& FindTable(std::string_view name)
{
    for (const TableInfo* table : AllTables()) {
        if (table->name == name)
            return *table;
    }
    throw ContentError(fmt::format("there is no table {}", name));
}

// An empty cell is 0. Otherwise the whole text must be used up: "12x" stops after two characters
// and is refused, as is a number too large for `T`.
template <class T>
T ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && (error != std::errc() || end != text.data() + text.size()))
        throw ContentError(fmt::format("\"{}\" is not a number that fits", text));
    return value;
}

// An empty cell is written as 0 without looking for a name; any other text must be an enumerator's
// name.
int32_t ParseEnumerator(const ValueType& type, std::string_view text)
{
    if (text.empty())
        return ParseNumber<int32_t>(text);
    if (const auto value = type.names().Parse(text))
        return *value;
    throw ContentError(fmt::format("\"{}\" is not a {}", text, TypeName(*type.id)));
}

bool ParseBool(std::string_view text)
{
    if (text != "true" && text != "1" && text != "false" && text != "0" && !text.empty())
        throw ContentError(fmt::format("\"{}\" is neither true nor false", text));
    return text == "true" || text == "1";
}

// An empty cell becomes the earliest date, so that the pack still holds a date there. A given date
// is only checked, and goes into the pack as it was written.
std::string_view CheckedDate(std::string_view text)
{
    if (!text.empty() && !DateTime::TryParse(text))
        throw ContentError(fmt::format("\"{}\" is not a date", text));
    return text.empty() ? "0001-01-01 00:00:00" : text;
}

// Copies the value's bytes as they lie in memory, so the pack has the byte order of the machine
// that builds it.
template <class T>
void Append(std::vector<uint8_t>& pack, T value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    pack.insert(pack.end(), bytes, bytes + sizeof value);
}

void AppendText(std::vector<uint8_t>& pack, std::string_view text)
{
    // The length that goes before the text counts bytes, not characters: "abc" is written as 6 and
    // then three units of two bytes, with no terminator.
    const std::u16string units = ToUtf16(text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(units.data());
    Append(pack, static_cast<int32_t>(units.size() * 2));
    pack.insert(pack.end(), bytes, bytes + units.size() * 2);
}

void AppendValue(std::vector<uint8_t>& pack, const ValueType& type, std::string_view text)
{
    switch (type.kind) {
        using enum ValueType::Kind;
    case Bool: return Append<uint8_t>(pack, ParseBool(text));
    case Int32: return Append(pack, ParseNumber<int32_t>(text));
    case Int64: return Append(pack, ParseNumber<int64_t>(text));
    case Float: return Append(pack, ParseNumber<float>(text));
    case Enum: return Append(pack, ParseEnumerator(type, text));
    case String: return AppendText(pack, text);
    // Every kind without a case of its own is written as the text of a date.
    default: return AppendText(pack, CheckedDate(text));
    }
}

} // namespace

std::vector<PlainRow> ReadPlainRows(std::string_view text, std::string_view fileName)
{
    std::vector<std::string> columns;
    std::vector<PlainRow> rows;
    ForEachLine(text, fileName, [&](std::string_view line, const std::string&) {
        const std::vector<std::string_view> cells = SplitTableCells(line);
        // The first line that is neither blank nor a comment names the columns. They are copied
        // into strings because the cells are views of a line that is gone after this call.
        if (columns.empty())
            return columns.assign(cells.begin(), cells.end());
        if (cells.size() != columns.size())
            throw ContentError(fmt::format("{} cells under {} columns", cells.size(), columns.size()));
        PlainRow& row = rows.emplace_back();
        for (size_t i = 0; i < cells.size(); ++i)
            row[columns[i]] = UnescapeCell(cells[i]);
    });
    return rows;
}

/// Takes the lines of one "[Table]" block: any "with" lines, the column names, then the rows.
class TableSet::BlockReader {
public:
    BlockReader(const TableInfo& table, std::vector<TextRow>& rows) : table(table), rows(rows) {}

    void Read(std::string_view line, const std::string& origin)
    {
        // This is tested before the headings, so a "with" line may also stand between rows. It
        // then holds for the rows after it, as those already read have their own copy of the
        // shared cells.
        if (line.starts_with("with ")) {
            // "with Group>Groups = 5" loses its first word and splits into the heading
            // "Group>Groups" and the value "5"; the heading then gives the column "Group" and the
            // target "Groups".
            const auto [heading, value] = SplitOnce(line.substr(line.find(' ')), '=');
            const auto [name, target] = ReadHeading(heading);
            shared.cells[name] = {UnescapeCell(value), target};
        } else if (headings.empty()) {
            for (const std::string_view heading : SplitTableCells(line))
                headings.push_back(ReadHeading(heading));
        } else {
            ReadRow(SplitTableCells(line), origin);
        }
    }

private:
    struct Heading {
        std::string name;
        std::string target;
    };

    Heading ReadHeading(std::string_view heading) const
    {
        const auto [name, target] = SplitOnce(heading, '>');
        // "Key" is not among a table's columns, so it is let through separately, and only for a
        // table that has a key.
        if (!FindField(table.Columns(), name) && !(table.keyType && name == KeyColumn))
            throw ContentError(fmt::format("{} has no column {}", table.name, name));
        return {std::string(name), std::string(target)};
    }

    void ReadRow(const std::vector<std::string_view>& cells, const std::string& origin)
    {
        if (cells.size() != headings.size())
            throw ContentError(fmt::format("{} cells under {} columns", cells.size(), headings.size()));
        // The row starts from the shared cells and its own are laid over them, so a column named
        // in both takes the row's cell, even an empty one.
        TextRow& row = rows.emplace_back(TextRow{origin, shared.cells});
        for (size_t i = 0; i < cells.size(); ++i)
            row.cells[headings[i].name] = {UnescapeCell(cells[i]), headings[i].target};
    }

    const TableInfo& table;
    std::vector<TextRow>& rows;
    std::vector<Heading> headings;
    TextRow shared;
};

// A column that the row never mentions reads as empty text, which `AppendValue` then turns into
// the zero, false, empty text or earliest date of its type.
std::string_view TableSet::TextRow::operator[](std::string_view column) const
{
    const auto cell = cells.find(column);
    return cell == cells.end() ? std::string_view() : cell->second.text;
}

TableSet TableSet::FromFolder(const std::filesystem::path& folder)
{
    // In the order of the paths as texts, like the content build's.
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.insert(entry.path().lexically_relative(folder));

    TableSet tables;
    for (const std::string& path : paths) {
        if (HoldsRows(path))
            tables.AddFile(ReadFile(folder / path), path);
    }
    return tables;
}

bool TableSet::HoldsRows(std::string_view path)
{
    return !path.starts_with("builtin/") && (path.ends_with(".table") || path.ends_with(".texts"));
}

void TableSet::AddFile(std::string_view text, std::string_view path)
{
    if (path.ends_with(".table"))
        AddTables(text, path);
    else
        AddTexts(text, path);
}

void TableSet::AddTables(std::string_view text, std::string_view fileName)
{
    std::optional<BlockReader> block;
    ForEachLine(text, fileName, [&](std::string_view line, const std::string& origin) {
        if (line.starts_with('[') && line.ends_with(']')) {
            const std::string name(line.substr(1, line.size() - 2));
            // A table may have several blocks, in one file or many: their rows join the same list,
            // while headings and "with" values start anew with each block. The reader keeps a
            // reference to that list, which stays valid because a map does not move its elements
            // when others are added.
            block.emplace(FindTable(name), rowsByTable[name]);
        } else if (block) {
            block->Read(line, origin);
        } else {
            throw ContentError("a row must follow a [Table] line");
        }
    });
}

void TableSet::AddTexts(std::string_view text, std::string_view fileName)
{
    ForEachLine(text, fileName, [&](std::string_view line, const std::string& origin) {
        // `SplitOnce` gives the same result for "title" and "title =", so the separator is looked
        // for first: an empty text is allowed, a missing "=" is not.
        if (line.find('=') == std::string_view::npos)
            throw ContentError("expected \"key = text\"");
        const auto [key, value] = SplitOnce(line, '=');
        // One text fills both language columns.
        const Cell cell{UnescapeCell(value)};
        rowsByTable["Localization"].push_back(
            {origin, {{std::string(KeyColumn), {UnescapeCell(key)}}, {"japanese", cell}, {"english", cell}}});
    });
}

void TableSet::Replace(const TableSet& other)
{
    // Tables are swapped whole, never merged row by row. A "[Table]" line without rows still makes
    // an entry in `other`, and so empties that table here.
    for (const auto& [name, rows] : other.rowsByTable)
        rowsByTable[name] = rows;
}

const std::vector<TableSet::TextRow>& TableSet::RowsOf(std::string_view table) const
{
    // Lives as long as the program, so that a reference to it can be returned for a table without
    // rows.
    static const std::vector<TextRow> none;
    const auto found = rowsByTable.find(table);
    return found == rowsByTable.end() ? none : found->second;
}

std::vector<std::string> TableSet::Column(std::string_view table, std::string_view column) const
{
    std::vector<std::string> values;
    for (const TextRow& row : RowsOf(table))
        values.emplace_back(row[column]);
    return values;
}

std::vector<std::string> TableSet::ValuesOfTarget(std::string_view target) const
{
    const auto [table, column] = SplitOnce(target, '.');
    // "Items.Group" means the column "Group" of "Items"; "Items" alone means its "Key" if the
    // table is keyed, or else its "Id".
    return Column(table, !column.empty() ? column : FindTable(table).keyType ? KeyColumn : "Id");
}

void TableSet::CheckReferences() const
{
    // The values of each target are gathered once, at the first cell that points there. Faults are
    // collected rather than thrown one by one, so a single run lists them all. Values are compared
    // as text, so a reference must be spelled as its target is.
    std::map<std::string, std::unordered_set<std::string>> valuesByTarget;
    std::string faults;
    for (const auto& [table, rows] : rowsByTable) {
        for (const TextRow& row : rows) {
            for (const auto& [column, cell] : row.cells) {
                if (!cell.Refers() || cell.target.starts_with('@'))
                    continue;
                const auto [known, isNew] = valuesByTarget.try_emplace(cell.target);
                if (isNew) {
                    const std::vector<std::string> values = ValuesOfTarget(cell.target);
                    known->second.insert(values.begin(), values.end());
                }
                if (!known->second.contains(cell.text))
                    faults += fmt::format("{}: {} is {}, which {} lacks\n", row.origin, column, cell.text, cell.target);
            }
        }
    }
    if (!faults.empty())
        throw ContentError(faults);
}

std::map<std::string, std::string> TableSet::ReferencedFiles() const
{
    // The paths are views of the cells in `rowsByTable`, which this method leaves unchanged.
    std::map<std::string, std::string_view> patterns;
    for (const TextRow& row : RowsOf("ResourcePaths"))
        patterns[fmt::format("@{}", row[KeyColumn])] = row["Path"];

    std::map<std::string, std::string> files;
    for (const auto& [table, rows] : rowsByTable) {
        for (const TextRow& row : rows) {
            for (const auto& [column, cell] : row.cells) {
                if (!cell.Refers() || !cell.target.starts_with('@'))
                    continue;
                if (!patterns.contains(cell.target))
                    throw ContentError(fmt::format("{}: {} is not a resource path", row.origin, cell.target));
                // With the path "icons/{0}.png" for "Icon", the cell "sword" under "@Icon" asks
                // for "icons/sword.png". `try_emplace` keeps the origin of the first row that
                // asks. The namespace is spelled out because the member `Replace` would hide the
                // function.
                files.try_emplace(Orvel::Replace(patterns[cell.target], "{0}", cell.text), row.origin);
            }
        }
    }
    return files;
}

void TableSet::WriteTable(const TableInfo& table, std::vector<uint8_t>& pack) const
{
    const std::vector<TextRow>& rows = RowsOf(table.name);
    const std::span<const Field> columns = table.Columns();
    // Its views point into `rows`, so the map must not outlive them.
    std::unordered_map<std::string_view, std::string_view> originByKey;

    Append(pack, static_cast<int32_t>(rows.size()));
    for (const TextRow& row : rows) {
        try {
            if (table.keyType) {
                if (const auto [first, isNew] = originByKey.emplace(row[KeyColumn], row.origin); !isNew)
                    throw ContentError(fmt::format("the key {} is already at {}", first->first, first->second));
                AppendValue(pack, *table.keyType, row[KeyColumn]);
            }
            // Columns go out in the order of the table's definition, whatever order the text used,
            // and none is left out: the pack has no column names by which a reader could tell them
            // apart.
            for (const Field& column : columns)
                AppendValue(pack, *column.type, row[column.name]);
        } catch (const ContentError& error) {
            throw ContentError(fmt::format("{}: {}", row.origin, error.what()));
        }
    }
}

std::vector<uint8_t> TableSet::WritePack(std::string_view stamp) const
{
    std::vector<uint8_t> pack;
    // Tables without rows are written too, as a count of 0. No table names are written, so a
    // reader must take the tables in this same order.
    for (const TableInfo* table : AllTables())
        WriteTable(*table, pack);
    // Two hexadecimal digits make one byte, so "7f" adds the single byte 127 at the end of the
    // pack.
    for (size_t i = 0; i < stamp.size(); i += 2)
        pack.push_back(static_cast<uint8_t>(std::stoi(std::string(stamp.substr(i, 2)), nullptr, 16)));
    return pack;
}

} // namespace Orvel
