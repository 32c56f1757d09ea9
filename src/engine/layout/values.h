#pragma once

#include "base/json/fields.h"
#include "engine/scene/handle.h"

#include <functional>

namespace Orvel {

class AssetSource;
class EngineObject;
struct Markup;

/// Reads values as they are written at one place in a layout or a data file.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    /// False in a data file, where no id means anything.
    virtual bool HasNodes() const = 0;
    /// Ids, "." for the node itself, and "@Name" for the template of another layout.
    virtual std::vector<Handle<EngineObject>> FindObjects(std::string_view text) const = 0;

    virtual void ReadAttribute(std::string_view text, const ValueType& type, void* value) const = 0;
    /// An element adds to a list, and sets the fields of any other record.
    virtual void ReadElement(const Markup& element, const ValueType& type, void* value) const = 0;
};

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

/// Gives a type a notation of its own for its element, which may also be the root of the data file that "@Name" names.
using ElementReader = void (*)(const Markup& element, void* value, const FieldReader& reader);
bool AddElementReader(const std::type_info& type, ElementReader read);
/// Null for most types.
ElementReader FindElementReader(const std::type_info& type);

} // namespace LayoutValues
} // namespace Orvel
