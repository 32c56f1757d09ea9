/*
 * Raises one control above the guide's cover and waits for a tap on it. A focus message with the
 * canvas's own id leads through `Show` and `SetFocusEnable` to `LiftTarget`, which moves the
 * target under `replaceRoot` and turns off the controls inside a button; `LowerTarget` undoes
 * this. `isFocus` says that the guide is wanted, not that it is visible: it stays set while the
 * guide steps aside for a transition, and the resume of its view lifts the target again. A focus
 * ends with a tap, reported through `TutorialGuideTaps`, with a message, or by being lost when the
 * target goes.
 */
#include "tutorial/guide/tutorial_guide_canvas.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/transition_messages.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {

REGISTER_COMPONENT(TutorialScrollCellGuide);
REGISTER_COMPONENT(TutorialGuideCanvas);
REGISTER_COMPONENT(TutorialGuideTaps);

void ParentReplace::Replace(Handle<Transform> node, Handle<Transform> parent)
{
    // A second swap would overwrite the recorded parent and index, and the first node could not
    // find its way home.
    if (target)
        return LogError("Already swapping");
    target = node;
    targetParent = node->Parent();
    targetSiblingIndex = node->SiblingIndex();
    // A live layout would close the gap that the node leaves, and the siblings would shift while
    // it is away.
    parentLayoutGroup = targetParent->GetComponent<LayoutGroup>();
    if (parentLayoutGroup)
        parentLayoutGroup->SetEnabled(false);
    node->SetParent(parent, Keep::World);
}

void ParentReplace::Release()
{
    // Either may have been destroyed meanwhile. The index is set after the parent, because it
    // counts among that parent's children: a node that was third goes back to index 2.
    if (target && targetParent) {
        target->SetParent(targetParent, Keep::World);
        target->SetSiblingIndex(targetSiblingIndex);
    }
    // Layout resumes only once the node is back in its place; the reset below then makes a second
    // release do nothing.
    if (parentLayoutGroup)
        parentLayoutGroup->SetEnabled(true);
    *this = {};
}

// A control is kept by its object, so the press handlers on the target's own object or on a kept
// one stay on. A null in the list is allowed.
void InnerControls::SwitchOff(Handle<Transform> target, std::initializer_list<const Component*> kept)
{
    const auto isKept = [&](const Component& control) {
        return control.GetObject() == target->GetObject() || std::ranges::any_of(kept, [&](const Component* one) {
                   return one && one->GetObject() == control.GetObject();
               });
    };
    // Hidden ones too, which may show while the target is guided.
    for (const Handle<IPressHandler>& handler : target->GetComponentsInChildren<IPressHandler>(Inactive::Include)) {
        const auto control = handler.As<Component>();
        // Only what was on is recorded, so `Restore` does not turn on a control that was off
        // before.
        if (!control || !control->IsEnabled() || isKept(*control))
            continue;
        control->SetEnabled(false);
        switchedOff.push_back(control);
    }
}

void InnerControls::Restore()
{
    for (const Handle<Component>& control : std::exchange(switchedOff, {})) {
        if (control)
            control->SetEnabled(true);
    }
}

void GuideScrollSetting::Focus(Handle<Transform> parent, Owner owner, std::function<void()> onClick)
{
    // With 5 entries the bottom one is index 4; with none it is -1, and the search below finds no
    // cell.
    if (scrollViewType == ScrollViewType::Bottom)
        targetCellIndex = targetScroll->ViewCount() - 1;
    // The scroll is brought up to date at once, since the search below looks only among live
    // cells.
    if (isAutoScroll) {
        targetScroll->ScrollToViewIndex(targetCellIndex, true);
        targetScroll->ForceUpdateScroll();
    }

    // A cell hidden past the last item shows none: an empty list has no last cell to point at.
    const auto cell = FirstOrDefault(targetScroll->GetCellList(), [this](const auto& live) {
        return live->IsActiveSelf() && live->Index() == targetCellIndex;
    });
    if (!cell)
        return LogError("Could not find index ({1}) of the scroll ({0})", targetScroll->ObjectName(), targetCellIndex);

    const auto button =
        targetButtonName.empty()
            ? cell->GetComponent<CommonPushButton>()
            : FirstOrDefault(cell->GetComponentsInChildren<CommonPushButton>(),
                             [this](const auto& child) { return child->ObjectName() == targetButtonName; });
    scrollCellGuide = cell->GetComponentInChildren<TutorialScrollCellGuide>();
    if (scrollCellGuide)
        scrollCellGuide->SetGuideArrowAcitve(true);
    parentReplace.Replace(button->GetTransform(), parent);
    innerControls.SwitchOff(button->GetTransform());
    // The cell is looked up anew for each focus, so the subscription lasts only until `Release`.
    click = button->OnClickUp().Subscribe(owner, std::move(onClick));
}

void GuideScrollSetting::Release()
{
    if (scrollCellGuide)
        scrollCellGuide->SetGuideArrowAcitve(false);
    innerControls.Restore();
    parentReplace.Release();
    click.Dispose();
}

