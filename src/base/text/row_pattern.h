#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// A line of rows written wrongly: its message says what is wrong, not where.
class RowPatternError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The lines that one line stands for. "for n in 1..3: item_{n * 10:3}" gives "item_010", "item_020" and "item_030"; a
/// line with no "for" stands for itself. Throws `RowPatternError`.
std::vector<std::string> ExpandRowPattern(std::string_view line);

/// The cells of a row written as "a | b | c", each without the spaces around it. A "|" after a backslash is a cell's
/// own.
std::vector<std::string_view> SplitTableCells(std::string_view line);

} // namespace Orvel
