#pragma once

#include "common/center_member/carousel_cell.h"
#include "engine/reactive/stream.h"
#include "engine/ui/pointer.h"

namespace Orvel {

class CommonPushButton;
class UIMoviePlayer;

using CarouselCellModels = std::vector<Ref<CarouselCellModel>>;

/// An endless row of cards that can be dragged and flung, and always comes to rest with one in the middle.
class CenterScrollView final : public Component, public IDragHandler {
public:
    /// On each side of the middle one.
    static constexpr int CellsAside = 4;

    /// The selection is announced a frame later.
    void UpdateData(CarouselCellModels models);
    /// Gives every cell its content again.
    void Refresh() { LayOut(true); }
    /// Scrolls there. It is ignored while the row moves.
    void SelectCell(int index);
    void JumpTo(int index);

    int SelectedIndex() const { return selectedIndex; }
    bool IsScrollingTo() const { return isScrollingTo; }
    int CircularIndex(int index) const;
    /// Each time the row comes to rest on a card.
    Stream<CarouselSnap> OnSnapped() const { return snapped; }
    /// Said by the card in the middle as the row comes to rest on it.
    void TellSnapped(const CarouselSnap& snap) { snapped.Publish(snap); }

    void OnWake() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void LayOut(bool isRefresh);
    void UpdateSelection(int index);
    void Snap(bool immediate);
    void Unsnap(bool immediate);
    Tween GlideTo(float target);

    Handle<CarouselRootCell> cellTemplate;
    float cellInterval = 1;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    float scrollToDuration = 0.35f;
    FIELDS(cellTemplate, cellInterval, leftButton, rightButton, scrollToDuration)

    CarouselCellModels items;
    std::vector<Handle<CarouselRootCell>> cells;
    /// In cards, counting on without end, and how far the last step of a drag moved it.
    float position = 0;
    float lastDragStep = 0;
    int selectedIndex = 0;
    bool isSnapped = false;
    bool isScrollingTo = false;
    bool isDragging = false;
    Tween glide;
    Subject<CarouselSnap> snapped;
};

/// The carousel of members. The card in the middle plays her movie, and then her voice.
class CenterMemberSelectScroll final : public Component {
public:
    void Setup(CarouselCellModels value);
    /// Empty while the carousel moves.
    Ref<CarouselCellModel> SelectionModel() const;
    /// It stays out of sight until that member's movie plays.
    void JumpTo(int index);
    void JumpToCurrent(int characterId);
    void Refresh() { scrollView->Refresh(); }
    void PauseMovie();
    void SetOutsidePosition();
    void ResetPosition();
    /// From asking for a movie until it plays or fails.
    bool IsLoading() const { return isLoading; }
    /// Each time the carousel comes to rest on a card.
    Stream<CarouselSnap> OnSnapped() const { return scrollView->OnSnapped(); }

    void OnWake() override;

private:
    void OnSelected(const CarouselSnap& snap);
    Routine PlayMovie(Ref<ICarouselMember> member);
    Routine StayOutsideWhileLoading();

    Handle<CenterScrollView> scrollView;
    Handle<UIMoviePlayer> moviePlayer;
    Vector2 outsidePos{0};
    float waitAdditionalDuration = 0;
    FIELDS(scrollView, moviePlayer, outsidePos, waitAdditionalDuration)

    CarouselCellModels models;
    Vector2 defaultPos{0};
    RoutineHandle currentVoiceTask;
    bool isLoading = false;
};

} // namespace Orvel
