/*
 * Works out which areas of an event are open, locked or newly opened, and plays the stories tied
 * to them. Cell models take their state from the master data and the cleared quests at each
 * Refresh, and the selector model sorts them and picks the areas to focus. Two keepers persist
 * viewed ids, one for opened areas and one for stories, and write them at the end of a frame in
 * which they changed. The story manager runs a queue that moves on when a story's view gives way
 * to the layer below.
 */
#include "town/event/area/area_event_progress.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "media/scenario/scenario_properties.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(AreaEventOpenAreaManager);
REGISTER_COMPONENT(AreaEventsAdvManager);

// The banner path reads the member Area, since the parameter has already been moved from. This
// relies on Area being declared before BannerRawAssetsPath.
AreaEventAreaCellModel::AreaEventAreaCellModel(int areaEventId, Row<AreaEventAreaData> area,
                                               std::span<const int> clearedQuestIds)
    : Area(std::move(area)),
      BannerRawAssetsPath(ResourcePaths::Format(PathType::GameEventAreaEventBanner, areaEventId, Area->Id))
{
    Refresh(clearedQuestIds);
}

// Takes a snapshot of the area's state. It does not follow the clock by itself, so it has to be
// called again after time passes or quests are cleared.
void AreaEventAreaCellModel::Refresh(std::span<const int> clearedQuestIds)
{
    IsViewable = Area->IsViewable();
    // Closed is tested first, so an area that is past its end is not shown as coming soon.
    TargetAreaState = Area->IsClose() ? AreaState::Closed : !Area->IsOpen() ? AreaState::ComingSoon : AreaState::Open;
    IsExistCloseAt = Area->ExistCloseAt();
    const auto conditions = Area->Conditions();
    HasCondition = !conditions.empty();
    if (!HasCondition) {
        // An area without conditions counts as matched, and ConditionType is left as it was.
        IsMatchCondition = true;
        return;
    }
    IsMatchCondition = Area->IsMatchOpenCondition(clearedQuestIds);
    // The kind shown is the one that asks most.
    for (const auto type :
         {AreaEventReleaseConditionType::all_quests_in_area, AreaEventReleaseConditionType::any_quests_in_area,
          AreaEventReleaseConditionType::target_quest})
        if (Any(conditions, [&](const auto& condition) { return condition->AreaReleaseConditionType == type; })) {
            // The first kind found in the list's order wins: an area with a target_quest and an
            // any_quests_in_area condition gets any_quests_in_area.
            ConditionType = type;
            return;
        }
    // Reached when there are conditions but none of the three kinds; ConditionType then keeps its
    // earlier value.
    LogError("Area:{0}にAreaReleaseConditionが設定されていませんでした。", Area->Id);
}

bool AreaEventAreaCellModel::IsLocked() const
{
    // Opening is asked of the area at the moment of the call, while the condition is the result of
    // the last Refresh.
    return !Area->IsOpen() || !IsMatchCondition;
}

// The button offers a replay, so it needs every story of the area to have been viewed; one
// unviewed story hides it. Without the manager there is no record to ask, and no button.
bool AreaEventAreaCellModel::HasStoryButton() const
{
    const auto advs = Area->Advs();
    const auto manager = ComponentLocator::GetOrNull<AreaEventsAdvManager>();
    return !advs.empty() && manager && All(advs, [&](const auto& adv) { return manager->Viewed().Contains(adv->Id); });
}

std::string AreaEventAreaCellModel::GetKeyReleaseConditionLockToast(AreaEventReleaseConditionType type)
{
    return fmt::format("AreaEventReleaseConditionType-{0}-LockToast", type);
}

std::string AreaEventAreaCellModel::GetUnlockConditionToast() const
{
    // The opening time takes precedence over any condition.
    if (TargetAreaState == AreaState::ComingSoon)
        return LocalizationText::Format("AreaEventArea-OpenAt", Area->OpenableAt);
    const auto conditions = Area->Conditions();
    // The area named in the message comes from the first condition alone, while the target_quest
    // message lists the quests of all conditions.
    const auto first = conditions.empty() ? nullptr : conditions.front();
    switch (ConditionType) {
    case AreaEventReleaseConditionType::all_quests_in_area:
    case AreaEventReleaseConditionType::any_quests_in_area: {
        const auto target = first ? first->TargetArea() : nullptr;
        return LocalizationText::Format(GetKeyReleaseConditionLockToast(ConditionType),
                                        target ? target->Name : std::string());
    }
    case AreaEventReleaseConditionType::target_quest: {
        const auto quest = first ? first->TargetQuest() : nullptr;
        const auto area = quest ? quest->Area() : nullptr;
        return LocalizationText::Format("AreaEventReleaseConditionType-target_quest-LockToast",
                                        area ? area->Name : std::string(), BuildTargetQuestNames());
    }
    default: return {};
    }
}

