/*
 * Runs the loop of an encore run: pick a floor, fight it, come back with the result. Each
 * successful RequestEncoreEvent lands in OnResponseEncoreEvent, which refreshes the shared
 * EncoreEventModel, sets up the floor markers and picks between the reset button and a countdown.
 * A tapped floor leads through the member list to a battle, whose answer returns through
 * OnFightAnswered; the live result follows after a short delay, and its close is just noted until
 * the layer resumes. A win then fills the cleared-floor fields and requests the run again, and
 * that response starts the clear effect, so the fields have to be set before the request.
 */
#include "base/containers/collections.h"
#include "common/arguments/battle_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "messages/back_button_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/events/encore.h"
#include "network/entities/events/game_event_entity.h"
#include "network/models/encore_event_model.h"
#include "town/event/encore/encore_event_bonus.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/event/encore/encore_event_error_handler.h"
#include "town/event/encore/encore_event_map_widgets.h"
#include "town/event/encore/encore_event_model_extensions.h"
#include "town/event/encore/encore_event_next_point_reward.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "town/event/history/game_event_history_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_error_handler.h"
#include "ui/text/ui_localization_text.h"
#include "view/bgm_switcher.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The hub of an encore run: the floors of the chosen difficulty, the one to fight next, the bonuses and the next
/// total-point reward. It starts battles, plays the clear after a win, and offers the reset once the server allows it.
class TownGameEventEncoreEventMapLayer final : public ViewLayerOf<EncoreEventMapProperties> {
public:
    static constexpr std::string_view EncoreEventResetConfirmDialogView = "EncoreEventResetConfirmDialog";

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void RequestEncoreEvent();
    void OnResponseEncoreEvent(const Ref<GameEventEncoreEventResponse>& response);
    void OnErrorEncoreEvent(const Row<ErrorData>& error);
    void PushDifficultySelect();
    void ShowQuestClearEffectIfNeeded();
    void Setup(const Ref<EncoreEventBonusInfo>& bonusInfo, RaidEncoreEventDifficulty difficulty, bool scroll);
    void SetupQuests(bool scroll);
    void ScrollTo(int floorNumber, bool isChallengeable);
    void SetActiveResettableButton(bool isActive);
    void StartCountDown();
    void UpdateResettableAtText();
    /// Hours, minutes and seconds to `moment`.
    void ShowTimeTo(DateTimeOffset moment);
    void ShowEndBeforeReset();
    Routine PlayQuestClear(Handle<EncoreEventMapQuest> clearedQuest);
    void SetActiveHideObjectsOnInitial(bool isActive);

    void OnClickTips();
    void OnClickEventDescription();
    void OnClickEventShop();
    void OnClickBattlePlay();
    void ShowBattlePlay();
    void OnClickQuest(const Ref<EncoreEventMapQuestModel>& model);
    void OnClickReset();
    void OnPushCloseButton() { PopView(); }
    void PushMemberSelect();
    void RequestUnitList();
    void OnPopResetConfirmOk();
    /// The answer of the member list, or of what took its place, and of the result after a battle.
    void OnFightAnswered(const Properties& answer);
    /// Replays the battle of the run that the last start found unwatched, as if she had just fought it.
    void TakeUp(const Ref<BattleProperties>& replay, const Battle::UnfinishedReplay::EncoreFight& fight);
    void OnBattleLeft();
    void OnLiveResultClosed();
    bool IsRaidClosed();

