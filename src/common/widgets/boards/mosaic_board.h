#pragma once

#include "base/enum.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class MosaicBoard;

NAMED_ENUM(StartAnimationtype, None, FadeInOnly, FadeInAndToLeft, FadeInAndToRight);

/// Holds one board of the guild's card collection. Each board has a layout of its own in the content.
class MosaicBoardContainer final : public Component {
public:
    /// Takes the place of a load that is under way. `onComplete` runs only if a board has been placed.
    void Load(int mosaicBoardId, StartAnimationtype animationType = StartAnimationtype::FadeInOnly,
              std::function<void()> onComplete = {}, bool canClick = false);

    /// Both do nothing, and call nothing, while `IsPlayingRemoveAnimation`.
    void Remove(bool isLeftAnimation, std::function<void()> onCompleteAnimation);
    void Remove();
    /// Also true while there is no board.
    bool IsPlayingRemoveAnimation() const;
    /// Each clickable card that the player taps, on whichever board is placed.
    Stream<MosaicBoardThumbnailTap> OnThumbnailTapped() const { return thumbnailTapped; }
    /// Each clickable card that the player holds.
    Stream<MosaicBoardThumbnailTap> OnThumbnailHeld() const { return thumbnailHeld; }
    /// Each swipe across it, to the left or to the right.
    Stream<> OnSwipedLeft() const;
    Stream<> OnSwipedRight() const;

    void OnDestroy() override;

private:
    void Discard();

    Handle<MosaicBoard> board;
    Lifetime loading;
    Subject<MosaicBoardThumbnailTap> thumbnailTapped;
    Subject<MosaicBoardThumbnailTap> thumbnailHeld;
};

} // namespace Orvel
