#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

/// Asks for the store's prompt to rate the game: at most once a day, and once for each milestone.
class StoreReviewManager final : public Component {
public:
    /// `None` is no milestone, and may be used again.
    NESTED_ENUM(ShowType, None = 1, GetMusicStage30, CharacterRankB2);

    /// The day is used up whether or not the store then shows anything.
    void RequestReview(ShowType showType);
    static DateTimeOffset LastShowDateAt();

    void OnWake() override;

private:
    /// When it answers false, the milestone has been used.
    static bool IsDisabled(ShowType showType);
    void LaunchReview();
};

} // namespace Orvel
