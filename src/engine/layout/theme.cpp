/*
 * Reads the theme's values and styles from the layout named "Theme", and reads them again when the
 * content's source answers with another markup. Entries are read from top to bottom, so a value or
 * a style can use only those above it.
 */
#include "engine/layout/theme.h"

#include "engine/layout/asset_source.h"

#include <cctype>

namespace Orvel {

const Theme& Theme::Current()
{
    static Theme theme;
    static Ref<const Markup> source;
    if (const Ref<const Markup> latest = Resources::Source().FindLayout("Theme"); latest != source) {
        theme = {};
        if (latest)
            theme.Read(*latest);
        // The new markup is remembered only once it was read whole, so a theme that throws is read
        // again at the next call.
        source = latest;
    }
    return theme;
}

void Theme::Read(const Markup& root)
{
    for (const Markup& element : root.children) {
        if (element.tag != "values" && element.tag != "style")
            element.Fail("a theme holds only <values> and <style>");

        for (const auto& [name, text] : element.attributes) {
            element.Blame(name, [&] {
                // The right side of each assignment runs first, so an entry being made cannot find
                // itself. `extends` copies the other style's attributes as they stand, and those
                // after it are added behind.
                if (element.tag == "values")
                    values[name] = Substitute(text);
                else if (name == "extends")
                    styles[element.Require("name")] = Style(text);
                else if (name != "name")
                    styles[element.Require("name")].push_back({name, Substitute(text)});
            });
        }
    }
}

std::string Theme::Substitute(std::string_view text) const
{
    std::string result;
    // A name is letters only, and a "$" without one stays: with gap at "4", "$gap2 $" gives "42
    // $". A value put in is not searched again.
    for (size_t sign = 0; (sign = text.find('$')) != std::string_view::npos;) {
        size_t end = sign + 1;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;

        const std::string_view name = text.substr(sign + 1, end - sign - 1);
        const auto value = values.find(name);
        if (value == values.end() && !name.empty())
            throw std::invalid_argument(fmt::format("the theme has no ${}", name));
        result.append(text.substr(0, sign)).append(name.empty() ? "$" : value->second);
        text.remove_prefix(end);
        if (result.size() + text.size() > Markup::MaxValueLength)
            throw std::invalid_argument(fmt::format("the value grows past {} bytes", Markup::MaxValueLength));
    }
    return result.append(text);
}

const std::vector<Markup::Attribute>& Theme::Style(std::string_view name) const
{
    const auto style = styles.find(name);
    if (style == styles.end())
        throw std::invalid_argument(fmt::format("the theme has no style \"{}\"", name));
    // Refers into the map, and so lasts only until `Current` reads the theme anew.
    return style->second;
}

} // namespace Orvel
