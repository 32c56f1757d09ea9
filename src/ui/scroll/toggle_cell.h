#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {

/// A list cell that is on or off.
class ToggleCell : public InfiniteGridCell {
public:
    virtual bool IsOn() const = 0;
    virtual void SetIsOn(bool value) = 0;

    /// Call it when the player turns the cell on. Every `ScrollToggleGroup` then turns its other live cells off.
    void PublishMessage();
};

struct UpdateSelectToggleCell {
    Handle<ToggleCell> SelectCell;
};

/// Whether an item is on. It is kept outside the cells, which move on to other items.
struct ToggleCellModel {
    virtual ~ToggleCellModel() = default;

    bool IsOn = false;
};

template <class T>
struct ToggleCellModelOf : ToggleCellModel {
    explicit ToggleCellModelOf(T model = {}) : Model(std::move(model)) {}

    T Model;
};

} // namespace Orvel
