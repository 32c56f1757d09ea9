#pragma once

#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonPushButton;

/// Shows one cell at a time. A swipe turns the page, and so does an arrow on each side that has a further page.
class PagedList final : public Component {
public:
    /// Lays out a page for each of `items`, each shown by `Cell::Setup(item)` or by `setUp(cell, item)` as it comes
    /// into sight, and jumps to `page`, or to the nearest one that there is.
    template <class Cell, class Item>
    void Bind(std::vector<Item> items, int page)
    {
        Bind<Cell>(std::move(items), page, [](Cell& cell, const Item& item) { cell.Setup(item); });
    }
    template <class Cell, class Item, class SetUp>
    void Bind(std::vector<Item> items, int page, SetUp setUp)
    {
        const int count = static_cast<int>(items.size());
        scroll->Initialize();
        scroll->Bind<Cell>(std::move(items), std::move(setUp));
        TurnTo(count, page);
    }

    Event<int>& OnPageChange() { return fixedScroll->OnPageChange(); }
    Event<int, int>& OnEndMove() { return fixedScroll->OnEndMove(); }
    std::vector<Handle<InfiniteGridCell>> Cells() const { return scroll->GetCellList(); }

    void OnWake() override;

private:
    void TurnTo(int count, int page);
    void ShowArrows(int page);

    Handle<InfiniteGridScroll> scroll;
    Handle<FixedScroll> fixedScroll;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    FIELDS(scroll, fixedScroll, leftButton, rightButton)

    int pageCount = 0;
};

} // namespace Orvel
