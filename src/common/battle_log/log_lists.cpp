/*
 * Shows log lines in two kinds of list, both made of LogCell, which displays a turn, a text or a
 * versus card. DetailLogList keeps the whole log: pushed lines wait in reserveLogs until Refresh
 * moves them to contentLogs and the grid. That happens on enabling and while isScrollMode holds,
 * so a reader's touch keeps new lines from moving the view. SimpleLogList has a fixed set of cells
 * and slides the newest line in while the oldest leaves. Both need Initialize before use, and both
 * fade text at the window's top edge in late update.
 */
#include "common/battle_log/log_lists.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/input/input.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/pointer.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

namespace {

constexpr std::string_view VersusDetailAction = "versusDetail";

void SetY(RectTransform& rect, float y)
{
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

/// Fades each shown line of text as the viewport's top edge cuts it, so that no text stands there sliced: it is gone,
/// and lets taps through, once the edge hides `length` points of it. A versus card stays, and the window clips it as
/// it does at its bottom: faded, the part of it that is still in the window would be an empty band above the lines.
void FadeAtTheTop(const RectTransform& viewport, const std::vector<Handle<LogCell>>& cells, float length)
{
    // A viewport without height would make the scale below divide by zero.
    if (viewport.Size().y <= 0)
        return;
    const std::array<Vector3, 4> edges = viewport.WorldCorners();
    // Corners 0 and 1 are the lower and upper end of the left edge. If they lie 2 units apart and
    // the viewport is 400 points high, a point is 0.005 units.
    const float unitsPerPoint = (edges[1].y - edges[0].y) / viewport.Size().y;
    for (const Handle<LogCell>& cell : cells) {
        if (!cell || !cell->IsActiveSelf())
            continue;
        const float hidden =
            cell->IsVersusCard() ? 0 : (cell->GetRectTransform()->WorldCorners()[1].y - edges[1].y) / unitsPerPoint;
        // With a length of 20, a line cut by 5 points gets 0.75 and one cut by 20 gets 0. A line
        // wholly below the edge has a negative cut and is clamped to 1. The lower bound of 1 keeps
        // a length of 0 from dividing by zero.
        const float alpha = Clamp01(1 - hidden / std::max(length, 1.0f));
        cell->FadeGroup().SetAlpha(alpha);
        cell->FadeGroup().SetBlocksRaycasts(alpha > 0);
    }
}

} // namespace

void LogCell::Setup(const LogLine& line)
{
    // The card is made only when a cell first needs one, and is then kept for later lines. Without
    // a prototype the cell stays as it was.
    if (line.Type == LogLineType::Versus && !versusLogCell) {
        if (!versusLogCellPrototype)
            return;
        versusLogCell = Instantiate(versusLogCellPrototype, GetTransform());
    }

    // A cell is used again for lines of other types, so the parts of its last line have to be
    // switched off as well.
    logText->SetActive(line.Type == LogLineType::Message);
    if (turnRT)
        turnRT->SetActive(line.Type == LogLineType::Turn);
    if (versusLogCell)
        versusLogCell->SetActive(line.Type == LogLineType::Versus);

    switch (line.Type) {
    case LogLineType::Turn:
        if (turnNumberText)
            turnNumberText->SetText(line.Message);
        height = turnRT ? turnRT->Size().y : 0;
        break;
    case LogLineType::Message:
        logText->SetText(line.Message);
        // The height can be measured only after the text is set. The text's own rectangle then
        // takes it, so that it does not keep the size of an earlier line.
        height = logText->PreferredHeight();
        logText->GetRectTransform()->SetSize(Axis::Vertical, height);
        break;
    case LogLineType::Versus:
        versusLogCell->Setup(line.BattleLogInfo);
        height = versusLogCell->Height();
        break;
    }
}

// Works out a line's height without displaying it. DetailLogList asks the cell prototype, because
// the grid needs the sizes before any cell shows the lines. A missing part is logged and counts as
// 0.
float LogCell::GetHeight(const LogLine& line) const
{
    switch (line.Type) {
    case LogLineType::Turn:
        if (turnRT)
            return turnRT->Size().y;
        LogError("No Turn object is set.");
        return 0;
    case LogLineType::Message:
        return logText->FontSize() +
               VariableScrollUtils::GetPreCalcTextHeightDiff(line.Message, logTextVariableLine, logTextLineHeightDiff,
                                                             *logText, logText->GetRectTransform()->Size().x);
    case LogLineType::Versus:
        if (versusLogCellPrototype)
            return versusLogCellPrototype->Height();
        LogError("No Versus object is set.");
        return 0;
    }
    LogError("Unsupported type {0}", ToInt(line.Type));
    return 0;
}

// Finds or adds the group once and keeps it, as the fade asks for it in every late update.
CanvasGroup& LogCell::FadeGroup()
{
    if (!fadeGroup)
        fadeGroup = GetOrAddComponent<CanvasGroup>();
    return *fadeGroup;
}

void LogCell::SetPositionY(float y)
{
    SetY(*GetRectTransform(), y);
}

// Passes the tap to the grid cell that holds this card; its index is what lets
// OnVersusDetailTapped find the line.
void VersusLogCell::ReportDetailTap() const
{
    if (const Handle<InfiniteGridCell> line = GetComponentInParent<InfiniteGridCell>())
        line->ReportAction(VersusDetailAction);
}

// Turns the tapped cell's index into the line's battle info. An index outside the shown lines
// gives an empty reference, so a subscriber has to check for one.
Stream<Ref<GvgBattleLogInfo>> DetailLogList::OnVersusDetailTapped() const
{
    return scroll->OnCellAction(VersusDetailAction).Select([this](int index) {
        return IsInRange(contentLogs, index) ? contentLogs[static_cast<size_t>(index)].Parameter.BattleLogInfo
                                             : Ref<GvgBattleLogInfo>();
    });
}

void DetailLogList::Initialize()
{
    pointerDownTrigger->onPointerDown.Subscribe(this, [this] { OnPointerDown(); });
    scroll->Initialize();
    cellWidth = scroll->Settings().CellPrototype()->GetRectTransform()->Size().x;
    isScrollMode = true;
    // The other methods take a set content rectangle as the sign that Initialize has run.
    contentRectTransform = scroll->GetScrollRect()->Content();
    beforePositionY = PositionY();
}

void DetailLogList::PushLog(const LogLine& line)
{
    PushLog(line, scroll->Settings().CellPrototype().As<LogCell>()->GetHeight(line));
}

// Only queues the line. Refresh shows it later, so many lines pushed in one frame are added
// together.
void DetailLogList::PushLog(const LogLine& line, float height)
{
    reserveLogs.push_back({line, height});
    isRefresh = true;
}

// Drops the waiting lines at once but leaves the shown ones to the next Refresh. Lines pushed
// after this survive, as they enter the emptied queue.
void DetailLogList::Clear()
{
    reserveLogs.clear();
    isRefresh = isClear = true;
}

// Gives up the grid's rows while the list is hidden. The shown lines go back in front of the
// waiting ones, which keeps their order, and the next Refresh binds them all anew.
void DetailLogList::ReleaseRows()
{
    if (!contentRectTransform || !scroll || scroll->GetCellList().empty())
        return;
    // Lines cleared since the last refresh do not come back.
    if (!std::exchange(isClear, false))
        reserveLogs.insert(reserveLogs.begin(), contentLogs.begin(), contentLogs.end());
    contentLogs.clear();
    move.Kill();
    scroll->Clear();
    scroll->Settings().AsVariableScrollSize()->Setup({});
    isRefresh = true;
}

// Puts back what ReleaseRows queued, without the slide, and jumps to the newest line. Any earlier
// pause by touch ends here.
void DetailLogList::OnEnable()
{
    if (!contentRectTransform)
        return;
    Refresh(false);
    if (scroll->IsScroll())
        scroll->ScrollToBottom();
    beforePositionY = PositionY();
    isScrollMode = true;
}

void DetailLogList::OnDisable()
{
    touchLogTimer.DropAll();
    move.Kill();
    ReleaseRows();
}

void DetailLogList::OnUpdate()
{
    if (isScrollMode)
        Refresh(true);
    else if (contentRectTransform)
        WatchTouch();
}

void DetailLogList::OnLateUpdate()
{
    const auto viewport = contentRectTransform ? contentRectTransform->Parent().As<RectTransform>() : nullptr;
    if (!viewport)
        return;
    const auto cells =
        Select(scroll->GetCellList(), [](const Handle<InfiniteGridCell>& cell) { return cell.As<LogCell>(); });
    Orvel::FadeAtTheTop(*viewport, cells, topFadeLength);
}

// Moves the waiting lines into the grid, and does nothing when none were pushed, cleared or
// released since the last call.
void DetailLogList::Refresh(bool isMove)
{
    if (!std::exchange(isRefresh, false))
        return;
    if (std::exchange(isClear, false))
        contentLogs.clear();

    // Asked after the clearing above, so that a cleared log is bound afresh and not added to the
    // old sizes.
    const bool isFirst = contentLogs.empty();
    const float heightBefore = isFirst ? 0 : contentRectTransform->Size().y;
    // The sizes are taken before the next line empties the queue. The lines must in turn be in
    // contentLogs before BindCells, whose callback reads them by index.
    const auto sizes = Select(reserveLogs, [&](const LogInfo& log) { return Vector2(cellWidth, log.Height); });
    Append(contentLogs, std::exchange(reserveLogs, {}));
    if (isFirst)
        scroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
            dynamic_cast<LogCell&>(cell).Setup(At(contentLogs, cell.Index()).Parameter);
        });
    else
        scroll->Settings().AsVariableScrollSize()->Add(sizes);

    // A short log sits at the bottom of the window.
    const Vector2 corner(0, scroll->IsScroll() ? 1 : 0);
    contentRectTransform->SetPivot(corner);
    contentRectTransform->SetAnchors(corner, corner);

    if (isMove)
        Move(contentRectTransform->Size().y - heightBefore);
}

