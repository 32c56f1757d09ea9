/*
 * Keeps a list of toggles within a maximum number picked. A cell writes its new state to its
 * entry's model and reports the action; the selector then counts the picked models again and
 * refreshes the grid, which hands each cell its entry and the shared parameters. The models hold
 * the selection, and cells only draw it.
 */
#include "common/widgets/lists/toggle_cell_selector.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

bool ToggleCellSelector::Parameters::IsSelectedMaxCount() const
{
    // With a maximum of 3, two picked give false and three give true. A maximum of 0 is reached
    // even by an empty list.
    return Count(CellModels, [](const Ref<ToggleCellModel>& model) { return model->IsOn; }) >= MaxSelectableCount;
}

void ToggleCellSelector::OnWake()
{
    gridScroll->OnCellAction(SelectorToggleCell::ToggledAction).Subscribe(this, [this] { OnSelectionChange(); });
}

void ToggleCellSelector::Setup(Ref<Parameters> newParameters)
{
    parameters = std::move(newParameters);
    // Worked out before the cells are bound, because they read `IsMaxSelected` as they draw.
    parameters->CheckSelectableMax();
    gridScroll->Initialize();
    gridScroll->BindCells(Count(parameters->CellModels), [this](InfiniteGridCell& cell) { OnUpdateCell(&cell); });
    gridScroll->Refresh();
}

Stream<int> ToggleCellSelector::OnCellTapped() const
{
    return gridScroll->OnCellTapped();
}

void ToggleCellSelector::OnUpdateCell(Handle<InfiniteGridCell> cell)
{
    if (const auto toggle = cell.As<SelectorToggleCell>())
        toggle->OnUpdateModel(At(parameters->CellModels, cell->Index()), parameters);
}

void ToggleCellSelector::OnSelectionChange()
{
    // A cell may report before `Setup` has supplied the parameters.
    if (!parameters)
        return;
    parameters->CheckSelectableMax();
    gridScroll->Refresh();
}

void SelectorToggleCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void SelectorToggleCell::SetIsOn(bool value)
{
    // The model changes before the report, so that the list's new count includes it. The cell must
    // already have an entry.
    model->IsOn = value;
    ReportAction(ToggledAction);
}

void SelectorToggleCell::OnUpdateToggle(bool isOn)
{
    if (model)
        SetIsOn(isOn);
}

void SelectorToggleCell::OnUpdateModel(Ref<ToggleCellModel> newModel, Ref<ToggleCellSelector::Parameters> newParameters)
{
    model = std::move(newModel);
    parameters = std::move(newParameters);
    const bool isOn = model->IsOn;
    selectFrame->SetActive(isOn);
    // At 3 of 3, a picked cell stays interactable so that it can be turned off, while an unpicked
    // one is locked until then.
    UpdateCellInteractable(isOn || !parameters->IsMaxSelected);
    SetColor(!isOn && !parameters->IsMaxSelected);
    // The button is told only when the state differs from the one this cell last drew, so a
    // refresh that changes nothing leaves it alone.
    if (std::exchange(isOnPrevious, isOn) != isOn)
        button->SetIsOn(isOn);
}

void SelectorToggleCell::SetColor(bool isOnColor)
{
    button->SetColor(isOnColor);
}

void SelectorToggleCell::UpdateCellInteractable(bool isInteractable)
{
    button->SetInteractable(isInteractable);
}

REGISTER_COMPONENT(ToggleCellSelector);
REGISTER_COMPONENT(SelectorToggleCell);
REGISTER_METHOD(SelectorToggleCell, OnUpdateToggle);

} // namespace Orvel
