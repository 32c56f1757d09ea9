/*
 * Shows a long list with few cells by moving them from one end to the other. BindCells stores how
 * a cell is filled and passes counts or sizes to the size object; LayOut, subscribed to the
 * settings' OnSetup, then measures, makes the cells and places each line of the window. After that
 * ForceUpdateScroll, run when the scroll view's value changes, compares the line at the content's
 * position with currentLineNo and places only the lines that differ. Direction() turns the
 * content's coordinate into a distance that grows as the list moves on, whichever the axis.
 */
#include "ui/scroll/infinite_grid_scroll.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "ui/effects/graphic_mask.h"

namespace Orvel {

void InfiniteGridScroll::Initialize(const Parameters& parameters)
{
    isLoop = parameters.IsLoop.value_or(isLoop);
    isAutoClamped = parameters.IsAutoClamped.value_or(isAutoClamped);
    scrollRect->vertical = Settings().IsVertical();
    scrollRect->horizontal = !scrollRect->vertical;
    // Kept before LayOut can set the scroll view to Clamped, so that a list which grows long
    // enough to scroll gets its own movement back.
    defaultMovementType = scrollRect->movementType;
}

void InfiniteGridScroll::SetUpCellsWith(std::function<void(InfiniteGridCell&)> setUp)
{
    cellBinding.Dispose();
    cellBinding = Settings().OnCellUpdated().Subscribe(
        this, [setUp = std::move(setUp)](const Handle<InfiniteGridCell>& cell) { setUp(*cell); });
}

// The kind of size is checked before anything changes, so a throw leaves the earlier binding at
// work. The new one must be in place before Setup, whose layout already fills cells.
void InfiniteGridScroll::BindCells(int count, std::function<void(InfiniteGridCell&)> setUp)
{
    ConstantScrollSize* const sizes = Settings().AsConstantScrollSize();
    if (!sizes)
        throw std::logic_error(fmt::format("The items of {} differ in size", ObjectName()));
    SetUpCellsWith(std::move(setUp));
    sizes->Setup(count);
}

void InfiniteGridScroll::BindCells(const std::vector<Vector2>& sizes, std::function<void(InfiniteGridCell&)> setUp)
{
    VariableScrollSize* const variable = Settings().AsVariableScrollSize();
    if (!variable)
        throw std::logic_error(fmt::format("The items of {} share one size", ObjectName()));
    SetUpCellsWith(std::move(setUp));
    variable->Setup(sizes);
}

void InfiniteGridCell::ReportTap() const
{
    if (const Handle<InfiniteGridScroll> list = GetComponentInParent<InfiniteGridScroll>())
        list->cellTapped.Publish(Index());
}

// Only looks the action up: one that was never asked for through OnCellAction has no subject and
// is dropped, as is a report from a cell outside a list.
void InfiniteGridCell::ReportAction(std::string_view action) const
{
    const Handle<InfiniteGridScroll> list = GetComponentInParent<InfiniteGridScroll>();
    if (!list)
        return;
    if (const auto heard = list->cellActions.find(action); heard != list->cellActions.end())
        heard->second.Publish(Index());
}

Stream<int> InfiniteGridScroll::OnCellAction(std::string_view action)
{
    auto heard = cellActions.find(action);
    if (heard == cellActions.end())
        heard = cellActions.emplace(std::string(action), Subject<int>()).first;
    return heard->second;
}

// The first call subscribes LayOut, so a list that is bound before OnWake is laid out too.
ScrollSettings& InfiniteGridScroll::Settings()
{
    if (!std::exchange(setUp, true))
        scrollSettings->OnSetup().Subscribe(this, std::bind_front(&InfiniteGridScroll::LayOut, this));
    return *scrollSettings;
}

// A mode with no size object yields null from the settings, which is stopped here so that callers
// can use the reference unchecked.
ScrollSize& InfiniteGridScroll::GetScrollSize()
{
    ScrollSize* size = Settings().GetScrollSize();
    if (!size)
        ThrowEmptyReference(typeid(size));
    return *size;
}

void InfiniteGridScroll::OnWake()
{
    Settings();
    if (CurrentScrollBar() && CurrentScrollBarFader() && !isAlwaysShowScrollbar)
        CurrentScrollBarFader()->SetAlpha(0);
    // Subscribed once, apart from scrollSubscription, which ends with each OnDisable and is
    // renewed by OnEnable.
    scrollRect->OnValueChanged().Subscribe(this, [this] {
        if (const Handle<Scrollbar> bar = CurrentScrollBar(); bar && bar->Size() < minBarSize)
            bar->SetSize(minBarSize);
    });
}

void InfiniteGridScroll::OnEnable()
{
    scrollSubscription = scrollRect->OnValueChanged().Subscribe(this, [this] { ForceUpdateScroll(); });
    StartRoutine(UpdateAtEndOfFrame());
    // Left by a LayOut that ran while the object was inactive and so could not start the bar's
    // routine.
    if (std::exchange(delayOneFrameBarRefreshRequested, false))
        StartBarRefresh();
}

// The content may have been moved while nobody was listening.
Routine InfiniteGridScroll::UpdateAtEndOfFrame()
{
    co_await EndOfFrame();
    ForceUpdateScroll();
}

void InfiniteGridScroll::LayOut(int count, Vector2 contentSize, int cellsPerLine)
{
    viewCount = count;
    viewLineCount = std::max(0, cellsPerLine);
    MeasureViewport(contentSize);

    // Rounds up: 10 items at 3 to a line make 4 lines.
    const int totalLines = viewLineCount > 0 ? (viewCount + viewLineCount - 1) / viewLineCount : 0;
    const float lineLength = Settings().GetInterval(GetScrollSize().GetMinCellSize())[Along()];
    // A viewport of 250 over lines of 100 needs 3, and one more covers a line that is partly
    // scrolled off: 4. The smallest cell size is the measure, so that short lines still fill the
    // viewport.
    const int viewportLines = (lineLength > 0 ? std::max(0, CeilToInt(viewportSize[Along()] / lineLength)) : 0) + 1;
    // A list shorter than its viewport makes cells for its items' lines alone; one that loops fills the viewport,
    // showing its items again.
    windowLines = isLoop ? viewportLines : std::min(viewportLines, totalLines);
    maxCurrentLineNo = std::max(0, totalLines - viewportLines);

    // The list became shorter than its position: a scrollable length of 50 at a distance of 120
    // leaves -70. The flags are set without an event, so being put at an end by a layout does not
    // count as scrolling there.
    if (EndDistance() < 0) {
        currentLineNo = maxCurrentLineNo;
        isInEndPosition = true;
        if (!(IsKeepVerticalPosition && Settings().IsVertical()))
            MoveContentTo(totalLines < viewportLines ? 0 : EndPosition());
    } else if (StartDistance() <= 0) {
        isInStartPosition = true;
    }

    MakeCells();
    for (int i = 0; i < windowLines; ++i)
        PlaceLine(currentLineNo + i, End::Front);

    if (isAutoClamped)
        scrollRect->movementType = IsScroll() ? defaultMovementType : ScrollRect::MovementType::Clamped;
    if (IsActiveInHierarchy())
        StartBarRefresh();
    else
        delayOneFrameBarRefreshRequested = true;
}

void InfiniteGridScroll::MeasureViewport(Vector2 contentSize)
{
    // A screen may fill its list in the frame that it is made in, before anything has been arranged.
    Arrangement::Settle();

    const Padding& padding = Settings().GetPadding();
    // The last cell needs no spacing after it, so one is taken off: a content of 330 with a
    // spacing of 10 and a padding of 20 becomes 340.
    const Vector2 size =
        contentSize - Settings().Spacing() + Vector2(padding.Along(Axis::Horizontal), padding.Along(Axis::Vertical));
    scrollRect->Content()->SetSize(size);

    viewportSize = scrollRect->Viewport()->Size();
    if (isAutoFit) {
        viewportSize[Along()] = std::min(size[Along()], viewportSize[Along()]);
        scrollRect->Viewport()->SetSize(Settings().GetAxis(), viewportSize[Along()]);
    }
}

void InfiniteGridScroll::MakeCells()
{
    // The cells in use are taken back first and stay as they are until placed, so that a cell shown before and after
    // is not switched off and on again; only the ones left over are put away.
    cellPoolList.splice(cellPoolList.begin(), cellList);

    const Handle<InfiniteGridCell> prototype = Settings().CellPrototype();
    while (Count(cellList) < viewLineCount * windowLines) {
        if (!cellPoolList.empty()) {
            cellList.splice(cellList.end(), cellPoolList, cellPoolList.begin());
            continue;
        }
        prototype->SetActive(true);
        const Handle<InfiniteGridCell> cell = cellList.emplace_back(Instantiate(prototype, scrollRect->Content()));
        RectTransform& rect = *cell->GetRectTransform();
        // Pivot and anchors are at the top left, the corner that GetCellPosition measures from,
        // with y negative downwards.
        rect.SetPivot({0, 1});
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta(prototype->GetRectTransform()->Size());
        Settings().OnCellCreated().Invoke(cell);
    }
    for (const Handle<InfiniteGridCell>& cell : cellPoolList)
        cell->SetActive(false);

    if (rectMask) {
        // Inactive graphics are included because PlaceCell may switch a cell on later, with no
        // layout in between to hand them over.
        rectMask->SetGraphics(SelectMany(cellList, [](const Handle<InfiniteGridCell>& cell) {
            return cell->GetComponentsInChildren<Graphic>(Inactive::Include);
        }));
        rectMask->UpdateView();
    }
    prototype->SetActive(false);
}

// Takes cells from one end of the list, moves them to the other and fills them as line `lineNo`.
// Taking from the front suits a line that comes in at the far end, taking from the back one that
// comes in before the first. Splicing keeps `taken` valid, so the cell is read after its move.
void InfiniteGridScroll::PlaceLine(int lineNo, End takeFrom)
{
    for (int i = 0; i < viewLineCount && !cellList.empty(); ++i) {
        const auto taken = takeFrom == End::Front ? cellList.begin() : std::prev(cellList.end());
        cellList.splice(takeFrom == End::Front ? cellList.end() : cellList.begin(), cellList, taken);
        InfiniteGridCell& cell = **taken;
        cell.GetRectTransform()->SetAnchoredPosition(GetScrollSize().GetCellPosition(lineNo, i));
        PlaceCell(cell, lineNo * viewLineCount + i);
    }
}

void InfiniteGridScroll::PlaceCell(InfiniteGridCell& cell, int number)
{
    // A looping list repeats its items: of 10, number 12 shows item 2 and number -1 item 9. The
    // second remainder is needed because -1 % 10 is -1. An empty list shows nothing, which also
    // avoids dividing by zero.
    const bool isShown = isLoop ? viewCount > 0 : number >= 0 && number < viewCount;
    cell.SetActive(isShown);
    // A cell past the last item shows none, so that a refresh passes it by rather than show an index it held before.
    cell.SetIndex(isShown ? (number % viewCount + viewCount) % viewCount : InfiniteGridCell::NoItem);
    if (isShown)
        Settings().UpdateCell(&cell);
}

bool InfiniteGridScroll::ShowsItem(const InfiniteGridCell& cell) const
{
    return cell.Index() >= 0 && cell.Index() < viewCount;
}

void InfiniteGridScroll::ForceUpdateScroll()
{
    if (viewCount < 1)
        return;

    // GetLineNumber does not go below zero for a small pull before the start, so one is taken off
    // there: without padding, a distance of -50 over lines of 100 gives line -1, which a loop
    // needs filled.
    int first = GetScrollSize().GetLineNumber(StartDistance() * Direction()) - (StartDistance() < 0 ? 1 : 0);
    if (!isLoop)
        first = std::clamp(first, 0, maxCurrentLineNo);

    // A jump of more than a window fills only the new window.
    for (int line = std::min(currentLineNo, first + windowLines) - 1; line >= first; --line)
        PlaceLine(line, End::Back);
    for (int line = std::max(currentLineNo + windowLines, first); line < first + windowLines; ++line)
        PlaceLine(line, End::Front);
    currentLineNo = first;

    if (!isLoop && scrollRect->movementType == ScrollRect::MovementType::Elastic)
        ReportEnds();
}

// Each flag takes its new value while the old one is compared, so an event is raised on arrival
// only: a distance going from 5 to 0 reports the start, and one going on to -12 does not.
void InfiniteGridScroll::ReportEnds()
{
    if (const bool wasThere = std::exchange(isInStartPosition, StartDistance() <= 0); isInStartPosition && !wasThere)
        Settings().OnScrollToStartPosition().Invoke();
    if (const bool wasThere = std::exchange(isInEndPosition, EndDistance() <= 0); isInEndPosition && !wasThere)
        Settings().OnScrollToEndPosition().Invoke();
}

void InfiniteGridScroll::Refresh(bool isAllCell)
{
    // GetCellList gives a copy, so the loop holds even if filling a cell changes the list.
    for (const Handle<InfiniteGridCell>& cell : GetCellList()) {
        if (ShowsItem(*cell) && (isAllCell || cell->IsActiveSelf()))
            Settings().UpdateCell(cell);
    }
}

// Pooled cells join the live ones so that both are destroyed, and the lists are empty before
// LayOut, which would otherwise pool destroyed cells. The binding stays for the next Setup.
void InfiniteGridScroll::Clear()
{
    cellList.splice(cellList.end(), cellPoolList);
    for (const Handle<InfiniteGridCell>& cell : std::exchange(cellList, {}))
        Destroy(cell->GetObject());
    LayOut(0, {}, 0);
    ScrollToTop();
}

// Zero or less when everything fits. The viewport's size is the one from the last layout, while
// the content's is read afresh.
float InfiniteGridScroll::ScrollableLength() const
{
    return scrollRect->Content()->Size()[Along()] - viewportSize[Along()];
}

float InfiniteGridScroll::StartDistance() const
{
    return scrollRect->Content()->AnchoredPosition()[Along()] * Direction();
}

void InfiniteGridScroll::MoveContentTo(float position)
{
    scrollRect->Content()->SetAnchoredPosition(Settings().GetAxisVector2(0, position));
}

// An inactive list has dropped its scroll subscription, so its cells must be placed by hand.
void InfiniteGridScroll::UpdateIfInactive()
{
    if (!IsActiveInHierarchy())
        ForceUpdateScroll();
}

void InfiniteGridScroll::ScrollToPosition(float position)
{
    const float distance = position * Direction();
    // Clamped as a distance, then given its sign back: horizontally, -500 with 300 to scroll
    // becomes -300. The inner max keeps the upper bound from falling below zero, which std::clamp
    // does not allow.
    MoveContentTo(isLoop ? position : std::clamp(distance, 0.0f, std::max(0.0f, ScrollableLength())) * Direction());
    UpdateIfInactive();
}

void InfiniteGridScroll::ScrollToViewIndex(int viewIndex, bool isFitToTop)
{
    const bool showsPadding = isFitToTop && (viewIndex < 1 || viewLineCount == 0);
    // The content moves opposite to the cell's own position: a cell at -350 is reached at 350.
    ScrollToPosition(showsPadding ? 0 : -GetScrollSize().GetCellPosition(LineOf(viewIndex), 0)[Along()]);
}

// Vertically, a cell of 100 at -350 in a viewport of 500 has a margin of 200, so the content goes
// to 150. Near the ends ScrollToPosition clamps this, and the cell stays off centre.
void InfiniteGridScroll::ScrollViewIndexToCenter(int viewIndex)
{
    const float start = GetScrollSize().GetCellPosition(LineOf(viewIndex), 0)[Along()];
    const float margin = (viewportSize - GetScrollSize().GetCellSize(viewIndex))[Along()] * 0.5f;
    ScrollToPosition(-start - margin * Direction());
}

void InfiniteGridScroll::ScrollToTop()
{
    scrollRect->SetNormalizedPosition(Settings().GetAxis(), Settings().IsVertical() ? 1 : 0);
    UpdateIfInactive();
}

void InfiniteGridScroll::ScrollToBottom()
{
    scrollRect->SetNormalizedPosition(Settings().GetAxis(), Settings().IsVertical() ? 0 : 1);
    UpdateIfInactive();
}

Handle<Scrollbar> InfiniteGridScroll::CurrentScrollBar() const
{
    return scrollSettings->IsVertical() ? scrollbarVertical : scrollbarHorizontal;
}

Handle<CanvasGroup> InfiniteGridScroll::CurrentScrollBarFader() const
{
    return scrollSettings->IsVertical() ? scrollbarVerticalFader : scrollbarHorizontalFader;
}

void InfiniteGridScroll::StartBarRefresh()
{
    // Layouts in quick succession leave one routine running, the latest.
    barRefresh.Stop();
    barRefresh = RunRoutine(this, RefreshBar());
}

// The bar learns its size only once the scroll view has seen the new content.
Routine InfiniteGridScroll::RefreshBar()
{
    co_await NextFrame();
    if (!CurrentScrollBar() || !CurrentScrollBarFader())
        co_return;
    co_await EndOfFrame();
    // At a hideSize of 0.9, a bar of 0.95 is hidden, as there is hardly anything to scroll, and
    // one of 0.5 is shown.
    CurrentScrollBarFader()->SetAlpha(CurrentScrollBar()->Size() >= hideSize ? 0 : 1);
}

REGISTER_COMPONENT(InfiniteGridScroll);

} // namespace Orvel