std::string AreaEventAreaCellModel::BuildTargetQuestNames() const
{
    std::string names;
    for (const auto& condition : Area->Conditions()) {
        const auto quest = condition->TargetQuest();
        if (!quest) {
            LogError("AreaEventReleaseCondition:{0}のターゲットクエストIDが不正でした", condition->Id);
            continue;
        }
        // Nothing is put between the names here, so any separator has to come from the localized
        // text.
        names += LocalizationText::Format("AreaEventReleaseCondition-LockToastQuestName", quest->Name);
    }
    return names;
}

// The record covers one event at a time. Moving to another event forgets the ids of the last one;
// the same id changes nothing and causes no write.
void AreaEventViewedRecord::ReplaceAreaEventId(int id)
{
    if (id == areaEventId)
        return;
    viewedIds.clear();
    areaEventId = id;
    IsDirty = true;
}

void AreaEventViewedRecord::Add(int id)
{
    // A repeated id must not mark the record dirty, or it would be written again for nothing.
    if (Contains(id))
        return;
    viewedIds.push_back(id);
    IsDirty = true;
}

bool AreaEventViewedRecord::Contains(int id) const
{
    // The qualifier is needed because the member Contains hides the free function of that name.
    return Orvel::Contains(viewedIds, id);
}

void AreaEventViewedRecordKeeper::Load()
{
    // Absent, empty or damaged text (the last logged) starts a new record.
    const auto stored = StoredSettingsJson::GetPrefs<AreaEventViewedRecord>(Key());
    viewed = stored ? *stored : AreaEventViewedRecord();
    // What was just read needs no writing back.
    viewed.IsDirty = false;
}

void AreaEventViewedRecordKeeper::Save()
{
    // Without this the late update would save again on every frame.
    viewed.IsDirty = false;
    StoredSettingsJson::SetPrefs(Key(), viewed);
    StoredSettings::Save();
}

void AreaEventViewedRecordKeeper::OnWake()
{
    Load();
}

void AreaEventViewedRecordKeeper::OnDestroy()
{
    // The town may go in the frame of a change, before its late update would have written it.
    if (viewed.IsDirty)
        Save();
}

// Changes only mark the record dirty, so several in one frame, such as a run of Add calls, end in
// a single write.
void AreaEventViewedRecordKeeper::OnLateUpdate()
{
    if (viewed.IsDirty)
        Save();
}

std::string AreaEventOpenAreaManager::Key() const
{
    return StoredSettingsKeys::AreaOpen();
}

// Picks the view that plays this story: the live demo if there is one, otherwise the scenario,
// otherwise an empty name. The live demo carries the scenario along, which is why the scenario is
// built first, with an empty file name when the story has none.
std::pair<std::string_view, Ref<Properties>> AreaEventAdv::ViewToShow() const
{
    const auto scenario = New<ScenarioProperties>();
    scenario->SetFileName(HasAdvFileName() ? ResourcePaths::Format(PathType::AdventureScenario, Event->AdvFileName)
                                           : std::string());
    if (HasEventLiveDemo()) {
        const auto demo = New<LiveDemoSceneProperties>();
        demo->SetEventLiveDemoId(Event->EventLiveDemoId);
        demo->SetIsHomeAdv(true);
        demo->ScenarioProperties = scenario;
        return {ViewNames::CommonLiveDemoScene, demo};
    }
    if (HasAdvFileName())
        return {ViewNames::ScenarioPop, scenario};
    return {};
}

// Returns false when nothing was pushed. OnStep depends on this, because without a view no resume
// message will come to move the queue on.
bool AreaEventAdv::Execute() const
{
    const auto [view, properties] = ViewToShow();
    if (view.empty())
        return false;
    ViewDirector::Current().Push(view, properties);
    return true;
}

std::string AreaEventsAdvManager::Key() const
{
    return StoredSettingsKeys::AreaAdv();
}

