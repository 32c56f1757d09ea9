/*
 * Counts the pieces of each grade and turns the ticks on a row of grade boxes into one answer:
 * whether the current choice has anything to act on. A tap runs from the box's button through its
 * toggled stream to the group's UpdateStatus, which recomputes both bulk buttons and the
 * executable flag and then tells the listeners. Setup has to run before the answer means anything,
 * since the counts start at zero and are taken only there.
 */
#include "town/inventory/grade_filter.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entity_repository.h"
#include "town/inventory/inventory_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

REGISTER_COMPONENT(GradeFilterCheckBox);
REGISTER_COMPONENT(GradeFilterCheckBoxGroup);

void GradeFilterCheckBox::OnWake()
{
    // The box flips itself before its click-up; the row then reads the ticks again.
    button->OnClickUp().Subscribe(this, [this] { toggled.Publish(); });
}

bool GradeFilterCheckBox::IsOn() const
{
    return button->IsOn();
}

void GradeFilterCheckBox::SetIsOn(bool value)
{
    // Does not publish toggled itself, so code that sets ticks must call the group's UpdateStatus
    // afterwards.
    button->SetStateOn(value, false);
}

EquipmentList GradeFilterCheckBox::GetSelectionEquipments() const
{
    return SalableEquipmentsWithGradeType(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(), gradeType);
}

void GradeFilterCheckBox::Setup(bool displayEquipmentCount, bool isOn)
{
    // A snapshot: pieces gained or lost later change neither the label nor Executable until the
    // next Setup.
    gradeEquipmentCount = Count(GetSelectionEquipments());
    label->SetDirectText(displayEquipmentCount ? LocalizationText::Format(localizationKey, gradeEquipmentCount)
                                               : LocalizationText::Get(localizationKey));
    SetIsOn(isOn);
}

void GradeFilterCheckBoxGroup::OnWake()
{
    for (const auto& box : checkBoxes)
        box->OnToggled().Subscribe(this, [this] { UpdateStatus(); });
    clearButton->OnClickUp().Subscribe(this, [this] {
        for (const auto& box : checkBoxes)
            box->SetIsOn(false);
        UpdateStatus();
    });
    checkAllButton->OnClickUp().Subscribe(this, [this] {
        for (const auto& box : checkBoxes)
            box->SetIsOn(true);
        UpdateStatus();
    });
}

void GradeFilterCheckBoxGroup::Setup(bool displayEquipmentCount)
{
    for (const auto& box : checkBoxes)
        box->Setup(displayEquipmentCount, false);
    UpdateStatus();
}

void GradeFilterCheckBoxGroup::Setup(bool displayEquipmentCount, const States& states)
{
    // Boxes whose grade is not among the states keep the tick and the count they had.
    for (const auto& [grade, isOn] : states) {
        const auto box =
            FirstOrDefault(checkBoxes, [grade](const auto& candidate) { return candidate->GradeType() == grade; });
        if (!box) {
            LogError("No checkbox for EquipmentGradeType {0}.", grade);
            continue;
        }
        box->Setup(displayEquipmentCount, isOn);
    }
    UpdateStatus();
}

void GradeFilterCheckBoxGroup::UpdateStatus()
{
    const int ticked = Count(checkBoxes, [](const auto& box) { return box->IsOn(); });
    // The two bulk buttons take turns: with 5 boxes, 4 ticks leave the check-all button active,
    // and the fifth swaps it for the clear button.
    checkAllButton->SetActive(ticked != Count(checkBoxes));
    clearButton->SetActive(ticked == Count(checkBoxes));
    const bool now = Any(checkBoxes, [](const auto& box) { return box->Executable(); });
    // Stores the new value and compares it with the old one in a single step, so these listeners
    // hear of changes only.
    if (std::exchange(executable, now) != now)
        onExecutableChanged.Invoke(now);
    onUpdateStatus.Invoke();
}

void GradeFilterCheckBoxGroup::SubscribeExecutable(Owner owner, std::function<void(bool)> onChange)
{
    // Has to come before the move below, which leaves onChange in an unspecified state.
    onChange(executable);
    onExecutableChanged.Subscribe(owner, std::move(onChange));
}

std::vector<Handle<GradeFilterCheckBox>> GradeFilterCheckBoxGroup::GetCheckedCheckBoxes() const
{
    return Where(checkBoxes, [](const auto& box) { return box->IsOn(); });
}

std::vector<int> GradeFilterCheckBoxGroup::GetCheckedGradeTypes() const
{
    return Select(GetCheckedCheckBoxes(), [](const auto& box) { return ToInt(box->GradeType()); });
}

GradeFilterCheckBoxGroup::States GradeFilterCheckBoxGroup::GetStates() const
{
    return Select(checkBoxes, [](const auto& box) { return std::pair{box->GradeType(), box->IsOn()}; });
}

bool GradeFilterCheckBoxGroup::NotExistsExecutableEquipments() const
{
    // Ignores the ticks and goes by the counts of the last Setup.
    return !Any(checkBoxes, [](const auto& box) { return box->ExistsEquipments(); });
}

} // namespace Orvel::Inventory
