/*
 * Keeps a table from type name to factory, filled by registrations and read when an object is made
 * by name.
 */
#include "core/objects/reflection_utils.h"

namespace Orvel {
namespace {

struct NamedType {
    const std::type_info* base;
    std::shared_ptr<void> (*create)();
};

std::unordered_map<std::string_view, NamedType>& NamedTypes()
{
    static std::unordered_map<std::string_view, NamedType> types;
    return types;
}

} // namespace

// The table keeps the view and not a copy, so the name must outlive it; `REGISTER_TYPE` passes a
// literal.
bool ReflectionUtils::AddType(std::string_view typeName, const std::type_info& base, std::shared_ptr<void> (*create)())
{
    if (!NamedTypes().try_emplace(typeName, NamedType{&base, create}).second)
        throw std::logic_error(fmt::format("Two types are registered as '{}'", typeName));
    return true;
}

std::shared_ptr<void> ReflectionUtils::CreateUntyped(std::string_view typeName, const std::type_info& base)
{
    const auto found = NamedTypes().find(typeName);
    if (found == NamedTypes().end())
        return nullptr;
    // The match must be exact: the pointer was stored as the registered base, and casting it back
    // from void is only valid to that same type.
    if (*found->second.base != base)
        throw std::invalid_argument(fmt::format("{} is not a kind of {}", typeName, TypeName(base)));
    return found->second.create();
}

} // namespace Orvel
