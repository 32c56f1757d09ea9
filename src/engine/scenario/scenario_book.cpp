/*
 * Turns the text of a book into sheets of rows and looks things up in them. ParseScenarioBook goes
 * through the text line by line: a bracketed line opens a sheet, the next line that counts names
 * its columns, and later ones become rows. A row holds a plain pointer to its sheet and asks it
 * for a column's index when a cell is read by name, so a row must not outlive its sheet.
 */
#include "engine/scenario/scenario_book.h"

#include "base/text/format.h"
#include "base/text/text.h"

#include <stdexcept>

namespace Orvel {
namespace {

std::vector<std::string> SplitCells(std::string_view line)
{
    std::vector<std::string> cells(1);
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        // A backslash is an escape before a bar or an n and stands for itself otherwise, so a\|b
        // is one cell and a lone backslash is kept.
        if (c == '\\' && at + 1 < line.size() && (line[at + 1] == '|' || line[at + 1] == 'n')) {
            cells.back() += line[++at] == 'n' ? '\n' : '|';
        } else if (c == '|') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    for (std::string& cell : cells)
        cell = Trim(cell);
    // Empty cells at the end are dropped, so "x | | " yields one cell and a row may be shorter
    // than its columns; OptionalCell checks the index for that reason.
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

} // namespace

std::string ScenarioRow::Cell(std::string_view column) const
{
    return OptionalCell(column).value_or(std::string());
}

std::optional<std::string> ScenarioRow::OptionalCell(std::string_view column) const
{
    const int index = sheet->ColumnIndex(column);
    if (index < 0 || index >= static_cast<int>(cells.size()) || cells[index].empty())
        return std::nullopt;
    return cells[index];
}

bool ScenarioRow::IsEmpty() const
{
    return std::ranges::all_of(cells, [](const std::string& cell) { return cell.empty(); });
}

std::string ScenarioRow::ErrorText(std::string_view message) const
{
    return Format("{0} [{1}] line {2}: {3}", sheet->BookName(), sheet->Name(), lineNumber, message);
}

int ScenarioSheet::ColumnIndex(std::string_view column) const
{
    // Of two columns with the same name the first is found.
    const auto found = std::ranges::find(columns, column);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

Ref<ScenarioSheet> ScenarioBook::FindSheet(std::string_view sheetName) const
{
    for (const Ref<ScenarioSheet>& sheet : sheets)
        if (sheet->Name() == sheetName)
            return sheet;
    return nullptr;
}

Ref<ScenarioBook> ParseScenarioBook(std::string_view text, std::string name)
{
    auto book = New<ScenarioBook>(std::move(name));
    Ref<ScenarioSheet> sheet;
    int lineNumber = 0;
    for (const std::string& rawLine : Split(text, '\n')) {
        ++lineNumber;
        const std::string line = Trim(rawLine);
        // lineNumber has already counted this line, so messages match the text even after comments
        // and blanks.
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            sheet = New<ScenarioSheet>(book->Name(), Trim(std::string_view(line).substr(1, line.size() - 2)));
            book->sheets.push_back(sheet);
            continue;
        }
        if (!sheet)
            throw std::runtime_error(Format("{0} line {1}: a row before the first [sheet]", book->Name(), lineNumber));
        std::vector<std::string> cells = SplitCells(rawLine);
        if (sheet->columns.empty())
            sheet->columns = std::move(cells);
        else
            sheet->rows.emplace_back(sheet.Get(), lineNumber, std::move(cells));
    }
    return book;
}

} // namespace Orvel
