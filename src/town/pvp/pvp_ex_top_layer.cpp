/*
 * Runs the arena screen whose challenges are counted by term and reset: it draws the player,
 * opponents and remaining count from the shared PvpExEntity, sends refresh and battle requests,
 * and leads a battle to its reward. A term handler, renewed with every refresh, tells whether time
 * has overtaken what is drawn, and actions consult it before going on. An answered battle passes
 * through the battle view, if that is switched on, to the live result; its reward starts once the
 * screen has finished resuming. Response and opponent are kept in the view's properties along the
 * way, not in the layer.
 */
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/live_result/live_result_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/models/pvp_ex_term_error_handler.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "town/pvp/arena_top_layer.h"
#include "town/pvp/pvp_result_reward.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

constexpr std::string_view OutOfTermToast = "PvpExOutOfTermToast";
constexpr std::string_view EntryConditionToast = "PvpExEntryConditionToast";
constexpr std::string_view RefreshToast = "PvpExRefreshToast";
constexpr std::string_view CountResetToast = "PvpExChallengeCountResetToast";

// The entity is looked up at each use and dereferenced at once, so it must be in the repository
// before the layer is initialised.
PvpExEntity& ExArena()
{
    return *EntityRepository::Get<PvpExEntity>();
}

/// Kept by the view, so that it outlasts a layer that is unloaded under the battle.
struct PvpExTopProperties : Properties {
    Ref<PvpExRankingPlayer> SelectedPvpRankingPlayer;
    /// Until its reward has been shown.
    Ref<PvpExBattleResponse> BattleResponse;
};

/// The arena that is played in daily terms. It asks the server again whenever what it shows may have gone stale.
class TownPvpExTopLayer final : public ArenaTopLayer {
    const ArenaDeckRecord& Deck() const override { return *ExArena().PvpPlayer; }
    std::string_view BattlePlayKey() const override { return StoredSettingsKeys::PvpExBattlePlayFlag; }

    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnBattleRequest(const IPvpRankingPlayer& chosen) override;
    void OnClickPlus() override;
    void OnClickReload() override;
    void OnDeckUpdated() override;
    void TakeUp(const Ref<BattleProperties>& replay) override;

    PvpExTopProperties& LastBattle() const;
    void UpdateTermAndEntry();
    void RenewTermHandler();
    void SetupBattleInfo(bool isUpdateReloadButton);
    void SetupChallengeCount();
    void SetupOpponents();
    void SetupPlayerInfo();
    void UpdateReloadButton() { reloadButton->SetInteractable(isInTerm && isEntry); }

    void Refresh();
    void RequestRefresh();
    void RequestRefreshWithToasts();
    void OnChallengeCountReset();
    bool ShowToastOnReloadIfNeeds();

    void RequestBattle(const IPvpRankingPlayer& chosen);
    void OnBattleResponse(const Ref<PvpExBattleResponse>& response);
    void OnBattleError(const ErrorData& error);
    void PlayResult();
    Routine PlayReward();
    void OnPurchaseClosed(const PopAddCountUsingCoinPvpExProperties& result);

    Handle<CommonPushButton> rankingButton, rewardButton, pointInformationButton, limitedBonusButton;
    Handle<UILocalizationText> comboCountText, rankingPointBonusText, nextResetText, emptyTitleText, emptyMessageText;
    Handle<EngineObject> goNextReset, goEmptyOpponents;
    // In seconds. Touch is blocked for this long before a reward starts, so a large value is felt
    // as a frozen screen.
    float normalBlurSetupWaitTime = 0.1f;
    /// From when the bonus on points is shown.
    std::string openPvpExInfoDateTime;
    FIELDS_WITH_BASE(ArenaTopLayer, rankingButton, rewardButton, pointInformationButton, limitedBonusButton,
                     comboCountText, rankingPointBonusText, nextResetText, emptyTitleText, emptyMessageText,
                     goNextReset, goEmptyOpponents, normalBlurSetupWaitTime, openPvpExInfoDateTime)

    PvpExTermErrorHandler termErrorHandler;
    /// As of the last refresh.
    bool isInTerm = false;
    // Copied from the entity together with isInTerm in UpdateTermAndEntry. After an answer the
    // entity is ahead of both flags, and ShowToastOnReloadIfNeeds works from that difference.
    bool isEntry = false;
    /// The reload that holds the button has been answered.
    bool isResponsed = false;
    /// From the close of the live result until the resume that follows it has played.
    bool isLiveResultClosed = false;
};

