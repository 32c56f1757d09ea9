#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

class Canvas;
class CommonHoldButton;
class CommonPushButton;
class InfiniteGridScroll;
class LayoutGroup;
class RectTransform;
class Transform;
class View;

/// Moves a node under another parent and back, leaving it where it is on the screen.
class ParentReplace {
public:
    void Replace(Handle<Transform> node, Handle<Transform> parent);
    void Release();

private:
    Handle<Transform> target;
    Handle<Transform> targetParent;
    /// Switched off meanwhile, so that the siblings do not close the gap.
    Handle<LayoutGroup> parentLayoutGroup;
    int targetSiblingIndex = 0;
};

/// The controls inside a guided target. While it is guided only the target itself takes a tap, so they are switched
/// off meanwhile, and a press on one of them goes to the target, on which it lies.
class InnerControls {
public:
    /// All but those on the target's own node, and on the nodes of `kept`, which the guide handles itself.
    void SwitchOff(Handle<Transform> target, std::initializer_list<const Component*> kept = {});
    /// Switches on again those that it switched off.
    void Restore();

private:
    std::vector<Handle<Component>> switchedOff;
};

/// The arrow in a list's cell, which shows while a guide points at that cell.
class TutorialScrollCellGuide final : public Component {
public:
    void SetGuideArrowAcitve(bool isActive) { goGuideArrow->SetActive(isActive); }

    void OnWake() override { SetGuideArrowAcitve(false); }

private:
    Handle<EngineObject> goGuideArrow;
    FIELDS(goGuideArrow)
};

/// Picks a guide's target out of a list.
struct GuideScrollSetting {
    NESTED_ENUM(ScrollViewType, Index, Bottom);

    void Focus(Handle<Transform> parent, Owner owner, std::function<void()> onClick);
    void Release();

    OptionalHandle<InfiniteGridScroll> targetScroll;
    ScrollViewType scrollViewType = ScrollViewType::Index;
    int targetCellIndex = 0;
    /// When empty, the cell itself is the button.
    std::string targetButtonName;
    bool isAutoScroll = false;
    FIELDS(targetScroll, scrollViewType, targetCellIndex, targetButtonName, isAutoScroll)

private:
    ParentReplace parentReplace;
    InnerControls innerControls;
    Subscription click;
    Handle<TutorialScrollCellGuide> scrollCellGuide;
};

/// Stands beside something that a tutorial may point at. While its id is focused, it lifts that above the cover, shows
/// an arrow and reports the tap.
class TutorialGuideCanvas final : public Component {
public:
    void Show();
    void Hide();

    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFocusGuide(const std::string& id);
    void OnClick();
    void ReportClick();
    /// Its target went with the list or the screen that held it, while it was focused.
    void Lose();
    void SetFocusEnable(bool isEnable);
    void LiftTarget();
    void LowerTarget();
    void PointAt(Handle<Transform> target);
    void SetTargetSortingLayer(const std::string& name);

    std::string focusId;
    Handle<Canvas> targetCanvas;
    std::string defaultSortingLayerName = "Default";
    std::string overrideSortingLayerName = "Tutorial";
    Handle<EngineObject> goGuideArrow;
    Handle<Transform> replaceRoot;
    OptionalHandle<CommonPushButton> targetButton;
    OptionalHandle<CommonHoldButton> targetHoldButton;
    /// Another button takes the tap, so that the target's own action does not run.
    bool isEnableOverrideButton = false;
    OptionalHandle<CommonPushButton> overrideButton;
    bool isTargetButtonInScroll = false;
    GuideScrollSetting guideScrollSetting;
    /// The target is only shown, and not tapped.
    bool isTargetTransform = false;
    OptionalHandle<Transform> targetTransform;
    bool isEnableGuideArrowAdjustPosition = true;
    bool isEnableFooterBg = false;
    OptionalHandle<EngineObject> footerBg;
    FIELDS(focusId, targetCanvas, defaultSortingLayerName, overrideSortingLayerName, goGuideArrow, replaceRoot,
           targetButton, targetHoldButton, isEnableOverrideButton, overrideButton, isTargetButtonInScroll,
           guideScrollSetting, isTargetTransform, targetTransform, isEnableGuideArrowAdjustPosition, isEnableFooterBg,
           footerBg)

    bool isFocus = false;
    /// In which the last focus ended.
    int lastFocusFrame = -1;
    bool isTargetHoldButtonEnabled = false;
    ParentReplace parentReplace;
    InnerControls innerControls;
    WeakRef<View> focusView;
};

} // namespace Orvel