// Slides the content on by the height that was added. If a move towards 120 is still under way and
// 40 points come in, the new target is 160, wherever the content stands now, but never beyond the
// end position.
void DetailLogList::Move(float distance)
{
    if (!scroll->IsScroll())
        return SetY(*contentRectTransform, PositionY() - distance);

    // Lines may come faster than it moves, and what is left of the last move must not be lost.
    moveTargetY =
        std::min(scroll->EndPosition(), (move.IsPlaying() ? moveTargetY : std::max(PositionY(), 0.0f)) + distance);
    move.Kill();
    move = Tweens::AnchoredMove(this, contentRectTransform, Axis::Vertical, moveTargetY, moveSeconds);
}

// Holds the log still for the reader: new lines gather in reserveLogs until isScrollMode is set
// again.
void DetailLogList::OnPointerDown()
{
    isTouch = true;
    isScrollMode = false;
    touchLogTimer.DropAll();
    move.Kill();
}

// Decides when the reader is done. The wait starts when she lets go, is dropped while the content
// still glides, and starts again once that stops.
void DetailLogList::WatchTouch()
{
    if (isTouch && !Input::IsPointerHeld()) {
        isTouch = false;
        StartTouchLogTimer();
    }

    // Moving means that the content went further than the threshold since the last update. The old
    // value is needed too, as only the change from moving to still starts the timer.
    const bool wasMoving = std::exchange(isMoving, std::abs(beforePositionY - PositionY()) > endScrollThreshold);
    beforePositionY = PositionY();
    if (isMoving)
        touchLogTimer.DropAll();
    else if (wasMoving && !isTouch)
        StartTouchLogTimer();
}

