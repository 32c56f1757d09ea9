#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orvel {

/// Something that will call back later unless it is dropped first: a subscriber, a timer, a routine, a tween, a load.
class Binding {
public:
    Binding() = default;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    virtual ~Binding() = default;

    bool IsDropped() const { return dropped; }
    /// Only the first call counts.
    void Drop();

protected:
    virtual void OnDropped() {}

private:
    bool dropped = false;
};

/// Ends a subscription before its owner does. Letting go of this value ends nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<Binding> binding) : binding(std::move(binding)) {}

    /// Safe when empty, when already over, and from inside the callback.
    void Dispose() const;
    bool IsActive() const;

private:
    std::weak_ptr<Binding> binding;
};

/// Owns callbacks, and drops them when it goes. Objects and components are lifetimes; any other class may derive from
/// one or hold some. A copy starts with nothing.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime();

    /// Drops all that it owns now. It can own more afterwards.
    void DropAll();

protected:
    /// Drops all that it owns, and from now on whatever it is given.
    void EndLifetime();

private:
    friend class Owner;

    mutable std::vector<std::shared_ptr<Binding>> ownedBindings;
    bool lifetimeEnded = false;
};

/// The parameter that says whose a callback is. Pass `this`, a `Lifetime`, a `Handle`, a `Ref`, or `Forever`.
class Owner {
public:
    Owner(const Lifetime& lifetime) : lifetime(&lifetime) {}
    /// Throws for null.
    Owner(const Lifetime* lifetime);

    template <class Pointer>
        requires(!std::is_base_of_v<Lifetime, Pointer>) &&
                requires(const Pointer& pointer) { static_cast<const Lifetime*>(pointer.Get()); }
    Owner(const Pointer& pointer) : lifetime(&*pointer)
    {
    }

    /// Keeps `binding` until one of the two ends.
    Subscription Adopt(std::shared_ptr<Binding> binding) const;

    /// Runs `action`, if any, when the owner goes or the subscription is disposed. The answer's `IsActive` tells
    /// whether either has happened.
    Subscription OnGone(std::function<void()> action = {}) const;

    /// A callback that does nothing once the owner is gone.
    template <class Callback>
    auto Guard(Callback callback) const
    {
        return [alive = Watch(), callback = std::move(callback)](auto&&... arguments) mutable {
            if (alive->IsActive())
                callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// Active while the owner is there. Unlike `OnGone`, it leaves nothing with the owner once it is let go of.
    std::shared_ptr<const Subscription> Watch() const;

private:
    const Lifetime* lifetime;
};

/// The owner of work that must finish whatever becomes of its caller. It lasts until the engine shuts down.
extern Lifetime Forever;

} // namespace Orvel
