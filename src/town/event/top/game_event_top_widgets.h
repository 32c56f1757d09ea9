#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class ColorAmount;
class CommonPushButton;
class Graphic;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
struct GameEventRaidInfo;
enum class RaidMode : int32_t;
enum class RaidType : int32_t;

/// The picture behind the event top: a large one for area events, the normal one for all others.
class GameEventTopBackgroundImage : public Component {
public:
    void Setup(const GameEventRaidInfo& raid);
    float FadeDuration() const;

    void OnWake() override;

private:
    Handle<UITextureLoader> normalBackground;
    Handle<UITextureLoader> largeBackground;
    Handle<EngineObject> normalImage;
    Handle<EngineObject> largeImage;
    FIELDS(normalBackground, largeBackground, normalImage, largeImage)
};

/// Brings the link buttons in and out. Their taps wait while it plays.
class GameEventTopButtonAnimations : public Component {
public:
    void PlayForward();
    /// Turns the buttons' taps off.
    void PlayReverse();
    void DORewind();
    void DoComplete();
    bool IsPlayingAnimation() const;
    bool IsPlayed() const { return isPlayed; }

private:
    void SetTapsAllowed(bool allowed);

    std::vector<Handle<TweenAnimation>> animations;
    std::vector<Handle<CanvasGroup>> canvasGroups;
    FIELDS(animations, canvasGroups)

    bool isPlayed = false;
};

/// Starts the selected raid, and shows its mode and whether it can be started now. A dimmed button still takes taps,
/// so that the checks can say why.
class GameEventTopStartButton : public Component {
public:
    void RefreshStartButton(const GameEventRaidInfo& raid);
    void RefreshStartButtonForRankingEvent();
    void SetRaidModeUI(RaidMode mode);
    const Handle<CommonPushButton>& StartButton() const { return startButton; }

private:
    Handle<CommonPushButton> startButton;
    Handle<EngineObject> startIcon;
    Handle<UILocalizationText> raidModeLabel;
    Handle<Graphic> raidModeLabelBg;
    Color singleModeColor = Color::White();
    Color multiModeColor = Color::White();
    OptionalHandle<EngineObject> rankingEventStartIcon;
    FIELDS(startButton, startIcon, raidModeLabel, raidModeLabelBg, singleModeColor, multiModeColor,
           rankingEventStartIcon)
};

/// The event's name over the top and the quest list, with the button to its tips or to the raid deck.
class GameEventName : public Component {
public:
    void SetupName(int raidId, RaidType raidType);
    void SetupForTips(int raidId, RaidType raidType);
    void SetupForDeckEdit(int raidId, RaidType raidType);
    void OpenEventTipsIfNeeded() const;

    void OnWake() override;

private:
    Handle<UILocalizationText> nameText;
    Handle<EngineObject> tipsButtonRoot;
    Handle<EngineObject> deckEditButtonRoot;
    Handle<CommonPushButton> tipsButton;
    Handle<CommonPushButton> deckEditButton;
    Handle<EngineObject> normalHeader;
    Handle<EngineObject> areaEventHeader;
    FIELDS(nameText, tipsButtonRoot, deckEditButtonRoot, tipsButton, deckEditButton, normalHeader, areaEventHeader)

    int raidId = 0;
    RaidType raidType{};
};

} // namespace Orvel
