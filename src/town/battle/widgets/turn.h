/*
 * Declares a dial that shows either the turn number or a countdown in real seconds, and is driven
 * by its two setters and the engine's frame updates.
 */
#pragma once

#include "engine/tween/tween.h"

namespace Orvel {

class CanvasGroup;
class TweenAnimation;
class UILocalizationText;

namespace Battle {

/// A dial with two faces: the turn, and a countdown.
class Turn final : public Component {
public:
    void SetTurnNumber(int turnNumber, bool isAnimation);
    /// It counts real seconds, whatever the replay's speed.
    void SetCountDown(float seconds, bool isAnimation);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowFace(bool isTurn, bool isAnimation);
    void ShowCount();

    float animationDuration = 0.2f;
    Handle<CanvasGroup> turnGroup;
    Handle<CanvasGroup> timeGroup;
    Handle<UILocalizationText> turnNumberText;
    Handle<UILocalizationText> secondsText;
    Handle<UILocalizationText> decimalSecondsText;
    Handle<RectTransform> rotateRectTransform;
    Ease rotateEase = Ease::OutQuad;
    // In degrees. An animated switch adds it to the present angle; without animation it is the
    // countdown face's own angle, and the turn's is 0.
    float rotateAngle = -45;
    std::vector<Handle<TweenAnimation>> baseAnimations;
    FIELDS(animationDuration, turnGroup, timeGroup, turnNumberText, secondsText, decimalSecondsText,
           rotateRectTransform, rotateEase, rotateAngle, baseAnimations)

    Sequence change;
    bool isCountDown = false;
    float count = 0;
    // A double, as a float would step by about 0.008 once the clock passes 65536 seconds.
    double prevRealtimeSinceStartup = 0;
};

} // namespace Battle
} // namespace Orvel
