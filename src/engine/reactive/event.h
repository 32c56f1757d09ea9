#pragma once

#include "base/json/fields.h"
#include "engine/scene/lifetime.h"

#include <tuple>

namespace Orvel {

namespace Detail {

/// Takes a pointer to a value whose type both ends know.
using AnyCallback = std::function<void(const void*)>;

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
            if constexpr (std::is_invocable_v<Callback&, const Arguments&...>)
                std::apply(callback, *static_cast<const Packed*>(packed));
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