    Handle<CommonPushButton> closeButton;
    Handle<Text> titleText;
    std::vector<Handle<EngineObject>> hideObjectsOnInitial;
    Handle<EncoreEventScroll> scroll;
    Handle<EncoreEventMapAllClear> allClear;
    // Seconds between leaving a battle and the push of its result; taps on the scroll are blocked
    // meanwhile.
    float resultDelayDuration = 0.3f;
    Handle<CommonPushButton> tipsButton;
    Handle<CommonPushButton> descriptionButton;
    Handle<CommonPushButton> rewardButton;
    Handle<CommonPushButton> shopButton;
    Handle<CommonPushButton> battlePlayButton;
    Handle<EngineObject> battlePlayOn;
    Handle<EngineObject> battlePlayOff;
    Handle<EngineObject> normalObject;
    Handle<EngineObject> hardObject;
    Handle<UILocalizationText> difficultyText;
    Handle<EncoreEventBonus> eventBonus;
    std::vector<Handle<EncoreEventMapQuest>> quests;
    Handle<CommonPushButton> resetButton;
    Handle<EngineObject> resettableTextRoot;
    Handle<UILocalizationText> resettableInText;
    Handle<EngineObject> resettableBadge;
    Handle<UILocalizationText> resettableAtText;
    Handle<EncoreEventNextPointReward> nextPointReward;
    // Covers the handles and the adjustable delay. The members declared below it are state that
    // the code fills in itself.
    FIELDS(closeButton, titleText, hideObjectsOnInitial, scroll, allClear, resultDelayDuration, tipsButton,
           descriptionButton, rewardButton, shopButton, battlePlayButton, battlePlayOn, battlePlayOff, normalObject,
           hardObject, difficultyText, eventBonus, quests, resetButton, resettableTextRoot, resettableInText,
           resettableBadge, resettableAtText, nextPointReward)

    Ref<GameEventRaidInfo> gameEvent;
    Ref<EncoreEventModel> encoreEvent;
    // The floor last tapped for a fight. It is kept here because the member list may have to wait
    // for RequestUnitList, whose handler is not given the floor.
    Ref<EncoreEventMapQuestModel> selectQuest;
    // Id of the floor just won, or -1 when no clear effect is due. PlayQuestClear sets it back to
    // -1 at its end.
    int clearedQuestId = -1;
    // True from the win of the last floor until PlayQuestClear has ended. It does not say that the
    // run is complete; MapModel->IsAllCleared() does.
    bool isAllCleared = false;
    int nextFloorNumber = 0;
    int maxFloorNumber = 0;
    // This and nextBackgroundIndex are the scroll position groups of the floor just won and of the
    // one after it, used as indexes into the map's backgrounds; -1 where no group holds the floor.
    int clearedBackgroundIndex = 0;
    int nextBackgroundIndex = 0;
    bool isZoneChanged = false;
    // False just for the request after a win, where OnLiveResultClosed has already placed the
    // scroll. The response sets it back to true.
    bool isScrollTo = true;
    // Set once the all-clear effect has been played or skipped, so that PlayQuestClear and a
    // resume do not both show it.
    bool isFinishAllClearEffect = false;
    /// From the close of a live result until the resume that follows it.
    bool isLiveResultClosed = false;
    // Kept so that a new clear can stop one that is still running.
    RoutineHandle questClear;
    // Waits here, with takenUpFight, for the first response that has a difficulty selected,
    // because TakeUp needs the map model built.
    Ref<BattleProperties> takenUpReplay;
    std::optional<Battle::UnfinishedReplay::EncoreFight> takenUpFight;
    Subscription resultDelay;
    Subscription countDown;
};

// The layer keeps the result it got in InitializeOnce and tests it for null before reading from
// it. The copy in encoreEvent->GameEvent is looked up anew with each response.
Ref<GameEventRaidInfo> FindEncoreEvent(int eventId)
{
    return EntityRepository::Get<GameEventEntity>()->Find(eventId, RaidType::encore_event, RaidMode::single);
}

// Hides what depends on the run, wires the buttons and then asks for the run. The request goes
// last, since its response reads takenUpReplay and takenUpFight.
void TownGameEventEncoreEventMapLayer::InitializeOnce()
{
    SetActiveHideObjectsOnInitial(false);
    allClear->Hide();
    for (const Handle<EncoreEventMapQuest>& quest : quests)
        quest->Hide();
    gameEvent = FindEncoreEvent(GetProperties()->EncoreEventId());
    // The map wears the name of its event.
    if (const auto event = Table<RaidEncoreEventData>().FirstOrDefault(GetProperties()->EncoreEventId()))
        titleText->SetText(event->Name);

    tipsButton->OnClickUp().Subscribe(this, [this] { OnClickTips(); });
    descriptionButton->OnClickUp().Subscribe(this, [this] { OnClickEventDescription(); });
    rewardButton->OnClickUp().Subscribe(this, [this] {
        // There is no run before the first response or while a difficulty is being chosen, so a
        // tap does nothing then.
        if (encoreEvent)
            EncoreEventModelExtensions::ShowRewardDialog(*encoreEvent);
    });
    shopButton->OnClickUp().Subscribe(this, [this] { OnClickEventShop(); });
    battlePlayButton->OnClickUp().Subscribe(this, [this] { OnClickBattlePlay(); });
    resetButton->OnClickUp().Subscribe(this, [this] { OnClickReset(); });
    closeButton->OnClickUp().Subscribe(this, [this] { OnPushCloseButton(); });
    // The message is not addressed to one view, so the map answers it only as the top view.
    // Without the test, a back press meant for a dialog above would close the map as well.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy() && Director().TopView() == GetView())
            OnPushCloseButton();
    });
    ShowBattlePlay();
    // Once: a map that loads again, after views above it had it unloaded, has replayed it already.
    takenUpReplay = std::exchange(GetProperties()->TakenUpReplay, nullptr);
    takenUpFight = std::exchange(GetProperties()->TakenUpFight, std::nullopt);
    RequestEncoreEvent();
}

