/*
 * Holds the parts that go inside dialogs: a number picker that publishes its result, and a window
 * whose scroll area shrinks to fit its frame. The picker passes each slider change through
 * `ShowValue` and publishes only when a button is pressed. The window is fitted in its per-frame
 * update, which stops once there is room.
 */
#include "common/widgets/dialogs/dialog_panels.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonMiniDialogSlider::OnWake()
{
    okButton->OnClickUp().Subscribe(this, [this] { accepted.Publish(slider->Value()); });
    // The close button is optional. It publishes the value set aside in `Setup`, wherever the
    // slider stands.
    if (closeButton)
        closeButton->OnClickUp().Subscribe(this, [this] { closed.Publish(initializeValue); });
}

void CommonMiniDialogSlider::Setup(int min, int max, int value, int valueOnClose,
                                   std::function<void(int)> onValueChanged)
{
    slider->Initialize(min, max, value, [this] { ShowValue(); });
    maxText->Set(max);
    initializeValue = valueOnClose;
    onValueChangedSlider = std::move(onValueChanged);
    // The slider does not report its starting value, so it is shown by hand, after the callback is
    // stored so that it hears this value too.
    ShowValue();
}

void CommonMiniDialogSlider::OkButtonInteractableChange(bool isInteractable)
{
    okButton->SetInteractable(isInteractable);
}

void CommonMiniDialogSlider::ShowValue()
{
    valueText->Set(slider->Value());
    // Enabled before the callback runs, so that the callback can disable it again for a value it
    // refuses.
    okButton->SetInteractable(true);
    if (onValueChangedSlider)
        onValueChangedSlider(slider->Value());
}

void CommonScrollContentWithHeader::OnWake()
{
    // Taken before any fitting, as the height that later shrinking is measured against.
    defaultScrollRectSizeY = scrollRectTransform->Size().y;
}

void CommonScrollContentWithHeader::Set(std::string_view header, bool isFitScrollHeight)
{
    headerText->SetText(header);
    IsFitScrollHeight = isFitScrollHeight;
    FollowScrollHeight();
}

void CommonScrollContentWithHeader::FollowScrollHeight()
{
    // The window loses what the scroll area lost: with a maximum of 800 and a scroll area cut from
    // 500 to 380, it becomes 680.
    GetRectTransform()->SetSize(Axis::Vertical,
                                windowMaxSize - (defaultScrollRectSizeY - scrollRectTransform->Size().y));
}

void CommonScrollContentWithHeader::OnUpdate()
{
    if (!IsFitScrollHeight)
        return;

    const RectTransform& frame =
        *(baseRect ? Handle<RectTransform>(baseRect) : GetTransform()->Parent()->GetRectTransform());
    const float spare = frame.Size().y - GetRectTransform()->Size().y;
    const float scrollHeight = scrollRectTransform->Size().y;
    // Done when there is room to spare, or when the scroll area has nothing left to give.
    if (spare > 0 || scrollHeight == 0) {
        IsFitScrollHeight = false;
        return;
    }
    // An 800 window in a 700 frame has -100 to spare. With an `offsetY` of 20, a scroll area of
    // 500 becomes 380, and the next update finds 20 to spare and stops.
    scrollRectTransform->SetSize(Axis::Vertical, std::max(0.0f, scrollHeight + spare - offsetY));
    FollowScrollHeight();
}

REGISTER_COMPONENT(CommonMiniDialog);
REGISTER_COMPONENT(CommonMiniDialogSlider);
REGISTER_COMPONENT(CommonScrollContentWithHeader);

} // namespace Orvel
