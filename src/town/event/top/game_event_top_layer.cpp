/*
 * Runs the event top: it reads the index of raids, lets the side menu select one and redraws the
 * screen for it. `Refresh` starts the read, `OnResponseRaidIndex` sorts the answer and sets up the
 * menu, and `RefreshForRaid` answers the menu's message. The selected raid is written back to the
 * view's properties, from which the next read selects it again. The ranking event's panel lies
 * over the top, and `IsActiveRankingEvent` decides which of the two back key, start buttons and
 * battle results deal with. After a battle, the result waits until reading, dialogs and animations
 * are done.
 */
#include "town/event/top/game_event_top_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_sequences.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/back_button_messages.h"
#include "messages/game_event_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/events/guild_event.h"
#include "network/entities/events/game_event_entity.h"
#include "network/models/raid_costume_bonus_model.h"
#include "sound/se_playback.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "town/event/ranking/game_event_guild_widgets.h"
#include "town/event/ranking/game_event_top_ranking_event.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/event/top/game_event_rankup_suppressor.h"
#include "town/event/top/game_event_time_texts.h"
#include "town/event/top/game_event_top_messages.h"
#include "town/event/top/game_event_top_remaining_challenge.h"
#include "town/event/top/game_event_top_side_menu.h"
#include "town/event/top/game_event_top_widgets.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(TownGameEventTopLayer);

void TownGameEventTopLayer::InitializeOnce()
{
    BindButtons();
    // Outside a town there may be no broker; the layer then goes without the menu's and the
    // entity's messages.
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<UpdateSelectSideMenuMessage>().Subscribe(
            this, [this](const UpdateSelectSideMenuMessage& selected) { RefreshForRaid(selected.Model); });
        // The entity can change before any raid has been selected, and `RefreshStartButtons`
        // dereferences `currentModel`.
        town->Receive<UpdateGameEventEntity>().Subscribe(this, [this] {
            if (!currentModel)
                return;
            RefreshStartButtons();
            ShowGuildStanding(*currentModel);
        });
    }
    rankingEvent->OnGachaTapped().Subscribe(this, [this] { OnClickGacha(); });
    rankingEvent->OnHistoryTapped().Subscribe(this, [this] { OnClickHistory(); });
    rankingEvent->OnStartTapped().Subscribe(this, [this] { OnRankingStart(); });
    rankingEvent->OnTipsTapped().Subscribe(this, [this] { gameEventName->OpenEventTipsIfNeeded(); });
    rankingEvent->OnMemberChosen().Subscribe(this, [this](int characterId) { OnMemberChosen(characterId); });
    rankingEvent->OnRecommendConfirmAnswered().Subscribe(
        this, [this](ViewButtonType button) { OnRecommendConfirmAnswer(button); });
    // This broker is not the town's, so the key can be reported while the layer is inactive; it
    // must not act on it then.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnBackKey();
    });

    rankingEvent->OnClose = [this] { OnClosedRankingEvent(); };
    rankingEvent->OnRefreshTop = [this] { Refresh(); };

    guildRanking->Hide();
    guildTotalPoint->Hide();
    startButtonRecruitingTag->SetActive(false);
    // Transparent until the first index has been answered, so that no contents are seen without a
    // raid.
    topContentsCanvasGroup->SetAlpha(0);
    topButtons->SetActive(false);
    if (!response && GetProperties()->IsActiveRankingEvent)
        sideMenu->Hide();
}

void TownGameEventTopLayer::BindButtons()
{
    // The returned handler asks `IsAnimating` at each tap, not when it is bound. The description,
    // reward and shop buttons are bound without it and answer during the animation too.
    const auto unlessAnimating = [this](void (TownGameEventTopLayer::*action)()) {
        return [this, action] {
            if (!IsAnimating())
                (this->*action)();
        };
    };
    gachaButton->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickGacha));
    styleBonusButton->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickStyleBonus));
    historyButton->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickHistory));
    bonusButton->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickLimitedBonus));
    topStartButton->StartButton()->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickStart));
    limitedGachaButton->OnClickUp().Subscribe(this, unlessAnimating(&TownGameEventTopLayer::OnClickLimitedGacha));
    descriptionButton->OnClickUp().Subscribe(this, [this] { OnClickDescription(); });
    rewardButton->OnClickUp().Subscribe(this, [this] { OnClickReward(); });
    shopButton->OnClickUp().Subscribe(this, [this] { OnClickShop(); });
}

// Requests to read again are gathered in one flag, so several of them before the next update cost
// a single read.
void TownGameEventTopLayer::OnUpdate()
{
    if (!needsRefresh)
        return;
    LogInfo("Needs Refresh!");
    // Cleared before the read starts, so that a request raised from then on is kept for a later
    // update.
    needsRefresh = false;
    Refresh();
}

void TownGameEventTopLayer::Refresh()
{
    // Kept so that `OpenResultWhenReady` can wait for the reading to end.
    indexing = RunRoutine(this, ReadIndex());
}

