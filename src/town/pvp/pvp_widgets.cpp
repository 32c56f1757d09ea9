/*
 * Fills the cells and panels of both arenas from network entities and master data. A player cell
 * first gets what all its uses share, then what a ranking or a history needs, and last what the Ex
 * arena adds or overrides, so the order of these calls matters. Cells are reused as a grid
 * scrolls, so a setup also has to put right what an earlier row left behind. The status panel
 * reads the player's own entities and passes the standing on to its ranking widget.
 */
#include "town/pvp/pvp_widgets.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/worlds.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/player_entity.h"
#include "town/pvp/pvp_screen_messages.h"
#include "town/pvp/pvp_utility.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// The ranking decides, not the value: a player who has entered and holds 0 points sees 0, while
// one with ranking 0 sees the hyphen, which takes no value.
void ShowIfEntered(UILocalizationText& text, int ranking, int value)
{
    text.SetLocalizationKey(ranking < 1 ? "Hyphen" : "format_separator");
    if (ranking >= 1)
        text.Set(value);
}

} // namespace

REGISTER_COMPONENT(PvpPlayerCell);
REGISTER_COMPONENT(PvpPlayerRanking);
REGISTER_COMPONENT(PvpPlayerStatus);
REGISTER_COMPONENT(PvpRewardThumbnail);
REGISTER_COMPONENT(PvpRankingRewardCell);

void PvpPlayerCell::OnWake()
{
    // Subscribed once for the cell. The handlers look up the row's player at the press, so a cell
    // that has since been given another row acts for the new one.
    replayButton->OnClickUp().Subscribe(this, [this] { RequestReplay(false); });
    resultDetailButton->OnClickUp().Subscribe(this, [this] { RequestReplay(true); });
    battleButton->OnClickUp().Subscribe(this, [this] {
        // A cell that has shown no ranking row has no opponent to report.
        if (rankingPlayer)
            battleTapped.Publish(rankingPlayer);
    });
}

void PvpPlayerCell::RequestReplay(bool isResultDetail) const
{
    TownBroker::PublishIfInTown(
        BattleReplayRequestMessage{historyPlayer->BattleDetailsId(), historyPlayer->WorldId(), isResultDetail});
}

void PvpPlayerCell::SetupCommon(const Ref<IPvpPlayerProfile>& profile, GameMode gameMode, bool isChallengeable)
{
    SetActive(true);
    playerNameText->SetText(profile->PlayerName());
    profileThumbnail->SetupProfile(profile, gameMode);
    profileEmblem->SetupById(profile->EmblemId());
    playerRankText->Set(profile->Rank());
    deckPowerText->Set(profile->TotalPower());
    guildNameText->SetText(profile->IsJoinedGuild() ? profile->GuildName()
                                                    : LocalizationText::Get("PvpPlayerCell-NoGuild"));
    battleButton->SetActive(isChallengeable);
    // Hidden by default; the Ex setups call `SetupWorldName` after this and show it again.
    worldNameRoot->SetActive(false);
}

void PvpPlayerCell::SetupRanking(const Ref<IPvpRankingPlayer>& player, bool isChallengeable)
{
    rankingPlayer = player;
    SetupCommon(player, GameMode::pvp_defense, isChallengeable);
    rankingText->Set(player->Ranking());
    resultDetailButton->SetActive(false);
}

void PvpPlayerCell::SetupExRanking(const Ref<PvpExRankingPlayer>& player, bool isInTerm, bool isChallengeable)
{
    SetupRanking(player, isChallengeable);
    profileThumbnail->SetupPvpExFrame(player->player_id, player->world_id);
    SetupWorldName(player->world_id);
    // The colour follows whether the term is running; whether the button is there at all was
    // settled by `isChallengeable`.
    battleButton->SetColor(isInTerm);
    comboCountText->Set(player->combo_count);
    pointText->Set(player->point);
}

void PvpPlayerCell::SetupHistory(const Ref<IPvpBattleHistory>& history)
{
    historyPlayer = history;
    const bool isAttack = history->IsBattleAttack();
    const bool isWin = history->IsWin();
    // The mode is the opponent's side of the battle: when the player attacked, the opponent was
    // defending.
    SetupCommon(history, isAttack ? GameMode::pvp_defense : GameMode::pvp_attack, false);
    goOffense->SetActive(isAttack);
    goDefense->SetActive(!isAttack);
    goWin->SetActive(isWin);
    goLose->SetActive(!isWin);
    battleDateTimeText->Set(history->BattleStartedAt());
    // The arrows follow the outcome, not the number: a won attack shows up, a lost defence down,
    // and a lost attack or a won defence neither.
    SetupRankingChange(history->ChangeRanking(), isAttack && isWin, !isAttack && !isWin);
    resultDetailButton->SetActive(true);
    changePointText->SetActive(false);
}

void PvpPlayerCell::SetupExHistory(const Ref<PvpExBattleHistory>& history)
{
    SetupHistory(history);
    SetupWorldName(history->opponent_world_id);
    // Replaces what `SetupHistory` put there, as here the sign decides: a lost attack that costs 3
    // places now gets the down arrow.
    SetupRankingChange(history->change_ranking, history->change_ranking > 0, history->change_ranking < 0);

    const int change = history->change_point;
    changePointText->SetActive(true);
    if (change == 0) {
        changePointText->SetLocalizationKey("PvpPlayerCell-PointNoChange");
        changePointText->SetColor(rankingNoChangeColor);
    } else {
        changePointText->SetLocalizationKey(change > 0 ? "PvpPlayerCell-PointUp" : "PvpPlayerCell-PointDown");
        changePointText->SetColor(change > 0 ? rankingUpColor : rankingDownColor);
    }
    // The text key already tells the direction, so -15 is shown as 15. Widening to 64 bits first
    // keeps the lowest `int` from overflowing when negated.
    changePointText->Set(std::abs(int64_t{change}));
}

