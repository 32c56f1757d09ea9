#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <vector>

namespace Orvel {

/// Remembers which avatar stills and profile frames the player has seen in the still picker, and lights the player's
/// badge of the global menu. It is found through the locator.
///
/// The badges compare counts: something is new while fewer ids have been seen than there are. The picker's cells
/// compare ids.
class PlayerProfileBadgeHandler final : public Component {
public:
    const std::vector<int>& ViewedProfileAvatarIds() const { return viewedProfileAvatarIds; }
    const std::vector<int>& ViewedProfileFrameIds() const { return viewedProfileFrameIds; }
    /// Every still that the player can have: the opened main-unit avatars, then the stills of the owned avatars.
    const std::vector<int>& CurrentOpendAvatrIds() const;

    bool IsBadgeOnForProfileFrame() const;
    /// Counts the frames too.
    bool IsBadgeOnProfileAvatrStill() const;
    bool IsBadgeOnForCenterPhoto() const;

    /// Publishes the player's badge.
    void Refresh();
    /// Every present still has been seen.
    void ViewProfileAvatarStill();
    void ViewProfileFrame(const std::vector<int>& ids);
    void OnOpenedAvatar();
    void Load();

    void OnWake() override;
    void OnStart() override { Refresh(); }

private:
    mutable std::optional<std::vector<int>> currentOpendAvatrIds;
    std::vector<int> viewedProfileAvatarIds;
    std::vector<int> viewedProfileFrameIds;
};

} // namespace Orvel
