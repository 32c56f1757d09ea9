#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <vector>

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class Image;
class UITextureLoader;

/// Rocks the two layers of a selected tab's icon.
class FooterSelectedAnimation final : public Component {
public:
    void Play();
    void Reset() { tweens.DropAll(); }

private:
    void Rock(const Handle<RectTransform>& layer, float startDegrees, float swingSeconds);

    Handle<RectTransform> shadowObject;
    Handle<RectTransform> frontObject;
    FIELDS(shadowObject, frontObject)

    Lifetime tweens;
};

/// One tab of the footer. The menu that shows it deselects the others as it is selected (`SelectOneAtATime`).
class FooterButton final : public Component {
public:
    Handle<CommonPushButton> Button() const { return button; }
    bool IsSelected() const;
    void OnSelected(bool isSelected);
    /// Each time it is selected.
    Stream<> OnChosen() const { return chosen; }

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<EngineObject> onSelectedObj;
    Handle<EngineObject> offObj;
    Handle<FooterSelectedAnimation> selectedAnimation;
    FIELDS(button, onSelectedObj, offObj, selectedAnimation)

    Subject<> chosen;
};

/// Keeps one of a footer's tabs selected: selecting one deselects the others.
void SelectOneAtATime(Owner owner, const std::vector<Handle<FooterButton>>& tabs);

/// Fades the footer in and out, one piece after another.
class FooterAnimation final : public Component {
public:
    void PlayInteractable();
    void PlayBackwards();

    void OnWake() override { InitializeIfNeeded(); }

private:
    void InitializeIfNeeded();

    Handle<CanvasGroup> footerButtons;
    std::vector<Handle<Image>> background;
    std::vector<Handle<UITextureLoader>> loaders;
    float backgroundDuration = 0.15f;
    float backgroundDelay = 0.03f;
    std::vector<Handle<CanvasGroup>> tabs;
    float buttonDuration = 0.12f;
    float buttonDelay = 0.02f;
    FIELDS(footerButtons, background, loaders, backgroundDuration, backgroundDelay, tabs, buttonDuration, buttonDelay)

    Sequence seqBg;
    Sequence seqButton;
    bool isInitialized = false;
};

} // namespace Orvel
