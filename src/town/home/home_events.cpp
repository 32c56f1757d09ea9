/*
 * Plays the home's events one after another and remembers which have been seen. The manager loads
 * the seen ids, queues the unseen rows that are within their period, and takes events off the
 * front until one opens. That event stays current while its views are up: ResumeFrom, given the
 * name of a popped view, goes on with the same event, steps to the next, or ends the run. Events
 * report themselves as seen through the component locator, and the manager saves the change at its
 * next update.
 */
#include "town/home/home_events.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/article/information_properties.h"
#include "common/article/information_utility.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/movie_utility.h"
#include "common/toast/toast.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/events/game_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/scenario/scenario_properties.h"
#include "messages/home_broker_messages.h"
#include "network/entities/player/player_standing.h"
#include "town/event/shared/game_event_properties.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "town/lottery/gacha_properties.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

void MarkSeen(int eventId)
{
    ComponentLocator::Get<HomeEventsManager>()->AddHomeAdventureId(eventId);
}

Ref<ScenarioProperties> ScenarioOf(const EventAdvData& event)
{
    const auto scenario = New<ScenarioProperties>();
    // A row with no file name can still get here by way of a live demo. It yields an empty name
    // instead of a path formatted around nothing.
    scenario->SetFileName(event.FileName.empty() ? ""
                                                 : ResourcePaths::Format(PathType::AdventureScenario, event.FileName));
    return scenario;
}

void OpenAnnouncement(int id)
{
    const auto article = New<CommonInformationProperties>();
    article->SetInformationId(id);
    ViewDirector::Current().Push(ViewNames::CommonInformationComponent, article);
}

void GoToLottery(int menuId)
{
    const auto lottery = New<Lottery::TownGachaTopProperties>();
    lottery->SetMenuId(menuId);
    ViewDirector::Current().Replace(ViewNames::TownGachaTop, lottery);
}

// The url is copied into the handler, because the answer comes after this function has returned.
// Any answer but the primary button leaves the link unopened.
void OfferLink(const std::string& url)
{
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(LocalizationText::Get("HomeMovie-DetailLinkMessage"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(Forever, [url](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                InformationUtility::OnOpenExternalLink(url);
        });
}

Rows<EventAdvData> TipsOfGameEvent(int gameEventId)
{
    // Seen ids play no part here, so tips that the player has already read are found again as long
    // as the row is within its period.
    return Table<EventAdvData>().Where(
        [&](const auto& row) { return row.IsWithin() && row.GetRaidId() == gameEventId; });
}

} // namespace

REGISTER_COMPONENT(HomeEventsManager);

bool HomeAdventures::Contains(int id) const
{
    return Orvel::Contains(viewedIds, id);
}

void HomeAdventures::Add(int id)
{
    // An id that is already held leaves IsDirty alone, which spares a needless save.
    if (Contains(id))
        return;
    viewedIds.push_back(id);
    IsDirty = true;
}

void HomeAdventures::Remove(int id)
{
    if (RemoveFirst(viewedIds, id))
        IsDirty = true;
}

void HomeAdventures::Set(std::vector<int> ids)
{
    viewedIds = std::move(ids);
    IsDirty = true;
}

// Looks for the same contents as Open, so the two must be changed together. It reads the row
// alone, though: a movie id that is in no table counts as playable here, while Open answers false
// for it.
bool HomeEvent::IsPlayable() const
{
    return HasHomeAvatarAppealMovie() || HasHomeMovie() || HasUnseenLiveDemo() || Event->TipsId != 0 ||
           !Event->FileName.empty();
}

bool HomeEvent::Open()
{
    // The first match wins and opens one view. A row with both a live demo and a file name opens
    // the demo, which takes the scenario along; once the demo is no longer a first look, the same
    // row opens the scenario directly. Answering false makes ExecuteEvent try the next event.
    if (HasHomeAvatarAppealMovie())
        PushAvatarAppealMovie();
    else if (HasHomeMovie())
        return PushMovie();
    else if (HasUnseenLiveDemo())
        PushLiveDemo();
    else if (!Event->FileName.empty())
        PushAdv();
    else if (Event->TipsId != 0)
        PushTutorialTips(true);
    else
        return false;
    return true;
}

void HomeEvent::PushAvatarAppealMovie()
{
    // Marked before the view is pushed, so an appeal that is broken off half way does not come
    // back.
    MarkSeen(Event->Id);
    const auto appeal = New<AvatarAppealMovieProperties>();
    appeal->SetHomeAvatarAppealMovieId(Event->HomeAvatarAppealMovieId);
    ViewDirector::Current().Push(ViewNames::TownHomeAvatarAppealMovie, appeal);
}

bool HomeEvent::PushMovie()
{
    // Marked before the lookup, so a row whose movie is unknown or whose parameter is faulty is
    // not queued again either.
    MarkSeen(Event->Id);
    const auto movie = Table<HomeMovieData>().FirstOrDefaultWithErrorLog(Event->HomeMovieId);
    const auto detailAction = movie ? DetailAction() : std::nullopt;
    // This tests whether there is a value, not whether the function in it can be called. An empty
    // function is still a value, so the movie plays, only without a detail.
    if (detailAction)
        MovieUtility::PlayHomeMovie(*movie, *detailAction);
    return detailAction.has_value();
}

std::optional<std::function<void()>> HomeEvent::DetailAction() const
{
    const std::string& parameter = Event->Param1;
    switch (Event->TransitionType) {
    case BannerType::announcement:
        if (const std::optional<int> id = TryParseInt(parameter))
            return std::bind_front(OpenAnnouncement, *id);
        LogError("Invalid notice ID => {0}", parameter);
        return std::nullopt;
    // A parameter that is not a number becomes menu 0 and the movie still plays, whereas a bad
    // announcement id above rejects the whole row.
    case BannerType::gacha: return std::bind_front(GoToLottery, TryParseInt(parameter).value_or(0));
    case BannerType::external_link:
        if (!parameter.empty())
            return std::bind_front(OfferLink, parameter);
        break;
    default: LogWarning("Unsupported kind of transition => {0}", ToString(Event->TransitionType));
    }
    // Reached for an empty link and for unsupported kinds of transition. Returning nullopt instead
    // would keep the movie from playing.
    return std::function<void()>();
}

void HomeEvent::PushLiveDemo()
{
    const auto demo = New<LiveDemoSceneProperties>();
    demo->SetEventLiveDemoId(Event->EventLiveDemoId);
    demo->SetIsHomeAdv(true);
    demo->ScenarioProperties = ScenarioOf(*Event);
    // Starting the demo does not mark the event as seen. The last page of these tips does, so
    // until then the event counts as unseen.
    demo->HomeAdvTipsProperties = Tips();
    ViewDirector::Current().Push(ViewNames::CommonLiveDemoScene, demo);
}

void HomeEvent::PushAdv()
{
    ViewDirector::Current().Push(ViewNames::ScenarioPop, ScenarioOf(*Event));
}

void HomeEvent::PushTutorialTips(bool isFromHome)
{
    const auto tips = Tips();
    tips->IsCommon = !isFromHome;
    // From the home, tips that tell of a game event end with a way to it. Other rows name no event to go to.
    tips->HasGoButton = isFromHome && Event->TransitionType == BannerType::raid_event;
    const PushedView shown = ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, tips);
    // Only the home's own events, which its queue holds, have a way to go; the others may be made for this push alone.
    if (tips->HasGoButton) {
        // The handler holds a reference to the event, which has already left the queue and may
        // stop being the current one before the player answers.
        shown.OnResult(Forever, [self = RefTo(this)](const PopTipsProperties& answer) {
            if (answer.IsGo())
                self->GoEvent();
        });
    }
}

