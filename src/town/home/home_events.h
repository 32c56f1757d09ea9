#pragma once

#include <functional>

#include "common/notices/game_event_tips.h"
#include "core/settings/stored_settings_keys.h"
#include "masterdata/events/home_event.h"

namespace Orvel {

struct HomeAdvTipsProperties;

/// The home events that have been seen on this device.
class HomeAdventures {
public:
    const std::vector<int>& ViewedIds() const { return viewedIds; }
    bool Contains(int id) const;
    void Add(int id);
    void Remove(int id);
    void Set(std::vector<int> ids);

    /// It has changes to be saved.
    bool IsDirty = false;

private:
    std::vector<int> viewedIds;
    FIELDS(viewedIds)
};

/// Something that the home plays by itself, once. A movie counts as seen when it starts, and anything else when the
/// last page of its tips is shown.
class HomeEvent : public Shared {
public:
    static constexpr std::string_view KeyOutOfTermToast = "TutorialTipsDialogLayer-OutOfTermToast";
    static constexpr std::string_view KeyLockedToast = "TutorialTipsDialogLayer-LockedToast";

    explicit HomeEvent(Row<EventAdvData> event) : Event(std::move(event)) {}

    bool HasHomeMovie() const { return Event->HomeMovieId != 0; }
    bool HasEventLiveDemo() const { return Event->EventLiveDemoId != 0; }
    bool HasHomeAvatarAppealMovie() const { return Event->HomeAvatarAppealMovieId != 0; }
    bool IsPlayable() const;

    /// Pushes its first view, and answers whether it could.
    bool Open();
    void PushAvatarAppealMovie();
    bool PushMovie();
    void PushLiveDemo();
    void PushAdv();
    void PushTutorialTips(bool isFromHome);
    /// Leads to the game event that it tells of.
    void GoEvent();

    Row<EventAdvData> Event;
    /// It has sent the player to the game event.
    bool IsGo = false;

private:
    bool HasUnseenLiveDemo() const { return HasEventLiveDemo() && Event->IsFirstLookEventLiveDemo(); }
    /// Absent when the row is faulty; an empty function when there is no detail to show.
    std::optional<std::function<void()>> DetailAction() const;
    Ref<HomeAdvTipsProperties> Tips() const;
};

/// Queues the home events that are due, plays them one at a time, and remembers which have been seen. It is found
/// through the locator.
class HomeEventsManager final : public GameEventTips {
public:
    static constexpr std::string_view KeyHomeAdv = StoredSettingsKeys::HomeAdv;

    /// Forgets the current event, and appends those that have become due.
    void RefreshAdvQueue();
    /// One that can be played is queued.
    bool HasEvent() const;
    bool HasCurrentEvent() const { return homeEvent != nullptr; }
    bool IsRunEvent() const { return HasCurrentEvent() || HasEvent(); }

    /// Plays the next event, if there is one.
    void OnStep();
    /// Goes on with the current event, now that this view has been popped.
    void ResumeFrom(std::string_view viewName);
    void Clear();

    bool HasEventTips(int gameEventId) const override;
    void OpenEventTipsIfNeeded(int gameEventId) override;

    /// Takes the player to a game event from the home, at once, or once the home's start-up is over while it is held:
    /// what the start-up opens would otherwise land on the event's screens, and the home would lose its menu.
    void GoWhenFree(std::function<void()> going);
    void HoldGoing() { isGoingHeld = true; }
    /// Goes where the player chose while it was held, unless `isGoingOn` is false.
    void ReleaseGoing(bool isGoingOn);

    const HomeAdventures& Adventures() const { return adventures; }
    void AddHomeAdventureId(int id) { adventures.Add(id); }

    void OnWake() override;
    void OnUpdate() override;

private:
    /// Takes events off the queue until one opens.
    Ref<HomeEvent> ExecuteEvent();
    void ResumeFromDownload();
    void Load();
    void Save();
    void RemoveEntityNotContainsIds();

    std::vector<Ref<HomeEvent>> homeEventQueue;
    Ref<HomeEvent> homeEvent;
    HomeAdventures adventures;
    bool isGoingHeld = false;
    std::function<void()> heldGoing;
};

} // namespace Orvel
