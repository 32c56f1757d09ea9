/*
 * Runs the report dialog from opening to the notice that tells how the post went. Opening stores
 * the attachment and the client, and shows the dialog over a blurred picture of the screen. The
 * button pressed only sets a flag and closes the dialog; the closed event then either posts the
 * report or tidies up. The answer comes back later, and both outcomes tidy up before the notice is
 * shown.
 */
#include "devtools/report/post_slack_dialog.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "core/settings/world_settings.h"
#include "devtools/report/ui_toast.h"
#include "engine/layout/layouts.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/entities/player/player_entity.h"
#include "view/overlays/overlay_objects.h"
#include "view/screen_transition.h"

#ifndef ORVEL_REVISION
#define ORVEL_REVISION "0000000000000000000000000000000000000000"
#endif

namespace Orvel::Report {
namespace {

constexpr float BlurFactor = 3;
constexpr float BlurShadeAlpha = 0.4f;
// Cuts both the build revision and the content version: "0123456789ab" is shown as "012345678".
constexpr size_t ShortVersionLength = 9;

} // namespace

REGISTER_COMPONENT(PostSlackDialog);

Handle<PostSlackDialog> PostSlackDialog::Instance()
{
    if (const auto dialog = ComponentLocator::GetOrNull<PostSlackDialog>())
        return dialog;
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (!overlays)
        return {};
    return Layouts::Create("PostSlackDialog", overlays->OverlayCanvas()->GetTransform())
        ->GetComponent<PostSlackDialog>();
}

// The leading line break and the backticks set the details apart as a block, since the text is
// appended directly to the tester's message. Before a player is loaded the name is empty, and with
// no content version a dash is shown.
std::string PostSlackDialog::PlayerDetailText()
{
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    const std::string playerName = player && player->Player ? player->Player->name : "";
    const std::string_view revision = ORVEL_REVISION;
    const std::string content = LaunchInformation::IndexVersion
                                    ? LaunchInformation::IndexVersion->substr(0, ShortVersionLength)
                                    : std::string("-");
    return fmt::format("\n```Env: {0}\nWorldId: {1}\nPlayerName: {2}\nPlayerID: {3}\nROM: {4}\nDLC: {5}```",
                       Environment::Current.FullName(), WorldSettings::CurrentWorldId(), playerName,
                       PlayerEntity::PlayerId(), revision.substr(0, ShortVersionLength), content);
}

void PostSlackDialog::OnWake()
{
    loadingIndicator->SetActive(false);
    dialog->SetActive(false);
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialogButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    // The back button must go through the click handler, which decides between sending and
    // cancelling before it closes the dialog.
    dialog->IsClickBackButtonAutoClose = false;

    // The preset channels' buttons take the settings' names; the one at the manual place stays for a typed name.
    const std::vector<std::string> presets = SlackApi::PresetChannels();
    const auto& buttons = selectChannelButtonGroup->Buttons();
    size_t preset = 0;
    // The presets fill the buttons in order and step over the manual place. With the manual place
    // at 2 and presets A, B and C, buttons 0, 1 and 3 take them. With A alone, buttons 1 and 3 are
    // hidden.
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        if (index == manualSelectIndex)
            continue;
        buttons[index]->SetActive(preset < presets.size());
        if (preset < presets.size())
            buttons[index]->SetLabelText(presets[preset]);
        ++preset;
    }
    // Subscribed before the first selection below, so that a selection event it raises can fill in
    // the channel field.
    selectChannelButtonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnSelectChannel(button); });
    selectChannelButtonGroup->SelectedIndex(presets.empty() ? manualSelectIndex : 0);
    inputChannelField->SaveStoredSettingsKey.clear();
    fileCheckBoxButton->OnClickUp().Subscribe(this, [this] { fileImage->SetActive(fileCheckBoxButton->IsOn()); });
}

bool PostSlackDialog::IsOpen() const
{
    return dialog->IsActiveSelf();
}

// The indicator itself is the state, so whatever shows or hides it also changes this answer.
bool PostSlackDialog::IsSending() const
{
    return loadingIndicator->IsActiveSelf();
}

