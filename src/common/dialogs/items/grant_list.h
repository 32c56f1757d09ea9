#pragma once

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "media/unveiling/open_unit_avatar.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

/// Lists the rows from the top, each through `Cell::Setup`. Call it once for a grid.
template <class Cell, class Content>
void FillGrid(Owner owner, InfiniteGridScroll& grid, std::vector<Content> rows)
{
    const int count = Count(rows);
    grid.Initialize();
    grid.Settings().OnCellUpdated().Subscribe(owner, [rows = std::move(rows)](const Handle<InfiniteGridCell>& cell) {
        cell.As<Cell>()->Setup(At(rows, cell->Index()));
    });
    grid.Settings().AsConstantScrollSize()->Setup(count);
    grid.ScrollToTop();
}

/// An avatar that a grant has completed is unveiled over the dialog that lists the grant, and not sooner. The tutorial
/// unveils its own, and has no unveiling to pause.
inline void PauseUnveiling(bool isPause)
{
    if (const auto unveiling = ComponentLocator::GetOrNull<OpenUnitAvatar>())
        unveiling->IsPause = isPause;
}

} // namespace Orvel
