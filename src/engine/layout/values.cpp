/*
 * Turns the text of attributes into values of the types that a layout can set. `Parse` looks first
 * for a parser registered for the exact type and falls back on the kind that its `ValueType`
 * tells; lists, references and optionals send each item through `Parse` again. Parsers for the
 * common engine types are registered while statics are initialised, and the first one for a type
 * stays. Text that does not fit ends in `std::invalid_argument`.
 */
#include "engine/layout/values.h"

#include "base/colour.h"
#include "base/containers/collections.h"
#include "base/text/text.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/layouts.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/arrangement.h"

#include <charconv>

namespace Orvel::LayoutValues {
namespace {

// A function's static is made at the first call, so a file that registers its type during static
// initialisation finds the map ready, whichever file is initialised first.
std::unordered_map<std::type_index, Parser>& Parsers()
{
    static std::unordered_map<std::type_index, Parser> parsers;
    return parsers;
}

std::unordered_map<std::type_index, ElementReader>& ElementReaders()
{
    static std::unordered_map<std::type_index, ElementReader> readers;
    return readers;
}

[[noreturn]] void Refuse(std::string_view text, std::string_view wanted)
{
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, wanted));
}

template <class T>
T ParseArithmetic(std::string_view text)
{
    T value{};
    // `from_chars` skips no spaces and takes no leading plus, and it stops at the first character
    // that does not fit: "12px" reads 12 but leaves `end` at the "p", and is refused. A number out
    // of the type's range sets `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Refuse(text, std::is_integral_v<T> ? "a whole number" : "a number");
    return value;
}

template <class T>
void Store(void* value, T parsed)
{
    *static_cast<T*>(value) = std::move(parsed);
}

/// One number stands for all of them.
template <class Vector>
Vector ParseVector(std::string_view text, AssetSource&)
{
    const std::vector<float> numbers = ParseNumbers(text);
    // Empty text gives no numbers and is refused here, so the remainder below never divides by
    // zero. "2" for three components gives 2, 2, 2.
    if (numbers.size() != 1 && numbers.size() != static_cast<size_t>(Vector::length()))
        Refuse(text, fmt::format("{} numbers", Vector::length()));
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = numbers[i % numbers.size()];
    return vector;
}

Quaternion ParseRotation(std::string_view text, AssetSource& assets)
{
    return Quaternion::Euler(ParseVector<Vector3>(text, assets));
}

