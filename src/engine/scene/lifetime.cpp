/*
 * Ties callbacks to the lifetime of whoever asked for them. `Owner::Adopt` stores a shared
 * `Binding` in the lifetime and hands back a `Subscription` that refers to it weakly. Whichever
 * ends first drops the binding, and a second drop does nothing.
 */
#include "engine/scene/lifetime.h"

#include "base/log.h"
#include "base/ref.h"

namespace Orvel {
namespace {

class ActionBinding final : public Binding {
public:
    explicit ActionBinding(std::function<void()> action) : action(std::move(action)) {}

private:
    void OnDropped() override
    {
        // Emptied as it runs, so what the action captured is freed now, even if the dropped
        // binding stays in its owner's list for a while.
        if (const auto last = std::exchange(action, nullptr))
            RunGuarded("Releasing what an owner held", last);
    }

    std::function<void()> action;
};

struct DisposedAtEnd {
    Subscription subscription;
    ~DisposedAtEnd() { subscription.Dispose(); }
};

} // namespace

[[clang::no_destroy]] constinit Lifetime Forever;

void Binding::Drop()
{
    // Marked before the hook runs, so a hook that drops its own binding does not run twice.
    if (!std::exchange(dropped, true))
        OnDropped();
}

void Subscription::Dispose() const
{
    if (const auto held = binding.lock())
        held->Drop();
}

bool Subscription::IsActive() const
{
    const auto held = binding.lock();
    return held && !held->IsDropped();
}

Lifetime::~Lifetime()
{
    EndLifetime();
}

void Lifetime::DropAll()
{
    // Dropping can release the last reference to whatever holds this lifetime.
    const auto bindings = std::exchange(ownedBindings, {});
    for (const auto& binding : bindings)
        binding->Drop();
}

void Lifetime::EndLifetime()
{
    // Set first, so a binding that a callback adds during `DropAll` is dropped at once by `Adopt`
    // and not stored.
    lifetimeEnded = true;
    DropAll();
}

Owner::Owner(const Lifetime* lifetime) : lifetime(lifetime)
{
    if (!lifetime)
        ThrowEmptyReference(typeid(Lifetime*));
}

Subscription Owner::Adopt(std::shared_ptr<Binding> binding) const
{
    if (lifetime->lifetimeEnded) {
        binding->Drop();
        return {};
    }

    // Sweeping only when full, and leaving as much room again, keeps this constant in time and the list bounded.
    auto& bindings = lifetime->ownedBindings;
    // With 8 of 8 places used and 5 dropped, 3 stay and five more fit before the next sweep; with
    // none dropped, the room doubles to 16.
    if (bindings.size() == bindings.capacity()) {
        std::erase_if(bindings, [](const auto& owned) { return owned->IsDropped(); });
        bindings.reserve(bindings.size() * 2);
    }
    return Subscription(bindings.emplace_back(std::move(binding)));
}

Subscription Owner::OnGone(std::function<void()> action) const
{
    return Adopt(std::make_shared<ActionBinding>(std::move(action)));
}

std::shared_ptr<const Subscription> Owner::Watch() const
{
    const auto watch = std::make_shared<DisposedAtEnd>();
    watch->subscription = Adopt(std::make_shared<Binding>());
    // Points at the subscription but shares ownership of `watch`, so the last copy to go disposes
    // it.
    return {watch, &watch->subscription};
}

} // namespace Orvel