Routine TownGameEventTopLayer::ReadIndex()
{
    try {
        OnResponseRaidIndex(co_await AwaitResponse(this, GameEventIndexRequest{}));
    } catch (const RequestFailed&) {
        // The top keeps what it showed; what waited for the index goes on without it.
    }
}

// On the first appearance there is no response yet and the index is read. On later ones the answer
// at hand is kept, unless `needsRefreshOnLayerAppear` asks for a new read, which the next
// `OnUpdate` then starts.
void TownGameEventTopLayer::OnLayerAppear()
{
    if (const auto suppressor = ComponentLocator::GetOrNull<GameEventRankupSuppressor>())
        suppressor->Suppress();
    if (response) {
        needsRefresh = std::exchange(needsRefreshOnLayerAppear, false);
        // One marked raid is enough to refresh the menu. The marks are cleared on every raid
        // first, so that the next appearance does not refresh it again for the same reason.
        if (Any(response->raid_info_list, &GameEventRaidInfo::IsNeedsRefreshBanner)) {
            for (const auto& raid : response->raid_info_list)
                raid->IsNeedsRefreshBanner = false;
            sideMenu->Refresh();
        }
        return;
    }
    Refresh();
    if (GetProperties()->IsActiveRankingEvent)
        PrepareRankingEventReopening();
}

void TownGameEventTopLayer::OnResponseRaidIndex(const Ref<GameEventIndexResponse>& answer)
{
    // A raid without a `GameEvent` sorts as 0: display orders 3, none and 1 become none, 1, 3.
    answer->raid_info_list = OrderBy(answer->raid_info_list, [](const Ref<GameEventRaidInfo>& raid) {
        return raid->GameEvent() ? raid->GameEvent()->GetDisplayOrder() : 0;
    });
    response = answer;
    promotionLevelText->Set(answer->regular_raid_level);

    const Ref<GameEventTopProperties> bag = GetProperties();
    Ref<GameEventRaidInfo> selected;
    // The raid last shown is looked for by id, type and mode, and failing that by id and type. If
    // raid 7 was shown in a mode that is no longer listed, another mode of raid 7 is selected.
    // With no match, or an id of 0, the menu is given null.
    if (bag->RaidId() >= 1) {
        const auto& raids = answer->raid_info_list;
        selected = FirstOrDefault(raids, [&](const Ref<GameEventRaidInfo>& raid) {
            return raid->IsMatch(bag->RaidId(), bag->RaidType(), bag->RaidMode());
        });
        if (!selected)
            selected = FirstOrDefault(raids, [&](const Ref<GameEventRaidInfo>& raid) {
                return raid->IsMatch(bag->RaidId(), bag->RaidType());
            });
    }
    sideMenu->Setup(answer->raid_info_list, selected, !needsRefresh);

    // While the ranking panel is open the top's contents stay as transparent as they were.
    if (!bag->IsActiveRankingEvent)
        topContentsCanvasGroup->SetAlpha(1);
    // Played for the first answer; later reads find it played and leave the buttons where they
    // are.
    if (!buttonAnimations->IsPlayed())
        buttonAnimations->PlayForward();
    RunRoutine(this, OpenEncoreTipsWhenFree());
}

// An invalid raid is ignored and the earlier selection stays. Otherwise the selection and the
// properties are written before the check for a needed read, so that the new index selects this
// same raid.
void TownGameEventTopLayer::RefreshForRaid(const Ref<GameEventTopSideMenuModel>& menu)
{
    const Ref<GameEventRaidInfo>& raid = menu->Model;
    if (!raid->IsValid())
        return;
    currentModel = raid;
    const Ref<GameEventTopProperties> bag = GetProperties();
    bag->SetRaidId(raid->raid_id);
    bag->SetRaidType(raid->RaidType());
    bag->SetRaidMode(raid->RaidMode());

    raid->Refresh();
    // Nothing of an outdated raid is drawn; `OnUpdate` reads the index, whose answer sets up the
    // menu anew.
    if (raid->IsNeedsRefresh) {
        needsRefresh = true;
        return;
    }
    needsRefresh = false;

    gameEventName->SetupForTips(raid->raid_id, raid->RaidType());
    background->Setup(*raid);
    openingTime->Setup(raid->RaidType(), raid->raid_id);
    performancePeriod->Setup(raid->Schedule(), *raid->CurrentTimeZone);
    for (const auto& button : topStartButtons)
        button->SetRaidModeUI(raid->RaidMode());
    remainingChallenge->Setup(raid);
    currentBonusModel = raid->GetCostumeBonusModel();
    // Without a bonus model, or with one that has no costume bonus, the button stays visible but
    // cannot be pressed.
    styleBonusButton->SetInteractable(currentBonusModel && currentBonusModel->HasCostumeBonus());
    RefreshStartButtons();
    RefreshLinkButtons();

    ShowGuildStanding(*raid);
    startButtonRecruitingTag->SetActive(raid->IsGuildEvent() && raid->guild_event && raid->guild_event->is_recruiting);
}

