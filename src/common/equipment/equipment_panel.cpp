/*
 * Shows one piece of equipment in a panel, and a grid of pieces to choose from.
 * EquipmentPanel::Parameter gathers what the sections need, and EquipmentPanel::Setup hands each
 * section its share; every section then fills or hides itself. The set section counts the pieces
 * worn and opens the dismantle and evolution dialogs. EquipmentSelector works apart from the
 * panel: it binds a list to the grid, remembers the selected piece and passes taps on to its
 * owner. Many handles are optional, so that layouts can leave parts out, and those are checked
 * before use.
 */
#include "common/equipment/equipment_panel.h"

#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/status/parameters.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entity_repository.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(EquipmentInfo);
REGISTER_COMPONENT(BasicStatus);
REGISTER_COMPONENT(AdditionalStatus);
REGISTER_COMPONENT(AdditionalTotalStatus);
REGISTER_COMPONENT(EquipmentSetParameter);
REGISTER_COMPONENT(EquipmentSet);
REGISTER_COMPONENT(EquipmentPersonalStatus);
REGISTER_COMPONENT(GrowLevel);
REGISTER_COMPONENT(EquipmentPanel);
REGISTER_COMPONENT(EquipmentChangeCell);
REGISTER_COMPONENT(EquipmentSelector);

namespace {

/// A bonus line: its parameter's name, and its value as its kind of addition shows it.
CommonParameter::Parameter EffectLine(UnitParameterType target, AddType addType, float value, bool isDisabled)
{
    // The format key is chosen by the raw value, while the line holds the value converted for
    // display.
    return {.Title = ToName(target),
            .Value = static_cast<float>(ToDisplayedValue(addType, value)),
            .ValueLocalizationKey = ToParameterLocalizationKey(addType, value),
            .DisabledColor = isDisabled};
}

} // namespace

// The star is the only part that a layout may leave out here.
void EquipmentInfo::Setup(const EquipmentEquipment& model)
{
    nameText->SetText(model.EquipmentData()->Name);
    category->SetText(model.CategoryName());
    if (star)
        star->SetActive(model.HasStar());
    levelText->Format(model.Level());
    thumbnail->Set(model);
    scoreValue->Format(model.Score());
}

bool BasicStatus::Parameter::HasMinStatus() const
{
    // Only a weapon has a range from minimum to maximum; other equipment has a single value, which
    // is its maximum.
    return Model && Model->EquipmentData()->EquipmentType == EquipmentType::weapon;
}

int BasicStatus::Parameter::GetMaxStatus() const
{
    // With CalcStatus the value is worked out for CalcGrowLevel, which may differ from the piece's
    // own level. Otherwise the value stored in the piece is taken.
    return CalcStatus ? EquipmentData::GetMaxStatus(CalcGrowLevel, Model->equipment_level_id, Model->HasStar())
                      : Model->status_max;
}

int BasicStatus::Parameter::GetMinStatus() const
{
    // The calculated minimum is derived from the maximum, so both belong to the same grow level.
    return CalcStatus ? EquipmentData::GetMinStatus(GetMaxStatus()) : Model->status_min;
}

std::vector<CommonParameter::Parameter> BasicStatus::Parameter::ToCommonTitleParameters() const
{
    std::vector<CommonParameter::Parameter> lines;
    if (HasMinStatus())
        lines.push_back({.Title = Model->BasicStatusParameterName(true), .Value = static_cast<float>(GetMinStatus())});
    lines.push_back({.Title = Model->BasicStatusParameterName(false), .Value = static_cast<float>(GetMaxStatus())});
    return lines;
}

void BasicStatus::Setup(const Parameter& parameter)
{
    parameterSet->Setup(parameter.ToCommonTitleParameters());
    if (!afterGrowLevelMessage)
        return;
    if (!parameter.ShowAfterGrowLevelMessage)
        return afterGrowLevelMessage->SetActive(false);
    afterGrowLevelMessage->Format(parameter.CalcGrowLevel);
    // A level of 0 means that there is none to announce, so the message stays hidden even when it
    // was asked for.
    afterGrowLevelMessage->SetActive(parameter.CalcGrowLevel != 0);
}

