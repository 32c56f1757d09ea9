#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class ColorAmount;
class CommonLock;
class CommonPushButton;
class Text;
class UILocalizationText;

/// The guild raid's entry in the battle list: which round of the day is on, how many challenges are left today, and a
/// badge. It is locked for a player with no guild.
class TamsuWebParts final : public Component {
public:
    /// Called each time the battle list opens.
    void Setup();

    void OnWake() override;

private:
    void SetEnabled(bool isEnabled);
    void UpdateCounts();
    void OnClick();

    Handle<CommonPushButton> button;
    Handle<UILocalizationText> informationText;
    Handle<Text> remainingCountText;
    Color zeroCountColor;
    Handle<ColorAmount> colorAmount;
    Handle<CommonLock> commonLock;
    Handle<EngineObject> information;
    Handle<EngineObject> lockedInformation;
    Handle<EngineObject> badge;
    std::string firstHalfLocalization;
    std::string secondHalfLocalization;
    std::string lockedLocalization;
    FIELDS(button, informationText, remainingCountText, zeroCountColor, colorAmount, commonLock, information,
           lockedInformation, badge, firstHalfLocalization, secondHalfLocalization, lockedLocalization)
};

} // namespace Orvel