void TownPvpExTopLayer::InitializeOnce()
{
    ArenaTopLayer::InitializeOnce();
    PushOnClick(rankingButton, ViewNames::TownPvpExRanking);
    PushOnClick(rewardButton, ViewNames::TownPvpExReward);
    PushOnClick(historyButton, ViewNames::TownPvpExHistory);
    PushOnClick(pointInformationButton, ViewNames::TownPvpExPointInformation);
    limitedBonusButton->OnClickUp().Subscribe(this, [] {
        const auto board = New<LimitedBonusProperties>();
        board->SetTabType(LimitedBonusTabType::PvpEx);
        Director().Push(ViewNames::TownLimitedBonus, board);
    });

    // The reward has ended, so what the battle changed is drawn now. The response is dropped
    // because a later resume would otherwise find it and play the same reward again.
    ReceiveWhileShown<StoppedResultRewardScreenMessage>(this).Subscribe(this, [this] {
        SetupBattleInfo(true);
        LastBattle().BattleResponse = nullptr;
    });
    resultReward->OnDetailTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            PushResultDetail(LastBattle().BattleResponse, LastBattle().SelectedPvpRankingPlayer);
    });
    // A changed count redraws the count and its timer and leaves the opponents, the term and the
    // reload button as they are.
    Broker::Receive<AddChallengeCountMessage>().Subscribe(this, [this] { SetupChallengeCount(); });
    Broker::Receive<UpdatePvpExDeckMessage>().Subscribe(this, [this] { OnDeckUpdated(); });

    // A date that cannot be parsed is logged and counts as not yet open, which hides both the
    // button and the bonus text. The start is compared with the server's time here and not again
    // later in this layer.
    const std::optional<DateTime> bonusFrom = DateTime::TryParse(openPvpExInfoDateTime);
    if (!bonusFrom)
        LogError("{0} could not parse openPvpExDateTime: {1}.", GetView()->Name(), openPvpExInfoDateTime);
    const bool isPvpExInformationOpen = bonusFrom && ServerDateTime::IsValidStartAt(*bonusFrom);
    limitedBonusButton->SetActive(isPvpExInformationOpen);
    rankingPointBonusText->SetActive(isPvpExInformationOpen);

    Refresh();
}

// The player's figures are redrawn as soon as the screen comes back. The count and the opponents
// wait for a refresh or for the end of the reward.
void TownPvpExTopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>& /*result*/)
{
    SetupPlayerInfo();
}

void TownPvpExTopLayer::OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    // Coming back from the detail with a response still kept but no reward playing means that the
    // reward was lost with its layer, so it is started over. If it is still playing, it resumes by
    // itself and must not be started twice.
    const bool isRewardLost = viewName == ViewNames::CommonLiveResultDetail && !resultReward->IsPlaying();
    // The reward plays once the screen is back in sight.
    if ((std::exchange(isLiveResultClosed, false) || isRewardLost) && LastBattle().BattleResponse)
        RunRoutine(this, PlayReward());
}

void TownPvpExTopLayer::OnDeckUpdated()
{
    ArenaTopLayer::OnDeckUpdated();
    rankingPointBonusText->Set(Deck().ranking_point_bonus);
}

// What PropertiesAs gives is written back to the view, so that anything set through the returned
// reference is found again by the next call, even from a new layer.
PvpExTopProperties& TownPvpExTopLayer::LastBattle() const
{
    const auto kept = PropertiesAs<PvpExTopProperties>(GetView()->Properties);
    GetView()->Properties = kept;
    return *kept;
}

// The flags and the handler have to describe the same answer, so they are replaced together.
void TownPvpExTopLayer::UpdateTermAndEntry()
{
    isInTerm = ExArena().IsInTerm;
    isEntry = ExArena().Challenge->is_entry;
    RenewTermHandler();
}

// The handler measures from the two times given here. It has to be renewed once the entity holds a
// new reset time, or its checks would go on using the old one.
void TownPvpExTopLayer::RenewTermHandler()
{
    termErrorHandler = PvpExTermErrorHandler::Create(ServerDateTime::Now(), ExArena().NextChallengeCountResetAt);
}