// Serves the first load, the reload after a difficulty choice and the one after a win. The
// response handler tells a win apart by the fields that OnLiveResultClosed has set.
void TownGameEventEncoreEventMapLayer::RequestEncoreEvent()
{
    GameEventEncoreEventRequest request;
    request.encore_event_id = GetProperties()->EncoreEventId();
    QueueRequest(
        std::move(request), this, [this](const auto& response) { OnResponseEncoreEvent(response); },
        [this](const Row<ErrorData>& error) { OnErrorEncoreEvent(error); });
}

// Shared by the map, unit list, reset and rival information requests, so that their failures are
// handled alike.
void TownGameEventEncoreEventMapLayer::OnErrorEncoreEvent(const Row<ErrorData>& error)
{
    New<EncoreEventErrorHandler>()->Handle(this, error);
}

// The run itself is read from the entity repository; from the response come just the bonuses. The
// order of the steps matters: clear effect, map model, markers, and last a battle to take up.
void TownGameEventEncoreEventMapLayer::OnResponseEncoreEvent(const Ref<GameEventEncoreEventResponse>& response)
{
    const int eventId = GetProperties()->EncoreEventId();
    encoreEvent = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
    encoreEvent->GameEvent = FindEncoreEvent(eventId);
    encoreEvent->SetEncoreEventId(eventId);
    // Without a difficulty nothing below runs. A battle to take up stays in its fields until the
    // response that follows the choice.
    if (!encoreEvent->IsDifficultySelected())
        return PushDifficultySelect();

    encoreEvent->UpdateBonusInfo(response->costume_attack_bonus, response->bonus_memorias);
    // Has to come before Setup: it looks at the models the markers still hold from the last
    // response, where the floor just won is not yet cleared. With the new models in place the
    // floor would count as cleared and the effect would be left out.
    ShowQuestClearEffectIfNeeded();
    encoreEvent->UpdateMapModel();
    // A run that was already complete shows its banner at once. Right after the last floor is won
    // isAllCleared is still true, so the banner stays hidden here and PlayQuestClear brings it in
    // after the marker's own effect.
    if (encoreEvent->MapModel->IsAllCleared() && !isAllCleared)
        allClear->Show();
    else
        allClear->Hide();
    Setup(encoreEvent->BonusInfo, encoreEvent->SelectedDifficulty, isScrollTo);
    nextPointReward->Setup(gameEvent ? gameEvent->raid_id : eventId, encoreEvent->TotalPoint);
    isScrollTo = true;

    // Relies on encoreEvent and its MapModel from the steps above. Both fields are emptied as they
    // are handed over, so a later response does not start the replay again.
    if (takenUpReplay && takenUpFight)
        TakeUp(std::exchange(takenUpReplay, nullptr), *std::exchange(takenUpFight, std::nullopt));

    // StartCountDown does not subscribe while a countdown is active, so the old one has to be
    // disposed of first.
    countDown.Dispose();
    // A run with no reset time can be reset freely. With one, the time must have come and the
    // event must not close before it: a reset due at 15:00 in an event that closes at 12:00 keeps
    // the button off.
    const bool canReset = !encoreEvent->HasResettableAt || (encoreEvent->CanReset() && !encoreEvent->EndsBeforeReset());
    if (canReset) {
        SetActiveResettableButton(true);
    } else {
        SetActiveResettableButton(false);
        StartCountDown();
        if (gameEvent)
            gameEvent->UnsetForceBadge();
    }
}