// A piece without additional status hides the section. The other overloads show it in any case,
// even when no line is left.
void AdditionalStatus::Setup(const EquipmentEquipment& model, int equipmentTargetUnitId)
{
    if (model.AdditionalStatusCount() < 1)
        return Hide();
    Setup(model.strength, model.agility, model.intelligence, model.vitality, equipmentTargetUnitId);
}

void AdditionalStatus::Setup(int strength, int agility, int intelligence, int vitality, int equipmentTargetUnitId)
{
    const std::pair<UnitParameterType, int> values[] = {{UnitParameterType::strength, strength},
                                                        {UnitParameterType::agility, agility},
                                                        {UnitParameterType::intelligence, intelligence},
                                                        {UnitParameterType::vitality, vitality}};
    std::vector<CommonParameter::Parameter> lines;
    for (const auto& [type, value] : values) {
        // Strength 30, agility 0, intelligence 0 and vitality 12 give two lines, strength and
        // vitality.
        if (value <= 0)
            continue;
        // Vitality never carries the main tag, whichever unit is the target.
        const bool isMain = type != UnitParameterType::vitality && IsMainStatus(type, equipmentTargetUnitId);
        lines.push_back({.Title = ToName(type),
                         .Value = static_cast<float>(value),
                         .IsActiveTag = isMain,
                         .TagText = isMain ? LocalizationText::Get("base_parameter_main") : ""});
    }
    parameterSet->Setup(lines);
    SetActive(true);
}

void AdditionalStatus::Setup(const MemoriaMemoria& memoria, int equipmentTargetUnitId)
{
    // The casts cut off any fraction, so a value below 1 becomes 0 and gets no line.
    Setup(static_cast<int>(memoria.Strength()), static_cast<int>(memoria.Agility()),
          static_cast<int>(memoria.Intelligence()), static_cast<int>(memoria.Vitality()), equipmentTargetUnitId);
}

void AdditionalTotalStatus::Setup(int value)
{
    if (value < 1)
        return Hide();
    parameter->Setup(
        {.Title = LocalizationText::Get("AdditionalTotalStatus-Label"), .Value = static_cast<float>(value)});
    SetActive(true);
}

void EquipmentSetParameter::Setup(const EquipmentEquipment&, const EquipmentSetEffectData& setEffectData,
                                  int playerSetCount)
{
    // An effect that is not reached yet is still listed, but in the disabled colour: with 2 pieces
    // counted, an effect that needs 4 is disabled.
    parameter->Setup(EffectLine(setEffectData.TargetParameter, setEffectData.AddType, setEffectData.Value,
                                playerSetCount < setEffectData.EquipmentSetCount));
    setCount->Format(setEffectData.EquipmentSetCount);
    SetActive(true);
}

// The row is found by the level id that the piece has before evolving. No row means that the piece
// is at its final step, which Evolve tells the player.
Row<EquipmentEvolutionData> EquipmentSet::Parameter::EvolutionData() const
{
    return Table<EquipmentEvolutionData>().FirstWhere(&EquipmentEvolutionData::BeforeEquipmentLevelId,
                                                      Model->equipment_level_id);
}

void EquipmentSet::OnWake()
{
    if (disassembleButton)
        disassembleButton->OnClickUp().Subscribe(this, [this] { Disassemble(); });
    if (evolveButton)
        evolveButton->OnClickUp().Subscribe(this, [this] { Evolve(); });
}

