#pragma once

#include "base/enum.h"
#include "base/ref.h"

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

/// Names a type's fields, once and in order. JSON, the master data pack, layouts and cloning all work from this list.
///
/// It may stand in a private section. A trailing underscore, for a name that is a C++ keyword, is not part of the name.
#define FIELDS(...)                                                                                                    \
    friend struct ::Orvel::FieldAccess;                                                                                \
    template <class Collector>                                                                                         \
    void CollectFields([[maybe_unused]] Collector& fieldCollector)                                                     \
    {                                                                                                                  \
        __VA_OPT__(fieldCollector.Add(#__VA_ARGS__, __VA_ARGS__);)                                                     \
    }

/// `FIELDS` for a type whose base has fields too, which come first. A type that adds none needs neither macro.
#define FIELDS_WITH_BASE(Base, ...)                                                                                    \
    friend struct ::Orvel::FieldAccess;                                                                                \
    template <class Collector>                                                                                         \
    void CollectFields(Collector& fieldCollector)                                                                      \
    {                                                                                                                  \
        ::Orvel::FieldAccess::Collect<Base>(*this, fieldCollector);                                                    \
        fieldCollector.Add(#__VA_ARGS__, __VA_ARGS__);                                                                 \
    }

namespace Orvel {

struct ValueType;

/// One field of a record.
struct Field {
    std::string_view name;
    const ValueType* type;
    size_t offset;

    void* In(void* record) const { return static_cast<char*>(record) + offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
};

/// What a reader or writer needs to know to handle a value of some type through a bare pointer.
struct ValueType {
    enum class Kind {
        Bool,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        String,
        /// 32 bits wide, with its `names`.
        Enum,
        /// A type with a field list, held by value.
        Record,
        /// A `Ref` to a record, seen as a list of no element or one.
        Reference,
        /// A `std::optional`, seen as a list of no element or one.
        Optional,
        /// A `std::vector` or a `std::deque`.
        List,
        /// Anything else: a date, a colour, a handle. A reader that knows the type tells it by `id` or by `extension`.
        Opaque,
    };

    Kind kind;
    const std::type_info* id = nullptr;

    const EnumTable& (*names)() = nullptr;

    /// Of a record. Any instance will do: it serves to measure the offsets, once.
    std::span<const Field> (*fields)(const void* record) = nullptr;
    /// Call the record's `OnBeforeSerialize` and `OnAfterDeserialize`. Null when it has none.
    void (*beforeWrite)(void* record) = nullptr;
    void (*afterRead)(void* record) = nullptr;

    /// Of a reference, an optional or a list. Growing one makes new default elements, in which references are empty.
    const ValueType& (*element)() = nullptr;
    size_t (*size)(const void* container) = nullptr;
    void (*resize)(void* container, size_t size) = nullptr;
    void* (*at)(const void* container, size_t index) = nullptr;

    /// Of a value that has neither fields nor elements.
    void (*assign)(void* to, const void* from) = nullptr;

    /// Of an opaque type: what `OpaqueTraits` says of it.
    const std::type_info* family = nullptr;
    const void* extension = nullptr;
};

/// Lets a higher layer describe a family of opaque types, such as every `Handle<T>`, to its own readers. A
/// specialisation has one member, `static constexpr SomeOperations Extension{...}`, which `ExtensionOf<SomeOperations>`
/// finds again.
template <class T>
struct OpaqueTraits {};

template <class Extension>
const Extension* ExtensionOf(const ValueType& type)
{
    return type.family && *type.family == typeid(Extension) ? static_cast<const Extension*>(type.extension) : nullptr;
}

template <class T>
const ValueType& TypeOf();

/// Turns a record's `FIELDS` into `Field`s.
class FieldCollector {
public:
    explicit FieldCollector(const void* record) : record(record) {}

    template <class... T>
    void Add(std::string_view names, const T&... members)
    {
        (AddNext(names, TypeOf<T>(), &members), ...);
    }

    std::vector<Field> fields;

private:
    void AddNext(std::string_view& names, const ValueType& type, const void* member);

    const void* record;
};

/// The one friend of every type that has a field list.
struct FieldAccess {
    template <class T>
    static constexpr bool Has = requires(T& record, FieldCollector& collector) { record.CollectFields(collector); };

    template <class T>
    static void Collect(T& record, FieldCollector& collector)
    {
        if constexpr (Has<T>)
            record.CollectFields(collector);
    }
};

template <class T>
concept HasFields = FieldAccess::Has<T>;

/// Where one type's fields are kept once they have been found, for the rest of the process.
using FieldTable = std::atomic<const std::vector<Field>*>;

/// Finds the fields of `record` with `collect`, unless another thread has just done so, and keeps them in `table`.
std::span<const Field> KeepFields(FieldTable& table, const void* record,
                                  void (*collect)(const void* record, FieldCollector& collector));

/// Empty for a type with no field list.
template <class T>
std::span<const Field> FieldsOf(const T& record)
{
    // Constant-initialised and never destroyed, so that a type's table costs it neither a guard nor an exit handler.
    static constinit FieldTable table{nullptr};
    if (const std::vector<Field>* fields = table.load(std::memory_order_acquire))
        return *fields;
    return KeepFields(table, &record, [](const void* record, FieldCollector& collector) {
        FieldAccess::Collect(*const_cast<T*>(static_cast<const T*>(record)), collector);
    });
}

/// Null when there is none of that name.
const Field* FindField(std::span<const Field> fields, std::string_view name);

/// Gives `to` a deep copy of the listed fields of `from`. Other members, such as caches, are left alone, and no hook
/// runs.
void CopyFields(const ValueType& type, void* to, const void* from);

/// A new record with a deep copy of the listed fields, and everything else at its default.
template <HasFields T>
Ref<T> Clone(const T& record)
{
    Ref<T> copy = New<T>();
    CopyFields(TypeOf<T>(), copy.Get(), &record);
    return copy;
}

/// Empty for an empty reference.
template <HasFields T>
Ref<T> Clone(const Ref<T>& record)
{
    return record ? Clone(*record) : nullptr;
}

namespace Detail {

/// Whether the type's definition is in sight. What a unit says of a type that it sees only declared would differ from
/// what another unit says of it, and the linker keeps either: so describing one does not compile.
template <class T>
concept Defined = requires { sizeof(T); };

template <class T>
constexpr ValueType::Kind LeafKind()
{
    using enum ValueType::Kind;
    if constexpr (std::is_same_v<T, bool>)
        return Bool;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4)
        return std::is_signed_v<T> ? Int32 : UInt32;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8)
        return std::is_signed_v<T> ? Int64 : UInt64;
    else if constexpr (std::is_floating_point_v<T>)
        return sizeof(T) == 4 ? Float : Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return String;
    else if constexpr (std::is_enum_v<T> && sizeof(T) == 4)
        return Enum;
    else
        return Opaque;
}

/// Whether an enumeration's names are in sight, where its description holds them. One that a unit sees only declared,
/// or that has no names at all, would be described without them there and with them in a unit that sees its
/// `NAMED_ENUM`, and the linker keeps either: a layout, a scene or a table would then read its names in one build and
/// refuse them in the next. So every enumeration that a record holds is a `NAMED_ENUM`, in sight where it is described.
template <class T>
concept NamesInSight = LeafKind<T>() != ValueType::Kind::Enum || NamedEnum<T>;

/// A record or a leaf, held by value.
template <class T>
constexpr ValueType DescribeValue()
{
    ValueType type{.kind = ValueType::Kind::Record, .id = &typeid(T)};
    if constexpr (HasFields<T>) {
        type.fields = [](const void* record) { return FieldsOf(*static_cast<const T*>(record)); };
        if constexpr (requires(T& record) { record.OnBeforeSerialize(); })
            type.beforeWrite = [](void* record) { static_cast<T*>(record)->OnBeforeSerialize(); };
        if constexpr (requires(T& record) { record.OnAfterDeserialize(); })
            type.afterRead = [](void* record) { static_cast<T*>(record)->OnAfterDeserialize(); };
    } else {
        type.kind = LeafKind<T>();
        type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        if constexpr (NamedEnum<T>)
            type.names = &EnumTableOf<T>;
        if constexpr (requires { OpaqueTraits<T>::Extension; }) {
            type.family = &typeid(OpaqueTraits<T>::Extension);
            type.extension = &OpaqueTraits<T>::Extension;
        }
    }
    return type;
}

template <class T>
constexpr ValueType Describe(T*)
{
    static_assert(Defined<T>, "A field's type is only declared here: include the header that defines it");
    static_assert(NamesInSight<T>, "An enumeration field's names are not in sight here: declare it with NAMED_ENUM, "
                                   "and include the header that does");
    return DescribeValue<T>();
}

/// A reference to something with no field list is a leaf.
template <class T>
constexpr ValueType Describe(Ref<T>*)
{
    static_assert(Defined<T>, "A Ref's record is only declared here: include the header that defines it");
    if constexpr (!HasFields<T>)
        return DescribeValue<Ref<T>>();
    else
        return {
            .kind = ValueType::Kind::Reference,
            .id = &typeid(Ref<T>),
            .element = &TypeOf<T>,
            .size = [](const void* ref) -> size_t { return *static_cast<const Ref<T>*>(ref) ? 1 : 0; },
            .resize = [](void* ref, size_t size) { *static_cast<Ref<T>*>(ref) = size ? New<T>() : Ref<T>(); },
            .at = [](const void* ref, size_t) -> void* { return static_cast<const Ref<T>*>(ref)->Get(); },
        };
}

template <class T>
constexpr ValueType Describe(std::optional<T>*)
{
    using Optional = std::optional<T>;
    return {
        .kind = ValueType::Kind::Optional,
        .id = &typeid(Optional),
        .element = &TypeOf<T>,
        .size = [](const void* value) -> size_t { return static_cast<const Optional*>(value)->has_value(); },
        .resize = [](void* value, size_t size) { *static_cast<Optional*>(value) = size ? Optional(T()) : Optional(); },
        .at = [](const void* value, size_t) -> void* { return const_cast<T*>(&**static_cast<const Optional*>(value)); },
    };
}

template <template <class, class> class Container, class T>
constexpr ValueType Describe(Container<T, std::allocator<T>>*)
{
    using List = Container<T, std::allocator<T>>;
    static_assert(!std::is_same_v<List, std::vector<bool>>, "Its elements have no address: use std::deque<bool>");
    return {
        .kind = ValueType::Kind::List,
        .id = &typeid(List),
        .element = &TypeOf<T>,
        .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
        .resize = [](void* list, size_t size) { static_cast<List*>(list)->resize(size); },
        .at = [](const void* list, size_t i) -> void* { return const_cast<T*>(&(*static_cast<const List*>(list))[i]); },
    };
}

} // namespace Detail

template <class T>
const ValueType& TypeOf()
{
    static constexpr ValueType type = Detail::Describe(static_cast<T*>(nullptr));
    return type;
}

} // namespace Orvel
