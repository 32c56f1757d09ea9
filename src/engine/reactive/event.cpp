#include "engine/reactive/event.h"

#include "base/log.h"

namespace Orvel::Detail {

struct CallbackList::State {
    /// Takes out the dropped entries. Never during a delivery, when one of them may still be running.
    void Sweep();

    std::vector<std::shared_ptr<Entry>> entries;
    size_t droppedCount = 0;
    int32_t deliveries = 0;
};

struct CallbackList::Entry final : Binding {
    void OnDropped() override
    {
        const auto held = list.lock();
        ++held->droppedCount;
        if (held->deliveries > 0)
            return;
        const AnyCallback released = std::exchange(callback, nullptr);
        if (held->droppedCount * 2 > held->entries.size())
            held->Sweep();
    }

    AnyCallback callback;
    /// Outlives every entry that has not been dropped.
    std::weak_ptr<State> list;
};

void CallbackList::State::Sweep()
{
    // What a callback captured may reach back into this list as it goes, so it goes last.
    std::vector<AnyCallback> released;
    std::erase_if(entries, [&](const auto& entry) {
        if (entry->IsDropped() && entry->callback)
            released.push_back(std::exchange(entry->callback, nullptr));
        return entry->IsDropped();
    });
    droppedCount = 0;
}

CallbackList::~CallbackList()
{
    Clear();
}

Subscription CallbackList::Add(Owner owner, AnyCallback callback)
{
    if (!state)
        state = std::make_shared<State>();
    const auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->list = state;
    state->entries.push_back(entry);
    return owner.Adopt(entry);
}

void CallbackList::Deliver(const void* value) const
{
    if (!state)
        return;
    const auto held = state;
    ++held->deliveries;
    for (size_t i = 0, count = held->entries.size(); i < count; ++i) {
        const Entry& entry = *held->entries[i];
        if (entry.IsDropped())
            continue;
        try {
            entry.callback(value);
        } catch (...) {
            LogCurrentException("A subscriber");
        }
    }
    if (--held->deliveries == 0 && held->droppedCount > 0)
        held->Sweep();
}

void CallbackList::Clear()
{
    if (const auto held = std::exchange(state, nullptr)) {
        for (const auto& entry : std::vector(held->entries))
            entry->Drop();
    }
}

bool CallbackList::IsEmpty() const
{
    return !state || state->entries.size() == state->droppedCount;
}

} // namespace Orvel::Detail
