#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

#include <array>

namespace Orvel {

class BattleSkillItem;
struct PassiveSkillAvatarData;
struct PassiveSkillData;
struct SubUnitAvatarData;

/// A centre skill at its current level, and what the next level costs.
struct BattleSkillLevelInfo : Shared {
    int64_t battle_skill_id = 0;
    bool is_max_level = false;
    bool is_open = false;
    int need_added_level_count = 0;
    int need_item_id_center = 0;
    int need_item_id_left = 0;
    int need_item_id_right = 0;
    int need_item_quantity_center = 0;
    int need_item_quantity_left = 0;
    int need_item_quantity_right = 0;
    int need_main_unit_type_skill_level = 0;
    int opened_player_rank = 0;
    std::string skill_effect_text;
    std::string skill_effect_text_of_next_level;
    int skill_level = 0;
    int sp = 0;
    int sp_of_next_level = 0;
    FIELDS(battle_skill_id, is_max_level, is_open, need_added_level_count, need_item_id_center, need_item_id_left,
           need_item_id_right, need_item_quantity_center, need_item_quantity_left, need_item_quantity_right,
           need_main_unit_type_skill_level, opened_player_rank, skill_effect_text, skill_effect_text_of_next_level,
           skill_level, sp, sp_of_next_level)

    const std::string& SkillName() const;
    Ref<BattleSkillItem> ToItem();

private:
    mutable std::string skillName;
};

/// Replaces the centre skills, and keeps the count of added levels.
void ToUpdateEntity(const std::vector<Ref<BattleSkillLevelInfo>>& infos);

/// One item that a level costs, against what the player held when this was made.
class BattleSkillItemParameter {
public:
    BattleSkillItemParameter(Orvel::ItemType itemType, int itemId, int necessaryValue,
                             bool forceNecessaryValueZero = false);

    bool SatisfyValue() const { return ownValue >= NecessaryValue; }

    const Orvel::ItemType ItemType;
    const int ItemId;
    const int NecessaryValue;
    const bool ForceNecessaryValueZero;

private:
    int64_t ownValue;
};

/// Whether the player can afford a centre skill's next level.
class BattleSkillItem {
public:
    explicit BattleSkillItem(Ref<BattleSkillLevelInfo> skillLevel);

    bool IsSufficientAddedLevel() const;
    bool IsSufficientItems() const;
    bool IsSufficient() const { return IsSufficientItems() && IsSufficientAddedLevel(); }

    const Ref<BattleSkillLevelInfo> SkillLevel;
    /// Left, centre and right. A place with no cost is empty.
    const std::array<Ref<BattleSkillItemParameter>, 3> Parameters;
};

/// A passive skill that is in force on a produce stage.
struct PassiveSkillEffectivePassiveSkill {
    int id = 0;
    bool is_active = false;
    FIELDS(id, is_active)

    /// By how many percent it raises the experience of producing.
    float TotalPercentage() const;
    Row<Orvel::PassiveSkillData> PassiveSkillData() const;

    /// Both are empty for a skill that no avatar grants.
    Row<Orvel::PassiveSkillAvatarData> PassiveSkillAvatarData() const;
    Row<SubUnitAvatarData> SubUnitAvatar() const;

private:
    mutable std::optional<float> totalPercentage;
    CachedRow<Orvel::PassiveSkillData> passiveSkill;
    CachedRow<Orvel::PassiveSkillAvatarData> passiveSkillAvatar;
    CachedRow<SubUnitAvatarData> subUnitAvatar;
};

} // namespace Orvel