void DetailLogList::StartTouchLogTimer()
{
    // Dropping the old timer first makes the full wait count from the latest call.
    touchLogTimer.DropAll();
    RunAfter(touchLogTimer, touchLogValidSeconds, [this] { isScrollMode = true; });
}

void DetailLogList::EndTouchLogTimer()
{
    touchLogTimer.DropAll();
    isScrollMode = true;
}

// Makes all cells in advance, hidden, with one more than the list shows. The spare lets a new line
// come in while the oldest is still sliding out.
void SimpleLogList::Initialize()
{
    const auto newCell = [&] {
        const Handle<LogCell> cell = Instantiate(cellPrototype, content);
        cell->FadeGroup();
        cell->SetActive(false);
        return cell;
    };
    for (int i = 0; i < maxCellCount; ++i)
        cellList.push_back(newCell());
    despawnReserveCell = newCell();
}

// Without isReposition the line is filled in but not placed, and the other lines stay where they
// are.
Handle<LogCell> SimpleLogList::PushLog(const LogLine& line, bool isReposition)
{
    const Handle<LogCell> cell = TakeCell();
    cell->SetActive(true);
    cell->Setup(line);
    if (isReposition)
        PutLogs(-(cell->Height() + spacing));
    return cell;
}

// Hidden cells are used up first, from the front, so the list runs from the oldest line to the
// newest.
Handle<LogCell> SimpleLogList::TakeCell()
{
    if (const auto idle = FirstOrDefault(cellList, [](const Handle<LogCell>& cell) { return !cell->IsActiveSelf(); }))
        return idle;

    // The spare becomes the newest cell and the oldest becomes the spare. From A, B, C with spare
    // D come B, C, D with spare A.
    cellList.push_back(std::exchange(despawnReserveCell, cellList.front()));
    cellList.erase(cellList.begin());
    return cellList.back();
}

