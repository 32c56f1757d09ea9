#pragma once

#include "common/center_member/center_member.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Button;
class CanvasGroup;
class CenterScrollView;

struct CarouselCellModel {
    Ref<CenterMemberCellModel> AsCenterModel() const { return Model.As<CenterMemberCellModel>(); }

    Ref<ICarouselMember> Model;
    /// The carousel stands still on it.
    bool IsSelected = false;
};

/// Widens a card to show its movie, and moves it aside for a neighbour that widens.
class CenterSelectCellAnimation final : public Component {
public:
    enum class Side { Left = -1, Center, Right };

    void ZoomUpAnimation(bool immediate);
    /// Also stops every voice.
    void ZoomOutAnimation(bool immediate);
    void Move(Side side, bool immediate);
    void SetMovieParent(Handle<Transform> movie);

    void OnWake() override;

private:
    Tween Widen(float width, float seconds);

    Handle<RectTransform> centerSelectCell;
    Handle<CanvasGroup> photoMask;
    Handle<CanvasGroup> movieCanvas;
    Handle<CanvasGroup> movieInformation;
    float smallSize = 0;
    float largeSize = 0;
    float photoDuration = 1;
    float moveDuration = 0.3f;
    Handle<Transform> moviePlayerRoot;
    FIELDS(centerSelectCell, photoMask, movieCanvas, movieInformation, smallSize, largeSize, photoDuration,
           moveDuration, moviePlayerRoot)

    Sequence zoom;
    Tween move;
};

/// The carousel has come to rest on a card.
struct CarouselSnap {
    Handle<CenterSelectCellAnimation> CellAnimation;
    int SnapIndex = 0;
};

/// One card of the carousel, which shows whichever model is passing through its place.
class CarouselRootCell : public Component {
public:
    void SetContext(Handle<CenterScrollView> view) { context = view; }
    /// -1 before it has a model.
    int GetIndex() const { return index; }
    virtual void UpdateContent(int modelIndex, Ref<CarouselCellModel> shown);

    void UpdateSelected(bool immediate);
    void MoveLeftOrRight(int snapIndex, bool immediate);
    /// Gives up being selected or pushed aside.
    void Relax(bool immediate);

    void OnWake() override;

protected:
    Handle<Button> button;
    Handle<CenterSelectCellAnimation> cellAnimation;
    FIELDS(button, cellAnimation)

private:
    Handle<CenterScrollView> context;
    Ref<CarouselCellModel> model;
    int index = -1;
};

} // namespace Orvel
