#include "engine/reactive/event.h"

#include "base/log.h"

namespace Orvel::Detail {
namespace {

/// A callback and the subscription that can drop it. The slots of a list lie side by side, so that a delivery walks
/// them in order with no pointer to follow; none of them moves while a delivery runs, since one may be running.
struct Slot;

/// The subscription's side of the link to its slot.
struct SlotHolder {
    /// Null once dropped.
    Slot* slot = nullptr;
};

struct Slot {
    AnyCallback callback;
    /// Null once dropped. A dropped slot keeps its callback until no delivery runs.
    SlotHolder* entry = nullptr;
};

} // namespace

struct CallbackList::State {
    /// Moves the slots added during deliveries into place, and takes out the dropped ones. Only when no delivery runs.
    void Settle();
    /// Takes out the dropped slots.
    void Sweep();
    /// Tells each entry where its slot is now.
    void Repoint();

    std::vector<Slot> slots;
    /// Those added while a delivery runs, where a growing `slots` cannot take them. They hear the deliveries that start
    /// after them, after those in `slots`.
    std::vector<std::unique_ptr<Slot>> added;
    size_t droppedCount = 0;
    int32_t deliveries = 0;
};

struct CallbackList::Entry final : Binding, SlotHolder, std::enable_shared_from_this<Entry> {
    ~Entry() override { Drop(); }

    void OnDropped() override
    {
        const auto held = list.lock();
        if (!held || !slot)
            return;
        Slot& dropped = *std::exchange(slot, nullptr);
        dropped.entry = nullptr;
        ++held->droppedCount;
        if (held->deliveries > 0)
            return;
        // What the callback captured may reach back into this list as it goes, so it goes last.
        const AnyCallback released = std::exchange(dropped.callback, nullptr);
        if (held->droppedCount * 2 > held->slots.size())
            held->Sweep();
    }

    /// Outlives every entry that has not been dropped.
    std::weak_ptr<State> list;
};

void CallbackList::State::Settle()
{
    if (!added.empty()) {
        slots.reserve(slots.size() + added.size());
        for (const auto& slot : added)
            slots.push_back(std::move(*slot));
        added.clear();
        Repoint();
    }
    if (droppedCount > 0)
        Sweep();
}

void CallbackList::State::Sweep()
{
    // What a callback captured may reach back into this list as it goes, so it goes last.
    std::vector<AnyCallback> released;
    for (Slot& slot : slots) {
        if (!slot.entry && slot.callback)
            released.push_back(std::exchange(slot.callback, nullptr));
    }
    std::erase_if(slots, [](const Slot& slot) { return !slot.entry; });
    droppedCount = 0;
    Repoint();
}

void CallbackList::State::Repoint()
{
    for (Slot& slot : slots) {
        if (slot.entry)
            slot.entry->slot = &slot;
    }
}

AnyCallback::AnyCallback(AnyCallback&& other) noexcept
    : call(std::exchange(other.call, nullptr)), release(std::exchange(other.release, nullptr))
{
    std::memcpy(storage, other.storage, Size);
}

AnyCallback& AnyCallback::operator=(AnyCallback&& other) noexcept
{
    if (this != &other) {
        // What the old callback captured may reach back into its holder as it goes, so it goes last.
        const AnyCallback old(std::move(*this));
        std::memcpy(storage, other.storage, Size);
        call = std::exchange(other.call, nullptr);
        release = std::exchange(other.release, nullptr);
    }
    return *this;
}

AnyCallback::~AnyCallback()
{
    if (release)
        release(*std::launder(reinterpret_cast<void**>(storage)));
}

void AnyCallback::operator()(const void* value) const
{
    if (!call)
        throw std::bad_function_call();
    call(release ? *std::launder(reinterpret_cast<void**>(storage)) : storage, value);
}

CallbackList::~CallbackList()
{
    Clear();
}

Subscription CallbackList::Add(Owner owner, AnyCallback callback)
{
    if (!state)
        state = std::make_shared<State>();
    State& list = *state;
    const auto entry = std::make_shared<Entry>();
    entry->list = state;
    if (list.deliveries > 0) {
        entry->slot = list.added.emplace_back(std::make_unique<Slot>(std::move(callback), entry.get())).get();
    } else {
        const bool isMoving = list.slots.size() == list.slots.capacity();
        entry->slot = &list.slots.emplace_back(std::move(callback), entry.get());
        if (isMoving)
            list.Repoint();
    }
    return owner.Adopt(entry);
}

void CallbackList::Deliver(const void* value) const
{
    if (!state)
        return;
    const auto held = state;
    State& list = *held;
    ++list.deliveries;
    // Neither vector of slots moves its slots until the last delivery ends, so this walks them in place.
    Slot* const slots = list.slots.data();
    const size_t count = list.slots.size();
    const size_t addedCount = list.added.size();
    const auto call = [value](const Slot& slot) {
        if (!slot.entry)
            return;
        try {
            slot.callback(value);
        } catch (...) {
            LogCurrentException("A subscriber");
        }
    };
    for (size_t i = 0; i < count; ++i)
        call(slots[i]);
    for (size_t i = 0; i < addedCount; ++i)
        call(*list.added[i]);
    if (--list.deliveries == 0)
        list.Settle();
}

void CallbackList::Clear()
{
    if (const auto held = std::exchange(state, nullptr)) {
        // Dropping one can release what owns another, so all are held until the end.
        std::vector<std::shared_ptr<Entry>> entries;
        const auto keep = [&entries](const Slot& slot) {
            if (slot.entry) {
                if (auto entry = static_cast<Entry*>(slot.entry)->weak_from_this().lock())
                    entries.push_back(std::move(entry));
            }
        };
        for (const Slot& slot : held->slots)
            keep(slot);
        for (const auto& slot : held->added)
            keep(*slot);
        for (const auto& entry : entries)
            entry->Drop();
    }
}

bool CallbackList::IsEmpty() const
{
    return !state || state->slots.size() + state->added.size() == state->droppedCount;
}

} // namespace Orvel::Detail