void EquipmentSet::Setup(const std::optional<Parameter>& given)
{
    // Neither a missing parameter nor a piece outside any set has something to show, so the whole
    // section is hidden.
    const bool isShown = given && given->Model->IsSetEquipment();
    SetActive(isShown);
    if (!isShown)
        return;
    parameter = given;
    const auto& model = *parameter->Model;
    const auto effects = model.EquipmentSetEffects();
    nameText->SetText(model.EquipmentSetData()->Name);
    valueText->SetText(std::to_string(parameter->SetCountValue));
    // The last effect gives the denominator, so the effects must be in ascending order of their
    // count: effects at 2, 4 and 7 pieces show 7.
    if (!effects.empty())
        denominator->Format(effects.back()->EquipmentSetCount);
    if (useObject)
        useObject->SetActive(parameter->IsShowUse);
    // Rows are reused between pieces, so all are hidden and only those with an effect are shown
    // again. With 3 effects and 2 rows, just the first 2 effects appear.
    for (const auto& row : parameters)
        row->Hide();
    for (int i = 0; i < Count(effects) && i < Count(parameters); ++i)
        parameters[i]->Setup(model, *effects[i], parameter->SetCountValue);
    if (evolveButton)
        evolveButton->SetActive(parameter->CanEvolve());
    // Only the colour changes here. The button can still be tapped, and Disassemble then explains
    // the refusal with a toast.
    if (disassembleButton)
        disassembleButton->SetColor(parameter->IsDisassembleButtonInteractable());
}

// The refusals are tested in order, so a piece that is refused on both grounds shows only the
// first message. The dialog gets the id of the piece and not the object.
void EquipmentSet::Disassemble()
{
    if (!parameter)
        return;
    if (parameter->DisableDisassembleButtonColor)
        return ShowLocalizedToast(this, "EquipmentCannotDisassembleBecauseEquipped");
    if (parameter->DisableDisassembleReasonAura())
        return ShowLocalizedToast(this, "EquipmentCannotDisassemleBecauseAura");
    const auto arguments = New<CommonEquipmentDismandtleDialogProperties>();
    arguments->SetPlayerEquipmentId(parameter->Model->player_equipment_id);
    ViewDirector::Current().Push(ViewNames::CommonEquipmentDialogDismantle, arguments);
}

void EquipmentSet::Evolve()
{
    if (!parameter)
        return;
    // The row is looked up again at the tap, so a piece at its final step gets a message instead
    // of a dialog.
    const auto evolution = parameter->EvolutionData();
    if (!evolution)
        return ShowLocalizedToast(this, "EquipmentCannotTransitEvolveBecauseFinalStep");
    const auto arguments = New<CommonEquipmentEvolutionDialogProperties>();
    arguments->SetSourcePlayerEquipmentId(parameter->Model->player_equipment_id);
    arguments->SetDestinationEvolutionId(evolution->Id);
    arguments->SetEvolveDialogButtonParameterType(parameter->Model->HasPersonalStatus()
                                                      ? EvolveDialogButtonParameterType::SetEquipmentWithPersonalStatus
                                                      : EvolveDialogButtonParameterType::SetEquipment);
    ViewDirector::Current().Push(ViewNames::CommonEquipmentDialogEvolution, arguments);
}

void EquipmentPersonalStatus::OnWake()
{
    if (detailButton)
        detailButton->OnClickUp().Subscribe(this, [this] {
            // The model is empty until Setup has met a piece with exclusive effects.
            if (!model)
                return;
            const auto arguments = New<CommonEquipmentTargetMemberDialogProperties>();
            arguments->SetEquipmentId(model->equipment_id);
            ViewDirector::Current().Push(ViewNames::CommonEquipmentTargetMemberDialog, arguments);
        });
}

