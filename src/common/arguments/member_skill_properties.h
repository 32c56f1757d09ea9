#pragma once

#include "base/enum.h"
#include "view/properties.h"

#include <optional>
#include <vector>

namespace Orvel {

class BaseDeck;
struct BattleSkillLevelInfo;
struct CenterTypeChangeParameter;
struct UnitPlayerMainUnit;
struct UnitPlayerSubUnit;

/// For "TownMemberCenterSkill", in which the centre's skills are put into a deck's slots.
class TownMemberCenterSkillProperties : public Properties {
public:
    /// The deck is saved on closing.
    BAG_ENTRY(bool, IsUpdate, "KeyIsUpdate")
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyKeyDeck")
    /// One for each slot.
    BAG_ENTRY(std::vector<int64_t>, SkillIds, "KeySkillIds")
    BAG_ENTRY(bool, IsFromCenterTypeChange, "KeyIsFromCenterTypeChange")
    /// Only after a change of the centre's type, to which the screen returns.
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

class TownMemberCenterSkillExitProperties : public Properties {
public:
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
    BAG_ENTRY(std::vector<int64_t>, SkillIds, "KeySkillIds")
};

/// For "TownMemberCenterSkillEnhance", which raises one of the centre's skills by a level and has no result.
class TownMemberCenterSkillEnhanceProperties : public Properties {
public:
    BAG_ENTRY(int64_t, BattleSkillId, "KeyBattleSkillId")
};

NAMED_ENUM(MemberStatusTabType, Status, Skill, Resistance);

/// For "TownMemberStatusDetail", which has no result.
class TownMemberStatusDetailProperties : public Properties {
public:
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    BAG_ENTRY(MemberStatusTabType, TabType, "KeyTabType")
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    BAG_ENTRY(int, SubUnitMemoriaId, "KeySubUnitMemoriaId")
    BAG_ENTRY(int, SubUnitMemoriaAwakeningCount, "KeySubUnitMemoriaAwakeningCount")
    BAG_ENTRY(bool, IsSkillsOnly, "KeyIsSkillsOnly")

    bool IsMainUnit() const { return Get<bool>("KeyIsMainUnit") || OtherPlayerMainUnit; }
    void SetIsMainUnit(bool value) { Set("KeyIsMainUnit", value); }
    bool IsOtherPlayer() const { return OtherPlayerMainUnit || OtherPlayerSubUnit; }

    Ref<UnitPlayerMainUnit> OtherPlayerMainUnit;
    Ref<UnitPlayerSubUnit> OtherPlayerSubUnit;
    /// None for the player's own unit, whose skills are those of her deck.
    std::optional<std::vector<Ref<BattleSkillLevelInfo>>> OtherPlayerSkills;
    bool IsShowOpenedSkillOnly = false;
};

} // namespace Orvel
