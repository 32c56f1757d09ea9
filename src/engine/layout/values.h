#pragma once

#include "base/fields.h"

#include <functional>

namespace Orvel {

class AssetSource;

/// The values of attributes, from text. Whatever cannot be read throws `std::invalid_argument`.
namespace LayoutValues {

/// Any type but a handle. A list is its elements with spaces between them, or commas where they have spaces of their
/// own.
void Parse(std::string_view text, const ValueType& type, void* value, AssetSource& assets);

float ParseNumber(std::string_view text);
std::vector<float> ParseNumbers(std::string_view text);
bool ParseBool(std::string_view text);

/// "top-left" names `TopLeft`.
int32_t ParseEnumerator(std::string_view text, const EnumTable& names);

/// Split at spaces, or at commas if there are any.
std::vector<std::string> SplitList(std::string_view text);

using Parser = std::function<void(std::string_view text, void* value, AssetSource& assets)>;
bool AddParser(const std::type_info& type, Parser parser);

/// Teaches layouts another type: `const bool known = LayoutValues::Add<Curve>(&ParseCurve);`
template <class T>
bool Add(T (*parse)(std::string_view text, AssetSource& assets))
{
    return AddParser(typeid(T), [parse](std::string_view text, void* value, AssetSource& assets) {
        *static_cast<T*>(value) = parse(text, assets);
    });
}

} // namespace LayoutValues
} // namespace Orvel