// The piece must not be null, as its effects are read at once. A piece without any hides the
// section and leaves the stored model as it was.
void EquipmentPersonalStatus::Setup(const Ref<EquipmentEquipment>& given, int unitId)
{
    const auto effects = given->GetExclusiveEffects();
    SetActive(!effects.empty());
    if (effects.empty())
        return;
    model = given;
    const bool targetsUnit = AnyEquals(effects, &EquipmentExclusiveEffectData::TargetSubUnitId, unitId);
    // Only the effects of one sub unit are shown. If they target 12, 12 and 15, sub unit 15 sees
    // its single line, while sub unit 20 sees the two lines of 12. A main unit, or no unit at all
    // (0), also gets the first target, because its id is not to be matched against sub unit ids.
    const int shownSubUnit =
        unitId == 0 || model->is_main_unit || !targetsUnit ? effects.front()->TargetSubUnitId : unitId;
    const bool isDisabled = !model->IsActivePersonalStatus();
    std::vector<CommonParameter::Parameter> lines;
    for (const auto& effect : effects)
        if (effect->TargetSubUnitId == shownSubUnit)
            lines.push_back(EffectLine(effect->TargetParameter, effect->AddType, effect->Value, isDisabled));
    parameterSet->Setup(lines);
}

void GrowLevel::Setup(int growLevel)
{
    valueText->Format(growLevel);
}

EquipmentPanel::Parameter::Parameter(Ref<EquipmentEquipment> model, std::vector<Ref<MemoriaMemoria>> memorias,
                                     bool isShowUse, int equipmentTargetUnitId)
    : Memorias(std::move(memorias)), Model(std::move(model)), EquipmentTargetUnitId(equipmentTargetUnitId)
{
    // The argument has been moved into the Model member, so everything from here on must read the
    // member.
    BasicStatusParameter.Model = Model;
    AuraLevelParameter = AuraLevels::Parameter(Model);
    if (Model->IsSetEquipment()) {
        EquipmentSetParameter = EquipmentSet::Parameter{.Model = Model, .IsShowUse = isShowUse};
        // The count needs both the set parameter made just above and the Memorias filled in the
        // initializer list. Without isShowUse it is not worked out, and SetCountValue keeps its
        // default.
        if (isShowUse)
            UpdateSetEquipmentCount();
    }
    ActualGrowLevel = Model->grow_level;
}

// Builds on the other constructor with no memorias and no count of the set, then overwrites the
// level. ActualGrowLevel takes the given level even when the basic status is not calculated from
// it.
EquipmentPanel::Parameter::Parameter(Ref<EquipmentEquipment> model, bool calcBasicStatus, int calcGrowLevel,
                                     int equipmentTargetUnitId)
    : Parameter(std::move(model), std::vector<Ref<MemoriaMemoria>>{}, false, 0)
{
    BasicStatusParameter.CalcGrowLevel = calcGrowLevel;
    BasicStatusParameter.CalcStatus = calcBasicStatus;
    ActualGrowLevel = calcGrowLevel;
    EquipmentTargetUnitId = equipmentTargetUnitId;
}

// Adds the pieces of the set that the wearer has on to those granted by the memorias. A main unit
// with 3 worn and 1 granted counts 4. Memorias count for a main unit only, and a piece that nobody
// wears adds no worn pieces.
void EquipmentPanel::Parameter::UpdateSetEquipmentCount()
{
    if (!EquipmentSetParameter)
        return;
    const int setId = Model->EquipmentData()->EquipmentSetId;
    const int worn = Model->IsEquipped() ? EntityRepository::Get<PlayerEquipmentEntity>()->CountSetEquipments(
                                               Model->is_main_unit, Model->unit_id, setId)
                                         : 0;
    const int granted = Model->is_main_unit ? GetEquipmentSetCount(Memorias, true, setId) : 0;
    EquipmentSetParameter->SetCountValue = worn + granted;
}