// Asks for the guild's standing of the selected raid and stores it in the entity instead of
// drawing it. The widgets are redrawn by the handler of `UpdateGameEventEntity`, through
// `ShowGuildStanding`.
void TownGameEventTopLayer::ReadGuildStanding()
{
    if (!currentModel || !currentModel->IsGuildEvent() || !currentModel->guild_event)
        return;
    GameEventGuildEventListRequest request;
    request.raid_id = currentModel->raid_id;
    request.raid_mode = static_cast<int>(currentModel->RaidMode());
    request.raid_type = static_cast<int>(RaidType::guild_event);
    // Id and mode are copied now, because another raid may be selected by the time the answer
    // comes, and the standing must be filed under the raid that was asked for.
    const auto keep = [raidId = currentModel->raid_id,
                       mode = currentModel->RaidMode()](const Ref<GameEventGuildEventListResponse>& answer) {
        EntityRepository::Get<GameEventEntity>()->UpdateGuildEventStanding(raidId, mode, *answer);
    };
    QueueRequest(std::move(request), this, keep);
}

// Hiding is as needed as showing: after a change from a guild event to another raid, the widgets
// would otherwise keep the former standing.
void TownGameEventTopLayer::ShowGuildStanding(const GameEventRaidInfo& raid)
{
    if (raid.IsGuildEvent() && raid.guild_event) {
        const GameEventGuildEventExtraInfo& guild = *raid.guild_event;
        const auto status = static_cast<RankingStatus>(guild.ranking_status);
        guildTotalPoint->Setup(raid.raid_id, guild.rank, guild.total_guild_point, status);
        guildRanking->Setup(raid.raid_id, guild.rank, status);
    } else {
        guildTotalPoint->Hide();
        guildRanking->Hide();
    }
}

// Needs a selected raid; `RefreshForRaid` sets it first and the entity's handler checks for it. A
// ranking event has a start button of its own while its panel is closed, and the ordinary one once
// it is open.
void TownGameEventTopLayer::RefreshStartButtons()
{
    for (const auto& button : topStartButtons) {
        if (currentModel->RaidType() == RaidType::ranking_event && !GetProperties()->IsActiveRankingEvent)
            button->RefreshStartButtonForRankingEvent();
        else
            button->RefreshStartButton(*currentModel);
    }
}

bool TownGameEventTopLayer::IsAnimating() const
{
    return buttonAnimations->IsPlayingAnimation();
}

// With the ranking panel open, the first press closes the panel and a further one leaves the view.
void TownGameEventTopLayer::OnBackKey()
{
    PlaySe(SeType::Select);
    if (GetProperties()->IsActiveRankingEvent)
        rankingEvent->Close();
    else
        PopView();
}

void TownGameEventTopLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    Broker::Publish(GlobalMenuButtonActiveMessage{true});
    // Comes before the battle result below, whose routine waits for the reading that this may
    // start.
    RefreshRankingEventOnResume(viewName);
    ReadGuildStanding();
    // Emptied as they are read, here and for the battle below, so that each is shown once and not
    // again on the next resume.
    if (std::exchange(isTellingTheRoomIsGone, false))
        ShowLocalizedToast(this, "TownGameEventTopLayer-RoomDissolutionMessage");
    // Once the ranking is being read again, which the result waits for.
    if (auto battle = std::exchange(battleToShow, nullptr))
        RunRoutine(this, OpenResultWhenReady(std::move(battle)));
}

// Waits for a playing tutorial to end, so that the tips do not open over it. Without a tutorial
// component the wait ends at once. The tips manager is looked up after the wait, as it may have
// come or gone meanwhile, and is asked only if the index lists an encore event.
Routine TownGameEventTopLayer::OpenEncoreTipsWhenFree()
{
    const auto tutorial = ComponentLocator::GetOrNull<TutorialSequences>();
    co_await WaitWhile([tutorial] { return tutorial && tutorial->IsPlaying(); });
    const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>();
    if (tips && response &&
        Any(response->raid_info_list, [](const auto& raid) { return raid->RaidType() == RaidType::encore_event; }))
        tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::event_top, false);
}

// Holds its own reference to the battle, since `battleToShow` is emptied before the first wait.
Routine TownGameEventTopLayer::OpenResultWhenReady(Ref<const PopRaidBattleProperties> battle)
{
    // Answered or given up, the reading ends, and the result that the player earned opens all the same: after the box
    // of a refusal, which is hers to close first, and which may close the panel and have the top read again.
    if (GetProperties()->IsActiveRankingEvent)
        co_await rankingEvent->Indexing();
    // Waits for a moment when no view change is under way and this view is on top, which also
    // means that a box above it has been closed.
    co_await WaitUntil([this] { return Director().IsIdle() && GetView()->IsTopView(); });
    // Asked again, because the panel may have been closed during the waits. The top's own reading
    // and its button animation then have to end as well.
    if (!GetProperties()->IsActiveRankingEvent) {
        co_await indexing;
        co_await WaitWhile([this] { return IsAnimating(); });
    }
    // Gives the background the time of its fade before the result covers it.
    co_await WaitSeconds(background->FadeDuration());
    OpenResult(*battle);
}

} // namespace Orvel