// Brings back the objects hidden by InitializeOnce or PushDifficultySelect and fills them for the
// chosen difficulty.
void TownGameEventEncoreEventMapLayer::Setup(const Ref<EncoreEventBonusInfo>& bonusInfo,
                                             RaidEncoreEventDifficulty difficulty, bool scrollToChallengeable)
{
    difficultyText->Format(ToLocalizationValue(difficulty));
    normalObject->SetActive(difficulty == RaidEncoreEventDifficulty::normal);
    hardObject->SetActive(difficulty == RaidEncoreEventDifficulty::hard);
    SetActiveHideObjectsOnInitial(true);
    SetupQuests(scrollToChallengeable);
    eventBonus->SetupBonus(gameEvent, bonusInfo);
}

// Marker i shows floor i; floors beyond the last marker are not drawn, and markers beyond the last floor stay hidden.
void TownGameEventEncoreEventMapLayer::SetupQuests(bool scrollToChallengeable)
{
    const auto& models = encoreEvent->MapModel->QuestModels;
    // Just a start value: ScrollTo does not use the number when found is false.
    int floor = 1;
    bool found = false;
    for (size_t i = 0; i < quests.size(); ++i) {
        if (i >= models.size()) {
            quests[i]->Hide();
            continue;
        }
        quests[i]->Setup(models[i], encoreEvent->SelectedDifficulty,
                         [this](const Ref<EncoreEventMapQuestModel>& model) { OnClickQuest(model); });
        // The first challengeable floor counts. With floors 1 and 2 cleared and 3 open, floor
        // becomes 3, and a later match does not change it.
        if (!found && models[i]->IsChallengeable()) {
            floor = models[i]->Quest->FloorNumber;
            found = true;
        }
    }
    if (scrollToChallengeable)
        ScrollTo(floor, found);
}

// With a floor to fight, the view jumps to its position group and that group's background plays,
// overlays set without a fade. With none, the map goes to its right end and the backgrounds stop.
void TownGameEventEncoreEventMapLayer::ScrollTo(int floorNumber, bool isChallengeable)
{
    if (isChallengeable) {
        scroll->SetScrollPosition(floorNumber);
        scroll->MapAnimation()->StartAnimation(scroll->GetPositionGroupIndex(floorNumber), true);
    } else {
        scroll->ScrollToRight();
        scroll->MapAnimation()->StopAll(true);
    }
}

// Drops the local run and opens the choice of difficulty. Reached from a response without a
// selected difficulty and from an accepted reset.
void TownGameEventEncoreEventMapLayer::PushDifficultySelect()
{
    const auto entity = EntityRepository::Get<GameEventEntity>();
    // Holds the old run beyond the two resets below, since its total points are still passed to
    // the choice; without a run they are 0.
    const Ref<EncoreEventModel> kept = entity->EncoreEvent;
    entity->EncoreEvent = nullptr;
    encoreEvent = nullptr;
    // The stored deck goes with the run, so that the next one does not start from it.
    StoredSettings::DeleteKey(StoredSettingsKeys::EncoreEventDeckData());
    SetActiveHideObjectsOnInitial(false);
    allClear->Hide();
    // Left running, it would tick with encoreEvent null, which UpdateResettableAtText takes for a
    // possible reset, and so switch the reset button on.
    countDown.Dispose();

    const auto arguments = New<EncoreEventDifficultSelectProperties>();
    arguments->SetEncoreEventId(GetProperties()->EncoreEventId());
    arguments->SetTotalPoint(kept ? kept->TotalPoint : 0);
    // Only a chosen difficulty pops the choice; its other ways out leave the map too.
    Director().Push(ViewNames::TownGameEventEncoreEventDifficultySelect, arguments).OnResult(this, [this] {
        RequestEncoreEvent();
    });
}

// True tells the caller to stop; the called check has then raised the error on this layer. Without
// raid info there is nothing to check and the answer is false.
bool TownGameEventEncoreEventMapLayer::IsRaidClosed()
{
    if (!gameEvent)
        return false;
    return GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive(this, *gameEvent);
}

