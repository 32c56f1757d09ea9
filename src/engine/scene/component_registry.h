#pragma once

#include "engine/scene/component.h"

#define ORVEL_JOIN_TOKENS(a, b) a##b
#define ORVEL_UNIQUE_NAME(prefix, number) ORVEL_JOIN_TOKENS(prefix, number)

/// Lets layouts name a component. One line in the file that defines it: `REGISTER_COMPONENT(RenameDialogLayer);`
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, #Type)

#define REGISTER_COMPONENT_AS(Type, name)                                                                              \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(componentRegistered, __COUNTER__) =                           \
        ::Orvel::ComponentRegistry::Add(name, ::Orvel::ComponentTypeOf<Type>())

/// Lets layouts and timelines call a public method by name, also on derived components. It takes nothing, or one
/// `bool`, number, enumeration or string: `REGISTER_METHOD(RenameDialogLayer, Submit);`
#define REGISTER_METHOD(Type, Method)                                                                                  \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(methodRegistered, __COUNTER__) =                              \
        ::Orvel::ComponentRegistry::AddMethod(                                                                         \
            #Method, &::Orvel::Detail::IsA<Type>, [](::Orvel::Component& component, std::string_view argument) {       \
                ::Orvel::Detail::CallWithText(static_cast<Type&>(component), &Type::Method, argument);                 \
            })

namespace Orvel {

/// Components and their methods by name.
namespace ComponentRegistry {

/// Throws `std::invalid_argument` when the text is not a value of the parameter's type.
using Method = void (*)(Component& component, std::string_view argument);

/// Null when there is none. A namespace in the registered name is not part of it.
const ComponentType* Find(std::string_view name);
Method FindMethod(Component& component, std::string_view name);

std::vector<const ComponentType*> AllTypes();

bool Add(std::string_view name, const ComponentType& type);
bool AddMethod(std::string_view name, Detail::ComponentTest accepts, Method method);

} // namespace ComponentRegistry

namespace Detail {

void ParseArgument(std::string_view text, const ValueType& type, void* value);

template <class T, class Result, class Class>
void CallWithText(T& component, Result (Class::*method)(), std::string_view)
{
    (component.*method)();
}

template <class T, class Result, class Class, class Parameter>
void CallWithText(T& component, Result (Class::*method)(Parameter), std::string_view text)
{
    using Plain = std::remove_cvref_t<Parameter>;
    std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain> value{};
    ParseArgument(text, TypeOf<decltype(value)>(), &value);
    (component.*method)(value);
}

} // namespace Detail

} // namespace Orvel
