/*
 * Animates the carousel's cards as they are selected, pushed aside and released. CarouselRootCell
 * compares its own index with the one the scroll view selects and tells CenterSelectCellAnimation
 * to widen, narrow or shift. Cells are reused for different models, so the selected flag lives in
 * the model while the cell holds only the index and model that it shows now. Taps go to the view,
 * which the cell must have been given through SetContext.
 */
#include "common/center_member/carousel_cell.h"

#include "common/center_member/center_member_select_scroll.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "sound/sound_manager.h"

namespace Orvel {
namespace {

using Side = CenterSelectCellAnimation::Side;

constexpr float InstantSeconds = 0.01f;

// Its models must hold a CenterMemberCellModel, since the converted pointer is dereferenced at
// once.
class CenterMemberCell final : public CarouselRootCell {
public:
    void UpdateContent(int modelIndex, Ref<CarouselCellModel> shown) override
    {
        CarouselRootCell::UpdateContent(modelIndex, shown);
        centerMember->Setup(*shown->AsCenterModel());
    }

private:
    Handle<CommonCenterMember> centerMember;
    FIELDS_WITH_BASE(CarouselRootCell, centerMember)
};

} // namespace

REGISTER_COMPONENT(CenterSelectCellAnimation);
REGISTER_COMPONENT(CenterMemberCell);

void CenterSelectCellAnimation::OnWake()
{
    movieCanvas->SetAlpha(0);
    movieInformation->SetAlpha(0);
}

Tween CenterSelectCellAnimation::Widen(float width, float seconds)
{
    return Tweens::Resize(this, centerSelectCell, {width, centerSelectCell->SizeDelta().y}, seconds);
}

void CenterSelectCellAnimation::ZoomUpAnimation(bool immediate)
{
    // The running zoom is stopped first, or the old and the new sequence would both drive the same
    // width and fades.
    zoom.Kill();
    zoom = Sequence(this);
    // The movie is made visible behind the photo before the photo fades. With a photoDuration of
    // 1, widening takes 0.4 s, the switch 0.01 s, and the two joined fades 0.3 s and 0.4 s, about
    // 0.81 s in all.
    zoom.Append(Widen(largeSize, photoDuration * 0.4f))
        .Append(Tweens::Fade(this, movieCanvas, 1, InstantSeconds))
        .Append(Tweens::Fade(this, photoMask, 0, photoDuration * 0.3f))
        .Join(Tweens::Fade(this, movieInformation, 1, photoDuration * 0.4f));
    if (immediate)
        zoom.Complete();
}

void CenterSelectCellAnimation::ZoomOutAnimation(bool immediate)
{
    ComponentLocator::Get<SoundManager>()->StopVoice();
    const float seconds = photoDuration * 0.1f;
    zoom.Kill();
    zoom = Sequence(this);
    // The reverse order: the photo covers the movie again before the movie fades and the card
    // narrows.
    zoom.Append(Tweens::Fade(this, photoMask, 1, InstantSeconds))
        .Append(Tweens::Fade(this, movieCanvas, 0, seconds))
        .Join(Tweens::Fade(this, movieInformation, 0, seconds))
        .Append(Widen(smallSize, seconds));
    if (immediate)
        zoom.Complete();
}

void CenterSelectCellAnimation::Move(Side side, bool immediate)
{
    // Side is -1, 0 or 1, and the shift is half of the width that a widened card gains. With sizes
    // of 300 and 500, a card moves 100 to the left or right.
    const float x = static_cast<float>(side) * (largeSize - smallSize) / 2;
    move.Kill();
    move = Tweens::AnchoredMove(this, centerSelectCell, Axis::Horizontal, x, moveDuration);
    if (immediate)
        move.Complete();
}

void CenterSelectCellAnimation::SetMovieParent(Handle<Transform> movie)
{
    movie->SetParent(moviePlayerRoot);
    movie->SetLocalPosition(Vector3(0));
}

void CarouselRootCell::OnWake()
{
    // The index is read when the tap comes, so a reused cell selects the model that it shows by
    // then.
    button->OnClick().Subscribe(this, [this] { context->SelectCell(index); });
}

void CarouselRootCell::UpdateContent(int modelIndex, Ref<CarouselCellModel> shown)
{
    index = modelIndex;
    model = std::move(shown);
    // A cell that gets its model in the middle of a scroll has missed the push given to the
    // others, so it takes its side here.
    if (context->IsScrollingTo())
        MoveLeftOrRight(context->SelectedIndex(), false);
}

// Only the flag is cleared on a card that is no longer selected; it is not narrowed here. Relax
// relies on that flag to zoom out, so it has to run on the old card before this does.
void CarouselRootCell::UpdateSelected(bool immediate)
{
    const bool isSelected = index == context->SelectedIndex();
    if (isSelected) {
        cellAnimation->ZoomUpAnimation(immediate);
        cellAnimation->Move(Side::Center, immediate);
        context->TellSnapped(CarouselSnap{cellAnimation, index});
    }
    model->IsSelected = isSelected;
}

void CarouselRootCell::MoveLeftOrRight(int snapIndex, bool immediate)
{
    // Counts steps one way round the ring, so that cards on either side of its seam are still
    // neighbours. Zero steps is the card itself, which ends up at Center. Where both directions
    // are within reach, Left wins because it is tested first.
    const auto isWithinReach = [&](int distance) {
        const int steps = context->CircularIndex(distance);
        return steps >= 1 && steps <= CenterScrollView::CellsAside;
    };
    if (isWithinReach(snapIndex - index))
        cellAnimation->Move(Side::Left, immediate);
    else
        cellAnimation->Move(isWithinReach(index - snapIndex) ? Side::Right : Side::Center, immediate);
}

void CarouselRootCell::Relax(bool immediate)
{
    // Reads and clears the flag in one go, so a second call does not zoom out or stop the voices
    // again.
    if (std::exchange(model->IsSelected, false))
        cellAnimation->ZoomOutAnimation(immediate);
    else
        cellAnimation->Move(Side::Center, immediate);
}

} // namespace Orvel
