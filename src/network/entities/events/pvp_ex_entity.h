#pragma once

#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct PvpDeckSyncResponse;
struct PvpExBattleResponse;
struct PvpExBonusUnitResponse;
struct PvpExChallengeCountRecoverResponse;
struct PvpExResponse;

/// The arena that is played in terms. A change of its challenges publishes `UpdatePvpExEntity`.
class PvpExEntity : public Entity<PvpExEntity> {
public:
    explicit PvpExEntity(const std::vector<Ref<PvpExTopPlayer>>& topPlayers) : TopPlayers(topPlayers) {}

    bool IsEnabledAddChallengeCount() const { return !IsMaintenance && Challenge && Challenge->is_entry; }

    void Update(const Ref<PvpExOverview>& overview);
    void Update(const PvpExResponse& response);
    void Update(const PvpExBattleResponse& response);
    void Update(const PvpExBonusUnitResponse& response);
    void Update(const PvpExChallengeCountRecoverResponse& response);
    /// Publishes `UpdatePvpExDeckMessage`, if there is a `PvpPlayer` to change.
    void Update(const PvpDeckSyncResponse& response);

    /// Leaves `NextChallengeCountResetAt` as it is.
    void UpdateChallenge(const Ref<PvpExChallenge>& challenge);
    void UpdateRanking(int ranking);
    void UpdatePoint(int point);
    void UpdateComboCount(int comboCount);
    void UpdateOpponentPlayers(const std::vector<Ref<PvpExRankingPlayer>>& players) { OpponentPlayers = players; }

    std::vector<Ref<PvpExTopPlayer>> TopPlayers;
    /// Each of the records is empty until an answer has brought it.
    Ref<PvpExChallenge> Challenge;
    Ref<PvpExOverview> Overview;
    int Ranking = 0;
    bool IsMaintenance = false;
    bool IsInTerm = false;
    Ref<PvpExPvpExPlayer> PvpPlayer;
    std::vector<Ref<PvpExRankingPlayer>> OpponentPlayers;
    DateTimeOffset NextChallengeCountResetAt;

    /// The bonuses below have been received.
    bool IsPvpExBonusUnitUpdate = false;
    std::vector<int> AdvantageCharacterIds;
    std::vector<Ref<PvpExAdvantageParameter>> AdvantageStatusList;
    DateTimeOffset BonusEndDate;
    DateTimeOffset BonusStartDate;
    std::vector<Ref<PvpExRankingPointBonusUnit>> RankingPointBonusUnits;
    int AdvantageAppealValue = 0;
    int AdvantageHpValue = 0;

private:
    void UpdateChallengeAndResetTime(const Ref<PvpExChallenge>& challenge);
};

} // namespace Orvel
