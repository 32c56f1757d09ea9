#pragma once

#include "engine/layout/markup.h"

#include <map>

namespace Orvel {

/// The named values and styles of the built-in "Theme" file, which every layout may use.
class Theme {
public:
    /// Empty when the content has none.
    static const Theme& Current();

    /// Replaces each "$name". Throws `std::invalid_argument` for a name that the theme lacks.
    std::string Substitute(std::string_view text) const;

    /// The attributes that the style stands for. Throws `std::invalid_argument` for a name that the theme lacks.
    const std::vector<Markup::Attribute>& Style(std::string_view name) const;

private:
    void Read(const Markup& root);

    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, std::vector<Markup::Attribute>, std::less<>> styles;
};

} // namespace Orvel
