/*
 * Draws a column of numbered floors in a scrolling grid and publishes the number of a floor when
 * it is tapped. Setup and Refresh store the floors, marker and selection first, and the binding
 * callback then reads them by cell index, so the stored floors and the bound cell count must
 * agree. SetMarkerNumber moves the marker alone and leaves floors and scrolling as they are.
 */
#include "town/produce/schedule/stage_elevator.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Produce {

void StageElevatorCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void StageElevatorCell::Setup(Parameter floor, bool isMarker, bool isSelected)
{
    parameter = floor;
    numberText->Set(floor.Number);
    overlay->SetActive(floor.IsOverlay);
    SetMarker(isMarker);
    for (const Handle<EngineObject>& object : selectedObjects) {
        object->SetActive(isSelected);
        numberText->SetColor(isSelected ? selectedNumberTextColor : normalNumberTextColor);
    }
}

void StageElevator::OnWake()
{
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(cellParameters, index))
            floorTapped.Publish(cellParameters[static_cast<size_t>(index)].Number);
    });
}

void StageElevator::Setup(Floors floors, int markerFloor, int selectNumber)
{
    cellParameters = std::move(floors);
    markerNumber = markerFloor;
    selectedNumber = selectNumber;
    scroll->BindCells(Count(cellParameters), [this](InfiniteGridCell& cell) {
        const StageElevatorCell::Parameter floor = At(cellParameters, cell.Index());
        dynamic_cast<StageElevatorCell&>(cell).Setup(floor, floor.Number == markerNumber,
                                                     floor.Number == selectedNumber);
    });

    const int marked = FindIndex(cellParameters, [&](const auto& floor) { return floor.Number == markerFloor; });
    // Leaves one floor before the marked one: index 3 scrolls to 2, while index 0 would give -1
    // and is held at 0.
    scroll->ScrollToViewIndex(std::max(marked - 1, 0));
}

void StageElevator::Refresh(Floors floors, int markerFloor, int selectNumber)
{
    // The grid was bound with a fixed count, so a different number of floors is bound anew, which
    // also scrolls to the marker.
    if (floors.size() != cellParameters.size())
        return Setup(std::move(floors), markerFloor, selectNumber);

    cellParameters = std::move(floors);
    markerNumber = markerFloor;
    selectedNumber = selectNumber;
    scroll->Refresh();
}

void StageElevator::SetMarkerNumber(int number)
{
    markerNumber = number;
    // Cells that are inactive now take their marker from markerNumber when they are next bound.
    for (const Handle<InfiniteGridCell>& cell : scroll->GetCellList()) {
        if (cell->IsActiveSelf())
            cell.As<StageElevatorCell>()->SetMarker(At(cellParameters, cell->Index()).Number == number);
    }
}

REGISTER_COMPONENT(StageElevatorCell);
REGISTER_COMPONENT(StageElevator);

} // namespace Orvel::Produce
