#include "base/ref.h"

#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <new>

namespace Orvel {
namespace {

/// The room in front of an object made by `New`, where its counts are made: a whole number of the allocator's
/// alignment, so that the object after it is as aligned as `new` would have made it.
constexpr size_t CountsRoom = 48;
static_assert(CountsRoom % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

/// Puts the counts in the room in front of their object, and frees the whole block with them. The counts outlive the
/// object for as long as weak references remain.
template <class U>
struct InFront {
    using value_type = U;

    explicit InFront(void* room) : room(room) {}
    template <class V>
    InFront(const InFront<V>& other) : room(other.room)
    {
    }

    U* allocate(size_t count)
    {
        static_assert(sizeof(U) <= CountsRoom && alignof(U) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (count != 1)
            throw std::bad_alloc();
        return static_cast<U*>(room);
    }
    void deallocate(U* counts, size_t) { ::operator delete(counts); }

    template <class V>
    bool operator==(const InFront<V>& other) const
    {
        return room == other.room;
    }

    void* room;
};

InFront<void> RoomOf(void* object)
{
    return InFront<void>(static_cast<std::byte*>(object) - CountsRoom);
}

struct DestroyWith {
    void (*destroy)(void*);

    void operator()(void* object) const { destroy(object); }
};

struct DestroyShared {
    void operator()(Shared* object) const { object->~Shared(); }
};

} // namespace

void* Detail::AllocateShared(size_t size)
{
    return static_cast<std::byte*>(::operator new(CountsRoom + size)) + CountsRoom;
}

void Detail::FreeShared(void* object) noexcept
{
    ::operator delete(static_cast<std::byte*>(object) - CountsRoom);
}

std::shared_ptr<void> Detail::OwnShared(void* object, void (*destroy)(void*)) noexcept
{
    return std::shared_ptr<void>(object, DestroyWith{destroy}, RoomOf(object));
}

std::shared_ptr<void> Detail::OwnShared(Shared* object, void* memory) noexcept
{
    return std::shared_ptr<Shared>(object, DestroyShared{}, RoomOf(memory));
}

std::string TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    const size_t scopeEnd = name.rfind("::", name.find('<'));
    return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 2);
}

void ThrowEmptyReference(const std::type_info& pointerType)
{
    std::string name = TypeName(pointerType);
    name.pop_back();
    throw NullReferenceError("Followed an empty reference to " + name);
}

} // namespace Orvel
