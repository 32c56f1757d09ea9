/*
 * Fills the equipment detail panel and runs the grid from which a piece is picked. The Parameter
 * constructors gather what the panel shows, including set counts and grow level previews, and
 * EquipmentPanel::Setup only copies that into the widgets. EquipmentSelector keeps the list, the
 * callback and the selection as shared state; its grid cells read the selection when they are
 * bound, so a change of selection needs a grid refresh.
 */
#include "town/inventory/equipment_panel.h"

#include "base/containers/collections.h"
#include "common/status/parameters.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "messages/equipment_dialog_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entity_repository.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(EquipmentPanel);
REGISTER_COMPONENT(EquipmentChangeCell);
REGISTER_COMPONENT(EquipmentSelector);

bool EquipmentPanel::BasicStatusParameter::HasMinStatus() const
{
    return Model && Model->EquipmentData()->EquipmentType == EquipmentType::weapon;
}

// The model must not be null, as it is read at once. For a set piece with isShowUse false, the set
// parameter exists but its count stays 0.
EquipmentPanel::Parameter::Parameter(Ref<EquipmentEquipment> model, bool isShowUse, int equipmentTargetUnitId)
    : Model(std::move(model)), EquipmentTargetUnitId(equipmentTargetUnitId)
{
    BasicStatusParameter.Model = Model;
    ActualGrowLevel = Model->grow_level;
    if (Model->IsSetEquipment()) {
        EquipmentSetParameter = Orvel::EquipmentPanel::EquipmentSetParameter{.IsShowUse = isShowUse};
        if (isShowUse)
            UpdateSetEquipmentCount();
    }
}

EquipmentPanel::Parameter::Parameter(Ref<EquipmentEquipment> model, std::vector<Ref<MemoriaMemoria>> memorias,
                                     bool isShowUse, int equipmentTargetUnitId)
    : Parameter(std::move(model), false, equipmentTargetUnitId)
{
    // The delegated constructor gets false so that it skips counting; the count needs Memorias,
    // which is only filled here.
    Memorias = std::move(memorias);
    if (EquipmentSetParameter) {
        EquipmentSetParameter->IsShowUse = isShowUse;
        if (isShowUse)
            UpdateSetEquipmentCount();
    }
}

// The wearer is the unit recorded on the piece, not EquipmentTargetUnitId. With 3 pieces worn and
// 1 added by the memoria, the count is 4. Call this again after Memorias changes.
void EquipmentPanel::Parameter::UpdateSetEquipmentCount()
{
    if (!EquipmentSetParameter)
        return;
    const int setId = Model->EquipmentData()->EquipmentSetId;
    const int worn =
        EntityRepository::Get<PlayerEquipmentEntity>()->CountSetEquipments(Model->is_main_unit, Model->unit_id, setId);
    EquipmentSetParameter->SetCountValue = worn + GetEquipmentSetCount(Memorias, Model->is_main_unit, setId);
}

EquipmentPanel::Parameter::Parameter(Ref<EquipmentEquipment> model, bool calcBasicStatus, int calcGrowLevel,
                                     int equipmentTargetUnitId)
    : Parameter(std::move(model), false, equipmentTargetUnitId)
{
    // The shown grow level always follows calcGrowLevel, while the maximum is overridden only on
    // request. The piece itself is not modified.
    ActualGrowLevel = calcGrowLevel;
    if (calcBasicStatus)
        BasicStatusParameter.RecalculatedStatusMax =
            EquipmentData::GetMaxStatus(calcGrowLevel, Model->equipment_level_id, Model->HasStar());
}

EquipmentPanel::Parameter EquipmentPanel::Parameter::CreateForMountDialog(int equipmentId, int equipmentLevelId,
                                                                          int starCount)
{
    const auto piece = New<EquipmentEquipment>();
    piece->equipment_id = equipmentId;
    piece->equipment_level_id = equipmentLevelId;
    piece->star_count = starCount;
    const Row<EquipmentData> equipment = Table<EquipmentData>().FirstOrDefaultWithErrorLog(equipmentId);
    // An unknown equipment id gives a null row, so the set lookup is skipped and the grade falls
    // back to none.
    const Row<EquipmentSetData> set =
        equipment ? Table<EquipmentSetData>().FirstOrDefault(equipment->EquipmentSetId) : nullptr;
    piece->grade_type = ToInt(set ? set->GradeType : EquipmentGradeType::none);
    piece->status_max = EquipmentData::GetMaxStatus(0, equipmentLevelId, piece->HasStar());
    // The minimum is derived from the maximum, so status_max has to be assigned first.
    piece->status_min = EquipmentData::GetMinStatus(piece->status_max);
    piece->IsCalcAdditionalStatusFromMaster = true;
    return Parameter(piece, false, 0);
}

