/*
 * Drives a looping pager and the grid of cells behind it. The pager counts pages without end, and
 * `GetIndex` folds each page onto a cell before the hooks, the lamps or `currentIndex` see it. The
 * arrows and paging methods only ask the pager to move; `ShowIndex` runs when the pager reports
 * the page change back.
 */
#include "common/widgets/lists/carousel.h"

#include "common/widgets/effects/play_cue.h"
#include "engine/ui/controls/button.h"
#include "masterdata/units/se_type_extensions.h"
#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

void Carousel::Initialize()
{
    ScrollSettings& settings = infiniteGridScroll->Settings();
    settings.OnCellCreated().Subscribe(this, [this](Handle<InfiniteGridCell> cell) { CreateCell(cell); });

    fixedScroll->OnPageChange().Subscribe(this, [this](int page) { ShowIndex(GetIndex(page)); });
    fixedScroll->OnBeginMove().Subscribe(this, [this](int from, int to) { OnBeginMove(GetIndex(from), GetIndex(to)); });
    fixedScroll->OnEndMove().Subscribe(this, [this](int from, int to) { OnEndMove(GetIndex(from), GetIndex(to)); });

    // The pager ignores these while it is moving.
    if (leftButton)
        leftButton->OnClick().Subscribe(this, [this] { fixedScroll->PreviousPage(); });
    if (rightButton)
        rightButton->OnClick().Subscribe(this, [this] { fixedScroll->NextPage(); });
}

void Carousel::Set(int count, int startIndex, int scrollStartCount)
{
    // `Set` may run again with other data, but the subscriptions are made once; a second round
    // would handle each page change twice.
    if (!std::exchange(isInitialized, true))
        Initialize();
    cellCount = count;
    isLoop = cellCount >= scrollStartCount;

    // Reads `isLoop`, so it has to follow the line that sets it.
    ShowControls(isControlsShown);
    if (lamps && isLoop)
        lamps->Initialize(LampCount(cellCount));
    fixedScroll->SetEnabled(isLoop);
    scrollRect->movementType = isLoop ? ScrollRect::MovementType::Unrestricted : ScrollRect::MovementType::Clamped;

    infiniteGridScroll->Initialize({.IsLoop = isLoop, .IsAutoClamped = false});
    infiniteGridScroll->BindCells(cellCount, [this](InfiniteGridCell& cell) { UpdateCell(&cell); });
    fixedScroll->JumpPage(startIndex);
    // No page change will follow: a pager that is switched off reports none.
    if (startIndex == currentIndex || !isLoop)
        ShowIndex(GetIndex(startIndex));
}

void Carousel::ShowControls(bool isShown)
{
    isControlsShown = isShown;
    const bool isActive = isLoop && isControlsShown;
    if (leftButton)
        leftButton->SetActive(isActive);
    if (rightButton)
        rightButton->SetActive(isActive);
    if (lamps)
        lamps->SetActive(isActive);
}

void Carousel::ShowIndex(int index)
{
    // Stored before the hook runs, so that an override reading `CurrentIndex` gets the new cell.
    currentIndex = index;
    if (lamps && isLoop)
        lamps->Set(LampOf(index));
    OnUpdateView(index);
}

int Carousel::GetIndex(int page) const
{
    // The remainder of a negative page is negative in C++: with 5 cells, page -1 gives -1, then 4
    // after the second step. With no cells the page is returned as it is, which avoids dividing by
    // zero.
    return cellCount == 0 ? page : (page % cellCount + cellCount) % cellCount;
}

void Carousel::MoveIndex(int newIndex)
{
    // Counts the steps forward and takes the rest of the round as the way back. With 5 cells, from
    // 1 to 4 is 3 forward or 2 back, so the pager moves by -2. A tie goes forward, and asking for
    // the current cell counts 5 forward and 0 back, so it moves by 0.
    int forward = 1;
    while (forward < cellCount && GetIndex(currentIndex + forward) != newIndex)
        ++forward;
    const int backward = std::abs(cellCount - forward);
    fixedScroll->AddPage(forward <= backward ? forward : -backward);
    PlaySe();
}

void Carousel::NextPage()
{
    fixedScroll->NextPage();
    PlaySe();
}

void Carousel::PreviousPage(int count)
{
    fixedScroll->PreviousPage(count);
    PlaySe();
}

std::string Carousel::SeName() const
{
    return seCueName.empty() ? ToCueName(SeType::Scroll) : seCueName;
}

void Carousel::PlaySe() const
{
    PlayCue(SeName());
}

} // namespace Orvel