// Resets what an earlier opening left behind, then shows the dialog. The attachment and client are
// kept in members because they are needed only after the dialog has closed.
void PostSlackDialog::Open(std::optional<UploadInfo> upload, std::optional<SlackApi> api)
{
    uploadInfo = std::move(upload);
    slackApi = std::move(api);
    fileCheckBoxButton->SetActive(uploadInfo.has_value());
    fileImage->SetActive(uploadInfo.has_value());
    // Without an attachment the box is hidden and also unticked, so the check for an empty report
    // does not count it.
    fileCheckBoxButton->SetStateOn(uploadInfo.has_value(), true);
    fileName->SetText(uploadInfo ? uploadInfo->FileName : "");
    fileImage->SetSprite(nullptr);
    // Only images get a preview. If decoding fails the preview stays empty, but the file is still
    // attached.
    if (uploadInfo && uploadInfo->MimeType.starts_with("image")) {
        if (Ref<Texture> texture = Texture::Decode(uploadInfo->FileData)) {
            auto sprite = New<Sprite>(std::move(texture));
            sprite->pivot = {0, 0};
            fileImage->SetSprite(sprite);
            fileImage->SetPreserveAspect(true);
        }
    }
    userCheckBoxButton->SetStateOn(true, true);

    // The screen is captured before the dialog is made active, so that the dialog does not appear
    // in its own backdrop.
    if (const auto transition = ComponentLocator::GetOrNull<CommonScreenTransition>()) {
        canvasRect->SetSizeDelta(transition->ReferenceResolution());
        // Opening again without a finish in between would otherwise leave the old backdrop behind
        // the new one.
        if (blurObject)
            Destroy(blurObject->GetObject());
        blurObject = transition->CaptureBlurScreen(canvasRect, blurFadeTime);
        // Placed first among its siblings so that they draw over it.
        blurObject->GetTransform()->SetAsFirstSibling();
        if (const auto blur = blurObject->GetComponentInChildren<ScreenBlur>())
            blur->SetFactorAndColor(BlurFactor, Color::Clear().WithAlpha(BlurShadeAlpha));
    }

    // A close that comes without a button press must count as a cancel.
    isSend = false;
    dialog->SetActive(true);
    dialog->Open({.title = LocalizationText::OwnText("投稿 for Slack"),
                  .buttonParameters = {
                      {.buttonType = ButtonType::Back, .labelName = LocalizationText::OwnText("キャンセル")},
                      {.buttonType = ButtonType::Normal1, .labelName = LocalizationText::OwnText("投稿する")}}});
}

void PostSlackDialog::OnSelectChannel(const Handle<CommonPushButton>& button)
{
    // The key is taken off first, so that a preset's name is not put into the field while it still
    // carries the key of the typed channel.
    inputChannelField->SaveStoredSettingsKey.clear();
    std::string candidate = button->LabelText();
    if (button == At(selectChannelButtonGroup->Buttons(), manualSelectIndex)) {
        // The manual place brings back the name stored on the device, under the same key that the
        // field now carries.
        inputChannelField->SaveStoredSettingsKey = ManualChannelKey;
        candidate = StoredSettings::GetString(ManualChannelKey);
    }
    inputChannelField->UpdateInputFieldText(candidate);
}

void PostSlackDialog::OnClickDialogButton(ButtonType type)
{
    isSend = type == ButtonType::Normal1;
    // Refuses a report with nothing in it: no file ticked, no message and no player details. Any
    // one of them is enough. The dialog stays open so that the tester can add something.
    if (isSend && !fileCheckBoxButton->IsOn() && inputMessageField->InputText().empty() &&
        !userCheckBoxButton->IsOn()) {
        LogInfo("The required settings are not filled in, so nothing is sent");
        return;
    }
    dialog->Close();
}

void PostSlackDialog::OnClosed()
{
    if (isSend)
        Send();
    else
        Finish();
}

// Gathers the fields after the dialog has closed and hands them on. With no client, the failure
// outcome is made directly from an empty answer.
void PostSlackDialog::Send()
{
    // With no client the tester hears of it at once, rather than facing a screen that waits for an answer.
    if (!slackApi) {
        LogWarning("The report was not sent: there is no client of the chat service.");
        OnResponse(ReadReportAnswer(std::nullopt));
        return;
    }
    std::string message = inputMessageField->InputText();
    if (userCheckBoxButton->IsOn())
        message += PlayerDetailText();
    // Both are needed: a file must have been given and its box must still be ticked.
    const bool isAttached = uploadInfo && fileCheckBoxButton->IsOn();
    SendReport(*slackApi, inputChannelField->InputText(), message, isAttached ? uploadInfo : std::nullopt, this,
               [this](const ReportOutcome& outcome) { OnResponse(outcome); });
    // Shown after the call because the answer to a missing token comes a frame later. Were it
    // given within the call, the tidying up would run first and the indicator would stay on.
    loadingIndicator->SetActive(true);
}

// Shared by the cancel and by every answer, so it must also work when no indicator was shown and
// no backdrop was made.
void PostSlackDialog::Finish()
{
    loadingIndicator->SetActive(false);
    dialog->SetActive(false);
    fileImage->SetSprite(nullptr);
    if (blurObject)
        Destroy(blurObject->GetObject());
    blurObject = nullptr;
}

void PostSlackDialog::OnResponse(const ReportOutcome& outcome)
{
    Finish();
    if (!toast)
        return;
    // Stays empty for a failure, so that notice has nothing to open. A success without a file has
    // an empty link, which the action ignores.
    std::function<void()> open;
    if (outcome.isSuccess)
        open = [link = outcome.link] {
            if (!link.empty())
                Application::OpenUrl(link);
        };
    toast->Publish(LocalizationText::OwnText(outcome.title), LocalizationText::OwnText(outcome.message),
                   std::move(open));
}

} // namespace Orvel::Report
