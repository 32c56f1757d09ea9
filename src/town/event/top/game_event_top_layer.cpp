#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_sequences.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/error_table.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/shop/shop.h"
#include "messages/back_button_messages.h"
#include "messages/game_event_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/ranking_event.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/models/raid_costume_bonus_model.h"
#include "sound/se_playback.h"
#include "town/event/area/area_event_properties.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/encore/encore_event_tips_manager.h"
#include "town/event/history/game_event_history_properties.h"
#include "town/event/preparation/effect_style_properties.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/ranking/game_event_guild_widgets.h"
#include "town/event/ranking/game_event_top_ranking_event.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/shared/game_event_utility.h"
#include "town/event/top/game_event_rankup_suppressor.h"
#include "town/event/top/game_event_time_texts.h"
#include "town/event/top/game_event_top_messages.h"
#include "town/event/top/game_event_top_remaining_challenge.h"
#include "town/event/top/game_event_top_side_menu.h"
#include "town/event/top/game_event_top_widgets.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/gacha_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The way into every event: the raids that can be played, the times and links of the selected one, and its start.
/// Every event screen comes back here: after a battle, and when the event turns out closed.
class TownGameEventTopLayer final : public ViewLayerOf<GameEventTopProperties> {
    void InitializeOnce() override;
    void OnUpdate() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void BindButtons();
    void Refresh();
    void RequestRaidIndex();
    void OnResponseRaidIndex(const Ref<GameEventIndexResponse>& answer);
    void RefreshForRaid(const Ref<GameEventTopSideMenuModel>& menu);
    void RefreshStartButtons();
    void RefreshLinkButtons();

    bool CheckCanStart(bool checkChallengeCount);
    void OnClickStart();
    void StartInto(bool checkChallengeCount, std::string_view viewName, const Ref<Properties>& arguments);
    void PushQuestTop();

    void OnClickGacha();
    void OnClickStyleBonus();
    void OnClickHistory();
    void OnClickLimitedBonus();
    void OnClickLimitedGacha();
    void OnClickDescription();
    void OnClickReward();
    void OnClickShop();
    void OnBackKey();

    void OnRankingStart();
    void ShowRankingEvent();
    void OnClosedRankingEvent();
    void PrepareRankingEventReopening();
    Routine ShowRankingEventWhenIndexed();
    void RefreshRankingEventOnResume(const std::string& viewName);
    void OnRecommendConfirmAnswer(ViewButtonType button);
    void FixBestCharacter();
    void OnMemberChosen(int characterId);
    void PushRankingErrorDialog(std::string title, std::string message);
    /// Most buttons wait for the link buttons to have come in.
    bool IsAnimating() const { return buttonAnimations->IsPlayingAnimation(); }
    Routine OpenResultWhenReady(Ref<const PopRaidBattleProperties> battle);
    /// Once any tutorial has played, the encore's tips for the top, if the index lists an encore event.
    Routine OpenEncoreTipsWhenFree();

    Handle<GameEventName> gameEventName;
    Handle<GameEventTopBackgroundImage> background;
    Handle<GameEventOpeningTime> openingTime;
    Handle<GameEventPerformancePeriod> performancePeriod;
    Handle<UILocalizationText> promotionLevelText;
    Handle<GameEventTopSideMenu> sideMenu;
    Handle<CanvasGroup> topContentsCanvasGroup;
    Handle<EngineObject> topButtons;
    Handle<CommonPushButton> descriptionButton, rewardButton, shopButton, gachaButton, styleBonusButton, historyButton,
        bonusButton, limitedGachaButton;
    Handle<EngineObject> limitedGachaButtonRoot;
    Handle<GameEventTopStartButton> topStartButton;
    std::vector<Handle<GameEventTopStartButton>> topStartButtons;
    Handle<GameEventTopRemainingChallenge> remainingChallenge;
    Handle<GameEventTopButtonAnimations> buttonAnimations;
    Handle<EngineObject> startButtonRecruitingTag;
    Handle<GameEventTopRankingEvent> rankingEvent;
    Handle<GameEventGuildRanking> guildRanking;
    Handle<GameEventGuildTotalPoint> guildTotalPoint;
    FIELDS(gameEventName, background, openingTime, performancePeriod, promotionLevelText, sideMenu,
           topContentsCanvasGroup, topButtons, descriptionButton, rewardButton, shopButton, gachaButton,
           styleBonusButton, historyButton, bonusButton, limitedGachaButton, limitedGachaButtonRoot, topStartButton,
           topStartButtons, remainingChallenge, buttonAnimations, startButtonRecruitingTag, rankingEvent, guildRanking,
           guildTotalPoint)