// After a reset of the count nothing is drawn here: the old figures are stale, and the answer to
// the new request calls this method again with a renewed handler.
void TownPvpExTopLayer::SetupBattleInfo(bool isUpdateReloadButton)
{
    if (termErrorHandler.HasChallengeCountResetError())
        return OnChallengeCountReset();
    // In this case the figures at hand are still drawn. The handler is renewed after the toast,
    // since the old one would be asked again at the next drawing and could bring the toast back.
    if (termErrorHandler.HasChallengeCountSpanningTimeError()) {
        ShowLocalizedToast(this, CountResetToast);
        RenewTermHandler();
    }
    SetupChallengeCount();
    SetupOpponents();
    SetupPlayerInfo();
    if (isUpdateReloadButton)
        UpdateReloadButton();
}

void TownPvpExTopLayer::SetupChallengeCount()
{
    remainingCountText->Set(ExArena().Challenge->remaining_challenge_count);
    // This sets the colour and does not block the button. A tap while adding is disabled is
    // answered with a toast in OnClickPlus.
    plusButton->SetColor(ExArena().IsEnabledAddChallengeCount());

    const DateTimeOffset resetAt = ExArena().NextChallengeCountResetAt;
    // The timer is hidden without an entry, and also when the next reset falls in the hour at
    // which a term starts. If that setting were 12, a reset at 12:00 would hide it and one at
    // 18:00 would show it.
    goNextReset->SetActive(isEntry && resetAt.Hour() != ToValue(CommonSettingType::pvp_ex_term_start_hour));
    const TimeSpan rest = resetAt - ServerDateTime::Now();
    // Below one hour the text changes to minutes: with 40 minutes left Hours() is 0 and 40 is
    // shown, while with 3 hours left the hour text shows 3.
    const bool isSoon = rest.Hours() < 1;
    nextResetText->SetLocalizationKey(isSoon ? "TownGameEventTopLayer-ChallengeCountRestMinutes"
                                             : "TownGameEventTopLayer-ChallengeCountRestHour");
    nextResetText->Set(isSoon ? rest.Minutes() : rest.Hours());
}

void TownPvpExTopLayer::SetupOpponents()
{
    // Being out of term takes precedence over having no entry: a player with neither reads the
    // out-of-term texts. Both flags are needed before an opponent is offered.
    const bool canFight = isInTerm && isEntry;
    goEmptyOpponents->SetActive(!canFight);
    emptyTitleText->SetLocalizationKey(isInTerm ? "PvpExNotEntryTitle" : "PvpExOutOfTermTitle");
    emptyMessageText->SetLocalizationKey(isInTerm ? "PvpExNotEntryMessage" : "PvpExOutOfTermMessage");

    const auto& opponents = ExArena().OpponentPlayers;
    // With two opponents the slots from index 2 on are hidden, and opponents beyond the last slot
    // are left out.
    for (size_t i = 0; i < rivals.size(); ++i) {
        if (canFight && i < opponents.size())
            rivals[i]->SetupExRanking(opponents[i], true, true);
        else
            rivals[i]->SetActive(false);
    }
}

void TownPvpExTopLayer::SetupPlayerInfo()
{
    const PvpExPvpExPlayer& player = *ExArena().PvpPlayer;
    // The bonus is that of the last row reached, so the table has to be in rising order of
    // WinCount. With rows of 3 wins for 10 points and 5 wins for 20, a combo of 4 shows 10; a
    // combo of 2 reaches no row and takes the text without a bonus.
    const auto reached = Table<PvpExComboBonusData>().Where(
        [&](const PvpExComboBonusData& bonus) { return bonus.WinCount <= player.combo_count; });
    comboCountText->SetLocalizationKey(reached.empty() ? "TownPvpExTopLayer-ComboValue"
                                                       : "TownPvpExTopLayer-ComboValueWithBonusPoint");
    comboCountText->Format(player.combo_count, reached.empty() ? 0 : reached.back()->Point);
    rankingPointBonusText->Set(player.ranking_point_bonus);
    // A player ranking below 1 is handed on as it stands, 0 as 0 for example. From 1 upwards the
    // entity's own Ranking is shown instead.
    playerStatus->SetupRankingAndPoint(player.ranking < 1 ? player.ranking : ExArena().Ranking, player.point);
}

// Term and entry go first, because the opponents, the timer and the reload button are drawn from
// those flags. Unlike RequestRefreshWithToasts, this draws the deck again too.
void TownPvpExTopLayer::Refresh()
{
    UpdateTermAndEntry();
    SetupBattleInfo(true);
    SetupDeck();
}

void TownPvpExTopLayer::RequestRefresh()
{
    QueueRequest(PvpExRequest(), this, [this](const auto&) { Refresh(); });
}

