/*
 * Runs the message box: it picks one of two frames, gives it a title, a text and the labelled
 * buttons, and turns a press into a result for whoever pushed the view. A press fills
 * popProperties, is told to the listeners on the arguments, and closes the frame unless the box is
 * locked open. When the frame has closed, the view is popped with that result. A primary button
 * with a task goes another way, queueing the task and waiting for it before closing.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/tasks/coroutine_runner.h"
#include "core/tasks/task_queue.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The message box.
class CommonDialogLayer final : public ViewLayerOf<CommonDialogProperties> {
    void OnLayerAppearOnce() override;

    void Sort();
    std::vector<CommonDialogBase::ButtonParameters> Buttons() const;
    void OnClickButton(ButtonType type);
    void Answer(ViewButtonType answer);
    Routine RunPrimaryTask(Ref<ITask> task);
    void CloseUnlessLocked();

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonUniqueDialog> mountDialog;
    Handle<RectTransform> content;
    Handle<Text> messageText;
    float minContentHeight = 254;
    FIELDS(uniqueDialog, mountDialog, content, messageText, minContentHeight)

    Handle<CommonUniqueDialog> dialog;
    Ref<PopCommonDialogProperties> popProperties;
};

void CommonDialogLayer::OnLayerAppearOnce()
{
    const Ref<CommonDialogProperties> arguments = GetProperties();
    Sort();

    dialog = arguments->IsMountDialog() ? mountDialog : uniqueDialog;
    dialog->IsDisableBgButton = arguments->IsDisableBgButton();
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    dialog->OnOpened().Subscribe(this, [arguments] { arguments->TellOpened(); });
    // Reads popProperties when the frame closes, not now, so the result is that of the latest
    // press. It is still null if no press came before.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    dialog->GetCommonDialogButton(ButtonType::Normal1)->seCueName = arguments->PrimaryButtonSeCue();

    messageText->SetText(arguments->Message());
    messageText->SetAlignment(arguments->MessageAlignment().value_or(TextAnchor::MiddleCenter));
    // The text must be set by now, as its preferred height is measured here. With the default
    // minimum of 254, a text 180 high gets 254 and one 400 high gets 400.
    dialog->Open(
        {arguments->Title(), Buttons(), {{content}}, std::max(minContentHeight, messageText->PreferredHeight())});
}

void CommonDialogLayer::Sort()
{
    Canvas& canvas = *CanvasPanel();
    // A named layer wins and keeps the sorting order. Only the FrontTop branch also raises the
    // order by one, and with neither the canvas stays as it is.
    if (const std::string name = GetProperties()->SortingLayerName(); !name.empty()) {
        canvas.SetSortingLayerName(name);
    } else if (GetProperties()->IsFrontTop()) {
        canvas.SetSortingLayerName("FrontTop");
        canvas.SetSortingOrder(canvas.SortingOrder() + 1);
    }
}

std::vector<CommonDialogBase::ButtonParameters> CommonDialogLayer::Buttons() const
{
    const CommonDialogProperties& arguments = *GetProperties();
    const bool isMount = arguments.IsMountDialog();
    // An empty label means no button, and such entries are erased below. That is also how the
    // mount frame loses Alert and Any, and the plain frame ReverseBack.
    std::vector<CommonDialogBase::ButtonParameters> buttons = {
        {ButtonType::Back, arguments.BackButton()},
        {ButtonType::Normal1, arguments.PrimaryButton()},
        {ButtonType::Normal2, arguments.SecondaryButton()},
        {ButtonType::Alert, isMount ? "" : arguments.AlertButton()},
        {ButtonType::Any, isMount ? "" : arguments.AnyButton()},
        {ButtonType::ReverseBack, isMount ? arguments.ReverseBackButton() : ""},
    };
    std::erase_if(buttons, [](const auto& button) { return button.labelName.empty(); });
    return buttons;
}

void CommonDialogLayer::OnClickButton(ButtonType type)
{
    const CommonDialogProperties& arguments = *GetProperties();
    // Made anew for each press, so a box that stays open carries nothing over from an earlier
    // answer.
    popProperties = New<PopCommonDialogProperties>();
    popProperties->SetViewName(arguments.ViewName());
    popProperties->SetIsRefresh(arguments.IsRefresh());

    switch (type) {
    case ButtonType::Back:
    case ButtonType::ReverseBack: return Answer(ViewButtonType::Back);
    case ButtonType::Normal2: return Answer(ViewButtonType::Secondary);
    case ButtonType::Alert: return Answer(ViewButtonType::Alert);
    case ButtonType::Any: return Answer(ViewButtonType::Any);
    // Buttons never lists this type.
    case ButtonType::Normal3: return;
    case ButtonType::Normal1:
        if (!arguments.PrimaryButtonActionAsync())
            return Answer(ViewButtonType::Primary);
        // This path does not go through Answer, so the button is recorded here, ready for when the
        // task lets the box close.
        popProperties->SetClickButtonType(ViewButtonType::Primary);
        CoroutineRunner::Run(RunPrimaryTask(arguments.PrimaryButtonActionAsync()));
    }
}

// The frame closes itself after a press of either back button.
void CommonDialogLayer::Answer(ViewButtonType answer)
{
    popProperties->SetClickButtonType(answer);
    // Told before the frame is asked to close, so listeners hear of the press ahead of the result.
    GetProperties()->TellPressed(answer);
    if (answer != ViewButtonType::Back)
        CloseUnlessLocked();
}

Routine CommonDialogLayer::RunPrimaryTask(Ref<ITask> task)
{
    AddToTaskQueue(task);
    // A failure keeps the box while the queue handles it. Once the queue has given the task up, the player has gone
    // back from its error: the box closes too, for the task is spent, and a second press would only fail again unsent.
    co_await WaitUntil(
        [task] { return task->TaskResult() == TaskResult::Success || !TaskQueue::Instance()->Holds(task); });
    CloseUnlessLocked();
}

// The lock holds for every answer but back, which does not come through here.
void CommonDialogLayer::CloseUnlessLocked()
{
    if (dialog && !GetProperties()->IsLockOpened())
        dialog->Close();
}

REGISTER_COMPONENT(CommonDialogLayer);

} // namespace
} // namespace Orvel