Ref<HomeAdvTipsProperties> HomeEvent::Tips() const
{
    const auto tips = New<HomeAdvTipsProperties>();
    tips->Pages = ToListOf<Row<ITipsPage>>(Event->Tips());
    // Captures the id and not the event, because the events made in OpenEventTipsIfNeeded are gone
    // by the time the last page is reached.
    tips->OnLastPage().Subscribe(Forever, [id = Event->Id] { MarkSeen(id); });
    return tips;
}

void HomeEvent::GoEvent()
{
    const Row<IGameEvent> gameEvent = ToGameEvent(Event->GetRaidType(), Event->GetRaidId());
    if (!gameEvent || !gameEvent->IsWithinPeriod())
        return ShowLocalizedToast(ComponentLocator::Get<HomeEventsManager>(), KeyOutOfTermToast);
    // Before her rank opens the events, as the Live tab and the event news lock them, the way says when it opens.
    if (IsLocked(PlayerRankBonusType::unlock_raid))
        return ShowToast(ComponentLocator::Get<HomeEventsManager>(),
                         LocalizationText::Format(KeyLockedToast, GetTargetRank(PlayerRankBonusType::unlock_raid)));

    // Tells OnStep to drop this event without opening another on the way to the game event. The
    // early returns above leave it false, so after a toast the home carries on with its queue.
    IsGo = true;
    const auto top = New<GameEventTopProperties>();
    top->SetRaidId(Event->GetRaidId());
    top->SetRaidType(Event->GetRaidType());
    top->SetRaidMode(RaidMode::multi);
    ComponentLocator::Get<HomeEventsManager>()->GoWhenFree(
        [top] { ViewDirector::Current().Replace(ViewNames::TownGameEventTop, top); });
}

void HomeEventsManager::GoWhenFree(std::function<void()> going)
{
    if (isGoingHeld)
        heldGoing = std::move(going);
    else
        going();
}

void HomeEventsManager::ReleaseGoing(bool isGoingOn)
{
    // Cleared before the call below, so that a GoWhenFree made from within it runs at once instead
    // of being held with nobody to release it.
    isGoingHeld = false;
    // The slot is emptied whether or not the player is sent on, so a choice that was turned down
    // cannot surface at a later release.
    if (const std::function<void()> going = std::exchange(heldGoing, {}); going && isGoingOn)
        going();
}

