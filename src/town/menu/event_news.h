#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "network/apis/player/home_records.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class CommonPushButtonGroup;
class EventNewsBannerList;
class EventNewsCarousel;
struct StandbyBannerNotifier;

/// Expands and collapses the news panel, and takes it away with the menu.
class EventNewsMenuAnimation final : public Component {
public:
    void Open(bool isOpen, std::function<void()> onComplete = {});
    void DoSwitch(bool isOn, bool isHome, bool isDefault);
    bool IsCurrentOpen() const { return isCurrentOpen; }

private:
    void Show(bool isExpandedShown, bool isCollapsedShown);

    Handle<RectTransform> openMenu;
    Handle<CanvasGroup> openMenuCanvasGroup;
    Handle<CanvasGroup> closedMenuCanvasGroup;
    float duration = 0.2f;
    /// The heights of the expanded panel when it is away, and when it is out.
    float openMenuStartSize = 0;
    float defaultSizeOpen = 0;
    FIELDS(openMenu, openMenuCanvasGroup, closedMenuCanvasGroup, duration, openMenuStartSize, defaultSizeOpen)

    Sequence sequence;
    bool isCurrentOpen = false;
};

/// The news banners: a carousel, which expands into a list for each of two tabs.
class EventNews final : public Component {
public:
    static constexpr TimeSpan IntervalUpdateRequestFromMinutes{0, 10, 0};

    /// Fetches the banners again, if that is due.
    void RequestEventNews();

    void OnWake() override;
    void OnStart() override;
    void OnAppFocus(bool hasFocus) override;

private:
    void OnOpen(bool isOpen);
    void RefreshBannerCarousel();
    void RefreshBannerLists();
    void SetEndAtTimer();
    void SetBadgeTimer(const StandbyBannerNotifier& message);
    void OnSwitchTabBadge(EventNewsTabType tabType, bool isEnabled);
    void OnBannerTapped(const GlobalMenuEventNews& banner);

    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<CommonPushButton> openButton;
    Handle<CommonPushButton> closeButton;
    Handle<EventNewsMenuAnimation> switchAnimation;
    Handle<EventNewsCarousel> bannerCarousel;
    /// In the order of `EventNewsTabType`.
    std::vector<Handle<EventNewsBannerList>> bannerLists;
    Handle<EngineObject> openBadge;
    Handle<EngineObject> eventBadge;
    Handle<EngineObject> campaignBadge;
    FIELDS(tabButtonGroup, openButton, closeButton, switchAnimation, bannerCarousel, bannerLists, openBadge, eventBadge,
           campaignBadge)

    EventNewsTabType currentTabType = EventNewsTabType::Event;
    bool isRequestEventNews = false;
    bool isBannerClickable = false;
    Subscription endAtTimer;
    /// By the id of the banner whose start each waits for.
    std::map<int, Subscription> badgeTimers;
    DateTimeOffset lastFocusDateTimeOffset;
};

} // namespace Orvel
