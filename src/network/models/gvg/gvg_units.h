#pragma once

#include "masterdata/units/unit_interfaces.h"
#include "network/apis/guild/guild_records.h"
#include "network/gvg_protocol/forward.h"

namespace Orvel {

/// A unit of the guild war, wherever it is shown.
class GvgUnitBase {
public:
    virtual ~GvgUnitBase() = default;

    virtual bool IsAlive() const { return true; }
    int AvatarId() const { return avatarId; }
    /// 0 for a sub unit.
    int MainUnitId() const { return mainUnitId; }
    bool IsMainUnit() const { return isMainUnit; }
    /// It is the player's own main unit.
    bool IsPlayerCenter() const { return isMainUnit && isMine; }
    int64_t TotalBattlePoint() const { return totalBattlePoint; }

    Row<IAvatar> Avatar() const;
    /// Logs a main unit that has no row, and answers strength.
    Orvel::UnitType UnitType() const;
    int CharacterId() const;
    /// She is a favourite of the week in which this was first asked.
    bool IsBonus() const;

protected:
    GvgUnitBase(int avatarId, int mainUnitId, bool isMainUnit, bool isMine, int64_t totalBattlePoint);

private:
    int avatarId;
    int mainUnitId;
    bool isMainUnit;
    bool isMine;
    int64_t totalBattlePoint;
    mutable Row<IAvatar> avatar;
    mutable std::optional<bool> isBonus;
};

/// One of the player's units, and where it stands.
class GvgPlayerUnit : public GvgUnitBase {
public:
    explicit GvgPlayerUnit(const Protobufs::GvgPlayerInfoUnitInfo& info);

    /// It is placed on a site.
    bool IsStandingBy() const { return EntrySiteId > 0; }
    void UpdateEntrySite(int entrySiteId, int useableCount);

    int EntrySiteId = 0;
    /// What requests and updates call it.
    int Uid = 0;
    /// How many more times it can be placed.
    int UseableCount = 0;
};

/// A unit of a team on the watched site.
class GvgUnit : public GvgUnitBase {
public:
    /// The server gives a waiting unit no gauges. With this for all four numbers, they show full.
    static constexpr int StackDeckParameterValue = 1;

    GvgUnit(const Protobufs::GvgBattleUnit& unit, bool isMineDeck);
    GvgUnit(const Protobufs::GvgSiteInfoStackDeckUnit& unit, bool isMineDeck);

    bool IsAlive() const override { return Hp > 0; }

    /// When the last battle began.
    bool BeforeIsAlive = true;
    int64_t Hp = StackDeckParameterValue;
    int64_t MaxHp = StackDeckParameterValue;
    int MaxSp = StackDeckParameterValue;
    int Sp = StackDeckParameterValue;
};

/// A unit in the list of a site's battles, which does not tell its power.
class GvgBattleLogUnit : public GvgUnitBase {
public:
    GvgBattleLogUnit(bool isAlive, int avatarId, int mainUnitId, bool isMineDeck);

    bool IsAlive() const override { return isAlive; }

private:
    bool isAlive;
};

/// The player in this week's war.
class GvgPlayer {
public:
    explicit GvgPlayer(const Protobufs::GvgPlayerInfo& info);

    GuildMemberRoleType PlayerGuildRole;
    std::vector<Ref<GvgPlayerUnit>> UnitInfos;
};

/// Whose a team is.
class GvgTeamOwner {
public:
    bool IsMineDeck() const;

    std::string PlayerName;
    std::string PlayerId;
    int WorldId = 0;
};

} // namespace Orvel
