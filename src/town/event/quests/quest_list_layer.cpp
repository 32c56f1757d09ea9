/*
 * Runs the quest list screen of a raid: it looks up the event, requests the quests, shows them as
 * rows and sends a tapped row to the corps choice. Answers lead to Show, a tower's by way of
 * ShowTower, and Show binds the rows and starts the countdown. When another view closes, its
 * answer may set flags that OnLayerResumeFrom then takes and clears, to decide whether the list
 * must be requested again. The deck's total power lives in GameEventEntity and stays hidden here
 * while it is out of date.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/open_time.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/events/tower.h"
#include "messages/back_button_messages.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"
#include "network/entities/events/game_event_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/raid_costume_bonus_model.h"
#include "town/event/area/stage_list_model.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "town/event/quests/game_event_drop_bonus.h"
#include "town/event/quests/game_event_quest_challenge_levels.h"
#include "town/event/quests/memoria_deck_bonus_confirm_model.h"
#include "town/event/quests/quest_list_cell.h"
#include "town/event/quests/quest_list_cell_model.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/ranking/game_event_guild_widgets.h"
#include "town/event/results/game_event_battle_score.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_challenge_count_utility.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/top/game_event_top_widgets.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// The quests of one raid, hardest first, and the way from each into its preparation or its details.
class TownGameEventQuestListLayer final : public ViewLayerOf<RaidEventQuestListProperties> {
    // Hides what an answer has yet to fill and makes the subscriptions that do not depend on the
    // event, so the close and back buttons work even when OnLayerAppearOnce finds no event.
    void InitializeOnce() override
    {
        questListRoot->SetActive(false);
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        guildRanking->Hide();
        battlePlayButton->OnClickUp().Subscribe(this, [this] {
            GameEventBattlePlaySettings::SetIsOn(!GameEventBattlePlaySettings::IsOn());
            ShowBattlePlay();
        });
        guildTotalPoint->Hide();
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            // The message is broadcast, so the list reacts only while it is active and its view is
            // on top. Otherwise a press meant for a dialog would close the list beneath it.
            if (IsActiveInHierarchy() && Director().TopView() == GetView())
                PopView();
        });
    }

    void OnLayerAppearOnce() override
    {
        const auto& bag = *GetProperties();
        const auto entity = EntityRepository::Get<GameEventEntity>();
        deckBonusConfirmModel = New<MemoriaDeckBonusConfirmModel>(bag.RaidType(), bag.RaidId());
        // The event and the promotion level must be in place before Request below, since its
        // answer builds cells with the level and makes rows that can be tapped.
        gameEvent = entity->Find(bag.RaidId(), bag.RaidType(), bag.RaidMode());
        promotionLevel = entity->PromotionLevel;
        // Stops before the scroll is subscribed to and the list requested, so OnClickQuest can use
        // gameEvent without a check. The resume and the live result handler do check it.
        if (!gameEvent)
            return;
        backgroundImageLoader->LoadRawAsset(gameEvent->GetBackgroundImageRawAssetsPath(), false);
        SetupCostumeBonus();
        RefreshTotalBattlePoint();
        presentChanceTag->Setup(gameEvent, true);
        gameEventName->SetupForDeckEdit(bag.RaidId(), bag.RaidType());
        // Decided once, from the raid's type and mode. The ticking itself waits for the first
        // list, in BeginCountdown.
        hasCountdown = IsLimitedOpenTime(bag.RaidType(), bag.RaidMode());
        countDownObject->SetActive(hasCountdown);
        if (hasCountdown)
            SetupEndTime();
        ShowBattlePlay();
        RefreshMemoriaBonus();
        emptyQuest->SetActive(false);

        Broker::Receive<UpdatedDeckMessage>().Subscribe(this, [this] { OnRefreshDeck(); });
        // Her members may change under the list, as the unit list that a rank gained in a battle brings in after its
        // result has closed: the figure shown is then no longer hers.
        Broker::Receive<UpdatedUnitMessage>().Subscribe(this, [this] { OnRefreshDeck(); });
        gridScroll->Initialize();
        // The scroll reports a position, which is turned into a quest id through `models`, so that
        // must hold the same rows in the same order as the scroll was last bound to.
        gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnClickQuest(At(models, index)->Id()); });
        gridScroll->OnCellAction(GameEventQuestListCell::LockAction).Subscribe(this, [this](int index) {
            OnClickLock(At(models, index)->Id());
        });
        Request();
    }

    void OnLayerEnter() override { RequestTotalBattlePoint(); }

    // Decides what the closing of another view means for the list. Both flags are taken with
    // std::exchange, so each holds for one resume and has to be set before that resume comes.
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/) override
    {
        RefreshTotalBattlePoint();
        if (!gameEvent)
            return;
        RefreshMemoriaBonus();
        // Taken before the isLeaving check can return, or a value left over would hold back the
        // request after a later corps choice.
        const bool isResultOpened = std::exchange(isResultOpenedByCorpsChoice, false);
        if (std::exchange(isLeaving, false))
            return;
        const bool isDirty = gameEvent->IsDirty;
        // After an add-count dialog or a live result the list is requested whatever the dirty flag
        // says. After the corps choice it is requested only for a dirty event, and not when the
        // choice's answer has opened a live result. A battle that comes back as the choice's
        // answer thus causes one request rather than two: none as the choice closes, one as the
        // result does.
        if (viewName == ViewNames::CommonAddCountUsingCoinDialog ||
            viewName == ViewNames::CommonAddCountUsingItemDialog ||
            viewName == ViewNames::TownGameEventLiveResultLayer ||
            (viewName == ViewNames::TownGameEventCorpsChoice && isDirty && !isResultOpened))
            Request();
        if (isDirty)
            gameEvent->UnsetDirty();
        RequestTotalBattlePoint();
    }

    // Sends the request that fits the raid type. The answers arrive in callbacks, which fetch the
    // properties again rather than capture the local reference `bag`. Called on first appearance
    // and again from OnLayerResumeFrom, so whatever Show does has to bear repeating.
    void Request()
    {
        const auto& bag = *GetProperties();
        const auto onError = [this](const Row<ErrorData>& error) {
            New<GameEventQuestListErrorHandler>()->Handle(this, error);
        };
        switch (bag.RaidType()) {
        case RaidType::regular_raid:
        case RaidType::event_raid:
        case RaidType::ranking_event: {
            GameEventQuestListRequest request;
            request.raid_id = bag.RaidId();
            request.raid_mode = static_cast<int>(bag.RaidMode());
            request.raid_type = static_cast<int>(bag.RaidType());
            QueueRequest(
                std::move(request), this,
                [this](const Ref<GameEventQuestListResponse>& answer) {
                    Show(QuestListCellModels::FromQuests(answer->quests, GetProperties()->RaidId()),
                         *answer->challenge_count);
                },
                onError);
            return;
        }
        case RaidType::guild_event: {
            GameEventGuildEventListRequest request;
            request.raid_id = bag.RaidId();
            request.raid_mode = static_cast<int>(bag.RaidMode());
            request.raid_type = static_cast<int>(bag.RaidType());
            QueueRequest(
                std::move(request), this,
                [this](const Ref<GameEventGuildEventListResponse>& answer) {
                    // The overkillable quest is named by the guild event's master record. When
                    // that is missing 0 is passed on, which marks no quest with a non-zero id.
                    const auto guildEvent =
                        Table<RaidGuildEventData>().FirstOrDefaultWithErrorLog(GetProperties()->RaidId());
                    Show(QuestListCellModels::FromGuildEventQuests(answer->quests, GetProperties()->RaidId(),
                                                                   guildEvent ? guildEvent->OverkillableQuestId : 0),
                         *answer->challenge_count);
                    const auto status = static_cast<RankingStatus>(answer->ranking_status);
                    // InitializeOnce hid both guild widgets and only this answer sets them up, so
                    // the other raid types leave them hidden.
                    guildTotalPoint->Setup(GetProperties()->RaidId(), answer->rank, answer->total_guild_point, status);
                    guildRanking->Setup(GetProperties()->RaidId(), answer->rank, status);
                },
                onError);
            return;
        }
        case RaidType::tower: {
            GameEventTowerRequest request;
            request.tower_id = bag.RaidId();
            QueueRequest(
                std::move(request), this, [this](const Ref<GameEventTowerResponse>& answer) { ShowTower(*answer); },
                onError);
            return;
        }
        // Nothing is sent for any other type, so questListRoot stays hidden as InitializeOnce left
        // it.
        default: LogError("Unsupported raid_type {0}", static_cast<int>(bag.RaidType()));
        }
    }

    void SetupEndTime()
    {
        const auto& bag = *GetProperties();
        // Takes the first window that holds the current server time. With windows of 12:00 to
        // 13:00 and 19:00 to 20:00, at 19:30 the first is passed over and endAt becomes 20:00.
        // Outside all windows endAt stays empty, which the countdown shows as zero.
        for (const DailyWindow& window : AllDatesInRange(ToOpenTimes(bag.RaidType(), bag.RaidId())))
            if (ServerDateTime::IsValidWith(window.start, window.end)) {
                endAt = window.end;
                return;
            }
    }

    /// Once a list has come, each second for as long as the screen lives.
    void BeginCountdown()
    {
        // Show calls this for each list, so without the flag a refresh would start a second timer
        // beside the first.
        if (!hasCountdown || isCountingDown)
            return;
        isCountingDown = true;
        // Drawn at once, so the text does not depend on the timer's first tick.
        UpdateTimeText();
        RunEvery(this, 1, [this] { UpdateTimeText(); });
    }

    void UpdateTimeText()
    {
        // A missing end and one already reached both give a zero span, so the text does not run
        // into negative times.
        const TimeSpan rest =
            !endAt || ServerDateTime::IsReached(*endAt) ? TimeSpan() : ServerDateTime::GetDiffDateTime(*endAt);
        timeText->SetLocalizationKey(countDownFormatLocalizeKey);
        timeText->Format(rest.Hours(), rest.Minutes(), rest.Seconds());
    }

    void Show(std::vector<Ref<IQuestListCellModel>> rows, const GameEventChallengeCount& count)
    {
        questListRoot->SetActive(true);
        // Replaced before Bind and Refresh, because taps on the new cells are resolved through
        // this member by index.
        models = std::move(rows);
        gridScroll->Bind<GameEventQuestListCell>(
            models, [type = GetProperties()->RaidType(),
                     level = promotionLevel](GameEventQuestListCell& cell, const Ref<IQuestListCellModel>& model) {
                cell.Setup(model, type, level);
            });
        gridScroll->Refresh(true);
        BeginCountdown();
        ShowChallengeCount(count);
        ConfirmDeckBonusOnce();
    }

    void ConfirmDeckBonusOnce()
    {
        // Only the first list puts the question. The flag is set in the same step that reads it,
        // so the lists requested after battles do not bring the dialog up again.
        if (std::exchange(initializedOnce, true))
            return;
        deckBonusConfirmModel->ShowConfirmDialogIfNeeds([this](ViewButtonType button) {
            if (button == MemoriaDeckBonusConfirmModel::ImmediateEditButtonType)
                RequestTotalBattlePoint();
        });
    }

    // Builds the rows from the tower's stage records and the ids already cleared. A tower without
    // stages bypasses Show: the empty notice takes the scroll's place, and neither the countdown
    // nor the deck bonus question is started.
    void ShowTower(const GameEventTowerResponse& answer)
    {
        const auto& bag = *GetProperties();
        const TowerStageListModel stages(Table<TowerStageData>().Where(&TowerStageData::TowerId, bag.RaidId()),
                                         bag.RaidType(), bag.RaidId(), answer.cleared_stage_ids);
        if (stages.IsEmpty()) {
            questListRoot->SetActive(true);
            ShowChallengeCount(*answer.challenge_count);
            gridScroll->SetActive(false);
            emptyQuest->SetActive(true);
            return;
        }
        // Undoes the empty state, which an earlier answer may have left.
        gridScroll->SetActive(true);
        emptyQuest->SetActive(false);
        Show({stages.Models().begin(), stages.Models().end()}, *answer.challenge_count);
        // Aims one row before the stage list's first view index. An index of 5 scrolls to 4, while
        // 1 gives 0 and 0 gives -1, both of which go to the top instead.
        const int before = stages.FirstViewIndex() - 1;
        if (before > 0)
            gridScroll->ScrollToViewIndex(before, true);
        else
            gridScroll->ScrollToTop();
    }

    /// A tower's stage is opened by the one before it, which the notice names.
    void OnClickLock(int questId)
    {
        const auto row = FirstOrDefault(models, [&](const auto& model) { return model->Id() == questId; });
        const auto stage = row.As<StageListCellModel>();
        // A row that is no stage ends here, and a stage without a required stage brings no notice.
        if (!stage)
            return;
        if (const auto required = stage->Stage()->ChallengeConditionClearStageData())
            ShowLocalizationFormatToast(this, "QuestListCell-TowerStageLockMessage", required->GetName());
    }

    void OnClickQuest(int questId)
    {
        // Refreshed before the check, because the raid may have closed while the list stood open.
        // A closed raid is turned down through the same handler type that deals with failed list
        // requests.
        gameEvent->Refresh();
        if (!gameEvent->IsOpenTime()) {
            GameEventErrorHandlerBase::Raise<GameEventQuestListErrorHandler>(
                this, ErrorNameType::OrvelGameEventRaidNotOpenError);
            return;
        }
        const auto& bag = *GetProperties();
        // A tower's row id is a stage id and travels in the tower's own properties; for the other
        // types it is a raid quest id.
        if (bag.RaidType() == RaidType::tower) {
            const auto tower = New<GameEventTowerCorpsChoiceProperties>();
            tower->SetRaidId(bag.RaidId());
            tower->SetRaidType(bag.RaidType());
            tower->SetRaidMode(bag.RaidMode());
            tower->SetStageId(questId);
            PushCorpsChoice(tower);
            return;
        }
        const auto corps = New<GameEventCorpsChoiceProperties>();
        corps->SetRaidId(bag.RaidId());
        corps->SetRaidType(bag.RaidType());
        corps->SetRaidMode(bag.RaidMode());
        corps->SetRaidQuestId(questId);
        PushCorpsChoice(corps);
    }

    /// A battle fought with no battle view, as a room's is, comes back as the choice's answer; a battle that took the
    /// choice's place answers for it as it is left.
    void PushCorpsChoice(const Ref<Properties>& arguments)
    {
        Director()
            .Push(ViewNames::TownGameEventCorpsChoice, arguments)
            .OnResult(this,
                      [this](const PopGameEventCorpsChoiceProperties& answer) {
                          // Without a battle response no result is opened and the flag stays
                          // false, so the resume goes by the event's dirty flag alone.
                          if (answer.BattleResponse)
                              ListenToResult(OpenResult(answer));
                      })
            .OnResult(this, [this](const PopRaidBattleProperties& battle) {
                if (battle.BattleResponse)
                    ListenToResult(OpenResult(battle));
            });
    }

    void ListenToResult(const PushedView& result)
    {
        // Set before the resume from the corps choice, which then leaves the new list to the
        // closing of this result.
        isResultOpenedByCorpsChoice = true;
        result.OnResult(this, [this](const GameEventLiveResultProperties& live) { OnLiveResultClosed(live); });
    }

    void OnLiveResultClosed(const GameEventLiveResultProperties& live)
    {
        if (!gameEvent)
            return;
        // The unlimited flag counts too: an unlimited raid's list stays open after every battle.
        const auto count = live.BattleResponse ? live.BattleResponse->ChallengeCount() : nullptr;
        // Goes on only when the challenges are known to be used up. A missing count, 1 or more
        // remaining, or an unlimited raid with 0 remaining all keep the list open; 0 remaining on
        // a limited raid does not.
        if (!count || count->remaining_count >= 1 || count->is_unlimited)
            return;
        // Set ahead of both paths below, so that the resume from the live result does not request
        // a list that is closing or about to be covered by a dialog.
        isLeaving = true;
        // More challenges are offered only while the present chance is active; otherwise the list
        // closes straight away.
        if (!gameEvent->IsPresentChanceActive())
            return PopView();
        // When challenges were bought, isLeaving has already been cleared by the resume from the
        // live result, so the resume from the dialog requests the list and brings in the new
        // count.
        GameEventChallengeCountUtility::PushAddCountDialog(this, *gameEvent, false, [this] {
            // With none bought, there is nothing left to fight here.
            if (!gameEvent->HasRemainsChallengeCount()) {
                isLeaving = true;
                PopView();
            }
        });
    }

    void ShowChallengeCount(const GameEventChallengeCount& count)
    {
        // The unlimited flag is tested first, so remaining_count is ignored for such a raid and a
        // text stands in place of the number.
        if (count.is_unlimited)
            challengeCount->SetLocalizationKey("GameEventUnlimitedChallengeable");
        else {
            challengeCount->SetLocalizationKey("format_separator");
            challengeCount->Set(count.remaining_count);
        }
    }

    // Draws from the shared setting rather than from a copy held here, so it has to be called
    // after each change of that setting.
    void ShowBattlePlay()
    {
        const bool isOn = GameEventBattlePlaySettings::IsOn();
        battlePlayOn->SetActive(isOn);
        battlePlayOff->SetActive(!isOn);
    }

    void OnRefreshDeck()
    {
        RefreshTotalBattlePoint();
        // Hidden while the changed deck's power is not known, and asked for at once, or it would stay hidden until
        // the list is next entered.
        RequestTotalBattlePoint();
        RefreshMemoriaBonus();
    }

    // The bonus depends on the memorias in the event deck, so it is worked out again on each deck
    // or unit message and on resuming. Without a deck it is hidden.
    void RefreshMemoriaBonus()
    {
        const auto deck = GameEventEntity::EventDeck();
        if (!deck) {
            dropBonusScroll->SetActive(false);
            return;
        }
        const auto& bag = *GetProperties();
        dropBonusScroll->InitializeMemoriaBonus(bag.RaidType(), bag.RaidId(), deck->BasePlayerDeck()->Memorias(),
                                                deck->DeckNumber());
    }

    // The entity decides whether a request is due. The callback redraws the figure, which is what
    // brings it back after RefreshTotalBattlePoint has hidden it.
    void RequestTotalBattlePoint()
    {
        EntityRepository::Get<GameEventEntity>()->RequestGameEventDeckTotalBattlePointIfRequired(
            this, [this] { RefreshTotalBattlePoint(); });
    }

    void RefreshTotalBattlePoint()
    {
        const auto entity = EntityRepository::Get<GameEventEntity>();
        // One flag both hides the figure and skips setting it, so an outdated total is not drawn.
        partyTotalPower->SetActive(!entity->IsRequiredUpdateTotalBattlePoint);
        if (!entity->IsRequiredUpdateTotalBattlePoint)
            partyTotalPower->Set(entity->TotalBattlePoint);
    }

    void SetupCostumeBonus()
    {
        const RaidCostumeBonusModel bonus(GetProperties()->RaidId(), GetProperties()->RaidType());
        costumeBonusText->Set(bonus.TotalCostumeBonusInPercentage());
        // The percentage is shown with or without a bonus; the colour alone tells the two cases
        // apart.
        costumeBonusText->SetColor(bonus.HasCostumeBonus() ? activeCostumeBonusColor : inactiveCostumeBonusColor);
    }

    Handle<EngineObject> questListRoot;
    Handle<GameEventName> gameEventName;
    Handle<UITextureLoader> backgroundImageLoader;
    Handle<UILocalizationText> partyTotalPower;
    Handle<UILocalizationText> challengeCount;
    Handle<CommonPushButton> closeButton;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> costumeBonusText;
    Handle<GameEventPresentChanceTag> presentChanceTag;
    Handle<GameEventDropBonusScroll> dropBonusScroll;
    Handle<EngineObject> emptyQuest;
    Handle<EngineObject> countDownObject;
    Handle<CommonPushButton> battlePlayButton;
    Handle<EngineObject> battlePlayOn;
    Handle<EngineObject> battlePlayOff;
    Handle<GameEventGuildRanking> guildRanking;
    Handle<GameEventGuildTotalPoint> guildTotalPoint;
    Handle<UILocalizationText> timeText;
    std::string countDownFormatLocalizeKey = "TownGameEventQuestListLayer-Countdown";
    Color activeCostumeBonusColor{1, 0.42f, 0.62f, 1};
    Color inactiveCostumeBonusColor{0.6f, 0.6f, 0.6f, 1};
    FIELDS(questListRoot, gameEventName, backgroundImageLoader, partyTotalPower, challengeCount, closeButton,
           gridScroll, costumeBonusText, presentChanceTag, dropBonusScroll, emptyQuest, countDownObject,
           battlePlayButton, battlePlayOn, battlePlayOff, guildRanking, guildTotalPoint, timeText,
           countDownFormatLocalizeKey, activeCostumeBonusColor, inactiveCostumeBonusColor)

    Ref<GameEventRaidInfo> gameEvent;
    Ref<MemoriaDeckBonusConfirmModel> deckBonusConfirmModel;
    // Whether the deck bonus question has been put, not whether the layer has been initialised.
    bool initializedOnce = false;
    // The rows as last bound to the scroll, whose indexes refer to this order. Replace them only
    // together with a new Bind.
    std::vector<Ref<IQuestListCellModel>> models;
    // Read from the entity on first appearance and handed to each cell, where it corrects the
    // quantity of the featured reward.
    int promotionLevel = 0;
    /// From the answer of the corps choice until the resume that follows it.
    bool isResultOpenedByCorpsChoice = false;
    /// Set when the closed live result leaves the list or offers more challenges over it, and when the add-count
    /// dialog closes with no challenge bought, for the resume that follows.
    bool isLeaving = false;
    bool hasCountdown = false;
    // Set once and not cleared, as the timer runs for as long as the layer does.
    bool isCountingDown = false;
    // End of the opening window that held on first appearance; empty when there was none, which
    // reads as no time left.
    std::optional<DateTime> endAt;
};

REGISTER_COMPONENT(TownGameEventQuestListLayer);

} // namespace

} // namespace Orvel