// Stacks the shown lines downwards, moves the content by the offset and lets it slide back to 0.
// With a line of 30 and a spacing of 10 the content starts 40 lower, so the lines appear to rise.
// The start is never lower than the total height.
void SimpleLogList::PutLogs(float offset)
{
    float total = 0;
    for (const Handle<LogCell>& cell : cellList) {
        if (!cell->IsActiveSelf())
            continue;
        cell->SetPositionY(-total);
        total += cell->Height() + spacing;
    }
    // The leaving line stands just above the first one and moves out with the rest; it is hidden
    // when the slide ends.
    despawnReserveCell->SetPositionY(despawnReserveCell->Height() + spacing);

    content->SetSize(Axis::Vertical, total);
    SetY(*content, std::max(content->AnchoredPosition().y + offset, -total));
    move.Kill();
    move = Tweens::AnchoredMove(this, content, Axis::Vertical, 0, moveSeconds);
    move.SetEase(Ease::Linear).OnComplete([this] { despawnReserveCell->SetActive(false); });
}

void SimpleLogList::OnLateUpdate()
{
    FadeAtTheTop();
}

void SimpleLogList::FadeAtTheTop() const
{
    const auto viewport = content->Parent().As<RectTransform>();
    if (!despawnReserveCell || !viewport)
        return;
    // The spare is not in the list but can still be sliding out through the top edge, so it has to
    // fade too.
    std::vector<Handle<LogCell>> cells = cellList;
    cells.push_back(despawnReserveCell);
    // The qualified name is needed, as the member function hides the free one.
    Orvel::FadeAtTheTop(*viewport, cells, topFadeLength);
}

// The cells are hidden and kept, so TakeCell hands them out again from the front.
void SimpleLogList::Clear()
{
    for (const Handle<LogCell>& cell : cellList)
        cell->SetActive(false);
    despawnReserveCell->SetActive(false);
}

REGISTER_COMPONENT(LogCell);
REGISTER_COMPONENT(DetailLogList);
REGISTER_METHOD(DetailLogList, EndTouchLogTimer);
REGISTER_COMPONENT(SimpleLogList);

} // namespace Orvel