void TownPvpExTopLayer::RequestRefreshWithToasts()
{
    QueueRequest(PvpExRequest(), this, [this](const auto&) {
        // The toast has to be chosen before UpdateTermAndEntry, which overwrites the old flags
        // that it compares with the entity. The update in turn precedes SetupBattleInfo, which
        // with the old handler could find the same reset and send yet another request.
        ShowToastOnReloadIfNeeds();
        UpdateTermAndEntry();
        SetupBattleInfo(true);
    });
}

void TownPvpExTopLayer::OnChallengeCountReset()
{
    ShowLocalizedToast(this, CountResetToast);
    RequestRefreshWithToasts();
}

// Returns whether anything was announced. The first match wins: if a player in term and with an
// entry now has neither, the out-of-term toast is shown and the entry toast is not.
bool TownPvpExTopLayer::ShowToastOnReloadIfNeeds()
{
    if (isInTerm && !ExArena().IsInTerm)
        ShowLocalizedToast(this, OutOfTermToast);
    else if (isEntry && !ExArena().Challenge->is_entry)
        ShowLocalizedToast(this, EntryConditionToast);
    else if (isEntry && termErrorHandler.IsNextTermError)
        ShowLocalizedToast(this, RefreshToast);
    else
        return false;
    return true;
}

void TownPvpExTopLayer::OnClickReload()
{
    // If the answer came before the lock ended, the button now takes its state from the refreshed
    // flags. The exchange uses up the mark, so it does not carry over to the next reload.
    const auto onUnlocked = [this] {
        if (std::exchange(isResponsed, false))
            UpdateReloadButton();
    };
    if (!LockReload(onUnlocked))
        return;
    isResponsed = false;
    QueueRequest(PvpExRequest(), this, [this](const auto&) {
        isResponsed = true;
        const bool hasChanged = ShowToastOnReloadIfNeeds();
        UpdateTermAndEntry();
        // With nothing to announce the button is left alone, since a quick answer would otherwise
        // release it while the lock still holds.
        SetupBattleInfo(hasChanged);
    });
}

void TownPvpExTopLayer::OnBattleRequest(const IPvpRankingPlayer& chosen)
{
    if (!ExArena().IsInTerm)
        return ShowLocalizedToast(this, OutOfTermToast);
    // With no challenges left, a term that has passed calls for a refresh, and otherwise more
    // challenges are offered. This comes before the reset check below because OnClickPlus makes
    // that check itself.
    if (ExArena().Challenge->remaining_challenge_count <= 0)
        return termErrorHandler.HasTermError() ? RequestRefreshWithToasts() : OnClickPlus();
    // Across the end of a term, it is for the server to say what has become of the battle.
    if (termErrorHandler.HasChallengeCountResetError() && !termErrorHandler.HasTermError())
        return OnChallengeCountReset();
    RequestBattle(chosen);
}

void TownPvpExTopLayer::RequestBattle(const IPvpRankingPlayer& chosen)
{
    // The opponent is kept before the request goes out, because the battle, the live result and
    // the detail all read it from here later. If FindOpponent finds nobody, nothing is sent.
    LastBattle().SelectedPvpRankingPlayer = FindOpponent(ExArena().OpponentPlayers, chosen);
    if (!LastBattle().SelectedPvpRankingPlayer)
        return;
    PvpExBattleRequest request;
    request.target_player_id = chosen.PlayerId();
    request.target_world_id = chosen.WorldId();
    QueueRequest(
        request, this, [this](const auto& response) { OnBattleResponse(response); },
        [this](const Row<ErrorData>& error) { OnBattleError(*error); });
}

void TownPvpExTopLayer::OnBattleResponse(const Ref<PvpExBattleResponse>& response)
{
    // Stored ahead of the branch, since PlayResult and the reward take the response from the kept
    // properties and not from a parameter.
    LastBattle().BattleResponse = response;
    if (!IsBattlePlay())
        return PlayResult();

    const Ref<PvpExRankingPlayer> opponent = LastBattle().SelectedPvpRankingPlayer;
    // Response and opponent both travel with the battle, which is what allows TakeUp to restore
    // them from its properties.
    const auto battle = New<PvpExBattleProperties>();
    battle->SetBattleResult(response);
    battle->SetIsAttack(true);
    battle->SetEnemyPlayerId(opponent->player_id);
    battle->SetEnemyWorldId(opponent->world_id);
    battle->SetRightPlayerName(opponent->name);
    battle->SetRightPlayerProfile(opponent);
    PushBattle(battle, [this] { PlayResult(); });
}

