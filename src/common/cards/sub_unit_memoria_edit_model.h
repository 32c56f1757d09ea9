#pragma once

#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"

namespace Orvel {

enum class UnitType : int32_t;

/// A card that the player holds, as the formation edit and the recommendation weigh it: its main parameters and its
/// skills at its awakening.
class SubUnitMemoriaEditModel : public BaseSubUnitMemoriaThumbnailModel {
public:
    explicit SubUnitMemoriaEditModel(Ref<SubUnitMemoriaSubUnitMemoria> record);

    /// Whether an exclusive skill of it works for that member; with no member, whether it has one that is open.
    bool IsActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& unit) const;
    /// The parameter that is a unit of that type's main one; 0 for a type that has none.
    float GetUnitMainParameterValue(UnitType unitType) const;

    Ref<SubUnitMemoriaSubUnitMemoria> PlayerSubUnitMemoria;
    int Level = 0;
    float strength = 0;
    float agility = 0;
    float intelligence = 0;
    std::vector<SubUnitMemoriaSkillDetailModel> skills;
};

} // namespace Orvel
