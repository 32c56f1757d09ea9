#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class CommonSlider;
class Text;
class UILocalizationText;

/// A small panel within a screen, which its owner shows and hides.
class CommonMiniDialog : public Component {
public:
    Handle<CommonPushButton> OkButton() const { return okButton; }
    /// It may have none.
    Handle<CommonPushButton> CloseButton() const { return closeButton; }

protected:
    Handle<CommonPushButton> okButton;
    OptionalHandle<CommonPushButton> closeButton;
    FIELDS(okButton, closeButton)
};

/// A small panel that picks a number.
class CommonMiniDialogSlider : public CommonMiniDialog {
public:
    /// `onValueChanged` also hears of this first value. `valueOnClose` is what the close button answers.
    void Setup(int min, int max, int value, int valueOnClose, std::function<void(int)> onValueChanged = {});
    /// Until the value next changes.
    void OkButtonInteractableChange(bool isInteractable);

    Stream<int> OnClickOkAsObservable() const { return accepted; }
    Stream<int> OnClickCloseAsObservable() const { return closed; }

    void OnWake() override;

private:
    void ShowValue();

    Handle<CommonSlider> slider;
    Handle<UILocalizationText> valueText;
    Handle<UILocalizationText> maxText;
    FIELDS_WITH_BASE(CommonMiniDialog, slider, valueText, maxText)

    int initializeValue = 0;
    std::function<void(int)> onValueChangedSlider;
    Subject<int> accepted;
    Subject<int> closed;
};

/// A text above a scrolling area, which gives way until both fit into another rectangle.
class CommonScrollContentWithHeader : public Component {
public:
    void Set(std::string_view header, bool isFitScrollHeight);

    /// Turns itself off once it fits.
    bool IsFitScrollHeight = false;

    void OnWake() override;
    void OnUpdate() override;

private:
    void FollowScrollHeight();

    Handle<Text> headerText;
    Handle<RectTransform> scrollRectTransform;
    float windowMaxSize = 492;
    /// Its parent, unless given.
    OptionalHandle<RectTransform> baseRect;
    /// The room that it leaves to spare.
    float offsetY = 20;
    FIELDS(headerText, scrollRectTransform, windowMaxSize, baseRect, offsetY, IsFitScrollHeight)

    float defaultScrollRectSizeY = 0;
};

} // namespace Orvel
