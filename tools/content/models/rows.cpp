/*
 * Turns recipe text into a flat list of lines, each a kind, a path and settings. A line that
 * begins with "for " has its rows file read through the same source and parsed as a table, and
 * then yields one result per row. Placeholders are filled in before the line is split into words,
 * so a cell may supply part of a word or several words. Malformed input throws a ContentError.
 */
#include "tools/content/models/rows.h"

#include "base/text/text.h"
#include "tools/content/content_error.h"

namespace Orvel::Figures {
namespace {

// Copies the text between placeholders and puts the row's cell in place of each one. With x = 7,
// "a{x}b" has open = 1 and close = 3, so "a7" is added and the scan resumes at 4. Cells are not
// scanned again, and a closing brace with no opening one before it stays as it is.
std::string Substitute(const std::string& text, const std::map<std::string, std::string, std::less<>>& row,
                       const std::string& where)
{
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('{', at);
        if (open == std::string::npos) {
            result.append(text, at);
            break;
        }
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            throw ContentError(fmt::format("{}: a {{ is not closed", where));
        const auto value = row.find(std::string_view(text).substr(open + 1, close - open - 1));
        if (value == row.end())
            throw ContentError(
                fmt::format("{}: the rows have no column {}", where, text.substr(open, close - open + 1)));
        result.append(text, at, open - at).append(value->second);
        at = close + 1;
    }
    return result;
}

} // namespace

std::vector<std::map<std::string, std::string, std::less<>>> ReadRows(std::string_view text)
{
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string, std::less<>>> rows;
    for (const std::string& line : Split(text, '\n')) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.starts_with('#'))
            continue;
        std::vector<std::string> cells;
        for (const std::string& cell : Split(trimmed, '|'))
            cells.push_back(Trim(cell));
        // The first line that is neither blank nor a comment names the columns. With no line after
        // it, the result is empty.
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        if (cells.size() != columns.size())
            throw ContentError(
                fmt::format("a row has {} cells for {} columns: {}", cells.size(), columns.size(), trimmed));
        auto& row = rows.emplace_back();
        for (size_t index = 0; index < cells.size(); ++index)
            row[columns[index]] = cells[index];
    }
    return rows;
}

std::vector<ModelLine> ExpandModelLines(Source& source)
{
    std::vector<ModelLine> lines;
    int number = 0;
    for (const std::string& text : Split(source.Content(), '\n')) {
        ++number;
        std::string line = Trim(text);
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::string where = fmt::format("{}:{}", source.Path(), number);
        // One row without columns makes a plain line come out once, and makes any placeholder in
        // it a fault. A rows file with no data rows replaces it with an empty list, so that line
        // yields nothing.
        std::vector<std::map<std::string, std::string, std::less<>>> rows{{}};
        if (line.starts_with("for ")) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos)
                throw ContentError(fmt::format("{}: a for line names its rows and ends the name with a colon", where));
            rows = ReadRows(source.Read(Trim(std::string_view(line).substr(4, colon - 4))));
            line = Trim(std::string_view(line).substr(colon + 1));
        }
        for (const auto& row : rows) {
            const std::vector<std::string> words =
                Split(Substitute(line, row, where), ' ', SplitOptions::RemoveEmptyEntries);
            if (words.size() < 2)
                throw ContentError(fmt::format("{}: a line names a kind and a path", where));
            std::string settings;
            for (size_t index = 2; index < words.size(); ++index)
                settings.append(settings.empty() ? "" : " ").append(words[index]);
            lines.push_back({where, words[0], words[1], settings});
        }
    }
    return lines;
}

} // namespace Orvel::Figures
