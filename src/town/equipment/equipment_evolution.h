#pragma once

#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

#include <functional>

namespace Orvel {
class CommonEquipmentThumbnail;
class CommonPushButton;
class UILocalizationText;
struct EquipmentData;
struct EquipmentEquipment;
struct EquipmentEvolutionData;
struct EquipmentLevelData;
} // namespace Orvel

namespace Orvel::Equipment {

/// Where a level stands in its chain of evolutions. The table is meant to form plain chains; a walk stops where a
/// level comes round again.
class EvolutionStepsModel {
public:
    EvolutionStepsModel(Rows<EquipmentEvolutionData> evolutionDataList, int equipmentLevelId);

    /// Every level of the chain, by id.
    std::vector<int> AllSteps() const;
    /// The evolutions already made to reach the level, by id.
    Rows<EquipmentEvolutionData> RangeSteps() const;
    /// 1 for the first level of the chain.
    int GetStepLevel() const;

    std::vector<int> AllStepsOfEquipmentLevelIds(int levelId) const;
    /// Those that led to the level, nearest first.
    Rows<EquipmentEvolutionData> StepDownEvolution(int levelId) const;
    /// Those still ahead, nearest first.
    Rows<EquipmentEvolutionData> StepUpEvolution(int levelId) const;

private:
    Rows<EquipmentEvolutionData> evolutionDataList;
    int equipmentLevelId = 0;
};

/// One step of a chain; a tap previews it.
class EvolutionStepEquipmentThumbnail final : public Component {
public:
    void Setup(const Row<EquipmentData>& equipment, const Row<EquipmentLevelData>& level, int gradeType);
    void OnWake() override;

private:
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<CommonPushButton> button;
    FIELDS(thumbnail, levelText, button)

    Row<EquipmentData> equipmentData;
    Row<EquipmentLevelData> levelData;
};

/// The piece that an evolution makes of `source`: that level's, with the source's growth, auras and stars.
Ref<EquipmentEquipment> MakeDestinationModel(const EquipmentLevelData& levelData, const EquipmentEquipment& source);

} // namespace Orvel::Equipment
