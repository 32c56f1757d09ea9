#pragma once

#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {

/// A dialog of either arena: lists under the player's standing.
class ArenaDialogLayer : public ViewLayer {
protected:
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    }

    /// Has each cell of the list filled by `fill(cell, item)`, the list empty until `ShowList`. The items must be a
    /// member of this layer.
    template <class Cell, class Item, class Fill>
    void Bind(const Handle<InfiniteGridScroll>& grid, const std::vector<Item>& items, Fill fill)
    {
        grid->Initialize();
        grid->BindCells(
            0, [&items, fill](InfiniteGridCell& cell) { fill(*cell.GetComponent<Cell>(), At(items, cell.Index())); });
    }

    template <class Item>
    static void ShowList(const Handle<InfiniteGridScroll>& grid, const std::vector<Item>& items)
    {
        grid->Settings().AsConstantScrollSize()->Setup(Count(items));
        grid->Refresh();
    }

    /// Calls back with the index of each tab that comes to the front.
    void OnTabSelected(std::function<void(int)> action)
    {
        dialog->OnTabChanged().Subscribe(this, [action](int index, bool isShown) {
            if (isShown)
                action(index);
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<PvpPlayerStatus> playerStatus;
    FIELDS(dialog, playerStatus)
};

} // namespace Orvel