    Ref<GameEventIndexResponse> response;
    Ref<GameEventRaidInfo> currentModel;
    Ref<RaidCostumeBonusModel> currentBonusModel;
    /// From the answer of a battle that came back here until the resume that follows it.
    Ref<const PopRaidBattleProperties> battleToShow;
    /// From the answer of a room's screen that found the event closed until the resume that follows it.
    bool isTellingTheRoomIsGone = false;
    bool needsRefresh = false;
    bool needsRefreshOnLayerAppear = false;
    bool isIndexRequestFinished = false;
};

REGISTER_COMPONENT(TownGameEventTopLayer);

void TownGameEventTopLayer::InitializeOnce()
{
    BindButtons();
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<UpdateSelectSideMenuMessage>().Subscribe(
            this, [this](const UpdateSelectSideMenuMessage& selected) { RefreshForRaid(selected.Model); });
        town->Receive<UpdateGameEventEntity>().Subscribe(this, [this] {
            if (currentModel)
                RefreshStartButtons();
        });
    }
    rankingEvent->OnGachaTapped().Subscribe(this, [this] { OnClickGacha(); });
    rankingEvent->OnHistoryTapped().Subscribe(this, [this] { OnClickHistory(); });
    rankingEvent->OnStartTapped().Subscribe(this, [this] { OnRankingStart(); });
    rankingEvent->OnTipsTapped().Subscribe(this, [this] { gameEventName->OpenEventTipsIfNeeded(); });
    rankingEvent->OnMemberChosen().Subscribe(this, [this](int characterId) { OnMemberChosen(characterId); });
    rankingEvent->OnRecommendConfirmAnswered().Subscribe(
        this, [this](ViewButtonType button) { OnRecommendConfirmAnswer(button); });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            OnBackKey();
    });

    rankingEvent->OnClose = [this] { OnClosedRankingEvent(); };
    rankingEvent->OnRefreshTop = [this] { Refresh(); };

    guildRanking->Hide();
    guildTotalPoint->Hide();
    startButtonRecruitingTag->SetActive(false);
    topContentsCanvasGroup->SetAlpha(0);
    topButtons->SetActive(false);
    if (!response && GetProperties()->IsActiveRankingEvent)
        sideMenu->Hide();
}

void TownGameEventTopLayer::BindButtons()
{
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

void TownGameEventTopLayer::OnUpdate()
{
    if (!needsRefresh)
        return;
    LogInfo("Needs Refresh!");
    needsRefresh = false;
    Refresh();
}

void TownGameEventTopLayer::Refresh()
{
    isIndexRequestFinished = false;
    RequestRaidIndex();
}

void TownGameEventTopLayer::RequestRaidIndex()
{
    QueueRequest(GameEventIndexRequest{}, this,
                 [this](const Ref<GameEventIndexResponse>& answer) { OnResponseRaidIndex(answer); });
}

void TownGameEventTopLayer::OnLayerAppear()
{
    if (const auto suppressor = ComponentLocator::GetOrNull<GameEventRankupSuppressor>())
        suppressor->Suppress();
    if (response) {
        needsRefresh = std::exchange(needsRefreshOnLayerAppear, false);
        if (Any(response->raid_info_list, &GameEventRaidInfo::IsNeedsRefreshBanner)) {
            for (const auto& raid : response->raid_info_list)
                raid->IsNeedsRefreshBanner = false;
            sideMenu->Refresh();
        }
        return;
    }
    if (GetProperties()->IsActiveRankingEvent)
        PrepareRankingEventReopening();
    needsRefresh = true;
}

void TownGameEventTopLayer::OnResponseRaidIndex(const Ref<GameEventIndexResponse>& answer)
{
    isIndexRequestFinished = true;
    answer->raid_info_list = OrderBy(answer->raid_info_list, [](const Ref<GameEventRaidInfo>& raid) {
        return raid->GameEvent() ? raid->GameEvent()->GetDisplayOrder() : 0;
    });
    response = answer;
    promotionLevelText->Set(answer->regular_raid_level);

    const Ref<GameEventTopProperties> bag = GetProperties();
    Ref<GameEventRaidInfo> selected;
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

    if (!bag->IsActiveRankingEvent)
        topContentsCanvasGroup->SetAlpha(1);
    if (!buttonAnimations->IsPlayed())
        buttonAnimations->PlayForward();
    RunRoutine(this, OpenEncoreTipsWhenFree());
}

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
    styleBonusButton->SetInteractable(currentBonusModel && currentBonusModel->HasCostumeBonus());
    RefreshStartButtons();
    RefreshLinkButtons();

    if (raid->IsGuildEvent() && raid->guild_event) {
        const GameEventGuildEventExtraInfo& guild = *raid->guild_event;
        const auto status = static_cast<RankingStatus>(guild.ranking_status);
        guildTotalPoint->Setup(raid->raid_id, guild.rank, guild.total_guild_point, status);
        guildRanking->Setup(raid->raid_id, guild.rank, status);
    } else {
        guildTotalPoint->Hide();
        guildRanking->Hide();
    }
    startButtonRecruitingTag->SetActive(raid->IsGuildEvent() && raid->guild_event && raid->guild_event->is_recruiting);
}