void HomeEventsManager::OnWake()
{
    // The order matters: the seen ids must be loaded before they can be pruned, and the queue is
    // filtered by what remains.
    Load();
    RemoveEntityNotContainsIds();
    RefreshAdvQueue();

    Broker::Receive<HomeLiveDemoStepInAdvMessage>().Subscribe(this, [this] {
        if (homeEvent)
            homeEvent->PushAdv();
    });
    Broker::Receive<HomeLiveDemoStepInTipsMessage>().Subscribe(this, [this] {
        if (homeEvent)
            homeEvent->PushTutorialTips(true);
    });
}

void HomeEventsManager::OnUpdate()
{
    // The flag is cleared as it is read, so several changes between two updates cost one write.
    if (std::exchange(adventures.IsDirty, false))
        Save();
}

void HomeEventsManager::Load()
{
    if (const auto stored = StoredSettingsJson::GetPrefs<HomeAdventures>(KeyHomeAdv))
        adventures = *stored;
}

void HomeEventsManager::Save()
{
    StoredSettingsJson::SetPrefs(KeyHomeAdv, adventures);
    StoredSettings::Save();
}

void HomeEventsManager::RemoveEntityNotContainsIds()
{
    const auto current = Table<EventAdvData>().Where([](const auto& row) { return row.IsWithin(); });
    const auto kept = Where(adventures.ViewedIds(), [&](int id) { return AnyEquals(current, &EventAdvData::Id, id); });
    // Ids of rows outside their period are dropped, which keeps the stored list from growing. Set
    // marks a change even for equal lists, so the comparison avoids a save when nothing was
    // dropped.
    if (kept != adventures.ViewedIds())
        adventures.Set(kept);
}

void HomeEventsManager::RefreshAdvQueue()
{
    homeEvent = nullptr;
    for (const auto& row : OrderBy(Table<EventAdvData>().All(), Descending(&EventAdvData::Priority))) {
        // Events still waiting from an earlier call are not added twice and keep their place.
        // Priority therefore orders the rows added in one call: a new row of priority 9 waits
        // behind a leftover of priority 3.
        const bool isQueued = Any(homeEventQueue, [&](const auto& queued) { return queued->Event->Id == row->Id; });
        if (!isQueued && row->IsWithin() && !adventures.Contains(row->Id))
            homeEventQueue.push_back(New<HomeEvent>(row));
    }
}

bool HomeEventsManager::HasEvent() const
{
    return Any(homeEventQueue, &HomeEvent::IsPlayable);
}

void HomeEventsManager::OnStep()
{
    homeEvent = homeEvent && homeEvent->IsGo ? nullptr : ExecuteEvent();
}

Ref<HomeEvent> HomeEventsManager::ExecuteEvent()
{
    while (!homeEventQueue.empty()) {
        const Ref<HomeEvent> next = homeEventQueue.front();
        // Taken off before it is opened, so an event that cannot open is dropped and the loop
        // always comes to an end.
        homeEventQueue.erase(homeEventQueue.begin());
        if (next->Open())
            return next;
    }
    return nullptr;
}

// A scenario is followed by the tips of the same event. The views in LastViews end their event, so
// the next one opens. A finished or declined download is looked into separately. Any other view
// ends the run, and the rest of the queue waits for the next OnStep.
void HomeEventsManager::ResumeFrom(std::string_view viewName)
{
    static constexpr std::array LastViews{ViewNames::CommonMoviePlayer, ViewNames::CommonLiveDemoScene,
                                          ViewNames::TutorialTipsDialog, ViewNames::TownHomeAvatarAppealMovie};
    if (!homeEvent)
        return;
    if (viewName == ViewNames::ScenarioPop)
        homeEvent->PushTutorialTips(true);
    else if (Contains(LastViews, viewName))
        OnStep();
    else if (viewName == ViewNames::CommonMovieDownload)
        ResumeFromDownload();
    else
        homeEvent = nullptr;
}

void HomeEventsManager::ResumeFromDownload()
{
    // A player who has declined the download is not asked again and again.
    const auto movie = Table<HomeMovieData>().FirstOrDefault(homeEvent->Event->HomeMovieId);
    // The tests run from left to right, and PushMovie must stay last because it starts the movie.
    // A missing file or a faulty row moves on to the next event.
    if (!movie || !RawAsset::GetFileInfo(movie->Path).Exists || !homeEvent->PushMovie())
        OnStep();
}

void HomeEventsManager::Clear()
{
    homeEventQueue.clear();
    homeEvent = nullptr;
}

bool HomeEventsManager::HasEventTips(int gameEventId) const
{
    return !TipsOfGameEvent(gameEventId).empty();
}

void HomeEventsManager::OpenEventTipsIfNeeded(int gameEventId)
{
    // These events are temporary and never become the current one. Passing false leaves out the go
    // button, so no handler needs them after the push.
    for (const auto& row : TipsOfGameEvent(gameEventId))
        HomeEvent(row).PushTutorialTips(false);
}

} // namespace Orvel
