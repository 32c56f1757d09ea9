#pragma once

#include "tools/content/sources.h"

#include <map>

namespace Orvel::Figures {

/// The rows of a `*.rows` file, each by its column names.
std::vector<std::map<std::string, std::string, std::less<>>> ReadRows(std::string_view text);

/// One line of a recipe file: what to make, where, and its settings as words `key=value`.
struct ModelLine {
    /// The file and the line, for faults.
    std::string where;
    std::string kind;
    std::string path;
    std::string settings;
};

/// The lines of a recipe file without comments and blank lines. A line that begins `for <rows file>:` stands for one
/// line for each row, with `{column}` replaced by the row's value.
std::vector<ModelLine> ExpandModelLines(Source& source);

} // namespace Orvel::Figures