void EquipmentPanel::Setup(const Parameter& parameter)
{
    const auto& piece = *parameter.Model;
    notEmptyRoot->SetActive(true);
    emptyRoot->SetActive(false);
    thumbnail->Set(piece);
    nameText->SetText(piece.EquipmentData()->Name);
    category->SetText(piece.CategoryName());
    levelText->Format(piece.Level());
    scoreValue->Format(piece.Score());

    const auto& basic = parameter.BasicStatusParameter;
    minStatus->SetActive(basic.HasMinStatus());
    if (basic.HasMinStatus())
        minStatus->Setup(
            {.Title = piece.BasicStatusParameterName(true), .Value = static_cast<float>(piece.status_min)});
    // A recalculated maximum wins over the stored one: with 1200 recalculated and 1000 stored,
    // 1200 is shown.
    maxStatus->Setup({.Title = piece.BasicStatusParameterName(false),
                      .Value = static_cast<float>(basic.RecalculatedStatusMax.value_or(piece.status_max))});
    if (afterGrowLevelMessage)
        afterGrowLevelMessage->SetActive(basic.ShowAfterGrowLevelMessage);
    growLevelText->Format(parameter.ActualGrowLevel);

    // Layouts without a set area stop here, so anything unrelated to sets belongs above this
    // check.
    if (!setRoot)
        return;
    // Set on every call, because a reused panel may go from a set piece to one without a set.
    setRoot->SetActive(parameter.EquipmentSetParameter.has_value());
    if (parameter.EquipmentSetParameter && setCountText)
        setCountText->Format(parameter.EquipmentSetParameter->SetCountValue);
}

void EquipmentPanel::ShowEmpty()
{
    notEmptyRoot->SetActive(false);
    emptyRoot->SetActive(true);
}

void EquipmentChangeCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void EquipmentChangeCell::Setup(const Ref<EquipmentEquipment>& piece, bool isSelected)
{
    thumbnail->Set(*piece);
    lvText->Format(piece->Level());
    if (selectFrame)
        selectFrame->SetActive(isSelected);
}

// The current selection is left as it is. An empty list returns before the grid is initialized,
// which then waits for the first list with pieces.
void EquipmentSelector::Setup(EquipmentList pieces, CellClick click)
{
    models = std::move(pieces);
    onCellClick = std::move(click);
    if (models.empty())
        return ShowEmpty();
    emptyRoot->SetActive(false);
    notEmptyRoot->SetActive(true);
    // The exchange yields false once and true afterwards, so later calls do not subscribe again
    // and a tap is not handled twice.
    if (!std::exchange(isInitialized, true)) {
        gridScroll->Initialize();
        gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
            // The handler reads the members at tap time, so it uses the latest list and callback.
            // The local copy keeps the piece alive even if the callback replaces the list.
            const Ref<EquipmentEquipment> tapped = At(models, index);
            // Selecting first lets the callback read the new piece from SelectedModel().
            Select(tapped);
            if (onCellClick)
                onCellClick(tapped);
        });
    }
    gridScroll->Bind<EquipmentChangeCell>(models,
                                          [this](EquipmentChangeCell& cell, const Ref<EquipmentEquipment>& piece) {
                                              cell.Setup(piece, piece == selected);
                                          });
}

void EquipmentSelector::ShowEmpty()
{
    emptyRoot->SetActive(true);
    notEmptyRoot->SetActive(false);
}

// Does not invoke the click callback. Before the grid is initialized the piece is only stored, and
// the first Bind then highlights it.
void EquipmentSelector::Select(const Ref<EquipmentEquipment>& piece)
{
    selected = piece;
    if (isInitialized)
        gridScroll->Refresh();
}

} // namespace Orvel