// The floor's state decides: a locked one shows its rival's information, a cleared one its battle
// history, and what is left goes on to the member list.
void TownGameEventEncoreEventMapLayer::OnClickQuest(const Ref<EncoreEventMapQuestModel>& model)
{
    if (IsRaidClosed() || !encoreEvent)
        return;
    if (model->IsLocked)
        return EncoreEventModelExtensions::RequestAndPushRivalInformation(
            this, *encoreEvent, model, [this](const Row<ErrorData>& error) { OnErrorEncoreEvent(error); });
    if (model->IsCleared) {
        const auto history = New<EncoreEventHistoryProperties>();
        history->SetRaidId(encoreEvent->EncoreEventId());
        history->SetEncoreEventQuestId(model->Quest->Id);
        history->SetRaidType(RaidType::encore_event);
        history->SetRaidMode(RaidMode::single);
        Director().Push(ViewNames::TownGameEventHistoryDialog, history);
        return;
    }
    selectQuest = model;
    // Units already in the model spare the request. Otherwise the member list opens after the
    // server has answered, and not at all if it answers with an error.
    if (encoreEvent->HasUnits())
        PushMemberSelect();
    else
        RequestUnitList();
}

void TownGameEventEncoreEventMapLayer::RequestUnitList()
{
    GameEventEncoreEventUnitListRequest request;
    request.encore_event_id = GetProperties()->EncoreEventId();
    QueueRequest(
        std::move(request), this, [this](const auto&) { PushMemberSelect(); },
        [this](const Row<ErrorData>& error) { OnErrorEncoreEvent(error); });
}

void TownGameEventEncoreEventMapLayer::PushMemberSelect()
{
    const auto arguments = New<EncoreEventMemberSelectProperties>();
    arguments->SetEncoreEventId(GetProperties()->EncoreEventId());
    arguments->EncoreEventMapQuest = selectQuest;
    // A battle and its result come back from the views that took the member list's place.
    Director()
        .Push(ViewNames::TownGameEventEncoreEventMemberSelect, arguments)
        .OnResult(this, [this](const Properties& answer) { OnFightAnswered(answer); });
}

// Sorts the answers by type; one that is neither of these two needs no action. A closed result is
// just noted, because OnLayerResumeFrom must first skip an all-clear effect left from before the
// map was covered. Handled here, a fresh win would set isAllCleared too early and have its own
// effect skipped.
void TownGameEventEncoreEventMapLayer::OnFightAnswered(const Properties& answer)
{
    if (dynamic_cast<const PopBattleProperties*>(&answer))
        OnBattleLeft();
    else if (dynamic_cast<const EncoreEventLiveResultProperties*>(&answer))
        isLiveResultClosed = true;
}

// Sets the model back to before the battle and pushes the replay, whose answers then take the same
// way as those of a fresh fight. A replay without an encore battle response is dropped, and since
// the caller has emptied its fields it is not tried again.
void TownGameEventEncoreEventMapLayer::TakeUp(const Ref<BattleProperties>& replay,
                                              const Battle::UnfinishedReplay::EncoreFight& fight)
{
    const auto response = replay->BattleResult().As<GameEventEncoreEventBattleResponse>();
    if (!response || !encoreEvent->MapModel)
        return;
    // The run as the battle found it, which its result compares with what the battle left: the map has been read
    // since, with the battle's floor cleared and her total raised.
    encoreEvent->UpdateBattleResponse(response);
    std::vector<Ref<IEncoreEventDeckUnit>> battled;
    for (const auto& slot : fight.battled)
        battled.push_back(New<EncoreEventDeckUnit>(slot.position, slot.uuid));
    encoreEvent->UpdateBattledDeckUnits(battled);
    encoreEvent->UpdateTotalPoint(fight.totalPointBefore);
    // OnLiveResultClosed takes the fought floor from ChallengeableQuest, so it is pointed at this
    // battle's floor. If no quest has the id, it stays as it is.
    for (const Ref<EncoreEventMapQuestModel>& quest : encoreEvent->MapModel->QuestModels)
        if (quest->Quest->Id == fight.questId)
            encoreEvent->MapModel->ChallengeableQuest = quest;
    Director().Push(ViewNames::Battle, replay).OnResult(this, [this](const Properties& answer) {
        OnFightAnswered(answer);
    });
}

