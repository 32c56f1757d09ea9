#pragma once

#include "common/cards/sub_unit_memoria_detail_model.h"

#include <vector>

namespace Orvel {

struct ItemEntity;

namespace SubUnitMemoria {

/// A member card as it would be after a planned level or awakening count: its parameters, its skills, its cap and its
/// bonus, and what the level-up costs.
class StrengthenModel {
public:
    /// Plans the card as it is. `equipmentTargetUnitId` is the member whose main parameter is marked, or 0.
    StrengthenModel(Ref<SubUnitMemoriaDetailModel> detailModel, int equipmentTargetUnitId);

    void UpdateAfterLevel(int level);
    void UpdateAfterAwakeningCount(int count);

    /// In percent, at the planned level.
    float GetLevelUpBonusValue() const;
    float GetLevelUpBonusDifference() const;
    /// The strengthen items, the high ones and money, each only when some is spent.
    std::vector<Ref<ItemEntity>> GetUseItemsForStrengthen() const;

    const Row<SubUnitMemoriaAwakeningSettingData>& AfterAwakeningSetting() const { return afterAwakeningSetting; }
    /// What all the awakenings still to come take.
    int RemainingFragmentQuantity() const;
    int StrengthenCount() const { return AfterLevel - DetailModel->Level; }
    int AfterMaxLevel() const;
    int DiffAfterMaxLevel() const { return AfterMaxLevel() - DetailModel->MaxLevel(); }

    /// The rows that a level-up from the current level to `level` pays for.
    Rows<SubUnitMemoriaLevelUpItemSettingData> CostRows(int level) const;
    static int StrengthenItemId();
    static int HighStrengthenItemId();

    Ref<SubUnitMemoriaDetailModel> DetailModel;
    int AfterLevel = 0;
    int AfterAwakeningCount = 0;
    int EquipmentTargetUnitId = 0;
    std::string BaseParameterLocalization;
    std::string AfterBaseParameterText;
    float AfterStrength = 0;
    float AfterAgility = 0;
    float AfterIntelligence = 0;
    float AfterVitality = 0;
    std::vector<SubUnitMemoriaSkillDetailModel> AfterSkills;
    bool HasNewSkill = false;
    bool HasSkillUp = false;

private:
    void UpdateParameters();
    void UpdateSkills();

    Row<SubUnitMemoriaAwakeningSettingData> afterAwakeningSetting;
};

} // namespace SubUnitMemoria
} // namespace Orvel
