#pragma once

#include "base/ref.h"
#include "engine/reactive/stream.h"
#include "ui/scroll/toggle_cell.h"

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;

/// A list from which the player picks up to so many entries. A tap is reported on `OnCellTapped`; the cell decides
/// whether it flips.
class ToggleCellSelector : public Component {
public:
    struct Parameters {
        Parameters(std::vector<Ref<ToggleCellModel>> cellModels, int maxSelectableCount)
            : CellModels(std::move(cellModels)), MaxSelectableCount(maxSelectableCount)
        {
        }
        virtual ~Parameters() = default;

        bool IsSelectedMaxCount() const;
        virtual void CheckSelectableMax() { IsMaxSelected = IsSelectedMaxCount(); }

        std::vector<Ref<ToggleCellModel>> CellModels;
        bool IsMaxSelected = false;
        int MaxSelectableCount;
    };

    void Setup(Ref<Parameters> newParameters);
    /// The index of each entry that the player taps.
    Stream<int> OnCellTapped() const;

    void OnWake() override;

protected:
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(gridScroll)

    Ref<Parameters> parameters;

private:
    void OnUpdateCell(Handle<InfiniteGridCell> cell);
    void OnSelectionChange();
};

/// A cell of that list. It is dim while it is picked; once no more can be, all are dim and only the picked take taps.
class SelectorToggleCell : public ToggleCell {
public:
    /// What it reports to its list when it is turned on or off, so that the list draws every cell again.
    static constexpr std::string_view ToggledAction = "toggled";

    bool IsOn() const override { return model && model->IsOn; }
    void SetIsOn(bool value) override;
    /// As `SetIsOn`, but safe before the cell has an entry.
    void OnUpdateToggle(bool isOn);

    /// Shows an entry.
    virtual void OnUpdateModel(Ref<ToggleCellModel> newModel, Ref<ToggleCellSelector::Parameters> newParameters);
    virtual void SetColor(bool isOnColor);
    void UpdateCellInteractable(bool isInteractable);

    void OnWake() override;

protected:
    Handle<CommonPushButton> button;
    Handle<EngineObject> selectFrame;
    FIELDS(button, selectFrame)

    Ref<ToggleCellSelector::Parameters> parameters;
    Ref<ToggleCellModel> model;

private:
    bool isOnPrevious = false;
};

} // namespace Orvel
