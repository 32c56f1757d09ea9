#pragma once

#include "network/apis/pvp/pvp_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct PvpChallengeCountRecoverResponse;
struct PvpDeckSyncResponse;
struct PvpResponse;

/// The ranked arena. A change of its challenges publishes `UpdatePvpEntity`.
class PvpEntity : public Entity<PvpEntity> {
public:
    explicit PvpEntity(const Ref<PvpOverview>& overview);

    void Update(const Ref<PvpPvpInfo>& info) { Info = info; }
    void Update(const PvpResponse& response);
    void Update(const IPvpBattleResponse& response);
    void Update(const PvpChallengeCountRecoverResponse& response);
    /// Publishes `UpdatePvpDeckMessage`.
    void Update(const PvpDeckSyncResponse& response);
    void UpdateOpponentPlayers(const std::vector<Ref<PvpRankingPlayer>>& players) { OpponentPlayers = players; }

    Ref<PvpOverview> ChallengeOverview;
    /// Empty until the battle list has answered.
    Ref<PvpPvpInfo> Info;
    /// Empty until the arena has answered.
    Ref<PvpPvpPlayer> PvpPlayer;
    std::vector<Ref<PvpRankingPlayer>> OpponentPlayers;

private:
    void UpdateChallengeOverview(const Ref<PvpOverview>& overview);
};

} // namespace Orvel