// Returns to the event's music and pushes the live result once the delay is over.
void TownGameEventEncoreEventMapLayer::OnBattleLeft()
{
    if (const auto music = ComponentLocator::GetOrNull<BgmSwitcher>())
        music->SetupBgm(ViewNames::TownGameEventTop);
    // Without the block, a tap during the delay could open another floor before the result is
    // pushed.
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Block(scroll);
    // A timer left from an earlier battle would push a second result view.
    resultDelay.Dispose();
    resultDelay = Streams::Timer(resultDelayDuration).Subscribe(this, [this] {
        if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
            blocker->Unblock(scroll);
        resultDelay.Dispose();
        const auto arguments = New<EncoreEventLiveResultProperties>();
        arguments->EncoreEvent = encoreEvent;
        Director()
            .Push(ViewNames::TownGameEventEncoreEventLiveResult, arguments)
            .OnResult(this, [this](const Properties& answer) { OnFightAnswered(answer); });
    });
}

// Asks before resetting. Only the primary button leads on to the request; leaving the dialog
// another way changes nothing.
void TownGameEventEncoreEventMapLayer::OnClickReset()
{
    if (IsRaidClosed())
        return;
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(EncoreEventResetConfirmDialogView));
    box->SetTitle(LocalizationText::Get("EncoreEventConfirmDialog-Title"));
    box->SetMessage(LocalizationText::Get("EncoreEventConfirmDialog-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetPrimaryButton(LocalizationText::Get("EncoreEventConfirmDialog-ButtonOk"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            OnPopResetConfirmOk();
    });
}

// The local run is dropped after the server has accepted the reset, not before, so a refused
// request leaves the model in place.
void TownGameEventEncoreEventMapLayer::OnPopResetConfirmOk()
{
    GameEventEncoreEventResetRequest request;
    request.encore_event_id = GetProperties()->EncoreEventId();
    QueueRequest(
        std::move(request), this, [this](const auto&) { PushDifficultySelect(); },
        [this](const Row<ErrorData>& error) { OnErrorEncoreEvent(error); });
}

void TownGameEventEncoreEventMapLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                         const Ref<Properties>& /*result*/)
{
    allClear->HideParticle();
    // The effect was cut short when the map was covered, so it jumps to its end. Setting the flag
    // also makes a PlayQuestClear that is still waiting on the marker pass over the banner.
    if (isAllCleared && !isFinishAllClearEffect) {
        allClear->Skip();
        isFinishAllClearEffect = true;
    }
    // After the skip above, which is of the effect that was playing as the map was covered.
    if (std::exchange(isLiveResultClosed, false))
        OnLiveResultClosed();
}

// After a win, notes what changed, moves the map to the next floor and requests the run again. Any
// other outcome ends early and leaves the map where it is.
void TownGameEventEncoreEventMapLayer::OnLiveResultClosed()
{
    if (!encoreEvent || !encoreEvent->MapModel)
        return;
    const Ref<EncoreEventMapQuestModel> fought = encoreEvent->MapModel->ChallengeableQuest;
    if (!fought)
        return;
    // Dropped after a loss too, so this has to stay above the test for a win.
    fought->EnemyDetail = nullptr;
    const auto& battle = encoreEvent->BattleResponse;
    if (!battle || !battle->battle_result || !battle->battle_result->battle_log ||
        !battle->battle_result->battle_log->IsWin())
        return;

    const int clearedFloor = fought->Quest->FloorNumber;
    maxFloorNumber = 0;
    for (const auto& model : encoreEvent->MapModel->QuestModels)
        maxFloorNumber = std::max(maxFloorNumber, model->Quest->FloorNumber);
    // With 10 floors, clearing floor 4 gives 5 here and isAllCleared false. Clearing floor 10
    // gives min(10, 11) = 10: isAllCleared is true, both background indexes are equal and
    // isZoneChanged is false.
    nextFloorNumber = std::min(maxFloorNumber, clearedFloor + 1);
    clearedQuestId = fought->Quest->Id;
    isAllCleared = clearedFloor == maxFloorNumber;
    isFinishAllClearEffect = false;
    clearedBackgroundIndex = scroll->GetPositionGroupIndex(clearedFloor);
    nextBackgroundIndex = scroll->GetPositionGroupIndex(nextFloorNumber);
    isZoneChanged = clearedBackgroundIndex != nextBackgroundIndex;

    scroll->SetScrollPosition(nextFloorNumber);
    // The view is already at the next floor, but the background of the zone just won keeps playing
    // until PlayQuestClear switches over. The overlays are left alone, since that routine fades
    // them.
    scroll->MapAnimation()->StartAnimation(isZoneChanged ? clearedBackgroundIndex : nextBackgroundIndex, false);
    // Otherwise the response would scroll again and set the overlays at once, ahead of the fade.
    isScrollTo = false;
    RequestEncoreEvent();
}

