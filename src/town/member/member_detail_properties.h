#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "view/properties.h"

namespace Orvel {

struct MemoriaMemoria;
struct UnitPlayerAvatar;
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

    static std::vector<TabType> DefaultTabTypes() { return {TabType::Skill, TabType::Synchro}; }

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

/// For "TownMemberMissionDialog": the missions of one member.
class TownMemberMissionDialogProperties : public Properties {
public:
    BAG_ENTRY(int, UnitId, "KeyUnitId")
};

} // namespace Orvel
