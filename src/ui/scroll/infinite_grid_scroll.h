#pragma once

#include "engine/reactive/stream.h"
#include "engine/ui/controls/scroll_rect.h"
#include "ui/scroll/scroll_settings.h"

#include <list>
#include <map>
#include <string>
#include <string_view>

namespace Orvel {

class CanvasGroup;
class GraphicMask;

/// The list and grid of every list screen. Only the cells that fill the viewport, and one line more, exist, or those of
/// the items' lines if they are fewer: a line that leaves one end comes in at the other with new indexes.
///
///     scroll->Initialize();
///     scroll->OnCellTapped().Subscribe(this, [this](int index) { Open(items.at(index)); });
///     scroll->OnCellAction("favourite").Subscribe(this, [this](int index) { ToggleFavourite(items.at(index)); });
///     scroll->Bind<ItemCell>(items);
class InfiniteGridScroll : public Component {
public:
    static constexpr float HideScrollbarSize = 0.9f;

    struct Parameters {
        std::optional<bool> IsLoop;
        std::optional<bool> IsAutoClamped;
    };

    void Initialize(const Parameters& parameters = {});
    ScrollSettings& Settings();
    ScrollSize& GetScrollSize();

    /// Lays the list out for `items`, and has each cell, as it comes into sight, shown by `Cell::Setup(item)` or by
    /// `setUp(cell, item)`. The list keeps its own copy of `items`; another call takes the place of this one.
    template <class Cell, class Item>
    void Bind(std::vector<Item> items)
    {
        Bind<Cell>(std::move(items), [](Cell& cell, const Item& item) { cell.Setup(item); });
    }
    template <class Cell, class Item, class SetUp>
    void Bind(std::vector<Item> items, SetUp setUp)
    {
        const int count = static_cast<int>(items.size());
        BindCells(count, [items = std::move(items), setUp = std::move(setUp)](InfiniteGridCell& cell) mutable {
            setUp(dynamic_cast<Cell&>(cell), items.at(static_cast<size_t>(cell.Index())));
        });
    }
    /// For items of a constant size: `setUp` shows the item at the cell's index.
    void BindCells(int count, std::function<void(InfiniteGridCell&)> setUp);
    /// For items of sizes of their own, one to a line, in the order of `sizes`.
    void BindCells(const std::vector<Vector2>& sizes, std::function<void(InfiniteGridCell&)> setUp);
    /// The index of each cell that reports a tap.
    Stream<int> OnCellTapped() const { return cellTapped; }
    /// The index of each cell that reports the action named so (`InfiniteGridCell::ReportAction`).
    Stream<int> OnCellAction(std::string_view action);

    /// Has the live cells that show an item filled again: all of them, or only those that are active. A cell past the
    /// last item is neither filled nor shown.
    void Refresh(bool isAllCell = false);
    std::vector<Handle<InfiniteGridCell>> GetCellList() const { return {cellList.begin(), cellList.end()}; }
    void Clear();
    void ForceUpdateScroll();

    /// Takes the content's anchored coordinate along the axis.
    void ScrollToPosition(float position);
    /// With `isFitToTop`, the first item leaves the leading padding in sight.
    void ScrollToViewIndex(int viewIndex, bool isFitToTop = false);
    void ScrollViewIndexToCenter(int viewIndex);
    void ScrollToTop();
    void ScrollToBottom();

    int ViewCount() const { return viewCount; }
    Vector2 ViewportSize() const { return viewportSize; }
    Handle<ScrollRect> GetScrollRect() const { return scrollRect; }
    Handle<Scrollbar> CurrentScrollBar() const;
    Handle<CanvasGroup> CurrentScrollBarFader() const;
    bool IsScroll() const { return ScrollableLength() > 0; }
    float StartDistance() const;
    float EndDistance() const { return ScrollableLength() - StartDistance(); }
    float EndPosition() const { return ScrollableLength() * Direction(); }
    bool IsInStartPosition() const { return isInStartPosition; }
    bool IsInEndPosition() const { return isInEndPosition; }

    /// A vertical list that shrinks is left where it is, even past its new end.
    bool IsKeepVerticalPosition = false;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override { scrollSubscription.Dispose(); }

private:
    enum class End { Front, Back };

    int Along() const { return ToInt(scrollSettings->GetAxis()); }
    /// The sign of the content's coordinate as it moves on.
    float Direction() const { return scrollSettings->IsVertical() ? 1 : -1; }
    float ScrollableLength() const;
    int LineOf(int viewIndex) const { return viewLineCount > 0 ? viewIndex / viewLineCount : 0; }

    void SetUpCellsWith(std::function<void(InfiniteGridCell&)> setUp);
    void LayOut(int count, Vector2 contentSize, int cellsPerLine);
    void MeasureViewport(Vector2 contentSize);
    void MakeCells();
    void PlaceLine(int lineNo, End takeFrom);
    void PlaceCell(InfiniteGridCell& cell, int number);
    bool ShowsItem(const InfiniteGridCell& cell) const;
    void ReportEnds();
    void MoveContentTo(float position);
    void UpdateIfInactive();
    Routine UpdateAtEndOfFrame();
    void StartBarRefresh();
    Routine RefreshBar();

    Handle<ScrollSettings> scrollSettings;
    bool isLoop = false;
    /// A list that is shorter than its viewport does not stretch when pulled.
    bool isAutoClamped = false;
    /// The viewport shrinks to a list that is shorter.
    bool isAutoFit = false;
    Handle<ScrollRect> scrollRect;
    float minBarSize = 0.1f;
    float hideSize = HideScrollbarSize;
    OptionalHandle<Scrollbar> scrollbarVertical;
    OptionalHandle<CanvasGroup> scrollbarVerticalFader;
    OptionalHandle<Scrollbar> scrollbarHorizontal;
    OptionalHandle<CanvasGroup> scrollbarHorizontalFader;
    OptionalHandle<GraphicMask> rectMask;
    bool isAlwaysShowScrollbar = false;
    FIELDS(scrollSettings, isLoop, isAutoClamped, isAutoFit, scrollRect, minBarSize, hideSize, scrollbarVertical,
           scrollbarVerticalFader, scrollbarHorizontal, scrollbarHorizontalFader, rectMask, isAlwaysShowScrollbar)

    int viewCount = 0;
    int viewLineCount = 0;
    /// The live window: its first line, the last that can be first, and its length in lines.
    int currentLineNo = 0;
    int maxCurrentLineNo = 0;
    int windowLines = 0;
    Vector2 viewportSize{0};
    /// The window's first line is at the front.
    std::list<Handle<InfiniteGridCell>> cellList;
    std::list<Handle<InfiniteGridCell>> cellPoolList;
    ScrollRect::MovementType defaultMovementType = ScrollRect::MovementType::Elastic;
    bool setUp = false;
    bool delayOneFrameBarRefreshRequested = false;
    bool isInStartPosition = false;
    bool isInEndPosition = false;
    RoutineHandle barRefresh;
    Subscription scrollSubscription;
    Subscription cellBinding;
    Subject<int> cellTapped;
    std::map<std::string, Subject<int>, std::less<>> cellActions;

    friend class InfiniteGridCell;
};

} // namespace Orvel
