/*
 * Runs the map screen of an area event, with its next point reward, its area carousel and the
 * quests of the selected area. The layer finds the event, builds one selector model from it and
 * feeds both selectors, whose taps come back to the layer as areas or quest ids. A tapped quest
 * leads to the corps choice, and the battle's answer returns through result callbacks and
 * OnLayerResumeFrom, which decide how much is redrawn. Stories and area openings run in one
 * routine that is stopped and restarted whenever the opened areas are worked out again. The view's
 * properties carry the opened areas and the last challenged quest between these steps.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/events/area_event.h"
#include "messages/back_button_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/units/battle_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "town/event/area/area_event_area_selector.h"
#include "town/event/area/area_event_point_reward_cell_model.h"
#include "town/event/area/area_event_properties.h"
#include "town/event/area/stage_list_model.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/quests/game_event_drop_bonus.h"
#include "town/event/quests/game_event_quest_challenge_count.h"
#include "town/event/quests/memoria_deck_bonus_confirm_model.h"
#include "town/event/quests/quest_list_cell.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/results/game_event_result_rewards.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/shared/game_event_utility.h"
#include "town/event/top/game_event_top_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <algorithm>

namespace Orvel {

/// The featured item of the next rung of an area event's point rewards, the points still wanting, and the way to the
/// whole ladder.
class AreaEventNextReward final : public Component {
public:
    // Can be called again whenever the points change. Everything shown is worked out from the
    // ladder and the points passed in, so no earlier call matters.
    void Setup(int eventId, int64_t point)
    {
        // Kept for the reward button, whose handler is subscribed once on wake and reads both
        // values at the time of the click.
        areaEventId = eventId;
        totalPoint = point;
        const GameEventNextRewardModel next(AreaEventPointRewardLadder(eventId, point), point);
        gaugeRoot->SetActive(!next.IsGetAll());
        thumbnailRoot->SetActive(!next.IsGetAll());
        allGotRoot->SetActive(next.IsGetAll());
        // Past the last rung there is no next reward to read, so the thumbnail, text and gauge are
        // left as they were under their hidden roots.
        if (next.IsGetAll())
            return;
        // A rung without a featured item is only logged. The thumbnail then keeps its earlier
        // content, while the points and the gauge are still updated.
        if (const auto feature = next.NextReward()->FeatureReward())
            thumbnail->Setup(feature->GetItemType(), feature->GetItemId(), feature->GetItemQuantity());
        else
            LogError("Event ID {0} has no featured (is_feature) point reward at point {1}.", eventId, point);
        pointText->Set(next.NextRestRequiredPoint());
        gauge->SetFillAmount(next.NextRewardFillAmount());
    }

    void OnWake() override
    {
        pointRewardButton->OnClickUp().Subscribe(
            this, [this] { GameEventUtility::ShowAreaEventPointRewardDialog(areaEventId, totalPoint); });
    }

private:
    Handle<EngineObject> thumbnailRoot;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> gaugeRoot;
    Handle<Image> gauge;
    Handle<EngineObject> allGotRoot;
    Handle<UILocalizationText> pointText;
    Handle<CommonPushButton> pointRewardButton;
    FIELDS(thumbnailRoot, thumbnail, gaugeRoot, gauge, allGotRoot, pointText, pointRewardButton)

    int areaEventId = 0;
    int64_t totalPoint = 0;
};

REGISTER_COMPONENT(AreaEventNextReward);

/// The quests of the selected area.
class AreaEventQuestSelector final : public Component {
public:
    // Neither the list nor the empty notice shows until Setup brings a model, so an area is not
    // called empty before its quests are known.
    void OnWake() override
    {
        listRoot->SetActive(false);
        emptyList->SetActive(false);
    }

    // Comes once and before the first Setup: the tap handlers are subscribed here, and the cell
    // binding made in Setup copies the type and the level stored here.
    void Initialize(RaidType type, RaidMode mode, int level)
    {
        raidType = type;
        raidMode = mode;
        promotionLevel = level;
        gridScroll->Initialize();
        // The grid reports positions, which are turned into quest ids here, so listeners need not
        // know the order of the list.
        gridScroll->OnCellTapped().Subscribe(this, [this](int index) { questTapped.Publish(QuestIdAt(index)); });
        gridScroll->OnCellAction(GameEventQuestListCell::LockAction).Subscribe(this, [this](int index) {
            lockTapped.Publish(QuestIdAt(index));
        });
    }

    /// The id of each quest whose cell is tapped.
    Stream<int> OnQuestTapped() const { return questTapped; }
    /// The id of each locked quest whose lock is tapped.
    Stream<int> OnLockTapped() const { return lockTapped; }

    // Replaces the whole list, shows either the grid or the empty notice, and scrolls to the place
    // the model asks for.
    void Setup(std::shared_ptr<AreaStageListModel> value)
    {
        model = std::move(value);
        listRoot->SetActive(true);
        const bool isEmpty = model->IsEmpty();
        gridScroll->SetActive(!isEmpty);
        emptyList->SetActive(isEmpty);
        if (isEmpty)
            return;
        // The binding captures copies of the type and level, so a later change of the fields
        // reaches the cells only through another Setup.
        gridScroll->Bind<GameEventQuestListCell>(
            model->Models(), [type = raidType, level = promotionLevel](GameEventQuestListCell& cell,
                                                                       const Ref<AreaStageListCellModel>& quest) {
                cell.Setup(quest, type, level);
            });
        gridScroll->Refresh(true);
        // Scrolls to one cell before the wanted one, so that its predecessor stays in sight. With
        // a first view index of 5 the grid goes to 4; with 1 or 0 the result is 0 or -1, and the
        // list starts at its top.
        const int before = model->FirstViewIndex() - 1;
        if (before > 0)
            gridScroll->ScrollToViewIndex(before, true);
        else
            gridScroll->ScrollToTop();
    }

    void Refresh()
    {
        // An empty model is never bound, so the grid would still hold the quests of the area
        // before it. Without a model there is nothing to redraw.
        if (model && !model->IsEmpty())
            gridScroll->Refresh(true);
    }

    const std::shared_ptr<AreaStageListModel>& Model() const { return model; }

private:
    // Gives 0 while no model is set.
    int QuestIdAt(int index) const { return model ? At(model->Models(), index)->Id() : 0; }

    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> listRoot;
    Handle<EngineObject> emptyList;
    FIELDS(gridScroll, listRoot, emptyList)

    Subject<int> questTapped, lockTapped;

    // Shared with the layer, which changes the lock flags of these same quests through Model() and
    // then calls Refresh to show them.
    std::shared_ptr<AreaStageListModel> model;
    RaidType raidType{};
    RaidMode raidMode{};
    int promotionLevel = 0;
};

REGISTER_COMPONENT(AreaEventQuestSelector);

namespace {

constexpr std::string_view RefreshDisplayDialogViewName = "RefreshDisplayDialogViewName";
// Seconds the map rests, after any jump to the earlier area, before it scrolls to the newly opened
// one.
constexpr double AreaOpenBeforeAreaDisplayTime = 0.3;

/// The map of an area event: its areas on a carousel, the quests of the selected one, the stories that are due and
/// the openings of the areas that opened since the player last looked.
class TownGameEventAreaEventQuestSelectLayer final : public ViewLayerOf<AreaEventQuestListProperties> {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        battlePlayButton->OnClickUp().Subscribe(this, [this] {
            // The setting is not the screen's own: the solo preparation contexts read it when a
            // response arrives, to choose between playing the battle and opening its result.
            GameEventBattlePlaySettings::SetIsOn(!GameEventBattlePlaySettings::IsOn());
            ShowBattlePlay();
        });
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            // The message is broadcast, so it is heeded only while this view is on top. Otherwise
            // a press meant for a dialog above would close the map as well.
            if (IsActiveInHierarchy() && Director().TopView() == GetView())
                PopView();
        });
    }

    // Prepares the screen once, in an order that matters: the event comes first, then the quest
    // selector's settings, then the selector model and the carousel, and the stories and openings
    // last.
    void OnLayerAppearOnce() override
    {
        isRefreshDialogPushed = false;
        const auto& bag = *GetProperties();
        const auto entity = EntityRepository::Get<GameEventEntity>();
        gameEvent = entity->Find(bag.RaidId(), bag.RaidType(), bag.RaidMode());
        // Leaving here keeps selectorModel null, which OnLayerResumeFrom takes as the sign that
        // the map was never set up.
        if (!gameEvent || !gameEvent->area_event) {
            LogError("No area event ID {0}", bag.RaidId());
            return;
        }
        ShowBattlePlay();
        gameEventName->SetupForDeckEdit(bag.RaidId(), bag.RaidType());
        deckBonusConfirmModel = New<MemoriaDeckBonusConfirmModel>(bag.RaidType(), bag.RaidId());
        questSelector->Initialize(bag.RaidType(), bag.RaidMode(), entity->PromotionLevel);
        UpdateNextReward();
        RefreshDeck();

        // Hidden while the changed deck's power is not known, and asked for at once, or it would stay hidden until
        // the map is next entered.
        Broker::Receive<UpdatedDeckMessage>().Subscribe(this, [this] {
            RefreshDeck();
            RequestTotalBattlePoint();
        });
        areaSelector->OnAreaTapped().Subscribe(this,
                                               [this](const Ref<AreaEventAreaCellModel>& area) { OnClickArea(area); });
        areaSelector->OnStoryTapped().Subscribe(this, [this](const Ref<AreaEventAreaCellModel>& area) {
            ComponentLocator::Get<AreaEventsAdvManager>()->Replay(GetProperties()->RaidId(), area->Area->Id);
        });
        questSelector->OnQuestTapped().Subscribe(this, [this](int questId) { OnClickQuest(questId); });
        questSelector->OnLockTapped().Subscribe(this, [this](int questId) { OnClickLock(questId); });

        // Made before the carousel is filled, because ViewUpdated leads to SetupQuestList, which
        // reads this model. The callback is likewise assigned before Setup hands over the cells.
        selectorModel = std::make_unique<AreaEventAreaSelectorModel>(*gameEvent);
        areaSelector->ViewUpdated = [this](const Ref<AreaEventAreaCellModel>& cell) { OnAreaViewUpdated(cell); };
        areaSelector->Setup(selectorModel->AreaModels, selectorModel->PlayableModel);

        // The sequence starts from exactly one of these paths. While the dialog is up it waits for
        // the answer, so stories and openings do not begin behind it; after an immediate edit it
        // waits for the deck power request as well.
        const bool isShown = deckBonusConfirmModel->ShowConfirmDialogIfNeeds([this](ViewButtonType button) {
            if (button == MemoriaDeckBonusConfirmModel::ImmediateEditButtonType)
                EntityRepository::Get<GameEventEntity>()->RequestGameEventDeckTotalBattlePointIfRequired(this, [this] {
                    RefreshTotalBattlePoint();
                    StartAreaSequence();
                });
            else
                StartAreaSequence();
        });
        if (!isShown)
            StartAreaSequence();
    }

    void OnLayerEnter() override { RequestTotalBattlePoint(); }

    void OnLayerPause() override { SetParticlesEnabled(false); }

    // Decides by the view that was left how much of the map is out of date. A closed result
    // redraws everything and restarts the sequence; a closed corps choice redraws only what may
    // have changed; other views leave the areas and quests alone.
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/) override
    {
        if (!gameEvent || !selectorModel)
            return;
        RefreshDeck();
        // Stays off if a story is still running at this moment.
        SetParticlesEnabled(!ComponentLocator::Get<AreaEventsAdvManager>()->IsRunning());
        // The map is about to be popped, so redrawing it or starting a sequence would be wasted.
        if (isLeavingToRefresh)
            return;
        // Taken and reset in one step, so the flag counts for this resume only and cannot affect a
        // later visit to the corps choice.
        const bool isResultShown = std::exchange(isResultShownByCorpsChoice, false);
        const bool isDirty = gameEvent->IsDirty;
        if (viewName == ViewNames::TownGameEventLiveResultLayer)
            RefreshAll();
        else if (viewName == ViewNames::TownGameEventCorpsChoice) {
            // When a result was opened, the list is not rebuilt here: a win has already redrawn it
            // in ShowResult, and RefreshAll follows when the result layer closes.
            if (!isResultShown && isDirty) {
                UpdateNextReward();
                SetupQuestList();
            }
            // The area may have closed while the player was choosing a corps. If the refresh
            // dialog is already up, the map is going to be left anyway and is not rebuilt.
            const auto cell = FindTargetAreaCell(GetProperties()->ChallengeQuestId());
            if (cell && cell->Area->IsClose() && !isRefreshDialogPushed)
                RefreshAll();
        }
        // Cleared only after the branches above, so a change noticed while another view was open
        // is used up by a single resume.
        if (isDirty)
            gameEvent->UnsetDirty();
        RequestTotalBattlePoint();
    }

    // A missing response, result or battle log counts as no win, so callers can pass whatever the
    // answer held.
    static bool IsWin(const Ref<IGameEventBattleResponse>& response)
    {
        const auto result = response ? response->BattleResult() : nullptr;
        return result && result->battle_log && result->battle_log->IsWin();
    }

    void RequestTotalBattlePoint()
    {
        EntityRepository::Get<GameEventEntity>()->RequestGameEventDeckTotalBattlePointIfRequired(
            this, [this] { RefreshTotalBattlePoint(); });
    }

    void RefreshTotalBattlePoint()
    {
        const auto entity = EntityRepository::Get<GameEventEntity>();
        totalBattlePointText->SetActive(!entity->IsRequiredUpdateTotalBattlePoint);
        if (!entity->IsRequiredUpdateTotalBattlePoint)
            totalBattlePointText->Set(entity->TotalBattlePoint);
    }

    void RefreshDeck()
    {
        RefreshTotalBattlePoint();
        bonusList->Setup(gameEvent, GameEventEntity::EventDeck());
    }

    void ShowBattlePlay()
    {
        const bool isOn = GameEventBattlePlaySettings::IsOn();
        battlePlayOn->SetActive(isOn);
        battlePlayOff->SetActive(!isOn);
    }

    void SetParticlesEnabled(bool isEnabled)
    {
        for (const auto& particle : particles)
            if (particle)
                particle->SetActive(isEnabled);
    }

    /// Raised when the event is over or closed at this hour.
    bool RaiseEventError() { return GameEventErrorHandlerBase::RaiseIfNotOpenOrNotActive(this, *gameEvent); }

    // Called by the carousel through ViewUpdated. The quest list follows the carousel's current
    // selection, while the state check looks at the cell passed in.
    void OnAreaViewUpdated(const Ref<AreaEventAreaCellModel>& cell)
    {
        if (RaiseEventError())
            return;
        SetupQuestList();
        RefreshCheck(cell);
    }

    // Builds a fresh list for the selected area from the cleared quests of the event. With no
    // selection, the list shown before stays.
    void SetupQuestList()
    {
        questChallengeCount->Setup(gameEvent);
        const auto& selected = areaSelector->SelectionModel();
        if (!selected)
            return;
        const auto& bag = *GetProperties();
        auto model = std::make_shared<AreaStageListModel>(selected->Area->Quests(), bag.RaidType(), bag.RaidId(),
                                                          gameEvent->area_event->cleared_quest_ids, selected->Area->Id);
        // Quests stay locked during an opening even if their area is already unlocked. The flag is
        // set again on each rebuild because the quest models are new each time;
        // OpeningPresentation lifts it at the end.
        const bool isLockedForDisplay = selected->IsLocked() || selectorModel->IsAreaOpening;
        for (const auto& quest : model->Models())
            quest->IsLockedForDisplay = isLockedForDisplay;
        questSelector->Setup(std::move(model));
    }

    /// Answers whether the area's state made the tap moot.
    bool RefreshCheck(const Ref<AreaEventAreaCellModel>& cell)
    {
        using State = AreaEventAreaCellModel::AreaState;
        // Without a closing time the cell's state is not compared at all, and the tap goes on.
        if (!cell || !cell->IsExistCloseAt)
            return false;
        // Compares the state the cell holds with the area's state now. A cell held as ComingSoon
        // whose area is now open asks for a refresh but still answers false.
        if (!cell->Area->IsClose()) {
            if (cell->TargetAreaState == State::ComingSoon && cell->Area->IsOpen())
                PushRefreshDisplayDialog();
            return false;
        }
        // The area is closed now. A cell already held as Closed gives just a toast, one still held
        // as Open gives the refresh dialog, and one held as ComingSoon gives neither; all three
        // answer true, so the caller stops.
        if (cell->TargetAreaState == State::Closed)
            ShowLocalizedToast(this, "AreaEventCloseToast");
        else if (cell->TargetAreaState == State::Open)
            PushRefreshDisplayDialog();
        return true;
    }

    void PushRefreshDisplayDialog()
    {
        // Several checks can find the same outdated area, so only the first call pushes the
        // dialog. The flag stays set after the dialog closes, since closing it leaves the map.
        if (std::exchange(isRefreshDialogPushed, true))
            return;
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get("dialog_title_error"));
        box->SetMessage(LocalizationText::Get("AreaEventRefreshDisplayDialog-Message"));
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_close"));
        box->SetViewName(std::string(RefreshDisplayDialogViewName));
        box->SetIsDisableBgButton(true);
        // The map is left for the top, which reads the event again.
        Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] {
            // Set before the pop, so that OnLayerResumeFrom and the callback in ShowResult no
            // longer redraw the map.
            isLeavingToRefresh = true;
            PopView();
        });
    }

    // Works out which areas are newly opened against the stored record, then starts the routine
    // that presents them.
    void StartAreaSequence()
    {
        const auto opened = ComponentLocator::Get<AreaEventOpenAreaManager>();
        // Must come before the ids are read, or areas seen in another event would be taken for
        // seen in this one.
        opened->Viewed().ReplaceAreaEventId(GetProperties()->RaidId());
        selectorModel->RefreshOpenedAreas(opened->Viewed().ViewedIds());
        // Kept in the properties as the basis for the next RefreshAll.
        GetProperties()->SetOpenedAreaIds(selectorModel->OpenedAreaIds);
        // Ends a sequence still under way, so that two of them never drive the carousel together.
        areaSequence.Stop();
        areaSequence = RunRoutine(this, AreaSequence());
    }

    // Locks the new areas for display, plays the stories that are due, and only then presents the
    // openings.
    Routine AreaSequence()
    {
        const bool isAnyOpened = !selectorModel->CurrentOpenedAreaIds.empty();
        // Without this the new areas would already look open while the stories play. A single
        // playable area gets no presentation, so nothing would lift the lock again and it is not
        // set.
        if (isAnyOpened && !selectorModel->IsPlayableAreaSingle) {
            selectorModel->SetLockedForDisplay(true);
            areaSelector->RefreshView();
        }
        const auto stories = ComponentLocator::Get<AreaEventsAdvManager>();
        if (stories->TryPlayAdvs(GetProperties()->RaidId(), selectorModel->OpenedAreaIds,
                                 gameEvent->area_event->cleared_quest_ids)) {
            // The wait also ends if the manager itself is gone.
            co_await WaitWhile([stories] { return stories && stories->IsRunning(); });
            areaSelector->RefreshView();
        }
        if (!isAnyOpened)
            co_return;
        // The presentation moves the carousel by itself, and a tap in between would change the
        // selection under it.
        SetTapsBlocked(areaSelector, true);
        co_await OpeningPresentation();
        SetTapsBlocked(areaSelector, false);
    }

    // Presents the areas listed in CurrentOpenedAreaIds: jump to the earlier area, pause, scroll
    // to the newest one, unlock, then play the opening.
    Routine OpeningPresentation()
    {
        if (selectorModel->IsPlayableAreaSingle)
            co_return;
        // A copy, because ClearCurrentOpenedIds empties the model's list before PlayAreaOpen needs
        // the ids.
        const std::vector<int> openedIds = selectorModel->CurrentOpenedAreaIds;
        // Recorded before anything moves, so an opening cut short by leaving the map is not
        // presented again.
        selectorModel->SaveToViewedCurrentOpenedAreas();
        // Keeps SetupQuestList locking the quests if the jump or the scroll below makes the
        // carousel report a new view.
        selectorModel->IsAreaOpening = true;
        // Used for one jump only and then dropped, so a later presentation does not return to an
        // outdated area.
        if (selectorModel->PrevFocusModel) {
            areaSelector->JumpToCell(selectorModel->PrevFocusModel);
            selectorModel->PrevFocusModel = nullptr;
        }
        co_await WaitSeconds(AreaOpenBeforeAreaDisplayTime);
        const auto newest = selectorModel->LastOpenedArea();
        // If the newest area is already selected there is nothing to scroll, and the wait is
        // skipped.
        if (newest && newest != areaSelector->SelectionModel()) {
            bool isScrolled = false;
            areaSelector->SelectCell(newest, [&isScrolled] { isScrolled = true; });
            co_await WaitUntil([&isScrolled] { return isScrolled; });
        }
        selectorModel->SetLockedForDisplay(false);
        areaSelector->RefreshView();
        selectorModel->IsAreaOpening = false;
        // The quests carry lock flags of their own, set when the list was built during the
        // opening. Unlocking the areas does not reach them, so they are cleared one by one and the
        // grid is redrawn.
        if (const auto& model = questSelector->Model()) {
            for (const auto& quest : model->Models())
                quest->IsLockedForDisplay = false;
            questSelector->Refresh();
        }
        selectorModel->ClearCurrentOpenedIds();
        co_await areaSelector->PlayAreaOpen(openedIds);
    }

    // A locked area can be selected too: its quests are listed, and the toast then tells what
    // keeps it locked.
    void OnClickArea(const Ref<AreaEventAreaCellModel>& cell)
    {
        if (!cell || RaiseEventError())
            return;
        areaSelector->SelectCell(cell);
        RefreshCheck(cell);
        if (cell->IsLocked())
            ShowToast(this, cell->GetUnlockConditionToast());
    }

    // Looks for the reason in order: the whole area is locked, the area's state has changed, or
    // the quest waits for another stage to be cleared. Only the first that applies is told.
    void OnClickLock(int questId)
    {
        const auto& selected = areaSelector->SelectionModel();
        if (selected && selected->IsLocked())
            return ShowToast(this, selected->GetUnlockConditionToast());
        if (RefreshCheck(FindTargetAreaCell(questId)))
            return;
        const auto& model = questSelector->Model();
        const auto quest = model ? model->GetModel(questId) : nullptr;
        if (!quest)
            return;
        const auto required = quest->Stage()->ChallengeConditionClearStageData();
        if (!required)
            return;
        // The toast names the area as well as the required stage. If either row is missing, the
        // area's name is left empty and the toast still appears.
        const auto own = Table<AreaEventQuestData>().FirstOrDefault(questId);
        const auto area = own ? Table<AreaEventAreaData>().FirstOrDefault(own->AreaId) : nullptr;
        ShowLocalizationFormatToast(this, "AreaEventReleaseConditionType-target_quest-LockToast",
                                    area ? area->Name : std::string(), required->GetName());
    }

    // Checks the event, then the area, then the remaining challenges, and opens the corps choice
    // only if all three allow it.
    void OnClickQuest(int questId)
    {
        // Comes first because the checks below read the open state and the challenge count from
        // this same object.
        gameEvent->Refresh();
        if (RaiseEventError())
            return;
        if (RefreshCheck(FindTargetAreaCell(questId)))
            return;
        // Out of challenges, the player is offered more if the event still allows adding them;
        // otherwise a toast says so. Either way the quest is not started.
        if (!gameEvent->HasRemainsChallengeCount()) {
            if (gameEvent->CanAddChallengeCount())
                questChallengeCount->PushAddCountDialog(true);
            else
                ShowLocalizedToast(this, "GameEventChallengeCountShortenErrorMessage");
            return;
        }
        const auto& bag = *GetProperties();
        // Written before the push, since the resume and the win handling later find the challenged
        // area through this id.
        GetProperties()->SetChallengeQuestId(questId);
        const auto corps = New<GameEventCorpsChoiceProperties>();
        corps->SetRaidId(bag.RaidId());
        corps->SetRaidType(bag.RaidType());
        corps->SetRaidMode(bag.RaidMode());
        corps->SetRaidQuestId(questId);
        // A battle fought with no battle view, or an area that closed meanwhile, comes back as the choice's answer; a
        // battle that took the choice's place answers for it as it is left.
        Director()
            .Push(ViewNames::TownGameEventCorpsChoice, corps)
            .OnResult(this,
                      [this](const PopGameEventCorpsChoiceProperties& answer) {
                          // Set by the area event's solo context when the server reports the area
                          // closed. No result exists then, so the refresh dialog takes its place.
                          if (answer.HasError)
                              return PushRefreshDisplayDialog();
                          if (answer.BattleResponse)
                              ShowResult(OpenResult(answer), answer.BattleResponse);
                      })
            .OnResult(this, [this](const PopRaidBattleProperties& battle) {
                if (battle.BattleResponse)
                    ShowResult(OpenResult(battle), battle.BattleResponse);
            });
    }

    /// The result once it is open: a win shows on the map at once, and again as the result closes.
    void ShowResult(const PushedView& result, const Ref<IGameEventBattleResponse>& response)
    {
        // Tells the resume from the corps choice that a result was opened, so it does not rebuild
        // the list itself.
        isResultShownByCorpsChoice = true;
        RefreshIfWin(IsWin(response));
        result.OnResult(this, [this](const GameEventLiveResultProperties& live) {
            // By the time the result closes the map may be on its way out, and is then left as it
            // is.
            if (gameEvent && selectorModel && !isLeavingToRefresh)
                RefreshIfWin(IsWin(live.BattleResponse));
        });
    }

    // Goes from the quest to its area id and from there to the cell. Gives null if the quest has
    // no row, which is logged, or if its area is not among the viewable ones, so callers check the
    // result.
    Ref<AreaEventAreaCellModel> FindTargetAreaCell(int questId) const
    {
        const auto quest = Table<AreaEventQuestData>().FirstOrDefaultWithErrorLog(questId);
        if (!quest)
            return nullptr;
        return FirstOrDefault(selectorModel->AreaModels,
                              [&](const auto& cell) { return cell->Area->Id == quest->AreaId; });
    }

    void RefreshIfWin(bool isWin)
    {
        if (!isWin)
            return;
        const auto cell = FindTargetAreaCell(GetProperties()->ChallengeQuestId());
        if (!cell)
            return;
        // The area of the last challenged quest, which need not be the one selected on the
        // carousel now.
        EntityRepository::Get<GameEventEntity>()->UpdateLastClearedAreaId(cell->Area->Id);
        RefreshDisplay();
    }

    // Brings areas and quests in line with the event without starting stories or openings. The
    // model is updated before the carousel that shows its cells, and the quest list comes last
    // because it reads the carousel's selection.
    void RefreshDisplay()
    {
        selectorModel->UpdateModels(*gameEvent);
        areaSelector->RefreshModels(gameEvent->area_event->cleared_quest_ids);
        areaSelector->UpdateModels(selectorModel->AreaModels);
        SetupQuestList();
    }

    void RefreshAll()
    {
        RefreshDisplay();
        // Compares with the areas stored at the last look. StartAreaSequence then compares again,
        // with the openings already presented, before its routine reads the outcome.
        selectorModel->RefreshOpenedAreas(GetProperties()->OpenedAreaIds());
        GetProperties()->SetOpenedAreaIds(selectorModel->OpenedAreaIds);
        UpdateNextReward();
        StartAreaSequence();
    }

    void UpdateNextReward() { nextReward->Setup(GetProperties()->RaidId(), gameEvent->area_event->total_point); }

    Handle<GameEventName> gameEventName;
    Handle<AreaEventAreaSelector> areaSelector;
    Handle<AreaEventQuestSelector> questSelector;
    Handle<UILocalizationText> totalBattlePointText;
    Handle<GameEventQuestChallengeCount> questChallengeCount;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> battlePlayButton;
    Handle<EngineObject> battlePlayOn;
    Handle<EngineObject> battlePlayOff;
    Handle<AreaEventNextReward> nextReward;
    // Entries may be empty; SetParticlesEnabled skips those.
    std::vector<Handle<EngineObject>> particles;
    Handle<GameEventBonusList> bonusList;
    FIELDS(gameEventName, areaSelector, questSelector, totalBattlePointText, questChallengeCount, closeButton,
           battlePlayButton, battlePlayOn, battlePlayOff, nextReward, particles, bonusList)

    Ref<GameEventRaidInfo> gameEvent;
    Ref<MemoriaDeckBonusConfirmModel> deckBonusConfirmModel;
    // Null until the event was found and the map set up.
    std::unique_ptr<AreaEventAreaSelectorModel> selectorModel;
    // Held so that a restart can stop the sequence before it.
    RoutineHandle areaSequence;
    bool isRefreshDialogPushed = false;
    bool isLeavingToRefresh = false;
    /// From the answer of the corps choice until the resume that follows it.
    bool isResultShownByCorpsChoice = false;
};

REGISTER_COMPONENT(TownGameEventAreaEventQuestSelectLayer);

} // namespace

} // namespace Orvel
