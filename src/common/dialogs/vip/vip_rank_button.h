#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonBadge;
class CommonPushButton;
class Image;
class UILocalizationText;
struct PlayerPlayer;

/// A player's VIP rank, and how far she is from the next.
class VipProgress final : public Component {
public:
    void Setup(const PlayerPlayer& player);

private:
    Handle<UILocalizationText> vipRankText;
    Handle<UILocalizationText> nextValueText;
    Handle<Image> vipPointSlider;
    std::string nextValueLocalization;
    std::string maxRankNextValueLocalization;
    FIELDS(vipRankText, nextValueText, vipPointSlider, nextValueLocalization, maxRankNextValueLocalization)
};

/// Shows the player's progress in shops, with a badge while a rank's reward waits. A tap opens the VIP dialog.
class VipRankButton final : public Component {
public:
    void Setup();
    void OnWake() override;

private:
    void UpdateBadge();

    Handle<CommonPushButton> informationButton;
    Handle<VipProgress> progress;
    Handle<CommonBadge> badge;
    FIELDS(informationButton, progress, badge)
};

} // namespace Orvel
