/*
 * Shows announcements as a carousel of banners and a list for each tab, both read from the shared
 * InformationEntity. The layer first requests fresh data if the player opened it by hand, then
 * sets up the carousel and the lists, and each list fetches further pages as it is scrolled. Taps
 * travel up as streams of announcement ids, for which the layer opens the article. An article may
 * ask for a refresh, which runs the request and the setup again, so the setup of each part must
 * bear repeating.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/information_top_properties.h"
#include "common/article/information_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/lists/carousel.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/information_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Says what kind of announcement it is.
class InformationTag final : public Component {
public:
    void SetTag(AnnouncementTag tag)
    {
        // Tags count from 1 and plates from 0, so tag 1 lights plate 0. A tag of 0, or one beyond
        // the last plate, changes nothing.
        const int index = ToInt(tag) - 1;
        if (!IsInRange(tagPlates, index))
            return;
        for (int i = 0; i < Count(tagPlates); ++i)
            tagPlates[i]->SetActive(i == index);
        tagText->SetText(LocalizationText::Get(fmt::format("InformationTag-{}", ToString(tag))));
    }

private:
    /// In the order of the tags.
    std::vector<Handle<EngineObject>> tagPlates;
    Handle<Text> tagText;
    FIELDS(tagPlates, tagText)
};

class InformationCell final : public InfiniteGridCell {
public:
    void Setup(Ref<AnnouncementAnnouncement> announcement)
    {
        currentModel = std::move(announcement);
        updateAt->Format(currentModel->UpdatedAt());
        title->SetText(currentModel->Title());
        informationTag->SetTag(currentModel->Tag());
        // Both badges are set on or off outright, since the cell may have shown another
        // announcement before.
        importantBadge->SetActive(currentModel->IsImportantBadge());
        newBadge->SetActive(currentModel->IsNewBadge());
    }

    void OnWake() override
    {
        // Subscribed on waking and not in Setup, which can run many times for one cell and would
        // then report a single tap repeatedly.
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<UILocalizationText> updateAt;
    Handle<Text> title;
    Handle<InformationTag> informationTag;
    Handle<EngineObject> newBadge;
    Handle<EngineObject> importantBadge;
    Handle<CommonPushButton> button;
    FIELDS(updateAt, title, informationTag, newBadge, importantBadge, button)

    Ref<AnnouncementAnnouncement> currentModel;
};

/// The announcements of one tab. It fetches more as the player reaches its end.
class InformationList final : public Component {
public:
    void Initialize();
    void Refresh(bool isResetScrollPosition);
    /// The id of each announcement that the player taps.
    Stream<int> OnAnnouncementTapped() const
    {
        // Both steps read currentModels when the tap arrives, so the stream stays right after
        // Refresh has swapped the list. An index that no longer fits is dropped.
        return gridScroll->OnCellTapped()
            .Where([this](int index) { return IsInRange(currentModels, index); })
            .Select([this](int index) { return currentModels[static_cast<size_t>(index)]->Id(); });
    }

private:
    void OnTabChosen(int index);
    void OnScrollToEndPosition();
    Routine FetchNextPage();

    OptionalHandle<CommonPushButtonGroup> sideMenuButtonGroup;
    InformationMenuType menuType = InformationMenuType::All;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> emptyInfoObject;
    Handle<TweenAnimation> animationObject;
    FIELDS(sideMenuButtonGroup, menuType, gridScroll, emptyInfoObject, animationObject)

    std::vector<Ref<AnnouncementAnnouncement>> currentModels;
    /// Owns the subscriptions, which are made anew when the announcements have been fetched again.
    Lifetime wiring;
    /// The page being fetched, until it has come or been given up.
    RoutineHandle fetching;
};

void InformationList::Initialize()
{
    // Initialize runs again after every refresh of the announcements. If the earlier subscriptions
    // stayed, each tab change and each scroll to the end would be handled twice.
    wiring.DropAll();
    sideMenuButtonGroup->OnUpdateSelectButton().Subscribe(
        wiring, [this](Handle<CommonPushButton> tab) { OnTabChosen(tab->Index); });
    gridScroll->Settings().OnScrollToEndPosition().Subscribe(wiring, [this] { OnScrollToEndPosition(); });
    gridScroll->Initialize();

    const auto chosen = sideMenuButtonGroup->SelectButton();
    // With no tab chosen yet, the first is taken. Calling the handler directly shows the right
    // list without waiting for a tap.
    OnTabChosen(chosen ? chosen->Index : 0);
}

void InformationList::OnTabChosen(int index)
{
    // Every list hears of every tab change and shows itself only when the index equals its
    // menuType, so the tab indices must match the enum: the list whose type has the value 2
    // appears for tab 2. Only the list now shown reloads.
    SetActive(index == ToInt(menuType));
    if (IsActiveSelf())
        Refresh(true);
}

void InformationList::Refresh(bool isResetScrollPosition)
{
    currentModels = EntityRepository::Get<InformationEntity>()->GetList(menuType);
    emptyInfoObject->SetActive(currentModels.empty());
    gridScroll->Bind<InformationCell>(currentModels);
    // A newly chosen tab starts at the top with its animation. A fetched page passes false, so
    // that the player is not thrown back to the top while reading.
    if (isResetScrollPosition) {
        gridScroll->ScrollToTop();
        animationObject->Restart();
    }
    gridScroll->Refresh();
}

void InformationList::OnScrollToEndPosition()
{
    // A second request for the same page would list it twice.
    if (!fetching.IsRunning())
        fetching = RunRoutine(this, FetchNextPage());
}

Routine InformationList::FetchNextPage()
{
    // Stays false when the request fails, and the list is then left as it is. The count of
    // announcements already listed is what marks the place to go on from: with 20 listed,
    // LoadPageAfter is given 20.
    bool isLoaded = false;
    try {
        isLoaded =
            co_await EntityRepository::Get<InformationEntity>()->LoadPageAfter(menuType, Count(currentModels), this);
    } catch (const RequestFailed&) {
        // The next scroll to the end asks again.
    }
    // The new page is not handed over here; Refresh reads the whole list from the entity again.
    if (isLoaded)
        Refresh(false);
}

class TopBannerCell final : public InfiniteGridCell {
public:
    void Setup(Ref<AnnouncementAnnouncementBanner> model)
    {
        currentModel = std::move(model);
        banner->SetupUrlImageLoader(currentModel->resource_url);
        newBadgeObject->SetActive(currentModel->has_notification);
    }

    void OnWake() override
    {
        banner->Button()->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<CommonBanner> banner;
    Handle<EngineObject> newBadgeObject;
    FIELDS(banner, newBadgeObject)

    Ref<AnnouncementAnnouncementBanner> currentModel;
};

class TopBannerScroll final : public CommonCarouselBase<TopBannerCell> {
public:
    /// The id of the announcement of each banner that the player taps.
    Stream<int> OnAnnouncementTapped() const
    {
        // Taps arrive as page numbers, which GetIndex turns into positions in the padded list. A
        // padding copy carries the first banner's id, so tapping it opens the same article.
        return infiniteGridScroll->OnCellTapped()
            .Where([this](int page) { return IsInRange(currentModels, GetIndex(page)); })
            .Select([this](int page) { return currentModels[static_cast<size_t>(GetIndex(page))]->announcement_id; });
    }

    void Setup()
    {
        // Assigned afresh on each call, which also removes the padding of the call before. The
        // padding goes into this layer's own list and leaves the entity's untouched.
        currentModels = EntityRepository::Get<InformationEntity>()->TopBanners;
        SetActive(!currentModels.empty());
        // Besides hiding the carousel, this guards the padding below, as front() needs at least
        // one banner.
        if (currentModels.empty())
            return LogWarning("No banner is registered for the notice.");
        // Counted before the padding, so that the lamps stand for real banners. Banners A and B
        // become A, B, A while bannerCount stays 2, and the cell at index 2 lights lamp 0.
        bannerCount = Count(currentModels);
        while (Count(currentModels) < FewestCells)
            currentModels.push_back(currentModels.front());
        Set(Count(currentModels), 0);
    }

private:
    static constexpr int FewestCells = 3;

    // The copies that pad the carousel are the first banner again, and light its lamp.
    int LampCount(int) const override { return bannerCount; }
    int LampOf(int index) const override { return index < bannerCount ? index : 0; }

    void OnUpdateCell(Handle<TopBannerCell> cell) override { cell->Setup(At(currentModels, GetIndex(cell->Index()))); }

    std::vector<Ref<AnnouncementAnnouncementBanner>> currentModels;
    int bannerCount = 0;
};

/// The operators' announcements.
class TownInformationTopLayer final : public ViewLayerOf<InformationTopProperties> {
private:
    void InitializeOnce() override;

    void RequestAnnouncementTop();
    void Initialize();
    void OnDisableToday();
    void OnClickLink(int id);

    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> disableTodayButton;
    Handle<TopBannerScroll> topBannerScroll;
    std::vector<Handle<InformationList>> lists;
    FIELDS(closeButton, disableTodayButton, topBannerScroll, lists)
};

void TownInformationTopLayer::InitializeOnce()
{
    // The home's data may be absent, and the announcements open all the same.
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->OpenInformationTimestamp();
    // Subscribed here and not in Initialize, which can run again: a second subscription would open
    // the article twice for one tap.
    topBannerScroll->OnAnnouncementTapped().Subscribe(this, [this](int id) { OnClickLink(id); });
    for (const Handle<InformationList>& list : lists)
        list->OnAnnouncementTapped().Subscribe(this, [this](int id) { OnClickLink(id); });

    // Only whether something is stored counts here, not the time written in it.
    disableTodayButton->SetIsOn(!StoredSettings::GetString(StoredSettingsKeys::InformationDisableToday).empty());
    disableTodayButton->OnClickUp().Subscribe(this, [this] { OnDisableToday(); });
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });

    // When the layer was not opened by hand, it makes no request and shows what the entity already
    // holds.
    if (GetProperties()->IsManuallyOpen())
        RequestAnnouncementTop();
    else
        Initialize();
}

void TownInformationTopLayer::RequestAnnouncementTop()
{
    // The response serves only as the signal to go on, since Initialize reads from the entity.
    QueueRequest(AnnouncementTopRequest(), this, [this](const Ref<AnnouncementTopResponse>&) { Initialize(); });
}

void TownInformationTopLayer::Initialize()
{
    topBannerScroll->Setup();
    for (const auto& list : lists)
        list->Initialize();
}

void TownInformationTopLayer::OnDisableToday()
{
    // Stores the server's time when the button is on. The empty string stands for off, as
    // InitializeOnce tests for it.
    StoredSettings::SetString(StoredSettingsKeys::InformationDisableToday,
                              disableTodayButton->IsOn() ? DateTimeUtils::ToISOString(ServerDateTime::Now()) : "");
}

void TownInformationTopLayer::OnClickLink(int id)
{
    const auto article = New<CommonInformationProperties>();
    article->SetInformationId(id);
    Director()
        .Push(ViewNames::CommonInformationComponent, article)
        .OnResult(this, [this](const PopCommonInformationProperties& read) {
            // Runs when the article returns its result. The refresh sets everything up anew, so
            // the list being shown goes back to its top.
            if (read.IsRefresh())
                RequestAnnouncementTop();
        });
}

} // namespace

REGISTER_COMPONENT(InformationTag);
REGISTER_COMPONENT(InformationCell);
REGISTER_COMPONENT(InformationList);
REGISTER_COMPONENT(TopBannerCell);
REGISTER_COMPONENT(TopBannerScroll);
REGISTER_COMPONENT(TownInformationTopLayer);

} // namespace Orvel