// Starts the effect when a win is pending and its marker still shows the floor as not cleared. A
// floor without a marker gets no effect.
void TownGameEventEncoreEventMapLayer::ShowQuestClearEffectIfNeeded()
{
    if (clearedQuestId < 0)
        return;
    const Handle<EncoreEventMapQuest> marker = FirstOrDefault(quests, [this](const Handle<EncoreEventMapQuest>& quest) {
        return quest->Model() && quest->Model()->Quest->Id == clearedQuestId;
    });
    if (!marker || marker->Model()->IsCleared)
        return;
    questClear.Stop();
    questClear = RunRoutine(this, PlayQuestClear(marker));
}

// Plays the marker's effect, then the all-clear banner if this was the last floor, and finally
// resets the fields of the win. Other markers hide their challenge decorations between the start
// and end messages.
Routine TownGameEventEncoreEventMapLayer::PlayQuestClear(Handle<EncoreEventMapQuest> clearedQuest)
{
    // Copied so that both messages carry the same id whatever happens to the member during the
    // wait.
    const int questId = clearedQuestId;
    const Handle<EncoreEventMapAnimation> animation = scroll->MapAnimation();
    TownBroker::PublishIfInTown(EncoreEventMapQuestClearEffectStartMessage{questId});
    // On a zone change the old overlay fades out while the next fades in. After the last floor
    // there is no next zone, so there is just the fade out.
    if (isZoneChanged || isAllCleared) {
        animation->FadeOut(clearedBackgroundIndex);
        if (isZoneChanged && !isAllCleared)
            animation->FadeIn(nextBackgroundIndex);
    }
    // False leaves the overlay alphas to the fades started above; true would set them at once and
    // cut the fades off.
    if (isAllCleared)
        animation->StopAll(false);
    else
        animation->StartAnimation(nextBackgroundIndex, false);
    // The callback is empty because the routine waits by the length of the effect instead.
    clearedQuest->PlayClearEffect({});
    co_await WaitSeconds(static_cast<float>(clearedQuest->ClearDuration()));

    TownBroker::PublishIfInTown(EncoreEventMapQuestClearEffectEndMessage{questId});
    if (isAllCleared && !isFinishAllClearEffect) {
        // In an inactive map the banner goes straight to its last frame instead of being waited
        // for.
        if (IsActiveInHierarchy()) {
            bool isDone = false;
            allClear->Show();
            allClear->Play([&isDone] { isDone = true; });
            co_await WaitWhile([&isDone] { return !isDone; });
        } else {
            allClear->Skip();
        }
        isFinishAllClearEffect = true;
    }
    // These come last: until here they mark the win as pending, and a response that arrives
    // meanwhile keeps the banner hidden because of isAllCleared.
    isAllCleared = false;
    clearedQuestId = -1;
    isZoneChanged = false;
}

// The button with its badge and the waiting text exclude each other. Turning the button on also
// offers the resettable tips, so this is not a call to repeat without a change.
void TownGameEventEncoreEventMapLayer::SetActiveResettableButton(bool isActive)
{
    resetButton->SetInteractable(isActive);
    resettableTextRoot->SetActive(!isActive);
    resettableBadge->SetActive(isActive);
    if (!isActive)
        return;
    if (const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>())
        tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::resettable, false);
}

// Updates at once, so that the panel does not wait a second for the first tick. That update may
// already have turned the button on, hence the second look at the state before subscribing.
void TownGameEventEncoreEventMapLayer::StartCountDown()
{
    UpdateResettableAtText();
    if (!countDown.IsActive() && encoreEvent && (!encoreEvent->CanReset() || encoreEvent->EndsBeforeReset()))
        countDown = Streams::Interval(1).Subscribe(this, [this](int64_t) { UpdateResettableAtText(); });
}

