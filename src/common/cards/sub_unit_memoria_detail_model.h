#pragma once

#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"

namespace Orvel {

/// A sub-unit memoria as its details show it: level, fragments, parameters and skills, and what its skills do for the
/// member who carries it.
class SubUnitMemoriaDetailModel : public BaseSubUnitMemoriaThumbnailModel {
public:
    /// At level 1 and no awakening. `equippedUnit` is empty when nobody is considered.
    SubUnitMemoriaDetailModel(Row<SubUnitMemoriaData> row, Ref<IUnitPlayerSubUnit> equippedUnit);
    /// As the player holds it. A card of which she has only fragments is shown open all the same.
    SubUnitMemoriaDetailModel(const SubUnitMemoriaSubUnitMemoria& record, Ref<IUnitPlayerSubUnit> equippedUnit);

    /// One model for each slot that has skills at that awakening, in slot order.
    static std::vector<SubUnitMemoriaSkillDetailModel> SkillsAt(const SubUnitMemoriaData& card, int awakeningCount,
                                                                const Ref<IUnitPlayerSubUnit>& unit);

    /// Works the parameters, the skills and the exclusive flag out again from the level and the awakening.
    void Initialize();
    /// Shows the card fully awakened at its cap.
    void SetupMaxDisplay();
    /// In percent, at the level.
    float GetLevelUpBonusValue() const;

    bool IsMaxLevel() const { return Level == MaxLevel(); }
    /// 0 when nobody carries it.
    int EquipmentTargetUnitId() const;

    Ref<IUnitPlayerSubUnit> EquippedUnit;
    /// Set by the change dialog on its entries.
    bool IsEquipped = false;
    bool IsSelect = false;
    int Level = 1;
    int FragmentQuantity = 0;
    bool HasActivatedExclusiveSkillEffect = false;
    std::vector<SubUnitMemoriaSkillDetailModel> Skills;
    bool IsMaxDisplay = false;
    std::string BaseParameterTitle;
    std::string BaseParameterText;
    float Strength = 0;
    float Agility = 0;
    float Intelligence = 0;
    float Vitality = 0;
};

} // namespace Orvel
