#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/scene/engine_object.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
class UILocalizationText;

namespace Produce {

/// One floor. A press is the cell's tap.
class StageElevatorCell final : public InfiniteGridCell {
public:
    struct Parameter {
        int Number = 0;
        /// Its stages cannot be played yet.
        bool IsOverlay = false;
    };

    void Setup(Parameter floor, bool isMarker, bool isSelected);
    void SetMarker(bool isMarker) { marker->SetActive(isMarker); }

    void OnWake() override;

private:
    Handle<UILocalizationText> numberText;
    Handle<EngineObject> marker;
    Handle<EngineObject> overlay;
    Handle<CommonPushButton> button;
    std::vector<Handle<EngineObject>> selectedObjects;
    Color normalNumberTextColor, selectedNumberTextColor;
    FIELDS(numberText, marker, overlay, button, selectedObjects, normalNumberTextColor, selectedNumberTextColor)

    Parameter parameter;
};

/// The column of floors beside a list of stages, each for a group of them. The marker follows the list's scrolling, and
/// the selected floor is the player's own.
class StageElevator final : public Component {
public:
    using Floors = std::vector<StageElevatorCell::Parameter>;

    /// Scrolls to the marked floor, which `Refresh` does not.
    void Setup(Floors floors, int markerFloor, int selectNumber);
    void Refresh(Floors floors, int markerFloor, int selectNumber);
    int MarkerNumber() const { return markerNumber; }
    /// The number of each floor that is tapped.
    Stream<int> OnFloorTapped() const { return floorTapped; }
    void SetMarkerNumber(int number);

    void OnWake() override;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    Floors cellParameters;
    int selectedNumber = 0;
    int markerNumber = 0;
    Subject<int> floorTapped;
};

} // namespace Produce
} // namespace Orvel
