/*
 * Spreads each answer of the term arena over the entity's fields and announces changed challenges
 * and decks. Answers with a full challenge record also refresh the reset time, then publish
 * through `UpdateChallenge`. The place is held twice, in `Ranking` and in the player record, while
 * points and combo count live in the record alone.
 */
#include "network/entities/events/pvp_ex_entity.h"

#include "engine/reactive/broker.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/pvp/pvp_ex.h"

namespace Orvel {

void PvpExEntity::Update(const Ref<PvpExOverview>& overview)
{
    Overview = overview;
    Ranking = overview->ranking;
    IsMaintenance = overview->is_maintenance;
    UpdateChallengeAndResetTime(overview->challenge);
}

void PvpExEntity::Update(const PvpExResponse& response)
{
    PvpPlayer = response.pvp_ex_player;
    // The player record is read at once, so this answer must carry one.
    Ranking = PvpPlayer->ranking;
    OpponentPlayers = response.opponent_players;
    IsInTerm = response.is_in_term;
    UpdateChallengeAndResetTime(response.pvp_ex_challenge);
}

void PvpExEntity::Update(const PvpExBattleResponse& response)
{
    UpdateRanking(response.battle_result->after_rank);
    UpdateComboCount(response.battle_result->combo_count);
    UpdatePoint(response.battle_result->point);
    OpponentPlayers = response.opponent_players;
    // Comes last because it publishes: by then the place, points and opponents are already the new
    // ones.
    UpdateChallengeAndResetTime(response.pvp_ex_challenge);
}

void PvpExEntity::Update(const PvpExBonusUnitResponse& response)
{
    IsPvpExBonusUnitUpdate = true;
    AdvantageCharacterIds = response.advantage_character_ids;
    AdvantageStatusList = response.advantage_status_list;
    RankingPointBonusUnits = response.ranking_point_bonus_units;
    BonusStartDate = response.StartDateTime;
    BonusEndDate = response.EndDateTime;

    // Picks the two shown values out of the list. An attack entry of 20 makes
    // `AdvantageAppealValue` 20. Other kinds are passed over, the last entry of a kind wins, and a
    // kind that is absent leaves its value as it was.
    for (const Ref<PvpExAdvantageParameter>& advantage : AdvantageStatusList) {
        const auto parameter = static_cast<UnitParameterType>(advantage->parameter_type);
        if (parameter == UnitParameterType::attack)
            AdvantageAppealValue = advantage->advantage_parameter_value;
        else if (parameter == UnitParameterType::max_hp)
            AdvantageHpValue = advantage->advantage_parameter_value;
    }
}

void PvpExEntity::Update(const PvpExChallengeCountRecoverResponse& response)
{
    UpdateChallenge(response.pvp_ex_challenge);
}

void PvpExEntity::Update(const PvpDeckSyncResponse& response)
{
    if (!PvpPlayer)
        return;
    // Assigning through the base reference copies only the `ArenaDeckRecord` part. What the player
    // record of this arena adds to that base keeps its values.
    ArenaDeckRecord& decks = *PvpPlayer;
    decks = *response.pvp_player;
    Broker::Publish(UpdatePvpExDeckMessage{});
}

void PvpExEntity::UpdateChallenge(const Ref<PvpExChallenge>& challenge)
{
    Challenge = challenge;
    Broker::Publish(UpdatePvpExEntity{});
}

void PvpExEntity::UpdateChallengeAndResetTime(const Ref<PvpExChallenge>& challenge)
{
    // Set before `UpdateChallenge` publishes, so the message never goes out with the old time.
    NextChallengeCountResetAt = challenge->NextChallengeCountResetAt;
    UpdateChallenge(challenge);
}

void PvpExEntity::UpdateRanking(int ranking)
{
    // Kept even without a player record, unlike the points and the combo count, which are then
    // dropped.
    Ranking = ranking;
    if (PvpPlayer)
        PvpPlayer->ranking = ranking;
}

void PvpExEntity::UpdatePoint(int point)
{
    if (PvpPlayer)
        PvpPlayer->point = point;
}

void PvpExEntity::UpdateComboCount(int comboCount)
{
    if (PvpPlayer)
        PvpPlayer->combo_count = comboCount;
}

} // namespace Orvel
