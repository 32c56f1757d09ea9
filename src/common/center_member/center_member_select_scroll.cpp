/*
 * Moves an endless row of cards by drag, arrow or jump, and plays the movie and voice of the
 * member it rests on. The row's position is counted in cards and may run past either end of the
 * list; wrapping turns it into a cell and an item. Snap tells the cells that the row is at rest,
 * and the middle one answers through TellSnapped, which leads to OnSelected and PlayMovie.
 * UpdateSelection has to run before Snap, because Snap compares the cells with selectedIndex.
 */
#include "common/center_member/center_member_select_scroll.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "sound/voice_playback.h"
#include "stage/movie/movie_player_base.h"

#include <cmath>

namespace Orvel {
namespace {

// With 4 cells on each side this is 2 * 4 + 1 = 9.
constexpr int CellCount = 2 * CenterScrollView::CellsAside + 1;
/// A fling goes on for this many of its last steps, but never further than there are cells.
constexpr float FlingSteps = 8;

int Wrap(int index, int count)
{
    // In C++ the remainder keeps the sign of the index, so the count is added once more: for -1 of
    // 9 it goes -1, 8, 8. An empty list gives 0 instead of a division by zero.
    return count == 0 ? 0 : (index % count + count) % count;
}

} // namespace

REGISTER_COMPONENT(CenterScrollView);
REGISTER_COMPONENT(CenterMemberSelectScroll);

void CenterScrollView::OnWake()
{
    cellTemplate->SetActive(false);
    for (int i = 0; i < CellCount; ++i)
        cells.emplace_back(Instantiate(cellTemplate, cellTemplate->GetTransform()->Parent()))->SetContext(this);
    // SelectCell refuses an index outside the list, so the arrows wrap it first: left of 0 is the
    // last item.
    leftButton->OnClickUp().Subscribe(this, [this] { SelectCell(CircularIndex(selectedIndex - 1)); });
    rightButton->OnClickUp().Subscribe(this, [this] { SelectCell(CircularIndex(selectedIndex + 1)); });
}

int CenterScrollView::CircularIndex(int index) const
{
    return Wrap(index, Count(items));
}

void CenterScrollView::UpdateData(CarouselCellModels models)
{
    items = std::move(models);
    Refresh();
    RunNextFrame(this, [this] { Snap(false); });
}

void CenterScrollView::LayOut(bool isRefresh)
{
    if (items.empty())
        return;
    // Each place has a fixed cell, its number modulo 9, so a moving row refills only the cell that
    // changes ends. At position 2.4 the places are -2 to 6; at 2.6 they are -1 to 7, and cell 7
    // goes from place -2 to place 7 while the others keep their cards.
    const int middle = static_cast<int>(std::lround(position));
    for (int place = middle - CellsAside; place <= middle + CellsAside; ++place) {
        const auto& cell = cells[Wrap(place, CellCount)];
        const int index = CircularIndex(place);
        cell->SetActive(true);
        cell->GetRectTransform()->SetAnchoredPosition({(static_cast<float>(place) - position) * cellInterval, 0});
        if (isRefresh || cell->GetIndex() != index)
            cell->UpdateContent(index, items[index]);
    }
}

void CenterScrollView::UpdateSelection(int index)
{
    selectedIndex = CircularIndex(index);
}

void CenterScrollView::Snap(bool immediate)
{
    if (items.empty())
        return;
    isSnapped = true;
    for (const auto& cell : cells) {
        cell->UpdateSelected(immediate);
        if (cell->GetIndex() != selectedIndex)
            cell->MoveLeftOrRight(selectedIndex, immediate);
    }
}

void CenterScrollView::Unsnap(bool immediate)
{
    if (items.empty())
        return;
    isSnapped = false;
    for (const auto& cell : cells)
        cell->Relax(immediate);
}

Tween CenterScrollView::GlideTo(float target)
{
    // An older glide must stop first, or two of them would write the position in turn.
    glide.Kill();
    glide = Tweens::Value(this, position, target, scrollToDuration, [this](float value) {
        position = value;
        LayOut(false);
    });
    return glide.SetEase(Ease::OutCubic);
}

void CenterScrollView::SelectCell(int index)
{
    // isSnapped is false during a drag and the glide after it, so arrows do nothing then.
    if (isScrollingTo || !isSnapped || !IsInRange(items, index) || index == selectedIndex)
        return;
    // Takes the shorter way round. With 10 items, going from 1 to 9 gives forward = 8 and so 2
    // steps back; exactly half way round goes forward.
    const int forward = CircularIndex(index - selectedIndex);
    const int steps = 2 * forward > Count(items) ? forward - Count(items) : forward;

    isScrollingTo = true;
    Unsnap(false);
    UpdateSelection(index);
    // The new card is announced as the glide starts, not when it ends. isScrollingTo keeps further
    // taps and drags out until then.
    Snap(false);
    GlideTo(std::round(position) + static_cast<float>(steps)).OnComplete([this] { isScrollingTo = false; });
}

void CenterScrollView::JumpTo(int index)
{
    glide.Kill();
    // Cleared by hand, because the glide that would clear it on completion has just been killed.
    isScrollingTo = false;
    Unsnap(true);
    UpdateSelection(index);
    position = static_cast<float>(selectedIndex);
    Refresh();
    Snap(true);
}

void CenterScrollView::OnBeginDrag(const PointerEvent&)
{
    // A drag begun during an arrow scroll is ignored to its end, since the other two handlers
    // check this flag.
    isDragging = !isScrollingTo;
    if (!isDragging)
        return;
    glide.Kill();
    lastDragStep = 0;
    Unsnap(false);
}

void CenterScrollView::OnDrag(const PointerEvent& event)
{
    if (!isDragging)
        return;
    // Turns screen movement into cards; pulling left moves on, hence the minus. With an interval
    // of 200 and a scale of 2, a delta of -100 is 0.25 cards.
    lastDragStep = -event.delta.x / (cellInterval * GetTransform()->LossyScale().x);
    position += lastDragStep;
    LayOut(false);
}

void CenterScrollView::OnEndDrag(const PointerEvent&)
{
    if (!std::exchange(isDragging, false))
        return;
    // At position 3.2 a last step of 0.3 adds 2.4 and lands on 6. A step of 0.9 would add 7.2, is
    // held to 4, and lands on 7.
    const float target = std::round(position + std::clamp<float>(lastDragStep * FlingSteps, -CellsAside, CellsAside));
    UpdateSelection(static_cast<int>(target));
    GlideTo(target).OnComplete([this] { Snap(false); });
}

void CenterMemberSelectScroll::OnWake()
{
    defaultPos = GetRectTransform()->AnchoredPosition();
    moviePlayer->SetAlpha(false);
    moviePlayer->OnPlay().Subscribe(this, [this](const Ref<MovieStream>&) {
        moviePlayer->SetAlpha(false);
        moviePlayer->DoAlphaFade(true);
    });
    scrollView->OnSnapped().Subscribe(this, [this](const CarouselSnap& snap) {
        if (IsActiveInHierarchy())
            OnSelected(snap);
    });
}

void CenterMemberSelectScroll::Setup(CarouselCellModels value)
{
    models = std::move(value);
    scrollView->UpdateData(models);
}

Ref<CarouselCellModel> CenterMemberSelectScroll::SelectionModel() const
{
    return FirstOrDefault(models, &CarouselCellModel::IsSelected);
}

void CenterMemberSelectScroll::OnSelected(const CarouselSnap& snap)
{
    snap.CellAnimation->SetMovieParent(moviePlayer->GetTransform());
    moviePlayer->SetAlpha(false);
    // Stops the routine of the card before, so its movie and voice do not start over the new one.
    currentVoiceTask.Stop();
    currentVoiceTask = RunRoutine(this, PlayMovie(At(models, snap.SnapIndex)->Model));
}

Routine CenterMemberSelectScroll::PlayMovie(Ref<ICarouselMember> member)
{
    // A stopped routine never clears this, but the one that replaces it does.
    isLoading = true;
    const auto download = RawAsset::DownloadIfNeeded(member->MovieRawAssetPath());
    co_await download;
    // Without a file, or when hidden, the movie is skipped and the voice still plays.
    if (download->Result && moviePlayer->IsActiveInHierarchy()) {
        moviePlayer->SetupPlayer(*download->Result, true);
        moviePlayer->Play();
        // An error must end the wait too, or StayOutsideWhileLoading would keep the carousel out
        // of sight.
        co_await WaitUntil([this] { return moviePlayer->IsPlaying() || moviePlayer->IsError(); });
    }
    isLoading = false;
    PlayVoice(VoicePlayType::CenterSelect, member->CharacterId());
}

void CenterMemberSelectScroll::JumpTo(int index)
{
    scrollView->JumpTo(index);
    RunRoutine(this, StayOutsideWhileLoading());
}

void CenterMemberSelectScroll::JumpToCurrent(int characterId)
{
    const int index = FindIndex(models, [&](const auto& model) { return model->Model->CharacterId() == characterId; });
    if (index >= 0)
        JumpTo(index);
}

Routine CenterMemberSelectScroll::StayOutsideWhileLoading()
{
    SetOutsidePosition();
    co_await WaitWhile([this] { return isLoading; });
    co_await WaitSeconds(waitAdditionalDuration);
    ResetPosition();
}

void CenterMemberSelectScroll::PauseMovie()
{
    moviePlayer->PauseOrResume(true);
}

void CenterMemberSelectScroll::SetOutsidePosition()
{
    GetRectTransform()->SetAnchoredPosition(outsidePos);
}

void CenterMemberSelectScroll::ResetPosition()
{
    GetRectTransform()->SetAnchoredPosition(defaultPos);
}

} // namespace Orvel