void TutorialGuideCanvas::OnWake()
{
    Hide();

    Broker::Receive<FocusTutorialGuideMessage>().Subscribe(this, [this](const auto& focus) { OnFocusGuide(focus.Id); });
    Broker::Receive<HideTutorialGuideMessage>().Subscribe(this, [this] {
        if (isFocus)
            Hide();
    });

    // The guide stays out of pictures of the screen, and comes back with its view.
    const auto stepAside = [this] {
        if (isFocus)
            SetFocusEnable(false);
    };
    Broker::Receive<PreparationScreenTransition>().Subscribe(this, stepAside);
    Broker::Receive<PreparationCaptureBlurScreen>().Subscribe(this, stepAside);
    Broker::Receive<ViewResume>().Subscribe(this, [this](const ViewResume& resume) {
        if (!isFocus || resume.View != focusView.Lock())
            return;
        // Its view is back, but the list that held the target has gone meanwhile.
        if (IsActiveAndEnabled())
            SetFocusEnable(true);
        else
            Lose();
    });

    if (overrideButton)
        overrideButton->SetActive(false);
    if (!targetButton)
        return;
    (isEnableOverrideButton ? overrideButton : targetButton)->OnClickUp().Subscribe(this, [this] {
        // Another listener to the same tap may have ended the focus first.
        if (!isFocus && lastFocusFrame != Time::FrameCount())
            return;
        if (isEnableOverrideButton)
            ReportClick();
        else
            OnClick();
    });
}

void TutorialGuideCanvas::OnDisable()
{
    // A view over its own hides it for a while, and the resume of its view brings the focus back; but gone under its
    // own view, or with it, the target takes no tap any more. A tap on the target may close its list before the guide
    // hears the tap, so that waits for the next frame.
    const Ref<View> view = focusView.Lock();
    const ViewDirector& views = ViewDirector::Current();
    // Covered but still in the stack: wait for the resume. A view on top, or gone from the stack,
    // goes on to the check below.
    if (!isFocus || (view && Contains(views.Views(), view) && view != views.TopView()))
        return;
    RunNextFrame(this, [this] {
        if (isFocus && !IsActiveAndEnabled())
            Lose();
    });
}

void TutorialGuideCanvas::OnDestroy()
{
    // This object cannot count on a next frame, so the loss is reported at once.
    if (isFocus)
        Lose();
}

void TutorialGuideCanvas::Lose()
{
    Hide();
    // The taps object may be gone too when this runs from `OnDestroy`, hence the null check.
    if (const auto taps = ComponentLocator::GetOrNull<TutorialGuideTaps>())
        taps->ReportLost(focusId);
}

void TutorialGuideCanvas::OnFocusGuide(const std::string& id)
{
    if (id == focusId)
        Show();
    else if (isFocus)
        Hide();
}

void TutorialGuideCanvas::Show()
{
    focusView = ViewDirector::Current().TopView();
    isFocus = true;
    SetFocusEnable(true);
}

void TutorialGuideCanvas::Hide()
{
    // The frame is noted only when a focus really ends. If another listener hides the guide in
    // frame 120, the same tap still counts in frame 120 but not in 121.
    if (std::exchange(isFocus, false))
        lastFocusFrame = Time::FrameCount();
    SetFocusEnable(false);
}

void TutorialGuideCanvas::OnClick()
{
    // It is switched off while the guide shows.
    if (targetHoldButton)
        targetHoldButton->OnClicked().Invoke();
    ReportClick();
}

void TutorialGuideCanvas::ReportClick()
{
    ComponentLocator::Get<TutorialGuideTaps>()->Report(focusId);
    Hide();
}

void TutorialGuideCanvas::SetFocusEnable(bool isEnable)
{
    targetCanvas->SetSortingLayerName(isEnable ? overrideSortingLayerName : defaultSortingLayerName);
    goGuideArrow->SetActive(isEnable);
    if (footerBg)
        footerBg->SetActive(isEnable && isEnableFooterBg);
    if (isEnable)
        LiftTarget();
    else
        LowerTarget();
}

void TutorialGuideCanvas::LiftTarget()
{
    // A bare transform is only shown, so the canvas takes no hits for it.
    targetCanvas->SetReceivesHits(!isTargetTransform);
    if (isTargetTransform) {
        parentReplace.Replace(targetTransform, replaceRoot);
        SetTargetSortingLayer(overrideSortingLayerName);
        return PointAt(targetTransform);
    }

    if (isTargetButtonInScroll) {
        guideScrollSetting.Focus(replaceRoot, this, [this] { OnClick(); });
    } else if (targetButton) {
        parentReplace.Replace(targetButton->GetTransform(), replaceRoot);
        innerControls.SwitchOff(targetButton->GetTransform(), {targetHoldButton.Get(), overrideButton.Get()});
        PointAt(targetButton->GetTransform());
        if (isEnableOverrideButton)
            overrideButton->SetActive(true);
    }
    if (targetHoldButton) {
        // Lifting twice without lowering finds the button already off; the "or" keeps the first
        // answer, so that `LowerTarget` still turns it on again.
        isTargetHoldButtonEnabled = isTargetHoldButtonEnabled || targetHoldButton->IsEnabled();
        targetHoldButton->SetEnabled(false);
    }
}

// Also runs with nothing lifted, as from `OnWake`, so each step has to cope with that.
void TutorialGuideCanvas::LowerTarget()
{
    guideScrollSetting.Release();
    innerControls.Restore();
    parentReplace.Release();
    if (targetTransform)
        SetTargetSortingLayer(defaultSortingLayerName);
    if (isEnableOverrideButton)
        overrideButton->SetActive(false);
    if (std::exchange(isTargetHoldButtonEnabled, false))
        targetHoldButton->SetEnabled(true);
}

void TutorialGuideCanvas::PointAt(Handle<Transform> target)
{
    if (isEnableGuideArrowAdjustPosition)
        goGuideArrow->GetTransform()->SetLocalPosition(GetTransform()->InverseTransformPoint(target->Position()));
}

// Canvases that do not override sorting follow their parent and are left alone. The former layer
// is not recorded: after a focus the others are put on the default one.
void TutorialGuideCanvas::SetTargetSortingLayer(const std::string& name)
{
    for (const Handle<Canvas>& canvas : targetTransform->GetComponentsInChildren<Canvas>()) {
        if (canvas->OverridesSorting())
            canvas->SetSortingLayerName(name);
    }
}

} // namespace Orvel
