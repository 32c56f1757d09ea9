#pragma once

#include "base/json/fields.h"
#include "engine/scene/lifetime.h"

#include <cstddef>
#include <new>
#include <tuple>

namespace Orvel {

namespace Detail {

/// A callback that takes a pointer to a value whose type both ends know. It is moved and never copied, so that each
/// kind of callback costs one function to call it and one to release it: a `std::function` instantiates its manager,
/// its invoker and their helpers for each, and every place that subscribes makes a kind of its own. A small callback
/// whose copy is a copy of its bytes, such as a lambda that captures `this`, is held in place; any other, on the heap.
class AnyCallback {
public:
    AnyCallback() = default;
    AnyCallback(std::nullptr_t) {}

    template <class Function>
        requires(!std::is_same_v<std::remove_cvref_t<Function>, AnyCallback> &&
                 std::is_invocable_v<std::remove_cvref_t<Function>&, const void*>)
    AnyCallback(Function&& function)
    {
        using Target = std::remove_cvref_t<Function>;
        if constexpr (IsHeldInPlace<Target>) {
            new (storage) Target(std::forward<Function>(function));
        } else {
            new (storage) void*(new Target(std::forward<Function>(function)));
            release = &Release<Target>;
        }
        call = &Call<Target>;
    }

    AnyCallback(AnyCallback&& other) noexcept;
    AnyCallback& operator=(AnyCallback&& other) noexcept;
    ~AnyCallback();

    /// Throws `std::bad_function_call` when empty.
    void operator()(const void* value) const;
    explicit operator bool() const { return call != nullptr; }

private:
    static constexpr size_t Size = 2 * sizeof(void*);

    template <class Target>
    static constexpr bool IsHeldInPlace =
        sizeof(Target) <= Size && alignof(Target) <= alignof(void*) && std::is_trivially_copyable_v<Target>;

    template <class Target>
    static void Call(void* target, const void* value)
    {
        (*static_cast<Target*>(target))(value);
    }

    template <class Target>
    static void Release(void* target)
    {
        delete static_cast<Target*>(target);
    }

    /// The callback itself, or a pointer to it where `release` is set.
    alignas(void*) mutable std::byte storage[Size]{};
    void (*call)(void* target, const void* value) = nullptr;
    void (*release)(void* target) = nullptr;
};

/// Callbacks in the order added. During a delivery they may add, drop, deliver again or destroy the list itself; one
/// that is added hears only later deliveries. What one throws is logged, and the rest are still called.
class CallbackList {
public:
    CallbackList() = default;
    /// A copy has no callbacks.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }
    ~CallbackList();

    Subscription Add(Owner owner, AnyCallback callback);
    void Deliver(const void* value) const;
    void Clear();
    bool IsEmpty() const;

private:
    struct State;
    struct Entry;
    std::shared_ptr<State> state;
};

} // namespace Detail

/// A list of callbacks that its holder raises. For filtering and timing, use a `Subject`.
template <class... Arguments>
class Event {
public:
    /// `callback` takes all the arguments or none.
    template <class Callback>
    Subscription Subscribe(Owner owner, Callback callback) const
    {
        return callbacks.Add(owner, [callback = std::move(callback)]([[maybe_unused]] const void* packed) mutable {
            if constexpr (sizeof...(Arguments) > 0 && std::is_invocable_v<Callback&, const Arguments&...>)
                Unpack(callback, *static_cast<const Packed*>(packed), std::index_sequence_for<Arguments...>());
            else
                callback();
        });
    }

    void Invoke(const Arguments&... arguments) const
    {
        const Packed packed(arguments...);
        callbacks.Deliver(&packed);
    }

    void Clear() { callbacks.Clear(); }
    bool HasSubscribers() const { return !callbacks.IsEmpty(); }

private:
    using Packed = std::tuple<const Arguments&...>;

    /// Spelled out: `std::apply` would compile four more functions for each callback.
    template <class Callback, size_t... Index>
    static void Unpack(Callback& callback, const Packed& packed, std::index_sequence<Index...>)
    {
        callback(std::get<Index>(packed)...);
    }

    mutable Detail::CallbackList callbacks;
};

/// Describes an `Event` field to layouts, which tie calls to it.
struct EventType {
    void (*subscribe)(const void* event, Owner owner, std::function<void()> callback);
};

template <class... Arguments>
struct OpaqueTraits<Event<Arguments...>> {
    static constexpr EventType Extension{[](const void* event, Owner owner, std::function<void()> callback) {
        static_cast<const Event<Arguments...>*>(event)->Subscribe(owner, std::move(callback));
    }};
};

} // namespace Orvel
