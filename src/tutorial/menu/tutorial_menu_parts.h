#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class FooterAnimation;
class FooterPlayerRank;
class ProfileThumbnail;
class Text;
class TweenAnimation;

/// What comes and goes as the tutorial's menu opens and closes: its dimmed background, the panels beside the header
/// and the footer.
class TutorialSwitchMenuButtons final : public Component {
public:
    void DoSwitch(bool isOn, bool isHome, bool isDefault);
    /// The panels and the footer are shown.
    bool IsCurrentOn() const { return isCurrentOn; }

    void OnWake() override;

private:
    void DoSwitchBg(bool isOn);

    Handle<TweenAnimation> bgAnimation;
    /// Forwards takes them away.
    Handle<TweenAnimation> rightButtonsAnimation;
    Handle<FooterAnimation> footerAnimation;
    FIELDS(bgAnimation, rightButtonsAnimation, footerAnimation)

    bool isCurrentOn = false;
};

/// Slides the header's own buttons aside while the menu is open. Its layout drives it.
class TutorialGeneralButtons final : public Component {
public:
    void DoSwitch(bool isOn, bool isDefault);
    void Switch(bool isOn) { DoSwitch(isOn, false); }

private:
    static constexpr double DefaultDelaySeconds = 0.1;

    /// Forwards takes them away.
    Handle<TweenAnimation> generalButtonAnimation;
    FIELDS(generalButtonAnimation)

    bool isCurrentOn = true;
};

/// The player's panel, filled from what the tutorial keeps: the name she typed, her center and the produce deck.
class TutorialPlayerInfo final : public Component {
public:
    void OnEnable() override;

private:
    Handle<Text> playerName;
    Handle<Text> totalPower;
    Handle<FooterPlayerRank> rank;
    Handle<ProfileThumbnail> profileThumbnail;
    std::string numberSeparatorKey = "number_separator";
    FIELDS(playerName, totalPower, rank, profileThumbnail, numberSeparatorKey)
};

} // namespace Orvel
