/*
 * Shows news banners in two forms, a collapsed carousel and an expanded panel with one list per
 * tab, and opens what a tapped banner points to. Both forms read EventNewsEntity when refreshed
 * and pass taps up as streams, which EventNews hands to OnClickBanner only while the menu is
 * active. EventNewsMenuAnimation remembers which form is out, and its completion callback starts
 * the rebuild, so the lists fill after the panel has changed over. Timers rebuild the banners when
 * the next one ends, light a badge when a waiting one starts, and mark a new request as due.
 */
#include "town/menu/event_news.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/article/information_properties.h"
#include "common/article/information_utility.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/lists/carousel.h"
#include "common/widgets/notices/common_lock.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/event_news_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/player_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/player_standing.h"
#include "town/event/shared/game_event_properties.h"
#include "town/lottery/gacha_properties.h"
#include "town/menu/shop_links.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// The marks in a banner's corner, in the order of `EventTagType`.
class EventTags final : public Component {
public:
    void SetTag(EventTagType tag)
    {
        // Tag values count from 1 and the marks from 0, so a tag of value 2 lights tags[1] alone.
        // With `no_setting` every mark goes dark, which also clears what a reused cell showed
        // before.
        for (int i = 0; i < Count(tags); ++i)
            tags[i]->SetActive(tag != EventTagType::no_setting && i + 1 == static_cast<int>(tag));
    }

private:
    std::vector<Handle<EngineObject>> tags;
    FIELDS(tags)
};

// Needs both parameters: `param1` holds the raid type and `param2` the raid id. If either does not
// parse, the tap ends in a log entry and no view opens.
void OpenRaidEvent(const GlobalMenuEventNews& banner)
{
    const std::optional<RaidType> raidType = ParseEnum<RaidType>(banner.param1);
    if (!raidType)
        return LogError("Invalid raidType => {0}", banner.param1);
    const std::optional<int> raidId = TryParseInt(banner.param2);
    if (!raidId)
        return LogError("Invalid raidId => {0}", banner.param2);

    const auto arguments = New<GameEventTopProperties>();
    arguments->SetRaidId(*raidId);
    arguments->SetRaidType(*raidType);
    arguments->SetRaidMode(RaidMode::multi);
    ViewDirector::Current().Replace(0, ViewNames::TownGameEventTop, arguments);
}

void OnClickBanner(const GlobalMenuEventNews& banner)
{
    ViewDirector& director = ViewDirector::Current();
    // Parsed once for the cases that take a number. A raid banner has its type in `param1` and an
    // external link its address, so a failed parse is no error until a case needs the id.
    const std::optional<int> id = TryParseInt(banner.param1);
    switch (banner.BannerType()) {
    case BannerType::announcement: {
        // Without an id there is no notice to show, so this case stops. The gacha, shop and
        // exchange cases open all the same and pass 0 instead.
        if (!id)
            return LogError("Invalid notice ID => {0}", banner.param1);
        const auto arguments = New<CommonInformationProperties>();
        arguments->SetInformationId(*id);
        director.Push(ViewNames::CommonInformationComponent, arguments);
        return;
    }
    case BannerType::gacha: {
        const auto arguments = New<Lottery::TownGachaTopProperties>();
        arguments->SetMenuId(id.value_or(0));
        return director.Replace(ViewNames::TownGachaTop, arguments);
    }
    case BannerType::shop:
        return director.Replace(ViewNames::TownShopTop, ShopLink(ShopMenuType::shop, id.value_or(0)));
    case BannerType::exchange:
        return director.Replace(ViewNames::TownShopTop, ShopLink(ShopMenuType::exchange, id.value_or(0)));
    case BannerType::external_link: return InformationUtility::OnOpenExternalLink(banner.param1);
    case BannerType::raid_event: return OpenRaidEvent(banner);
    }
    // Reached by a type that has no case above, since each case returns. The log shows the raw
    // `banner_type` field, not the converted enum.
    LogWarning("Unsupported banner type => {0}", banner.banner_type);
}

} // namespace