Rect ParseRect(std::string_view text, AssetSource& assets)
{
    const auto numbers = ParseVector<Vector4>(text, assets);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

/// "all", "vertical horizontal" or "top right bottom left".
Padding ParsePadding(std::string_view text, AssetSource&)
{
    const std::vector<float> numbers = ParseNumbers(text);
    if (numbers.size() != 1 && numbers.size() != 2 && numbers.size() != 4)
        Refuse(text, "one, two or four numbers");
    // Sides count clockwise from the top, and the remainder repeats a shorter list: "4 8" has two
    // numbers, so the left side is 3 % 2 = 1, which is 8, and the bottom is 2 % 2 = 0, which is 4.
    const auto side = [&](size_t clockwise) { return numbers[clockwise % numbers.size()]; };
    return {.left = side(3), .right = side(1), .top = side(0), .bottom = side(2)};
}

/// A colour code, and after a slash an opacity to multiply it by: "#ff7eb6/0.5".
Color ParseColor(std::string_view text, AssetSource&)
{
    const size_t slash = text.find('/');
    std::optional<Color> color = ParseHtmlColor(text.substr(0, slash));
    if (!color)
        Refuse(text, "a colour");
    if (slash != std::string_view::npos)
        color->a *= ParseNumber(text.substr(slash + 1));
    return *color;
}

Ref<Texture> ParseTexture(std::string_view text, AssetSource& assets)
{
    Ref<Texture> texture = assets.FindTexture(text);
    // Empty text may stand for no picture; only a name that finds nothing is refused.
    if (!texture && !text.empty())
        Refuse(text, "a picture that the content has");
    return texture;
}

/// A picture's path, and after a space the widths of the borders that slicing keeps, written like padding.
Ref<Sprite> ParseSprite(std::string_view text, AssetSource& assets)
{
    const size_t space = text.find(' ');
    const Ref<Texture> texture = ParseTexture(text.substr(0, space), assets);
    if (!texture)
        return nullptr;
    const Padding border = space == std::string_view::npos ? Padding() : ParsePadding(text.substr(space + 1), assets);
    // The border goes in as left, bottom, right, top, which is not the order in which it is
    // written.
    const auto sprite = New<Sprite>(texture, Vector4(border.left, border.bottom, border.right, border.top));
    sprite->name = text.substr(0, space);
    return sprite;
}

Ref<Material> ParseMaterial(std::string_view text, AssetSource&)
{
    return text.empty() ? nullptr : New<Material>(text);
}

/// A stock shape by name, and a quad's width and height after it: "Quad 8 4.5".
Ref<Mesh> ParseMesh(std::string_view text, AssetSource&)
{
    const std::vector<std::string> words = SplitList(text);
    if (words.empty())
        return nullptr;
    const std::string& shape = words.front();
    // "Quad 8", with a width alone, matches nothing here or below and is refused.
    if (shape == "Quad" && (words.size() == 1 || words.size() == 3))
        return words.size() == 1 ? Meshes::Quad() : Meshes::Quad({ParseNumber(words[1]), ParseNumber(words[2])});
    if (words.size() == 1 && shape == "Cube")
        return Meshes::Cube();
    if (words.size() == 1 && shape == "Sphere")
        return Meshes::Sphere();
    Refuse(text, "Quad, Quad with a width and a height, Cube or Sphere");
}

// `Add` answers false for a type that already has a parser, and `&&` would then leave the rest of
// the chain unregistered, so no type may stand here twice.
[[maybe_unused]] const bool basicsKnown = Add(&ParseVector<Vector2>) && Add(&ParseVector<Vector3>) &&
                                          Add(&ParseVector<Vector4>) && Add(&ParseRotation) && Add(&ParseRect) &&
                                          Add(&ParsePadding) && Add(&ParseColor) && Add(&ParseTexture) &&
                                          Add(&ParseSprite) && Add(&ParseMaterial) && Add(&ParseMesh);

void ParseContainer(std::string_view text, const ValueType& type, void* value, AssetSource& assets)
{
    std::vector<std::string> items;
    // Any other kind holds at most one item, so its text is not split, and empty text leaves it
    // empty.
    if (type.kind == ValueType::Kind::List)
        items = SplitList(text);
    else if (!text.empty())
        items.emplace_back(text);

    // Sized before the items are read, because `at` answers with the place that `Parse` writes to.
    type.resize(value, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        Parse(items[i], type.element(), type.at(value, i), assets);
}

} // namespace

void Parse(std::string_view text, const ValueType& type, void* value, AssetSource& assets)
{
    // Comes before the kind, so that a type with a notation of its own is never read as a mere
    // record or reference.
    if (const auto parser = Parsers().find(*type.id); parser != Parsers().end())
        return parser->second(text, value, assets);

    switch (type.kind) {
        using enum ValueType::Kind;
    case Bool: return Store(value, ParseBool(text));
    case Int32: return Store(value, ParseArithmetic<int32_t>(text));
    case UInt32: return Store(value, ParseArithmetic<uint32_t>(text));
    case Int64: return Store(value, ParseArithmetic<int64_t>(text));
    case UInt64: return Store(value, ParseArithmetic<uint64_t>(text));
    case Float: return Store(value, ParseArithmetic<float>(text));
    case Double: return Store(value, ParseArithmetic<double>(text));
    case String: return Store(value, Replace(text, "\\n", "\n"));
    case Enum: return Store(value, ParseEnumerator(text, type.names()));
    case Reference:
    case Optional:
    case List: return ParseContainer(text, type, value, assets);
    case Record:
        if (!text.starts_with('@'))
            Refuse(text, "the name of a data file, as in \"@Name\"");
        return Layouts::ReadData(text.substr(1), type, value, assets);
    case Opaque: break;
    }
    throw std::invalid_argument(fmt::format("a layout cannot set a {}", TypeName(*type.id)));
}

float ParseNumber(std::string_view text)
{
    return ParseArithmetic<float>(text);
}

std::vector<float> ParseNumbers(std::string_view text)
{
    std::vector<float> numbers;
    for (const std::string& item : SplitList(text))
        numbers.push_back(ParseNumber(item));
    return numbers;
}

bool ParseBool(std::string_view text)
{
    if (text != "true" && text != "false")
        Refuse(text, "true or false");
    return text == "true";
}

int32_t ParseEnumerator(std::string_view text, const EnumTable& names)
{
    // "top-left" loses its hyphen and matches with case ignored. Text with a leading hyphen is
    // left to the unaltered attempt below, since "-1" would otherwise be looked up as "1".
    if (const auto value = names.Parse(Replace(text, "-", ""), true); value && !text.starts_with('-'))
        return *value;
    if (const auto value = names.Parse(text))
        return *value;

    std::string choices;
    for (const EnumTable::Member& member : names.Members())
        choices += fmt::format(" {}", member.name);
    Refuse(text, "one of" + choices);
}

std::vector<std::string> SplitList(std::string_view text)
{
    // A single comma makes commas the only separator: "a b, c d" gives "a b" and "c d".
    std::vector<std::string> items = Split(text, ContainsText(text, ",") ? ',' : ' ', SplitOptions::RemoveEmptyEntries);
    for (std::string& item : items)
        item = Trim(item);
    // Items that held only spaces are empty after trimming, such as the middle one of "a, , b".
    std::erase(items, "");
    return items;
}

bool AddParser(const std::type_info& type, Parser parser)
{
    return Parsers().emplace(type, std::move(parser)).second;
}

bool AddElementReader(const std::type_info& type, ElementReader read)
{
    return ElementReaders().emplace(type, read).second;
}

ElementReader FindElementReader(const std::type_info& type)
{
    return GetOrDefault(ElementReaders(), type);
}

} // namespace Orvel::LayoutValues
