#pragma once

#include "tools/content/tables/table_set.h"

namespace Orvel {

/// The variables of a drawing. Every value is a text, and counts as a number or a colour where one is wanted.
struct Scope {
    const Scope* outer = nullptr;
    PlainRow variables;

    /// Null when there is none, here or further out.
    const std::string* Find(std::string_view name) const;
};

/// `assets/README.md` describes the expressions. These throw `ContentError`.
namespace Expression {

/// Replaces each "{expression}" with its value.
std::string Substitute(std::string_view text, const Scope& scope);

/// Whether the value is other than empty, "0" or "false".
bool IsTrue(std::string_view expression, const Scope& scope);

double ToNumber(std::string_view text);

} // namespace Expression

} // namespace Orvel