/// One banner. An event's is locked until the player's rank allows events.
class EventNewsCell final : public InfiniteGridCell {
public:
    void Show(Ref<GlobalMenuEventNews> model)
    {
        // Cells are bound again and again as the list scrolls or refreshes. Wiring only before the
        // first model keeps one tap from being reported several times.
        if (!currentModel)
            Wire();
        currentModel = std::move(model);
        tags->SetTag(currentModel->EventTag());
        UpdateLock();
        if (!currentModel->resource_url.empty())
            banner->SetupUrlImageLoader(currentModel->resource_url);
    }

private:
    void Wire()
    {
        // The lock is read at the time of the tap, so a rank gained while the banner is on screen
        // counts at once. A locked banner reports nothing, and so the lists' streams stay silent.
        MenuWiring::OnTap(this, banner->Button(), [this] {
            if (!lockPlayerRank->IsActiveSelf())
                ReportTap();
        });
        // Runs UpdateLock, which reads `currentModel`. That is why the wiring waits for the first
        // Show and is not done on waking.
        MenuWiring::OnAny<UpdatePlayerEntityMessage>(this, [this] { UpdateLock(); });
    }

    void UpdateLock()
    {
        // Only raid banners can be locked; other types stay open at any rank. The same bonus type
        // gives the rank that the lock displays.
        const bool isLocked =
            currentModel->BannerType() == BannerType::raid_event && IsLocked(PlayerRankBonusType::unlock_raid);
        lockPlayerRank->SetActive(isLocked);
        if (isLocked)
            lockPlayerRank->Setup(GetTargetRank(PlayerRankBonusType::unlock_raid));
    }

    Handle<CommonBanner> banner;
    Handle<CommonLock> lockPlayerRank;
    Handle<EventTags> tags;
    FIELDS(banner, lockPlayerRank, tags)

    Ref<GlobalMenuEventNews> currentModel;
};

/// The banners of the collapsed panel.
class EventNewsCarousel final : public CommonCarouselBase<EventNewsCell> {
public:
    /// Each banner that the player taps, unless it is locked.
    Stream<Ref<GlobalMenuEventNews>> OnBannerTapped() const
    {
        // The range check must come before the lookup: the banners may have been replaced by a
        // shorter set, and a negative index would turn into a huge one in the cast.
        return infiniteGridScroll->OnCellTapped()
            .Where([this](int index) { return IsInRange(currentModels, index); })
            .Select([this](int index) { return currentModels[static_cast<size_t>(index)]; });
    }

    void Setup()
    {
        // Without an entity the carousel is treated as empty: it hides itself and binds no cells.
        // A later Setup that finds banners shows it again.
        const auto news = EntityRepository::GetOrNull<EventNewsEntity>();
        currentModels = news ? news->GetBanners() : EventNewsEntity::Banners();
        SetActive(!currentModels.empty());
        if (currentModels.empty())
            LogWarning("No banner is registered.");
        else
            Set(Count(currentModels), 0);
    }

private:
    void OnUpdateCell(Handle<EventNewsCell> cell) override
    {
        // Skips a cell whose index no longer has a banner, for the same reason as in the tap
        // stream.
        if (IsInRange(currentModels, cell->Index()))
            cell->Show(currentModels[cell->Index()]);
    }

    EventNewsEntity::Banners currentModels;
};

/// The banners of one tab of the expanded panel.
class EventNewsBannerList final : public Component {
public:
    /// Each banner that the player taps, unless it is locked.
    Stream<Ref<GlobalMenuEventNews>> OnBannerTapped() const
    {
        // A negative index is taken as the first banner, here as well as in the binding below, so
        // a tap opens the banner that the cell shows. With no banners, index 0 is out of range too
        // and the tap is dropped.
        return gridScroll->OnCellTapped()
            .Where([this](int index) { return IsInRange(currentModels, std::max(index, 0)); })
            .Select([this](int index) { return currentModels[static_cast<size_t>(std::max(index, 0))]; });
    }

    void Refresh(EventNewsTabType selectedTab)
    {
        // EventNews calls this on each list with the same tab, so the matching one appears and the
        // others hide without reading any data.
        SetActive(selectedTab == menuTabType);
        if (selectedTab != menuTabType)
            return;
        // The grid is set up the first time its tab is shown, and only once; later refreshes just
        // bind again.
        if (!std::exchange(isInitialized, true))
            Initialize();
        const auto news = EntityRepository::GetOrNull<EventNewsEntity>();
        currentModels = news ? news->GetBanners(static_cast<int>(menuTabType)) : EventNewsEntity::Banners();
        // The callback reads `currentModels` when a cell is bound, not when it is registered. The
        // cells must be EventNewsCell, since a failed cast to a reference throws.
        gridScroll->BindCells(Count(currentModels), [this](InfiniteGridCell& cell) {
            if (const int index = std::max(cell.Index(), 0); IsInRange(currentModels, index))
                dynamic_cast<EventNewsCell&>(cell).Show(currentModels[index]);
        });
        gridScroll->Refresh(true);
        emptyInfoObject->SetActive(currentModels.empty());
    }

