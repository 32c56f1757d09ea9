/*
 * Keeps two tables by name, component types and callable methods, which the registration macros
 * fill during static initialisation. A method found here is called with text, and `ParseArgument`
 * turns that text into the parameter's type first. The keys are views, so a registered name must
 * outlive the tables, as a string literal does.
 */
#include "engine/scene/component_registry.h"

#include <charconv>

namespace Orvel {
namespace {

struct RegisteredMethod {
    Detail::ComponentTest accepts;
    ComponentRegistry::Method call;
};

// Built on first use, because registrations in other files may run before this file's own statics
// are initialised.
std::unordered_map<std::string_view, const ComponentType*>& Types()
{
    static std::unordered_map<std::string_view, const ComponentType*> types;
    return types;
}

// A multimap, since unrelated classes may have methods of the same name.
std::multimap<std::string_view, RegisteredMethod>& Methods()
{
    static std::multimap<std::string_view, RegisteredMethod> methods;
    return methods;
}

template <class Number>
bool ParseNumber(std::string_view text, void* value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *static_cast<Number*>(value));
    // The whole text must be used up: `12px` is refused, although 12 is already in `value` by
    // then.
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseValue(std::string_view text, const ValueType& type, void* value)
{
    using enum ValueType::Kind;
    switch (type.kind) {
    case Bool: *static_cast<bool*>(value) = text == "true"; return text == "true" || text == "false";
    case Int32: return ParseNumber<int32_t>(text, value);
    case UInt32: return ParseNumber<uint32_t>(text, value);
    case Int64: return ParseNumber<int64_t>(text, value);
    case UInt64: return ParseNumber<uint64_t>(text, value);
    case Float: return ParseNumber<float>(text, value);
    case Double: return ParseNumber<double>(text, value);
    case String: *static_cast<std::string*>(value) = text; return true;
    case Enum:
        if (const auto member = type.names().Parse(text)) {
            std::memcpy(value, &*member, sizeof *member);
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    const auto found = Types().find(name);
    return found == Types().end() ? nullptr : found->second;
}

ComponentRegistry::Method ComponentRegistry::FindMethod(Component& component, std::string_view name)
{
    // Entries of one name are tried in the order they were added, and the first whose class fits
    // the component wins.
    for (auto [method, end] = Methods().equal_range(name); method != end; ++method) {
        if (method->second.accepts(&component))
            return method->second.call;
    }
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::AllTypes()
{
    std::vector<const ComponentType*> types;
    for (const auto& [name, type] : Types())
        types.push_back(type);
    return types;
}

bool ComponentRegistry::Add(std::string_view name, const ComponentType& type)
{
    // `Game::Menu` has its last colon at 5, so 6 characters go and `Menu` is left. Without a colon
    // `npos + 1` wraps to 0 and nothing goes.
    name.remove_prefix(name.find_last_of(':') + 1);
    if (Types().try_emplace(name, &type).first->second != &type)
        throw std::logic_error(fmt::format("Two components are registered as '{}'", name));
    return true;
}

bool ComponentRegistry::AddMethod(std::string_view name, Detail::ComponentTest accepts, Method method)
{
    Methods().emplace(name, RegisteredMethod{accepts, method});
    return true;
}

void Detail::ParseArgument(std::string_view text, const ValueType& type, void* value)
{
    if (!ParseValue(text, type, value))
        throw std::invalid_argument(fmt::format("'{}' is not a value of type {}", text, TypeName(*type.id)));
}

} // namespace Orvel