// Makes a piece from master data alone, for equipment given by its ids and not by a piece of the
// player. All its fields must be filled before the Parameter is built, because that constructor
// already questions the piece.
EquipmentPanel::Parameter EquipmentPanel::Parameter::CreateForMountDialog(int equipmentId, int equipmentLevelId,
                                                                          int starCount)
{
    const auto piece = New<EquipmentEquipment>();
    piece->equipment_id = equipmentId;
    piece->equipment_level_id = equipmentLevelId;
    piece->star_count = starCount;
    piece->IsCalcAdditionalStatusFromMaster = true;
    const Row<EquipmentData> equipment = Table<EquipmentData>().FirstOrDefaultWithErrorLog(equipmentId);
    const Row<EquipmentSetData> set =
        equipment ? Table<EquipmentSetData>().FirstOrDefault(equipment->EquipmentSetId) : nullptr;
    // Equipment that is unknown or belongs to no set gets the grade none.
    piece->grade_type = ToInt(set ? set->GradeType : EquipmentGradeType::none);
    // The star count must already be set, as the star goes into the maximum. The minimum follows
    // from the maximum.
    piece->status_max = EquipmentData::GetMaxStatus(0, equipmentLevelId, piece->HasStar());
    piece->status_min = EquipmentData::GetMinStatus(piece->status_max);
    Parameter parameter(piece, true, 0, 0);
    parameter.AdditionalTotalStatus = piece->CalcTotalAdditionalStatusFromMasterData();
    return parameter;
}

void EquipmentPanel::Setup(const Parameter& parameter)
{
    info->Setup(*parameter.Model);
    basicStatus->Setup(parameter.BasicStatusParameter);
    // The total and the single additional values exclude each other. The one not in use is hidden,
    // since the panel may have shown it for the piece before.
    if (parameter.HasAdditionalTotalStatus()) {
        if (additionalStatus)
            additionalStatus->Hide();
        if (additionalTotalStatus)
            additionalTotalStatus->Setup(parameter.AdditionalTotalStatus);
    } else {
        if (additionalStatus)
            additionalStatus->Setup(*parameter.Model, parameter.EquipmentTargetUnitId);
        if (additionalTotalStatus)
            additionalTotalStatus->Hide();
    }
    if (equipmentSet)
        equipmentSet->Setup(parameter.EquipmentSetParameter);
    if (personalStatus)
        personalStatus->Setup(parameter.Model, parameter.Model->unit_id);
    if (auraLevels)
        auraLevels->Setup(parameter.AuraLevelParameter);
    if (growLevel)
        growLevel->Setup(parameter.ActualGrowLevel);
    emptyRoot->SetActive(false);
    notEmptyRoot->SetActive(true);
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

// An empty list switches to the empty view and leaves the grid alone, so the grid is first
// initialized when there are pieces. The selection is not cleared by a new list.
void EquipmentSelector::Setup(EquipmentList pieces, CellClick click)
{
    models = std::move(pieces);
    onCellClick = std::move(click);
    if (models.empty())
        return ShowEmpty();
    emptyRoot->SetActive(false);
    notEmptyRoot->SetActive(true);
    // std::exchange returns the old flag, so this block runs once. A second subscription would
    // report each tap twice.
    if (!std::exchange(isInitialized, true)) {
        gridScroll->Initialize();
        gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
            // The index is looked up in the list held at the time of the tap, so the subscription
            // stays right after a later Setup. The selection changes before the owner is told.
            const Ref<EquipmentEquipment> tapped = At(models, index);
            Select(tapped);
            if (onCellClick)
                onCellClick(tapped);
        });
    }
    gridScroll->Bind<EquipmentChangeCell>(models,
                                          [this](EquipmentChangeCell& cell, const Ref<EquipmentEquipment>& piece) {
                                              // The selection is compared whenever a cell is
                                              // filled, so a refresh of the grid is enough to move
                                              // the frame.
                                              cell.Setup(piece, piece == selected);
                                          });
}

void EquipmentSelector::ShowEmpty()
{
    emptyRoot->SetActive(true);
    notEmptyRoot->SetActive(false);
}

void EquipmentSelector::Select(const Ref<EquipmentEquipment>& piece)
{
    selected = piece;
    // A piece may be selected before the first Setup. The grid is not ready then, so the choice is
    // only stored, and the cells show it once they are bound.
    if (isInitialized)
        gridScroll->Refresh();
}

} // namespace Orvel