// The reverse of OnBattleResponse: the kept battle is filled from the properties before the push,
// because PlayResult reads it when the battle closes.
void TownPvpExTopLayer::TakeUp(const Ref<BattleProperties>& replay)
{
    LastBattle().BattleResponse = replay->BattleResult().As<PvpExBattleResponse>();
    LastBattle().SelectedPvpRankingPlayer = replay->RightPlayerProfile().As<PvpExRankingPlayer>();
    PushBattle(replay, [this] { PlayResult(); });
}

// An error without a case of its own gets no toast here, but it too leads to a refresh, since a
// refused battle suggests that the screen is behind the server.
void TownPvpExTopLayer::OnBattleError(const ErrorData& error)
{
    switch (error.NameType) {
    case ErrorNameType::OrvelPvpExNotEntryError: ShowLocalizedToast(this, EntryConditionToast); break;
    case ErrorNameType::OrvelPvpExOutOfTermError: ShowLocalizedToast(this, OutOfTermToast); break;
    case ErrorNameType::OrvelPvpExNotOpponentPlayerError: ShowLocalizedToast(this, RefreshToast); break;
    default: break;
    }
    RequestRefresh();
}

void TownPvpExTopLayer::PlayResult()
{
    const auto result = New<CommonLiveResultProperties>();
    result->BattleResponse = LastBattle().BattleResponse;
    result->SelectedPvpRankingPlayer = LastBattle().SelectedPvpRankingPlayer;
    result->IsBattlePlay = IsBattlePlay();
    // Closing the live result just raises the flag. The screen is still coming back at that point,
    // and OnFinishResumeAnimationFrom starts the reward when it has arrived.
    Director().Push(ViewNames::CommonLiveResult, result).OnResult(this, [this] { isLiveResultClosed = true; });
}

// Touch stays blocked through the wait, so that no tap reaches the arena between its return and
// the reward. SetupForPvpEx fills the texts before Play starts the sequence that shows them.
Routine TownPvpExTopLayer::PlayReward()
{
    // The screen must be drawn again before it is blurred.
    BlockTouch();
    co_await WaitSeconds(normalBlurSetupWaitTime);
    UnblockTouch();
    const Ref<PvpExBattleResponse> response = LastBattle().BattleResponse;
    resultReward->SetupForPvpEx(*response->battle_result);
    resultReward->Play(*response);
}

void TownPvpExTopLayer::OnClickPlus()
{
    if (!ExArena().IsEnabledAddChallengeCount())
        return ShowLocalizedToast(this, "PvpExAddChallengeCountDisabledToast");
    if (termErrorHandler.HasChallengeCountResetError())
        return OnChallengeCountReset();

    const auto purchase = New<CommonAddCountUsingCoinDialogProperties>();
    purchase->SetDialogType(AddCountCoinDialogType::PvpExBattle);
    // Out of term the dialog still opens, but with its use button disabled.
    purchase->SetIsDisableUseButton(!ExArena().IsInTerm);
    purchase->OpenedAt = termErrorHandler.OpenedAt;
    purchase->ViewName = ViewNames::TownPvpExTop;
    Director()
        .Push(ViewNames::CommonAddCountUsingCoinDialog, purchase)
        .OnResult(this, [this](const PopAddCountUsingCoinPvpExProperties& closed) { OnPurchaseClosed(closed); });
}

// A close without an error needs nothing here, as a new count is drawn by the
// AddChallengeCountMessage handler. An error that names another view gets a plain refresh without
// this screen's toasts.
void TownPvpExTopLayer::OnPurchaseClosed(const PopAddCountUsingCoinPvpExProperties& result)
{
    if (!result.HasError())
        return;
    if (result.ViewName != ViewNames::TownPvpExTop)
        return RequestRefresh();

    // The server's own message comes before the dialog's findings, so at most one of these
    // branches speaks for a failure.
    if (result.Error) {
        ShowToast(this, result.Error->Message);
        RequestRefresh();
    } else if (result.IsClickedUseError) {
        // The mark must be set before the request, because ShowToastOnReloadIfNeeds reads it from
        // this handler when the answer arrives. The handler is replaced only after that.
        termErrorHandler.IsNextTermError = result.IsNextTermError;
        RequestRefreshWithToasts();
    } else if (result.IsChallengeCountResetError) {
        OnChallengeCountReset();
    } else {
        RequestRefresh();
    }
}

REGISTER_COMPONENT(TownPvpExTopLayer);

} // namespace
} // namespace Orvel