    void Clear() { SetActive(false); }

private:
    void Initialize() { gridScroll->Initialize(); }

    Handle<InfiniteGridScroll> gridScroll;
    EventNewsTabType menuTabType{};
    Handle<EngineObject> emptyInfoObject;
    FIELDS(gridScroll, menuTabType, emptyInfoObject)

    EventNewsEntity::Banners currentModels;
    bool isInitialized = false;
};

void EventNewsMenuAnimation::Open(bool isOpen, std::function<void()> onComplete)
{
    // Ends a switch that is still running before the next one begins, so that two sequences do not
    // pull at the same size and alpha.
    sequence.Complete();
    Show(isOpen, !isOpen);
    sequence.SetId("EventNews Switch TweenSequence").OnComplete([this, isOpen, onComplete = std::move(onComplete)] {
        // Set before `onComplete` runs, because the callback leads to code that asks IsCurrentOpen
        // to choose between the lists and the carousel.
        isCurrentOpen = isOpen;
        if (onComplete)
            onComplete();
    });
}

// Follows the menu. At home the panel always collapses; elsewhere the form that was out last
// returns with the menu, and neither is shown while the menu is closed. The default call moves
// nothing.
void EventNewsMenuAnimation::DoSwitch(bool isOn, bool isHome, bool isDefault)
{
    sequence.Complete();
    if (isDefault)
        return;
    if (isHome)
        return Open(false);
    // Leaves `isCurrentOpen` alone. With the panel expanded, closing the menu gives Show(false,
    // false), and opening it again gives Show(true, false), so it comes back expanded.
    Show(isOn && isCurrentOpen, isOn && !isCurrentOpen);
    sequence.SetId("EventNews Active TweenSequence");
}

void EventNewsMenuAnimation::Show(bool isExpandedShown, bool isCollapsedShown)
{
    // Only the height changes; the width is taken from the panel as it is.
    const Vector2 size(openMenu->SizeDelta().x, isExpandedShown ? defaultSizeOpen : openMenuStartSize);
    sequence = Sequence(this);
    sequence.Append(Tweens::Resize(this, openMenu, size, duration))
        .Join(Tweens::Fade(this, openMenuCanvasGroup, isExpandedShown ? 1 : 0, duration).SetEase(Ease::Linear))
        .Join(Tweens::Fade(this, closedMenuCanvasGroup, isCollapsedShown ? 1 : 0, duration).SetEase(Ease::Linear));
    // Takes effect at once, not when the fade ends, so the form that is leaving stops taking input
    // while it is still visible.
    MenuWiring::SetUsable(*openMenuCanvasGroup, isExpandedShown);
    MenuWiring::SetUsable(*closedMenuCanvasGroup, isCollapsedShown);
}

void EventNews::OnWake()
{
    lastFocusDateTimeOffset = ServerDateTime::Now();
    bannerCarousel->OnBannerTapped().Subscribe(
        this, [this](const Ref<GlobalMenuEventNews>& banner) { OnBannerTapped(*banner); });
    for (const Handle<EventNewsBannerList>& list : bannerLists)
        list->OnBannerTapped().Subscribe(this,
                                         [this](const Ref<GlobalMenuEventNews>& banner) { OnBannerTapped(*banner); });
    Broker::Receive<StandbyBannerNotifier>().Subscribe(
        this, [this](const StandbyBannerNotifier& message) { SetBadgeTimer(message); });
    // The flag starts as false, so banner taps do nothing until the first message with `IsActive`
    // set.
    Broker::Receive<RootCanvasGroupFade>().Subscribe(
        this, [this](const RootCanvasGroupFade& message) { isBannerClickable = message.IsActive; });
    // Only marks the request as due. It is sent by RequestEventNews, when the menu asks for it or
    // the app regains focus after a long absence.
    RunEvery(this, IntervalUpdateRequestFromMinutes.TotalSeconds(), [this] { isRequestEventNews = true; });

    tabButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // The position of the button is the tab's enum value, so the group's buttons must stand in
        // the order of `EventNewsTabType`. Choosing a tab also puts out its badge.
        currentTabType = static_cast<EventNewsTabType>(IndexOf(tabButtonGroup->Buttons(), button));
        OnSwitchTabBadge(currentTabType, false);
    });
    MenuWiring::OnTap(this, openButton, [this] { switchAnimation->Open(true, [this] { OnOpen(true); }); });
    MenuWiring::OnTap(this, closeButton, [this] { switchAnimation->Open(false, [this] { OnOpen(false); }); });
}

