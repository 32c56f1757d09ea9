#pragma once

#include "base/ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

class ScenarioSheet;

/// One line of a sheet: its cells, in the columns of the sheet's first line.
class ScenarioRow {
public:
    ScenarioRow(const ScenarioSheet* sheet, int lineNumber, std::vector<std::string> cells)
        : sheet(sheet), lineNumber(lineNumber), cells(std::move(cells))
    {
    }

    const std::vector<std::string>& Cells() const { return cells; }
    /// Empty when the sheet has no such column, or the row has no cell there.
    std::string Cell(std::string_view column) const;
    /// Absent, rather than empty, when the cell is.
    std::optional<std::string> OptionalCell(std::string_view column) const;
    /// The command column, which is the second.
    std::string Command() const { return cells.size() > 1 ? cells[1] : std::string(); }
    bool IsEmpty() const;

    const ScenarioSheet& Sheet() const { return *sheet; }
    int LineNumber() const { return lineNumber; }
    /// `message`, with where the row is: "book.txt [Start] line 12: ...".
    std::string ErrorText(std::string_view message) const;

private:
    const ScenarioSheet* sheet;
    int lineNumber;
    std::vector<std::string> cells;
};

/// A named table of a book.
class ScenarioSheet : public Shared {
public:
    ScenarioSheet(std::string bookName, std::string name) : bookName(std::move(bookName)), name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::string& BookName() const { return bookName; }
    const std::vector<std::string>& Columns() const { return columns; }
    /// -1 when there is none.
    int ColumnIndex(std::string_view column) const;
    const std::vector<ScenarioRow>& Rows() const { return rows; }

private:
    friend Ref<class ScenarioBook> ParseScenarioBook(std::string_view text, std::string name);

    std::string bookName;
    std::string name;
    std::vector<std::string> columns;
    std::vector<ScenarioRow> rows;
};

/// A file of sheets.
///
///     # Anything after a hash at the start of a line is a comment.
///     [Start]
///     Label | Command | Arg1 | Text
///           | Bg      | Park |
///           |         | aoi  | Good morning!
///
/// A sheet's first line names its columns. Cells are trimmed; `\n` is a line break and `\|` a bar.
class ScenarioBook : public Shared {
public:
    explicit ScenarioBook(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::vector<Ref<ScenarioSheet>>& Sheets() const { return sheets; }
    /// Null when there is none.
    Ref<ScenarioSheet> FindSheet(std::string_view sheetName) const;

private:
    friend Ref<ScenarioBook> ParseScenarioBook(std::string_view text, std::string name);

    std::string name;
    std::vector<Ref<ScenarioSheet>> sheets;
};

/// Throws, naming the line, when a row comes before any sheet.
Ref<ScenarioBook> ParseScenarioBook(std::string_view text, std::string name);

/// Books that belong together, such as the settings that every scene shares.
struct ScenarioChapter : Shared {
    std::string Name;
    std::vector<Ref<ScenarioBook>> Books;
};

/// What the engine boots from.
struct ScenarioSet : Shared {
    std::vector<Ref<ScenarioChapter>> Chapters;
};

} // namespace Orvel