// Once the reset is possible the countdown ends: ticking on would only open the resettable tips again each second.
// The hours are whole hours to go, so that a wait of more than a day still reads right.
void TownGameEventEncoreEventMapLayer::UpdateResettableAtText()
{
    // Tested before CanReset(), so that an event closing ahead of its reset does not get the
    // button.
    if (encoreEvent && encoreEvent->EndsBeforeReset())
        return ShowEndBeforeReset();
    // Set on each update, as ShowEndBeforeReset puts other keys into the same text.
    resettableInText->SetLocalizationKey("EncoreEventMap-ResettableIn");
    if (!encoreEvent || encoreEvent->CanReset()) {
        countDown.Dispose();
        return SetActiveResettableButton(true);
    }
    ShowTimeTo(encoreEvent->ResettableAt);
}

void TownGameEventEncoreEventMapLayer::ShowTimeTo(DateTimeOffset moment)
{
    // The cast drops fractions of a second. 93784 seconds give 93784 / 3600 = 26 hours, 93784 / 60
    // % 60 = 1563 % 60 = 3 minutes and 93784 % 60 = 4 seconds.
    const int64_t seconds = static_cast<int64_t>((moment - ServerDateTime::Now()).TotalSeconds());
    resettableAtText->SetLocalizationKey("EncoreEventMap-ResettableAt");
    resettableAtText->Format(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// A start over that the event's close comes before would be refused when its time came, so the button stays off and
// the panel counts down to the close instead; once the event has closed it says so.
void TownGameEventEncoreEventMapLayer::ShowEndBeforeReset()
{
    // Needs encoreEvent set and EndsBeforeReset() true, as UpdateResettableAtText has checked,
    // because EndAt() is dereferenced directly. The exact moment of the end still counts as open
    // and shows zeros.
    const DateTimeOffset end = *encoreEvent->EndAt();
    if (ServerDateTime::Now() <= end) {
        resettableInText->SetLocalizationKey("EncoreEventMap-EndsIn");
        return ShowTimeTo(end);
    }
    countDown.Dispose();
    resettableInText->SetLocalizationKey("EncoreEventMap-Ended");
    resettableAtText->SetLocalizationKey("EncoreEventMap-NoReset");
}

void TownGameEventEncoreEventMapLayer::SetActiveHideObjectsOnInitial(bool isActive)
{
    for (const Handle<EngineObject>& hidden : hideObjectsOnInitial)
        hidden->SetActive(isActive);
}

void TownGameEventEncoreEventMapLayer::OnClickTips()
{
    // Opens the same tips as SetActiveResettableButton, but with the flag true, as here the player
    // asked for them.
    if (const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>())
        tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::resettable, true);
}

void TownGameEventEncoreEventMapLayer::OnClickEventDescription()
{
    if (!gameEvent)
        return;
    const auto information = New<CommonInformationProperties>();
    information->SetBodyTextId(gameEvent->GetExternalLink()->GetEventDescInformationId());
    Director().Push(ViewNames::CommonInformationComponent, information);
}

void TownGameEventEncoreEventMapLayer::OnClickEventShop()
{
    if (!gameEvent)
        return;
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    shop->SetFirstSelectMenuId(gameEvent->GetExternalLink()->GetShopMenuId());
    Director().Push(ViewNames::TownShopTop, shop);
}

// The stored setting is the one source: a tap flips it and ShowBattlePlay reads it back, so the
// icons follow what is stored.
void TownGameEventEncoreEventMapLayer::OnClickBattlePlay()
{
    GameEventBattlePlaySettings::SetIsOn(!GameEventBattlePlaySettings::IsOn());
    ShowBattlePlay();
}

void TownGameEventEncoreEventMapLayer::ShowBattlePlay()
{
    const bool isOn = GameEventBattlePlaySettings::IsOn();
    battlePlayOn->SetActive(isOn);
    battlePlayOff->SetActive(!isOn);
}

// The class is in an unnamed namespace and cannot be named from another source file, so its
// registration has to stand here.
REGISTER_COMPONENT(TownGameEventEncoreEventMapLayer);

} // namespace
} // namespace Orvel