void TownGameEventTopLayer::RefreshStartButtons()
{
    for (const auto& button : topStartButtons) {
        if (currentModel->RaidType() == RaidType::ranking_event && !GetProperties()->IsActiveRankingEvent)
            button->RefreshStartButtonForRankingEvent();
        else
            button->RefreshStartButton(*currentModel);
    }
}

void TownGameEventTopLayer::RefreshLinkButtons()
{
    const Row<IGameEventExternalLink> link = currentModel->GetExternalLink();
    topButtons->SetActive(link != nullptr);
    if (!link) {
        gachaButton->SetActive(false);
        limitedGachaButtonRoot->SetActive(false);
        return;
    }
    gachaButton->SetActive(link->HasGachaMenuId());
    descriptionButton->SetInteractable(link->HasEventDescInformationId());
    shopButton->SetInteractable(link->HasShopMenuId());
    limitedGachaButtonRoot->SetActive(link->HasLimitedGachaId());
    if (link->HasLimitedGachaId())
        limitedGachaButton->SetColor(
            EntityRepository::Get<LimitedGachaEntity>()->IsOpenLimitedGacha(link->GetLimitedGachaId()));

    const RaidType type = currentModel->RaidType();
    rewardButton->SetLabelText(LocalizationText::Get(type == RaidType::area_event ? "RankingEventPointReward-Title"
                                                                                  : "TownGameEventTopLayer-05"));
    rewardButton->SetActive(type != RaidType::encore_event);
    rewardButton->SetInteractable(type == RaidType::area_event || type == RaidType::guild_event ||
                                  link->HasRewardInformationId());
}

bool TownGameEventTopLayer::CheckCanStart(bool checkChallengeCount)
{
    currentModel->Refresh();
    if (currentModel->IsGuildEventAndNotJoined()) {
        ShowLocalizedToast(this, "GameEventGuildEventNotJoinedGuildToastMessage");
        return false;
    }
    // A solo raid's zone is closed in the prohibited hours too.
    if (!currentModel->IsOpenTime()) {
        ShowLocalizedToast(this, "GameEventOutOfChallengeableTimeErrorMessage");
        return false;
    }
    if (!checkChallengeCount || currentModel->HasRemainsChallengeCount())
        return true;
    if (currentModel->IsNeedsRefresh)
        return false;
    if (currentModel->IsSolo() && !currentModel->challenge_count->is_unlimited && currentModel->IsOpenTime() &&
        currentModel->CanAddChallengeCount()) {
        remainingChallenge->PushAddCountDialog(true);
        needsRefreshOnLayerAppear = false;
        return false;
    }
    ShowLocalizedToast(this, "GameEventChallengeCountShortenErrorMessage");
    return false;
}

