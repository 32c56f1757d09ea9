#pragma once

#include "network/models/gvg/gvg_battle_log_info.h"
#include "network/models/gvg/gvg_site.h"

namespace Orvel {

class IBattleResult;
struct GuildMinimumGuildInfo;

/// A player's team on the watched site.
class GvgTeam : public GvgTeamOwner {
public:
    /// 0 for none.
    int StackId = 0;
    std::vector<Ref<GvgUnit>> Units;
    int64_t TotalBattlePoint = 0;
};

/// A team in one side's queue.
class GvgBattleDeck : public GvgTeam {
public:
    /// Its player's.
    int Rank = 0;
};

/// A team that has just been placed.
class GvgUnitsStack : public GvgBattleDeck {
public:
    /// How many teams its side now has.
    int StackCount = 0;
};

/// One side of the watched site. It is itself the team in front, which stays on show after it has left the queue.
class GvgBattleStatus : public GvgTeam {
public:
    bool IsExists() const { return StackId > 0; }

    /// The first guild that is found stays.
    void UpdateGuildInfo(int guildId);
    void UpdatePlayerUnit(const GvgTeam& team) { static_cast<GvgTeam&>(*this) = team; }
    /// Unless its stack is listed already, puts it last.
    void AddDeck(const GvgBattleDeck& deck);
    void RemoveDeck(int stackId);

    Ref<GuildMinimumGuildInfo> GuildInfo;
    int StackCount = 0;
    /// Of the team in front.
    int ConsecutiveWins = 0;
    std::vector<Ref<GvgBattleDeck>> DeckList;
};

/// The fight on the one site that the player watches.
class GvgBattleInfo {
public:
    static constexpr int GvgBattleOpeningSeconds = 3;

    explicit GvgBattleInfo(Ref<GvgSite> site) : Site(std::move(site)) {}

    /// A side that already shows a team keeps it, and the battles go behind those already listed.
    void Update(const Protobufs::GvgResponseGetSiteInfo& response);
    void Update(const Protobufs::GvgNoticeAttackerStack& notice);
    void Update(const Protobufs::GvgNoticeDefenderStack& notice);
    void Update(const Protobufs::GvgNoticeAttack& notice);
    void Update(const Protobufs::GvgResponseBattleLog& response);

    /// In the order of arrival.
    const std::vector<Ref<GvgBattleLogInfo>>& BattleLogInfoList() const { return battleLogInfoList; }

    Ref<GvgSite> Site;
    Ref<GvgBattleStatus> AttackerStatus = New<GvgBattleStatus>();
    Ref<GvgBattleStatus> DefenderStatus = New<GvgBattleStatus>();
    /// Of the last battle announced.
    std::string BattleLogId;
    /// The last battle that was asked for: a `GvgBattleDetailResult`.
    Ref<IBattleResult> BattleResult;

private:
    void RemoveBeatenDecks(const Protobufs::GvgNoticeAttack& notice);

    std::vector<Ref<GvgBattleLogInfo>> battleLogInfoList;
};

} // namespace Orvel