void AreaEventsAdvManager::OnWake()
{
    // The base loads the viewed record, which this override would otherwise leave out.
    AreaEventViewedRecordKeeper::OnWake();
    Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& resume) {
        if (!IsRunning() || !resume.View)
            return;
        const auto& name = resume.View->Name();
        // These are the two views ViewToShow can name, so coming back from one means the current
        // story is over.
        if (name == ViewNames::ScenarioPop || name == ViewNames::CommonLiveDemoScene)
            OnStep();
    });
}

// Queues the stories that match the opened areas and cleared quests and have not been viewed, then
// starts the first. True means that the queue held something, not that a view was pushed.
bool AreaEventsAdvManager::TryPlayAdvs(int areaEventId, std::span<const int> openedAreaIds,
                                       std::span<const int> clearedQuestIds)
{
    // Dropped before OnStep, which would otherwise record the earlier story as viewed.
    eventAdv.reset();
    // Has to come before the queueing, which checks the stories against this record.
    Viewed().ReplaceAreaEventId(areaEventId);
    EnqueueAdvs(AreaEventAdvData::InPlayOrder(Table<AreaEventAdvData>().Where(
                    [&](const AreaEventAdvData& adv) { return adv.IsMatch(openedAreaIds, clearedQuestIds); })),
                true);
    if (eventAdvQueue.empty())
        return false;
    OnStep();
    return true;
}

// Plays all stories of the area again, viewed or not.
void AreaEventsAdvManager::Replay(int /*areaEventId*/, int areaId)
{
    eventAdv.reset();
    EnqueueAdvs(AreaEventAdvData::InPlayOrder(Table<AreaEventAdvData>().Where(
                    [&](const AreaEventAdvData& adv) { return adv.ToTargetAreaId() == areaId; })),
                false);
    OnStep();
}

void AreaEventsAdvManager::EnqueueAdvs(const Rows<AreaEventAdvData>& advs, bool checkViewed)
{
    for (const auto& adv : advs) {
        // A story already waiting is not queued twice.
        if (Any(eventAdvQueue, [&](const AreaEventAdv& queued) { return queued.Event->Id == adv->Id; }))
            continue;
        if (checkViewed && Viewed().Contains(adv->Id)) {
            LogInfo("{0} is already viewed.", adv->Id);
            continue;
        }
        eventAdvQueue.emplace_back(adv);
    }
}

// Finishes the current story, if any, and starts the next. With A that has nothing to show and B
// that has a scenario, A is taken and recorded at once, B is pushed and the loop returns; B is
// recorded on the next call, after its view closes.
void AreaEventsAdvManager::OnStep()
{
    // A story with nothing to show counts as played at once, so that it cannot hold the queue.
    while (true) {
        if (eventAdv) {
            Viewed().Add(eventAdv->Event->Id);
            eventAdv.reset();
        }
        if (eventAdvQueue.empty())
            return;
        eventAdv = std::move(eventAdvQueue.front());
        eventAdvQueue.pop_front();
        if (eventAdv->Execute())
            return;
    }
}

// The dropped stories are not recorded as viewed, so TryPlayAdvs can queue them again.
void AreaEventsAdvManager::Clear()
{
    eventAdvQueue.clear();
    eventAdv.reset();
}

AreaEventAreaSelectorModel::AreaEventAreaSelectorModel(const GameEventRaidInfo& gameEvent)
{
    UpdateModels(gameEvent);
}