void TownGameEventTopLayer::OnClickStart()
{
    if (!currentModel)
        return;
    switch (currentModel->RaidType()) {
    case RaidType::ranking_event: return OnRankingStart();
    case RaidType::encore_event: {
        const auto map = New<EncoreEventMapProperties>();
        map->SetEncoreEventId(currentModel->raid_id);
        return StartInto(true, ViewNames::TownGameEventEncoreEventMap, map);
    }
    case RaidType::area_event: {
        const auto area = New<AreaEventQuestListProperties>();
        area->SetRaidType(currentModel->RaidType());
        area->SetRaidId(currentModel->raid_id);
        area->SetRaidMode(currentModel->RaidMode());
        return StartInto(false, ViewNames::TownGameEventAreaEventQuestSelect, area);
    }
    default: return PushQuestTop();
    }
}

void TownGameEventTopLayer::StartInto(bool checkChallengeCount, std::string_view viewName,
                                      const Ref<Properties>& arguments)
{
    if (!CheckCanStart(checkChallengeCount)) {
        if (currentModel->IsNeedsRefresh)
            needsRefresh = true;
        return;
    }
    if (currentModel->IsNeedsRefresh)
        needsRefreshOnLayerAppear = true;
    // The event's screens come back here past whatever lies on them: with the event found closed, or with a battle
    // that left no challenge.
    Director()
        .Push(viewName, arguments)
        .OnResult(this,
                  [this](const PopGameEventNotOpenErrorProperties& closed) {
                      if (!closed.ErrorData)
                          return;
                      isTellingTheRoomIsGone = closed.IsToastRoomDissolutionOnTop;
                      needsRefresh = true;
                  })
        .OnResult(this, [this](const PopRaidBattleProperties& battle) {
            if (battle.BattleResponse)
                battleToShow = New<PopRaidBattleProperties>(battle);
        });
}

void TownGameEventTopLayer::PushQuestTop()
{
    const auto quests = New<RaidEventQuestListProperties>();
    quests->SetRaidId(currentModel->raid_id);
    quests->SetRaidType(currentModel->RaidType());
    quests->SetRaidMode(currentModel->RaidMode());
    StartInto(true, ViewNames::TownGameEventQuestList, quests);
}

void TownGameEventTopLayer::OnClickGacha()
{
    const Row<IGameEventExternalLink> link = currentModel ? currentModel->GetExternalLink() : nullptr;
    if (!link)
        return;
    const auto lottery = New<Lottery::TownGachaTopProperties>();
    lottery->SetMenuId(link->GetGachaMenuId());
    Director().Replace(ViewNames::TownGachaTop, lottery);
}

void TownGameEventTopLayer::OnClickStyleBonus()
{
    currentBonusModel = currentModel->GetCostumeBonusModel();
    const auto style = New<GameEventEffectStyleProperties>();
    style->CostumeBonusModel = currentBonusModel;
    Director().Push(ViewNames::TownGameEventEffectStyleDialog, style);
}

void TownGameEventTopLayer::OnClickHistory()
{
    if (!currentModel)
        return;
    Ref<GameEventHistoryProperties> history;
    if (currentModel->RaidType() == RaidType::encore_event) {
        history = New<EncoreEventHistoryProperties>();
        history->SetRaidMode(RaidMode::single);
    } else {
        history = New<GameEventHistoryProperties>();
        history->SetRaidMode(currentModel->RaidMode());
    }
    history->SetRaidId(currentModel->raid_id);
    history->SetRaidType(currentModel->RaidType());
    Director().Push(ViewNames::TownGameEventHistoryDialog, history);
}

void TownGameEventTopLayer::OnClickLimitedBonus()
{
    const auto bonus = New<LimitedBonusProperties>();
    bonus->SetTabType(LimitedBonusTabType::Memoria);
    Director().Push(ViewNames::TownLimitedBonus, bonus);
}

void TownGameEventTopLayer::OnClickLimitedGacha()
{
    const Row<IGameEventExternalLink> link = currentModel->GetExternalLink();
    if (!link)
        return;
    if (!EntityRepository::Get<LimitedGachaEntity>()->IsOpenLimitedGacha(link->GetLimitedGachaId()))
        return ShowLocalizedToast(this, "TownGameEventTopLayer-MaintenanceLimitedGacha");
    const auto lottery = New<LimitedGacha::LimitedGachaProperties>();
    lottery->SetLimitedGachaId(link->GetLimitedGachaId());
    Director().Replace(ViewNames::TownLimitedGachaTop, lottery);
}

void TownGameEventTopLayer::OnClickDescription()
{
    const auto information = New<CommonInformationProperties>();
    information->SetBodyTextId(currentModel->GetExternalLink()->GetEventDescInformationId());
    Director().Push(ViewNames::CommonInformationComponent, information);
}

