/*
 * Runs the ranked arena: it draws points, remaining challenges and opponents from the shared
 * PvpEntity and carries a battle from the tap on an opponent to its reward. The answer is kept in
 * fields while the battle view, if switched on, plays in between, and is used up when the reward
 * starts. From request to end of reward the point count ignores incoming medal messages, so that
 * the display does not give away the result. The message that ends the reward lifts this hold and
 * redraws everything from the entity.
 */
#include "base/numbers/random.h"
#include "common/arguments/battle_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "messages/item_messages.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/pvp/pvp.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/player/item_possession.h"
#include "town/pvp/arena_top_layer.h"
#include "town/pvp/pvp_result_reward.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

PvpEntity& Arena()
{
    return *EntityRepository::Get<PvpEntity>();
}

/// For trying the reward sequence with no server.
Ref<PvpBattleResponse> FakePvpBattleResult(BattleResultType outcome)
{
    constexpr int MostItems = 8;
    const auto response = New<PvpBattleResponse>();
    // The nested results are created first, because BattleResult() is dereferenced right below.
    response->battle_result = New<PvpBattleResult>();
    response->battle_result->realtime_battle_result = New<BattleBattleResult>();
    response->BattleResult()->battle_result_type = ToInt(outcome);

    response->ranking_change = New<PvpRankingChange>();
    // Going from unranked to 123 takes the path with no earlier number: a winning effect compares
    // 124 with 123 and colours it as a rise.
    response->ranking_change->before_attacker_ranking_type = ToInt(PvpRankingType::unranked);
    response->ranking_change->after_attacker_ranking_type = ToInt(PvpRankingType::ranked);
    response->ranking_change->after_attacker_ranking = 123;

    const auto money = New<ItemUpdatedItem>();
    money->type = ToInt(ItemType::money);
    money->before_quantity = 100;
    // The list repeats one and the same money record, so what varies from one trial to the next is
    // the number of thumbnails.
    response->updated_items.assign(Random::Range(1, MostItems + 1), money);
    return response;
}

/// The ranked arena. Whoever opens it has filled the entity.
class TownPvpTopLayer final : public ArenaTopLayer {
public:
    /// For developers.
    void PlayResultRewardSuccess() { PlayFake(BattleResultType::win); }
    void PlayResultRewardFailed() { PlayFake(BattleResultType::lose); }

private:
    const ArenaDeckRecord& Deck() const override { return *Arena().PvpPlayer; }
    std::string_view BattlePlayKey() const override { return StoredSettingsKeys::PvpBattlePlayFlag; }

    void InitializeOnce() override;
    void OnBattleRequest(const IPvpRankingPlayer& chosen) override;
    void OnClickPlus() override;
    void OnClickReload() override;
    void TakeUp(const Ref<BattleProperties>& replay) override;

    void SetupBattleInfo();
    void SetupPoints();
    void OnBattleResponse(const Ref<PvpBattleResponse>& response);
    void PlayResultReward();
    void PlayFake(BattleResultType outcome);

    Handle<CommonPushButton> rankingRewardButton;
    Handle<UILocalizationText> pvpPointText;
    FIELDS_WITH_BASE(ArenaTopLayer, rankingRewardButton, pvpPointText)

    /// From a battle's request until its reward has been shown: the medals that its answer brought are not hers to
    /// see before its result gives them, so the count stands as it was.
    bool isBattlePending = false;
    /// The last battle, until its reward has been shown; and for as long as its detail may be asked for.
    Ref<PvpBattleResponse> battleResponse;
    Ref<IBattleResult> battleResult;
    Ref<PvpRankingPlayer> selectedPvpRankingPlayer;
};

void TownPvpTopLayer::InitializeOnce()
{
    ArenaTopLayer::InitializeOnce();
    PushOnClick(rankingRewardButton, ViewNames::TownPvpRankingRewardDialog);
    PushOnClick(historyButton, ViewNames::TownPvpHistoryDialog);

    // The reward has now shown the medals, so the count may move again. The redraw reads the
    // current holding and thereby catches up on messages that were ignored meanwhile.
    ReceiveWhileShown<StoppedResultRewardScreenMessage>(this).Subscribe(this, [this] {
        isBattlePending = false;
        SetupBattleInfo();
    });
    // The detail is opened from battleResult, because battleResponse was already used up when the
    // reward began. A fake reward sets neither field, so without an earlier battle a tap on its
    // detail button does nothing.
    resultReward->OnDetailTapped().Subscribe(this, [this] {
        if (IsActiveInHierarchy() && battleResult && selectedPvpRankingPlayer)
            PushResultDetail(battleResult, selectedPvpRankingPlayer);
    });
    Broker::Receive<AddChallengeCountMessage>().Subscribe(
        this, [this] { remainingCountText->Set(Arena().ChallengeOverview->remaining_challenge_count); });
    Broker::Receive<UpdatePvpDeckMessage>().Subscribe(this, [this] { OnDeckUpdated(); });
    // Medals are spent in any exchange, that of the menu too, while the arena waits below it. The message comes before
    // the holding changes, and so gives the new count itself.
    Broker::Receive<MedalQuantityChangedMessage>().Subscribe(this, [this](const MedalQuantityChangedMessage& medal) {
        // Other medals are ignored. A change that arrives during a battle is not lost, since
        // SetupPoints later reads the holding itself.
        if (medal.MedalId == ToValue(CommonSettingType::pvp_point_id) && !isBattlePending)
            pvpPointText->Set(medal.Quantity);
    });

    SetupBattleInfo();
    SetupDeck();
}