void AreaEventAreaSelectorModel::UpdateModels(const GameEventRaidInfo& gameEvent)
{
    const auto event = Table<AreaEventData>().FirstOrDefaultWithErrorLog(gameEvent.raid_id);
    const std::vector<int> cleared =
        gameEvent.area_event ? gameEvent.area_event->cleared_quest_ids : std::vector<int>();
    std::vector<Ref<AreaEventAreaCellModel>> models;
    // An event missing from the table leaves the list empty, and the choices below cope with that.
    if (event)
        for (const auto& area : event->Areas())
            if (area->IsViewable())
                models.push_back(New<AreaEventAreaCellModel>(gameEvent.raid_id, area, cleared));
    AreaModels = OrderByDescending(models, [](const auto& model) { return model->Area->DisplayOrder; });
    initialOpenedIds.clear();
    for (const auto& model : AreaModels)
        if (model->Area->IsInitialOpened())
            initialOpenedIds.push_back(model->Area->Id);

    // Filtering keeps the order of AreaModels, so the front has the highest display order and the
    // back the lowest.
    const auto playable = Where(AreaModels, [](const auto& model) {
        return !model->IsLocked() && model->TargetAreaState != AreaEventAreaCellModel::AreaState::Closed;
    });
    const int lastCleared = EntityRepository::Get<GameEventEntity>()->LastClearedAreaId;
    // The area cleared last is preferred while it is playable, then the playable area with the
    // lowest display order, then the last of all areas. With orders 3, 2, 1 and 3 locked, that
    // gives 1, unless 2 was cleared last. Without areas it stays null.
    PlayableModel = FirstOrDefault(playable, [&](const auto& model) { return model->Area->Id == lastCleared; });
    if (PlayableModel)
        PlayableModel->Refresh(cleared);
    else if (!playable.empty())
        PlayableModel = playable.back();
    else if (!AreaModels.empty())
        PlayableModel = AreaModels.back();

    IsPlayableAreaSingle = playable.size() == 1;
    if (IsPlayableAreaSingle)
        return;
    const auto opened = ComponentLocator::Get<AreaEventOpenAreaManager>();
    const auto& viewedIds = opened->Viewed().ViewedIds();
    PrevFocusModel = nullptr;
    if (!viewedIds.empty()) {
        // Takes the first recorded id that is still playable; if none is, the focus stays null.
        for (const int id : viewedIds)
            if (const auto model = FirstOrDefault(playable, [&](const auto& cell) { return cell->Area->Id == id; })) {
                PrevFocusModel = model;
                break;
            }
    } else if (playable.size() >= 2) {
        // With nothing recorded yet, the playable area just below the front one is taken: order 2
        // out of 3, 2, 1.
        PrevFocusModel = playable[1];
    }
}

void AreaEventAreaSelectorModel::RefreshOpenedAreas(std::span<const int> prevOpenedAreaIds)
{
    OpenedAreaIds.clear();
    for (const auto& model : AreaModels)
        if (!model->IsLocked())
            OpenedAreaIds.push_back(model->Area->Id);
    IsPlayableAreaSingle = OpenedAreaIds.size() == 1;
    // Newly opened means unlocked now, not opened before and not open from the start. With 1, 2
    // and 3 unlocked, 1 opened before and 2 open initially, only 3 remains.
    CurrentOpenedAreaIds = Distinct(Where(OpenedAreaIds, [&](int id) {
        return !Orvel::Contains(prevOpenedAreaIds, id) && !Orvel::Contains(initialOpenedIds, id);
    }));
    // Highest display order first, which LastOpenedArea relies on when it takes the front.
    currentOpenedCells =
        OrderByDescending(Where(Select(CurrentOpenedAreaIds, [this](int id) { return GetCellModel(id); }),
                                [](const auto& model) { return model != nullptr; }),
                          [](const auto& model) { return model->Area->DisplayOrder; });
}

// Adds the ids to the record, whose keeper writes them at its late update. Call it before
// ClearCurrentOpenedIds, which empties the list read here.
void AreaEventAreaSelectorModel::SaveToViewedCurrentOpenedAreas()
{
    auto& viewed = ComponentLocator::Get<AreaEventOpenAreaManager>()->Viewed();
    for (const int id : CurrentOpenedAreaIds)
        viewed.Add(id);
}

// Reaches only the newly opened cells. The lock has to be lifted before ClearCurrentOpenedIds, as
// afterwards those models can no longer be reached from here and would keep the flag.
void AreaEventAreaSelectorModel::SetLockedForDisplay(bool locked)
{
    for (const auto& model : currentOpenedCells)
        model->IsLockedForDisplay = locked;
}

Ref<AreaEventAreaCellModel> AreaEventAreaSelectorModel::LastOpenedArea() const
{
    return currentOpenedCells.empty() ? nullptr : currentOpenedCells.front();
}

void AreaEventAreaSelectorModel::ClearCurrentOpenedIds()
{
    CurrentOpenedAreaIds.clear();
    currentOpenedCells.clear();
}

// Null when the area is not among the viewable ones.
Ref<AreaEventAreaCellModel> AreaEventAreaSelectorModel::GetCellModel(int areaId) const
{
    return FirstOrDefault(AreaModels, [&](const auto& model) { return model->Area->Id == areaId; });
}

} // namespace Orvel