void TownGameEventTopLayer::OnClickReward()
{
    switch (currentModel->RaidType()) {
    case RaidType::area_event:
        return GameEventUtility::ShowAreaEventPointRewardDialog(currentModel->raid_id,
                                                                currentModel->area_event->total_point);
    case RaidType::guild_event: {
        const GameEventGuildEventExtraInfo& guild = *currentModel->guild_event;
        return GameEventUtility::ShowPointRewardDialog(currentModel->raid_id, guild.total_guild_point, guild.rank,
                                                       static_cast<RankingStatus>(guild.ranking_status));
    }
    default: {
        const auto information = New<CommonInformationProperties>();
        information->SetBodyTextId(currentModel->GetExternalLink()->GetRewardInformationId());
        Director().Push(ViewNames::CommonInformationComponent, information);
    }
    }
}

void TownGameEventTopLayer::OnClickShop()
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    shop->SetFirstSelectMenuId(currentModel->GetExternalLink()->GetShopMenuId());
    Director().Push(ViewNames::TownShopTop, shop);
}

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
    RefreshRankingEventOnResume(viewName);
    if (std::exchange(isTellingTheRoomIsGone, false))
        ShowLocalizedToast(this, "TownGameEventTopLayer-RoomDissolutionMessage");
    // Once the ranking is being read again, which the result waits for.
    if (auto battle = std::exchange(battleToShow, nullptr))
        RunRoutine(this, OpenResultWhenReady(std::move(battle)));
}

Routine TownGameEventTopLayer::OpenEncoreTipsWhenFree()
{
    const auto tutorial = ComponentLocator::GetOrNull<TutorialSequences>();
    co_await WaitWhile([tutorial] { return tutorial && tutorial->IsPlaying(); });
    const auto tips = ComponentLocator::GetOrNull<EncoreEventTipsManager>();
    if (tips && response &&
        Any(response->raid_info_list, [](const auto& raid) { return raid->RaidType() == RaidType::encore_event; }))
        tips->OpenEventTipsIfNeeded(RaidEncoreEventTipsType::event_top, false);
}

Routine TownGameEventTopLayer::OpenResultWhenReady(Ref<const PopRaidBattleProperties> battle)
{
    if (GetProperties()->IsActiveRankingEvent)
        co_await WaitWhile([this] { return !rankingEvent->IsRequestFinished; });
    else
        co_await WaitWhile([this] { return !isIndexRequestFinished || IsAnimating(); });
    co_await WaitSeconds(background->FadeDuration());
    OpenResult(*battle);
}

void TownGameEventTopLayer::OnRankingStart()
{
    if (!rankingEvent->IsActiveAndEnabled())
        return ShowRankingEvent();
    if (rankingEvent->IsFixBestCharacter)
        return PushQuestTop();
    if (CheckCanStart(true))
        rankingEvent->ShowRecommendMemberConfirm();
    else if (currentModel->IsNeedsRefresh)
        needsRefresh = true;
}

void TownGameEventTopLayer::ShowRankingEvent()
{
    if (rankingEvent->IsActiveAndEnabled())
        return;
    const Ref<GameEventTopProperties> bag = GetProperties();
    sideMenu->Hide();
    buttonAnimations->PlayReverse();
    rankingEvent->Show(bag->RaidId(), bag->RaidMode());
    bag->IsActiveRankingEvent = true;
    for (const auto& button : topStartButtons)
        button->RefreshStartButton(*currentModel);
    topContentsCanvasGroup->SetAlpha(0);
}

void TownGameEventTopLayer::OnClosedRankingEvent()
{
    sideMenu->Show();
    sideMenu->Refresh();
    GetProperties()->IsActiveRankingEvent = false;
    buttonAnimations->PlayForward();
    for (const auto& button : topStartButtons)
        button->RefreshStartButtonForRankingEvent();
    topContentsCanvasGroup->SetAlpha(1);
}

