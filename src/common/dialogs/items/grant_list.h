#pragma once

#include "common/notices/open_unit_avatar.h"
#include "core/objects/component_locator.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

/// Lists the rows from the top, each through `Cell::Setup`.
template <class Cell, class Content>
void FillGrid(InfiniteGridScroll& grid, std::vector<Content> rows)
{
    grid.Initialize();
    grid.Bind<Cell>(std::move(rows));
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
