#pragma once

#include "engine/scene/component_registry.h"

/// Lets `ReflectionUtils::CreateInstance<Base>("Type")` make a `Type`. One line in the file that defines it.
#define REGISTER_TYPE(Base, Type)                                                                                      \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(typeRegistered, __COUNTER__) =                                \
        ::Orvel::ReflectionUtils::AddType(#Type, typeid(Base), []() -> std::shared_ptr<void> {                         \
            return std::shared_ptr<Base>(std::make_shared<Type>());                                                    \
        })

/// Makes objects of the classes that content names.
namespace Orvel::ReflectionUtils {

bool AddType(std::string_view typeName, const std::type_info& base, std::shared_ptr<void> (*create)());
std::shared_ptr<void> CreateUntyped(std::string_view typeName, const std::type_info& base);

template <class T>
Ref<T> CreateInstance()
{
    return New<T>();
}

/// Empty when no type has that name. Throws when one has, but was not registered as a `T`.
template <class T>
Ref<T> CreateInstance(std::string_view typeName)
{
    return std::static_pointer_cast<T>(CreateUntyped(typeName, typeid(T)));
}

} // namespace Orvel::ReflectionUtils
