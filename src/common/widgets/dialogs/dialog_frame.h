#pragma once

#include "common/widgets/buttons/common_push_button.h"

namespace Orvel {

class LayoutGroup;
class TweenAnimation;

/// The kinds of button that a dialog frame offers. The first and the last close it.
NAMED_ENUM(ButtonType, Back = 1, Normal1, Normal2, Normal3, Alert, Any, ReverseBack);

/// One of a frame's own buttons.
class CommonDialogButton : public Component {
public:
    ButtonType GetButtonType() const { return buttonType; }
    Handle<CommonPushButton> GetButton() const { return pushButton; }

    /// Labels it, and gives it its cue.
    void Set(std::string_view label);
    std::string NameText() const;
    void SetNameText(std::string_view text);
    bool IsInteractable() const { return pushButton->IsInteractable(); }
    void SetInteractable(bool value) { pushButton->SetInteractable(value); }

    /// When empty, its kind decides.
    std::string seCueName;

private:
    ButtonType buttonType = ButtonType::Back;
    Handle<Text> nameText;
    Handle<CommonPushButton> pushButton;
    FIELDS(buttonType, nameText, pushButton, seCueName)
};

/// A window that opens and closes with an animation, during which it blocks taps, with a title and a row of buttons.
class CommonDialogBase : public Component {
public:
    NESTED_ENUM(DialogState, Closed, PlayCloseAnimation, Opened, PlayOpenAnimation);

    /// Code gives a text, and a layout a localisation key.
    struct ButtonParameters {
        ButtonType buttonType = ButtonType::Back;
        std::string labelName;
        std::string labelNameLocalization;
        FIELDS(buttonType, labelName, labelNameLocalization)

        std::string LabelName() const;
    };

    struct ButtonSpacing {
        /// -1 for any other number.
        int buttonCount = -1;
        float spacing = 0;
        FIELDS(buttonCount, spacing)
    };

    void Open();
    /// Ignored when it is closed or closing.
    void Close(bool isPlayCloseSe = true);
    DialogState State() const { return state; }
    bool IsAnimating() const;

    /// An empty one hides the title.
    void SetTitle(std::string_view title);
    /// Shows the buttons of those kinds, in the frame's own order, and hides the others.
    void SetButtons(const std::vector<ButtonParameters>& wanted);
    void SetSe(std::string open, std::string close);
    /// Empty when the frame has none of that kind.
    Handle<CommonDialogButton> GetCommonDialogButton(ButtonType type) const;

    /// What a press of one of its buttons does.
    void OnClickDialogButton(ButtonType type, bool isPlayCloseSe = true);

    Event<>& OnOpened() { return onOpened; }
    Event<>& OnClosed() { return onClosed; }
    /// Raised while the frame is still open.
    Event<ButtonType>& OnClickButton() { return onClickButton; }

    std::string OpenSeName;
    std::string CloseSeName;
    bool IsClickBackButtonAutoClose = true;

    void OnStart() override;
    void OnDestroy() override { animation.DropAll(); }

protected:
    bool isMountDialog = false;
    /// Forwards it opens the window, and backwards it closes it.
    Handle<TweenAnimation> tweenAnimation;
    Handle<RectTransform> contentsRectTransform;
    Handle<Text> titleText;
    std::vector<ButtonSpacing> buttonSpacings;
    Handle<LayoutGroup> buttonHorizontalLayoutGroup;
    std::vector<Handle<CommonDialogButton>> buttons;
    Event<> onOpened;
    Event<> onClosed;
    Event<ButtonType> onClickButton;
    bool isPlayCloseSeWhenClickBackButton = true;
    FIELDS(isMountDialog, tweenAnimation, contentsRectTransform, titleText, buttonSpacings, buttonHorizontalLayoutGroup,
           buttons, onOpened, onClosed, onClickButton, isPlayCloseSeWhenClickBackButton, IsClickBackButtonAutoClose)

private:
    void FinishOpening();
    Routine CloseWhenRewound();

    DialogState state = DialogState::Closed;
    /// Owns what waits for the animation under way.
    Lifetime animation;
};

/// The frame that dialog screens place. It adds pages with tabs, and takes the back key and a tap on the background for
/// a press of its back button.
///
///     dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
///     dialog->Open();
class CommonUniqueDialog : public CommonDialogBase {
public:
    /// Added to a caller's height.
    static constexpr float ResizeHeightMargin = 100;

    struct ContentParameters {
        Handle<RectTransform> rectTransform;
        std::string title;
        std::string titleLocalization;
        FIELDS(rectTransform, title, titleLocalization)

        std::string Title() const;
    };

    struct Parameters {
        std::string title;
        std::vector<ButtonParameters> buttonParameters;
        std::vector<ContentParameters> contentParameters;
        /// Zero leaves the height as it is.
        float ResizeHeight = 0;
        int startTabIndex = 0;
        /// The frame's title follows the page's.
        bool isSyncContentTitle = false;
        std::string titleLocalization;
        FIELDS(title, buttonParameters, contentParameters, startTabIndex, isSyncContentTitle, titleLocalization)

        std::string Title() const;
    };

    /// With the parameters that it has, which at first are its layout's.
    void Open() { OpenWith(nullptr); }
    void Open(const Parameters& given) { OpenWith(&given); }
    Parameters& CurrentParameters() { return parameters; }

    int ViewTabIndex() const { return viewTabIndex; }
    /// Lays out the pages of the current parameters again, and shows the one at their start index.
    void UpdateContentObjects();
    /// Raised for every page at each change, with its index and whether it is the one shown.
    Event<int, bool>& OnTabChanged() { return onTabChanged; }
    void HideTabGroup();
    /// The button of the page at `index`; none without tabs.
    Handle<CommonPushButton> TabButton(int index) const;
    /// Makes a mark of the layout, a badge most often, ride on the button of the page at `index`, at the corner that
    /// its own anchors name. Without that button it stays where it is.
    void PinToTab(int index, const Handle<Transform>& mark) const;
    static void SaveTabIndexByStoredSettings(const std::string& key, int tabIndex);
    void UpdateStartTabIndexByStoredSettings(const std::string& key);

    /// The back key and the background do nothing.
    bool IsDisableBgButton = false;

    void OnWake() override;

private:
    void OpenWith(const Parameters* given);
    void SetTabs(int tabIndex);
    void ShowPage();
    bool TakesBackRequests() const;

    OptionalHandle<CommonPushButtonGroup> tabGroup;
    Parameters parameters;
    Event<int, bool> onTabChanged;
    FIELDS_WITH_BASE(CommonDialogBase, tabGroup, parameters, onTabChanged, IsDisableBgButton)

    int viewTabIndex = 0;
};

} // namespace Orvel
