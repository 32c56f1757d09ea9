#pragma once

#include "base/enum.h"
#include "common/widgets/lists/toggle_cell_selector.h"
#include "engine/reactive/stream.h"
#include "network/apis/cards/equipment_records.h"
#include "view/properties.h"

namespace Orvel {
class CommonDialogProperties;
struct CommonGetRewardDialogProperties;
struct EquipmentRemakeResponse;
class CommonEquipmentThumbnail;
class CommonPushButton;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Inventory {

/// Why a remake asks first: bit 0, a piece above what the rank can wear; bit 1, a piece that a front member could wear
/// to her gain.
NAMED_ENUM(RemakeConfirmStatusType, None = 0, ContainsPlayerRankOverEquipments = 1, ContainsScoreUpEquipments = 2,
           ContainsPlayerRankOverAndScoreUpEquipments = 3);

namespace EquipmentScoreEvaluater {

/// A front member of the produce deck has a slot that the spare piece would improve.
bool ExistsEquipableStrongerThan(const EquipmentEquipment& inventoryEquipment);

} // namespace EquipmentScoreEvaluater

namespace RemakeConfirmUtility {

RemakeConfirmStatusType CheckConfirmStatus(const EquipmentList& inventoryEquipments);
/// The question to ask before remaking these, or none when there is nothing to warn of and `confirmExecution` is false.
Ref<CommonDialogProperties> CheckAndGetRemakeConfirmDialogProperties(const EquipmentList& inventoryEquipments,
                                                                     bool confirmExecution);

} // namespace RemakeConfirmUtility

/// The remake points that these pieces bring, with the weekday bonus when today has it.
int RemakePoints(const EquipmentList& pieces);
/// What their strengthening cost.
int64_t RemakeMoney(const EquipmentList& pieces);
/// What a remake gives, for the reward dialog: the pieces that it made, then the items that rose.
Ref<CommonGetRewardDialogProperties> RemakeRewards(const EquipmentRemakeResponse& response);

/// For "TownInventoryRemakeSelect".
class TownInventoryRemakeSelectProperties : public Properties {
public:
    BAG_ENTRY(std::vector<int>, SelectedPlayerEquipmentIds, "KeySelectedPlayerEquipmentIds")
};

/// What "TownInventoryRemakeSelect" answers.
class PopTownInventoryRemakeSelectProperties : public Properties {
public:
    bool IsOk = false;
    /// Only with `IsOk`, in the list's order.
    std::vector<int> SelectedPlayerEquipmentIds;
};

/// A slot of the remake dialog; a tap empties a filled slot or opens the list for an empty one.
class RemakeThumbnail final : public Component {
public:
    void OnWake() override;
    void Setup(Ref<EquipmentEquipment> model);
    const Ref<EquipmentEquipment>& Model() const { return model; }
    bool IsEmpty() const { return !model; }
    Stream<> OnTapped() const { return tapped; }

private:
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> empty;
    FIELDS(thumbnail, button, levelText, empty)

    Ref<EquipmentEquipment> model;
    Subject<> tapped;
};

/// A spare piece in the remake list.
class RemakeSelectThumbnail final : public SelectorToggleCell {
public:
    void OnWake() override;
    void OnUpdateModel(Ref<ToggleCellModel> model, Ref<ToggleCellSelector::Parameters> parameters) override;

private:
    Handle<UILocalizationText> lvText;
    Handle<CommonEquipmentThumbnail> thumbnail;
    FIELDS_WITH_BASE(SelectorToggleCell, lvText, thumbnail)
};

} // namespace Orvel::Inventory
