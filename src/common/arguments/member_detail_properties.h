#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "masterdata/units/unit_types.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

struct BattleSkillLevelInfo;
struct MemoriaMemoria;
struct UnitPlayerAvatar;
struct UnitPlayerMainUnit;
struct UnitPlayerSubUnit;
struct UnitUnitForOtherPlayer;

/// What a detail screen is told of another player's collection. For the player's own, all of it is absent.
struct OtherPlayerCollection {
    std::optional<std::vector<Ref<MemoriaMemoria>>> OtherPlayerMemorias;
    std::optional<std::vector<Ref<UnitPlayerAvatar>>> OtherPlayerAvatars;
    std::optional<std::vector<int>> OtherPlayerOpenArcanumIds;
    std::optional<std::vector<Ref<UnitUnitForOtherPlayer>>> OtherPlayerSubUnits;
    /// When their account began.
    DateTimeOffset OtherPlayerStartAt;
};

/// For "TownMemberSubUnitDetail".
class TownMemberSubUnitDetailProperties : public Properties, public OtherPlayerCollection {
public:
    NESTED_ENUM(TabType, Skill, Synchro);

    /// The list tabs offered unless the caller names others.
    static const std::vector<TabType>& DefaultTabTypes()
    {
        static const std::vector<TabType> tabs{TabType::Skill, TabType::Synchro};
        return tabs;
    }

    /// The avatar to show first.
    BAG_ENTRY(int, SubUnitAvatarId, "KeySubUnitAvatarId")
    BAG_ENTRY(bool, IsUnlock, "KeyIsUnlock")
    BAG_ENTRY(std::vector<TabType>, ShowTabTypes, "KeyShowTabTypes", DefaultTabTypes())

    bool IsOtherPlayer() const { return OtherPlayerSubUnit || OtherPlayerOpenArcanumIds; }

    /// Its current avatar is shown first instead.
    Ref<UnitPlayerSubUnit> OtherPlayerSubUnit;
    bool IsEncoreEventPlayer = false;
    int EncoreEventPlayerBreakthroughCount = 0;
};

/// For "TownMemberMemoriaDetail".
class TownMemberMemoriaDetailProperties : public Properties, public OtherPlayerCollection {
public:
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
    BAG_ENTRY(bool, IsUnlock, "KeyIsUnlock")
    /// The step that is selected first.
    BAG_ENTRY(int, AwakeningCount, "KeyAwakeningCount")

    bool IsOtherPlayer() const { return OtherPlayerMemorias.has_value(); }
};

/// For "TownMemberSubUnitMemoriaDetail".
class TownMemberSubUnitMemoriaDetailProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitMemoriaId, "KeySubUnitMemoriaId")
    BAG_ENTRY(bool, IsUnlock, "KeyIsUnlock")
    /// The step that is selected first.
    BAG_ENTRY(int, AwakeningCount, "KeyAwakeningCount")
    BAG_ENTRY(bool, IsOtherPlayer, "KeyIsOtherPlayer")
};

/// For "TownMemberCenterUnitDetail". Another player's centre travels only with this object, never in the bag.
class TownMemberCenterUnitDetailProperties : public Properties {
public:
    /// The main unit's row; required.
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    /// When set, only the tab of this unit type is shown.
    BAG_ENTRY(Orvel::UnitType, UnitType, "KeyUnitType", Orvel::UnitType{})

    bool IsOtherPlayer() const { return static_cast<bool>(OtherPlayerMainUnit); }

    /// The centre belongs to an encore event's deck.
    bool IsEncoreEventPlayer = false;
    Ref<UnitPlayerMainUnit> OtherPlayerMainUnit;
    /// That player's centre skills, with their levels.
    std::vector<Ref<BattleSkillLevelInfo>> OtherPlayerSkills;
    int OtherMainUnitTypeSkillLevel = 0;
};

/// For "TownMemberMissionDialog": the missions of one member.
class TownMemberMissionDialogProperties : public Properties {
public:
    BAG_ENTRY(int, UnitId, "KeyUnitId")
};

} // namespace Orvel