void PvpPlayerCell::SetupRankingChange(int change, bool isUp, bool isDown)
{
    goRankingUp->SetActive(isUp);
    goRankingDown->SetActive(isDown);
    if (change == 0) {
        rankingChangeText->SetLocalizationKey("PvpPlayerCell-RankingNoChange");
        rankingChangeText->SetColor(rankingNoChangeColor);
        return;
    }
    rankingChangeText->SetLocalizationKey("PvpPlayerCell-RankingChange");
    rankingChangeText->Set(change);
    rankingChangeText->SetColor(isUp ? rankingUpColor : rankingDownColor);
}

void PvpPlayerCell::SetupWorldName(int worldId)
{
    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(worldId);
    worldNameRoot->SetActive(true);
    // An unknown world is logged and leaves an empty name rather than that of an earlier row.
    worldNameText->SetDirectText(world ? world->ShortName : "");
}

void PvpPlayerRanking::Setup()
{
    const PvpPvpPlayer& player = *EntityRepository::Get<PvpEntity>()->PvpPlayer;
    goRanking->SetActive(player.RankingType() == PvpRankingType::ranked);
    goOutOfRanking->SetActive(player.RankingType() == PvpRankingType::unranked);
    goUnparticipated->SetActive(player.RankingType() == PvpRankingType::unparticipated);
    if (player.RankingType() == PvpRankingType::ranked)
        rankingText->Set(player.ranking);
}

// Here a ranking below 1 means no entry, and the out-of-ranking state is not used. The ranking
// goes to `ShowIfEntered` twice, as the test and as the number.
void PvpPlayerRanking::SetupForEx(int ranking)
{
    goRanking->SetActive(ranking > 0);
    goOutOfRanking->SetActive(false);
    goUnparticipated->SetActive(ranking < 1);
    ShowIfEntered(*rankingText, ranking, ranking);
}

void PvpPlayerStatus::Setup()
{
    SetupProfile(GameMode::pvp_attack);
    SetupDeck(*EntityRepository::Get<PvpEntity>()->PvpPlayer);
    playerRanking->Setup();
}

void PvpPlayerStatus::SetupForEx()
{
    const PvpExPvpExPlayer& player = *EntityRepository::Get<PvpExEntity>()->PvpPlayer;
    SetupProfile(GameMode::pvp_attack);
    SetupDeck(player);
    SetupRankingAndPoint(player.ranking, player.point);
}

// Can be called on its own to put another week's standing in place of the entity's.
void PvpPlayerStatus::SetupRankingAndPoint(int ranking, int point)
{
    playerRanking->SetupForEx(ranking);
    ShowIfEntered(*pointText, ranking, point);
}

void PvpPlayerStatus::SetupProfile(GameMode gameMode)
{
    const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
    profileThumbnail->SetupMyIcon(gameMode);
    profileThumbnail->SetupMyIconFrame();
    profileEmblem->Setup(player.ProfileEmblem());
    playerNameText->SetText(player.name);
    SetupRank();
}

void PvpPlayerStatus::SetupRank()
{
    if (playerRankText)
        playerRankText->Set(EntityRepository::Get<PlayerEntity>()->Player->rank);
}

void PvpPlayerStatus::SetupDeck(const ArenaDeckRecord& deck)
{
    deckNameText->SetText(deck.deck_name);
    deckPowerText->Set(deck.attack_deck_total_battle_point);
}

void PvpRewardThumbnail::Setup(ItemType type, int id, int64_t quantity)
{
    itemThumbnail->Setup(type, id, quantity);
    quantityText->Set(quantity);
}

std::string PvpRankingRewardCell::GetRankingText(int from, int to)
{
    // The 0 is a marker and not a place, so it is tested first: 101 and 0 give the open text from
    // 101, 1 and 1 the single place, 2 and 10 the range.
    if (to == InfiniteRankingRange)
        return LocalizationText::Format("PvpRankingRewardCell-RangeFrom", from);
    if (from == to)
        return LocalizationText::Format("PvpRankingRewardCell-RangeValue", to);
    return LocalizationText::Format("PvpRankingRewardCell-RangeFromTo", from, to);
}

void PvpRankingRewardCell::Setup(const IPvpRewardGroup& group)
{
    rangeText->SetText(GetRankingText(group.GetFromRanking(), group.GetToRanking()));
    const Rows<IPvpRewardDetail> rewards = group.GetRewards();
    // The layout fixes how many slots there are. With 3 slots and 2 rewards the last is hidden; a
    // fourth reward would not be shown. Going over every slot clears what an earlier band left.
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        rewardItems[i]->SetActive(i < rewards.size());
        if (i < rewards.size())
            rewardItems[i]->Setup(rewards[i]->GetItemType(), rewards[i]->GetItemId(), rewards[i]->GetItemQuantity());
    }
}

} // namespace Orvel
