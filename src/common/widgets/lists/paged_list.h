#pragma once

#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonPushButton;

/// Shows one cell at a time. A swipe turns the page, and so does an arrow on each side that has a further page.
class PagedList final : public Component {
public:
    /// Jumps to that page, or to the nearest one that there is.
    void Setup(int count, int page);

    Event<Handle<InfiniteGridCell>>& OnCellUpdated() { return scroll->Settings().OnCellUpdated(); }
    Event<int>& OnPageChange() { return fixedScroll->OnPageChange(); }
    Event<int, int>& OnEndMove() { return fixedScroll->OnEndMove(); }
    std::vector<Handle<InfiniteGridCell>> Cells() const { return scroll->GetCellList(); }

    void OnWake() override;

private:
    void ShowArrows(int page);

    Handle<InfiniteGridScroll> scroll;
    Handle<FixedScroll> fixedScroll;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    FIELDS(scroll, fixedScroll, leftButton, rightButton)

    int pageCount = 0;
};

} // namespace Orvel