// Used for the first drawing, after a reload, after a reward and after a battle that was not
// carried out. The deck is not part of it and is drawn separately.
void TownPvpTopLayer::SetupBattleInfo()
{
    playerStatus->Ranking().Setup();
    SetupPoints();
    remainingCountText->Set(Arena().ChallengeOverview->remaining_challenge_count);

    const auto& opponents = Arena().OpponentPlayers;
    // Opponents fill the slots in order: with two of them the slots from index 2 on are hidden,
    // and those beyond the last slot are left out.
    for (size_t i = 0; i < rivals.size(); ++i) {
        if (i < opponents.size())
            rivals[i]->SetupRanking(opponents[i], true);
        else
            rivals[i]->SetActive(false);
    }
}

// Shows the holding as it is at this moment, without asking isBattlePending; just the medal
// message respects that flag.
void TownPvpTopLayer::SetupPoints()
{
    pvpPointText->Set(ToPossession(ItemType::medal, ToValue(CommonSettingType::pvp_point_id)));
}

// Also reached from OnBattleRequest when no challenges are left. Nothing is awaited from the
// dialog, as a new count comes in through AddChallengeCountMessage.
void TownPvpTopLayer::OnClickPlus()
{
    const auto purchase = New<CommonAddCountUsingCoinDialogProperties>();
    purchase->SetDialogType(AddCountCoinDialogType::PvpBattle);
    Director().Push(ViewNames::CommonAddCountUsingCoinDialog, purchase);
}

void TownPvpTopLayer::OnClickReload()
{
    // A tap that LockReload turns down sends no request.
    if (LockReload())
        QueueRequest(PvpRequest(), this, [this](const auto&) { SetupBattleInfo(); });
}

void TownPvpTopLayer::OnBattleRequest(const IPvpRankingPlayer& chosen)
{
    if (Arena().ChallengeOverview->remaining_challenge_count <= 0)
        return OnClickPlus();
    // The entity's own record is kept, not just the tapped one, because the battle needs its name
    // and profile and the detail needs it again later. If it is not found, the method leaves
    // before the flag is raised, as no answer would come to lower it.
    selectedPvpRankingPlayer = FindOpponent(Arena().OpponentPlayers, chosen);
    if (!selectedPvpRankingPlayer)
        return;

    PvpBattleRequest request;
    request.target_player_id = chosen.PlayerId();
    request.target_ranking = chosen.Ranking();
    request.target_world_id = chosen.WorldId();
    // Raised before the request is queued, so that a medal message arriving with the answer
    // already finds the count on hold.
    isBattlePending = true;
    // A request that is given up brings no reward to end the hold, so it is lifted here and the
    // count is read again in case messages were passed over.
    QueueRequest(request, this, [this](const auto& response) { OnBattleResponse(response); })->OnGivenUp(this, [this] {
        isBattlePending = false;
        SetupPoints();
    });
}

void TownPvpTopLayer::OnBattleResponse(const Ref<PvpBattleResponse>& response)
{
    // The server did not carry out the battle, so no reward will follow to lower the flag. No
    // response is stored and no result is played; the redraw waits until the dialog has been
    // closed.
    if (!response->is_battle_executed) {
        isBattlePending = false;
        const auto dialog = New<CommonDialogProperties>();
        dialog->SetTitle(LocalizationText::Get("TownPvpTopLayer-BattleConfirmDialog-Title"));
        dialog->SetMessage(LocalizationText::Get("TownPvpTopLayer-BattleConfirmDialog-Message"));
        dialog->SetBackButton(LocalizationText::Get("dialog_button_close"));
        Director().Push(ViewNames::CommonDialog, dialog).OnResult(this, [this] { SetupBattleInfo(); });
        return;
    }

    // Two references to one answer with different lifetimes: PlayResultReward empties the first,
    // and the second stays for the detail button.
    battleResponse = response;
    battleResult = response;
    if (!IsBattlePlay())
        return PlayResultReward();

    const auto battle = New<PvpBattleProperties>();
    // The answer and the opponent go along with the battle, and TakeUp reads the same two back
    // from such properties.
    battle->SetBattleResult(response);
    battle->SetBattleType(PvpBattleType::attack);
    battle->SetRightPlayerName(selectedPvpRankingPlayer->name);
    battle->SetRightPlayerProfile(selectedPvpRankingPlayer);
    PushBattle(battle, [this] { PlayResultReward(); });
}

// The fields must be filled before the push, since the callback passes nothing on and
// PlayResultReward takes the response from battleResponse.
void TownPvpTopLayer::TakeUp(const Ref<BattleProperties>& replay)
{
    battleResponse = replay->BattleResult().As<PvpBattleResponse>();
    battleResult = battleResponse;
    selectedPvpRankingPlayer = replay->RightPlayerProfile().As<PvpRankingPlayer>();
    PushBattle(replay, [this] { PlayResultReward(); });
}

// The response is taken out as it is played, so a second call finds null and does not repeat the
// reward.
void TownPvpTopLayer::PlayResultReward()
{
    if (const Ref<PvpBattleResponse> response = std::exchange(battleResponse, nullptr))
        resultReward->Play(*response);
}

// Does nothing while a reward is on show. The made-up response lives until the end of this
// statement, which is enough because Play copies what it displays into its widgets and keeps no
// reference to it.
void TownPvpTopLayer::PlayFake(BattleResultType outcome)
{
    if (!resultReward->IsActiveSelf())
        resultReward->Play(*FakePvpBattleResult(outcome));
}

REGISTER_COMPONENT(TownPvpTopLayer);
REGISTER_METHOD(TownPvpTopLayer, PlayResultRewardSuccess);
REGISTER_METHOD(TownPvpTopLayer, PlayResultRewardFailed);

} // namespace
} // namespace Orvel
