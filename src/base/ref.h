#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace Orvel {

/// Raised by following an empty `Ref` or a dead `Handle`. It ends the callback that did so, and nothing more.
class NullReferenceError : public std::logic_error {
public:
    using logic_error::logic_error;
};

/// The name of a type as written in the source, without its namespaces.
std::string TypeName(const std::type_info& type);

/// Takes the type of a pointer, which unlike the type pointed to may still be incomplete.
[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

template <class T>
class Ref;
template <class T>
class WeakRef;

namespace Detail {

/// Reaches the owner that every `Ref` keeps untyped, for the few functions of this header that make or read one.
struct RefAccess {
    template <class T>
    static Ref<T> Make(std::shared_ptr<void> owner, T* object)
    {
        return Ref<T>(std::move(owner), object);
    }

    template <class T>
    static const std::shared_ptr<void>& Owner(const Ref<T>& ref)
    {
        return ref.pointer;
    }
};

} // namespace Detail

/// A shared reference that may be empty, and throws rather than crashes when followed so. Equality is identity.
///
/// Whatever the type, it holds an untyped owner that points at the `T`, so that copying, moving and destroying one are
/// the same code for every type in every file, and only what names the type (following it, casting it) is made for it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(std::shared_ptr<U> pointer) : pointer(std::move(pointer), Untyped(pointer.get()))
    {
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.pointer, Untyped(other.Get()))
    {
    }

    T* operator->() const
    {
        T* object = Get();
        if (!object)
            ThrowEmptyReference(typeid(T*));
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer.get() != nullptr; }

    /// Null when empty.
    T* Get() const { return static_cast<T*>(pointer.get()); }
    /// A new pointer that shares the ownership.
    std::shared_ptr<T> Pointer() const { return std::shared_ptr<T>(pointer, Get()); }
    /// How many references share the object; 0 when empty.
    long UseCount() const { return pointer.use_count(); }

    /// The same object as a `U`, or empty when it is not one.
    template <class U>
    Ref<U> As() const
    {
        U* object = dynamic_cast<U*>(Get());
        return object ? Ref<U>(pointer, object) : Ref<U>();
    }

    /// The same object as a `U`, for a caller that knows it to be one.
    template <class U>
    Ref<U> StaticAs() const
    {
        return Ref<U>(pointer, static_cast<U*>(Get()));
    }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;
    friend struct Detail::RefAccess;

    Ref(const std::shared_ptr<void>& owner, T* object) : pointer(owner, Untyped(object)) {}
    Ref(std::shared_ptr<void>&& owner, T* object) : pointer(std::move(owner), Untyped(object)) {}

    /// What the owner points at; `Get` gives back the `T`, and its constness, that it was.
    static void* Untyped(T* object) { return const_cast<std::remove_cv_t<T>*>(object); }

    std::shared_ptr<void> pointer;
};

class Shared;

namespace Detail {

/// Memory for an object of `size` bytes that `New` makes, with room in front of it for its reference counts.
void* AllocateShared(size_t size);
/// Gives back the memory of an object that was never made.
void FreeShared(void* object) noexcept;
/// Counts the references to an object made in that memory, and destroys it with `destroy` once the last is gone.
std::shared_ptr<void> OwnShared(void* object, void (*destroy)(void*)) noexcept;
/// The same for a `Shared` object made at `memory`, which its virtual destructor destroys, and which can then find its
/// owner again.
std::shared_ptr<void> OwnShared(Shared* object, void* memory) noexcept;

template <class T>
void DestroyAt(void* object) noexcept
{
    static_cast<T*>(object)->~T();
}

/// Gives the memory back unless the object was made in it.
struct SharedMemory {
    void* memory;
    ~SharedMemory()
    {
        if (memory)
            FreeShared(memory);
    }
};

} // namespace Detail

/// Makes an object in one allocation with its counts, as `std::make_shared` does, but through counts of one type for
/// every `T`, made out of line: what each type adds is its constructor and its destructor.
template <class T, class... Args>
Ref<T> New(Args&&... args)
{
    using Object = std::remove_cv_t<T>;
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ||
                  (!std::is_base_of_v<Shared, Object> && requires(Object& object) { object.weak_from_this(); })) {
        // The counts' memory is not aligned for it, or it finds its owner through a base of its own.
        return std::make_shared<T>(std::forward<Args>(args)...);
    } else {
        Detail::SharedMemory memory{Detail::AllocateShared(sizeof(T))};
        Object* object = ::new (memory.memory) Object(std::forward<Args>(args)...);
        memory.memory = nullptr;
        if constexpr (std::is_base_of_v<Shared, Object>)
            return Detail::RefAccess::Make<T>(Detail::OwnShared(object, object), object);
        else
            return Detail::RefAccess::Make<T>(Detail::OwnShared(object, &Detail::DestroyAt<Object>), object);
    }
}

/// A link back to an owner, which does not keep it alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;

    template <class U>
    WeakRef(const Ref<U>& ref)
    {
        if constexpr (std::is_same_v<U, T>)
            pointer = Detail::RefAccess::Owner(ref);
        else
            pointer = Detail::RefAccess::Owner(Ref<T>(ref));
    }

    /// Empty once the object is gone.
    Ref<T> Lock() const
    {
        std::shared_ptr<void> owner = pointer.lock();
        T* object = static_cast<T*>(owner.get());
        return Detail::RefAccess::Make(std::move(owner), object);
    }

private:
    /// Points at the `T`, as a `Ref<T>`'s owner does.
    std::weak_ptr<void> pointer;
};

/// The base of a shared object that needs to hand out references to itself: `RefTo(this)`.
class Shared : public std::enable_shared_from_this<Shared> {
public:
    virtual ~Shared() = default;
};

/// Only for an object made by `New`, and not yet in its constructor.
template <class T>
    requires std::is_base_of_v<Shared, T>
Ref<T> RefTo(T* object)
{
    // The owner that the object found, which is const for a const one, is kept untyped like any other.
    std::shared_ptr<void> owner(object->shared_from_this(), const_cast<std::remove_cv_t<T>*>(object));
    return Detail::RefAccess::Make(std::move(owner), object);
}

} // namespace Orvel

template <class T>
struct std::hash<Orvel::Ref<T>> {
    size_t operator()(const Orvel::Ref<T>& ref) const { return std::hash<T*>{}(ref.Get()); }
};