void EventNews::OnBannerTapped(const GlobalMenuEventNews& banner)
{
    // Not while the menu fades in or out.
    if (isBannerClickable)
        OnClickBanner(banner);
}

void EventNews::OnStart()
{
    RefreshBannerCarousel();
}

void EventNews::OnAppFocus(bool hasFocus)
{
    // Losing focus stores the time. Coming back 9 minutes later just stores it anew; coming back
    // after 10 or more sends a request without waiting for the menu.
    const DateTimeOffset now = ServerDateTime::Now();
    if (hasFocus && now - lastFocusDateTimeOffset >= IntervalUpdateRequestFromMinutes) {
        isRequestEventNews = true;
        RequestEventNews();
    } else {
        lastFocusDateTimeOffset = now;
    }
}

void EventNews::RequestEventNews()
{
    // Reading and clearing in one step means that calls in between cost nothing until the flag is
    // raised again.
    if (std::exchange(isRequestEventNews, false))
        QueueRequest(GlobalMenuListRequest());
}

void EventNews::OnOpen(bool isOpen)
{
    if (!isOpen) {
        RefreshBannerCarousel();
        for (const Handle<EventNewsBannerList>& list : bannerLists)
            list->Clear();
        return;
    }

    // With no active event banner the panel opens on the campaigns; otherwise it opens on the tab
    // used last.
    if (const auto news = EntityRepository::GetOrNull<EventNewsEntity>(); news && !news->IsActiveEventBanner())
        currentTabType = EventNewsTabType::Campaign;
    tabButtonGroup->SelectedIndex(static_cast<int>(currentTabType));
    RefreshBannerLists();
}

void EventNews::RefreshBannerCarousel()
{
    bannerCarousel->Setup();
    SetEndAtTimer();
}

void EventNews::RefreshBannerLists()
{
    for (const Handle<EventNewsBannerList>& list : bannerLists)
        list->Refresh(currentTabType);
    SetEndAtTimer();
}

void EventNews::SetEndAtTimer()
{
    const auto news = EntityRepository::GetOrNull<EventNewsEntity>();
    // Nothing to wait for when there is no entity or the next end has passed. Otherwise the single
    // timer is replaced, and as its callback refreshes the banners, it arms itself for the end
    // after that.
    if (!news || news->NextEndAt < ServerDateTime::Now())
        return;
    endAtTimer.Dispose();
    endAtTimer = MenuWiring::RunAt(this, news->NextEndAt, [this] {
        // The carousel too, since coming home collapses the panel without rebuilding it.
        RefreshBannerCarousel();
        OnOpen(switchAnimation->IsCurrentOpen());
    });
}

void EventNews::SetBadgeTimer(const StandbyBannerNotifier& message)
{
    for (const Ref<GlobalMenuEventNews>& banner : message.StandbyBanners) {
        // Keyed by banner id, so a message that names a banner again replaces its timer and does
        // not add a second one.
        Subscription& timer = badgeTimers[banner->id];
        timer.Dispose();
        timer =
            MenuWiring::RunAt(this, banner->StartAt, [this, tab = banner->TabType()] { OnSwitchTabBadge(tab, true); });
    }
}

void EventNews::OnSwitchTabBadge(EventNewsTabType tabType, bool isEnabled)
{
    (tabType == EventNewsTabType::Event ? eventBadge : campaignBadge)->SetActive(isEnabled);
    // Rebuilds only the form that is out, so that a banner that has just started appears together
    // with its badge.
    if (switchAnimation->IsCurrentOpen())
        RefreshBannerLists();
    else
        RefreshBannerCarousel();
    // The badge on the open button stands for both tabs: clearing the event badge leaves it lit
    // while the campaign badge is on.
    openBadge->SetActive(eventBadge->IsActiveSelf() || campaignBadge->IsActiveSelf());
}

REGISTER_COMPONENT(EventTags);
REGISTER_COMPONENT(EventNewsCell);
REGISTER_COMPONENT(EventNewsCarousel);
REGISTER_COMPONENT(EventNewsBannerList);
REGISTER_COMPONENT(EventNewsMenuAnimation);
REGISTER_COMPONENT(EventNews);

} // namespace Orvel