void TownGameEventTopLayer::PrepareRankingEventReopening()
{
    const Ref<GameEventTopProperties> bag = GetProperties();
    const Ref<GameEventRaidInfo> raid =
        EntityRepository::Get<GameEventEntity>()->Find(bag->RaidId(), bag->RaidType(), bag->RaidMode());
    if (!raid)
        return LogError("GameEventEntity has no raid_id: {0} raid_type: {1} raid_mode: {2}.", bag->RaidId(),
                        bag->RaidType(), bag->RaidMode());
    currentModel = raid;
    remainingChallenge->Setup(raid);
    for (const auto& button : topStartButtons)
        button->SetRaidModeUI(raid->RaidMode());
    RefreshStartButtons();
    buttonAnimations->DORewind();
    RunRoutine(this, ShowRankingEventWhenIndexed());
}

Routine TownGameEventTopLayer::ShowRankingEventWhenIndexed()
{
    co_await WaitWhile([this] { return !isIndexRequestFinished; });
    ShowRankingEvent();
}

void TownGameEventTopLayer::RefreshRankingEventOnResume(const std::string& viewName)
{
    if (GetProperties()->RaidType() != RaidType::ranking_event || !rankingEvent->IsActiveAndEnabled())
        return;
    const bool isFromEventScreen = viewName == ViewNames::TownGameEventQuestList ||
                                   viewName == ViewNames::TownGameEventLiveResultLayer ||
                                   viewName == ViewNames::TownGameEventPresentChance;
    if (isFromEventScreen || EntityRepository::Get<GameEventEntity>()->IsDirtyMyRanking)
        rankingEvent->Refresh(false);
}

void TownGameEventTopLayer::OnRecommendConfirmAnswer(ViewButtonType button)
{
    switch (button) {
    case ViewButtonType::Primary: return rankingEvent->OnClickChangeRecommendButton();
    case ViewButtonType::Secondary: return FixBestCharacter();
    default: return;
    }
}

void TownGameEventTopLayer::FixBestCharacter()
{
    if (!rankingEvent->ReccomendData)
        return;
    GameEventRankingEventFixBestCharacterRequest request;
    request.ranking_event_id = currentModel->raid_id;
    request.fix_best_character_id = rankingEvent->ReccomendData->Id;
    QueueRequest(
        std::move(request), this,
        [this](const auto&) {
            EntityRepository::Get<GameEventEntity>()->IsDirtyMyRanking = true;
            rankingEvent->UpdateFixBestCharacter(true);
            PushQuestTop();
        },
        [this](const Row<ErrorData>& error) {
            if (!error || error->NameType != ErrorNameType::OrvelGameEventNotBestCharacterFixablePeriodError)
                return;
            const bool isFinal = rankingEvent->GetPeriod() == GameEventRanking::Period::Final;
            PushRankingErrorDialog(LocalizationText::Get("RecommendMemberConfirm-ErrorTitle"),
                                   LocalizationText::Get(isFinal
                                                             ? "RecommendMemberConfirm-FinalFinishErrorMessage"
                                                             : "RecommendMemberConfirm-QualifyingFinishErrorMessage"));
        });
}

void TownGameEventTopLayer::OnMemberChosen(int characterId)
{
    if (characterId == rankingEvent->SelectRecommendId)
        return;
    const int rankingEventId = GetProperties()->RaidId();
    const Row<RaidRankingReccomendData> record =
        Table<RaidRankingReccomendData>().FirstWhere([&](const RaidRankingReccomendData& row) {
            return row.CharacterId == characterId && row.RankingEventId == rankingEventId;
        });
    if (!record)
        return LogError("No ranking favourite member data ID: {}", characterId);
    GameEventRankingEventChangeBestCharacterRequest request;
    request.ranking_event_id = rankingEventId;
    request.to_best_character_id = record->Id;
    QueueRequest(
        std::move(request), this,
        [this, characterId, record](const Ref<GameEventRankingEventChangeBestCharacterResponse>& answer) {
            rankingEvent->ChangeSelectCharacter(characterId, record, answer->my_ranking,
                                                static_cast<RankingStatus>(answer->status));
        },
        [this](const Row<ErrorData>& error) {
            if (error && (error->NameType == ErrorNameType::OrvelGameEventRaidNotActiveError ||
                          error->NameType == ErrorNameType::OrvelGameEventNotBestCharacterChangeablePeriodError))
                PushRankingErrorDialog(error->Title, error->Message);
        });
}

void TownGameEventTopLayer::PushRankingErrorDialog(std::string title, std::string message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(std::move(title));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Back)
            rankingEvent->OnErrorRefreshTop();
    });
}

} // namespace
} // namespace Orvel
