#pragma once

#include "devtools/report/slack_api.h"
#include "engine/scene/component.h"

namespace Orvel {
class CommonPushButton;
class CommonPushButtonGroup;
class CommonTextField;
class CommonUniqueDialog;
class Image;
class ScreenTransition;
class Text;
enum class ButtonType : int32_t;
} // namespace Orvel

namespace Orvel::Report {

class UIToast;

/// The testers' report: a channel, a message, the player's details and an attached file, such as a screenshot, posted
/// to the chat service. A notice tells how it went; the posted file's page opens from it.
class PostSlackDialog final : public Component {
public:
    using UploadInfo = Report::UploadInfo;

    /// The channel typed by hand, kept on the device.
    static constexpr std::string_view ManualChannelKey = "post_manual_channel_name";

    /// The one dialog, made over every screen the first time. Empty while there is no overlay canvas.
    static Handle<PostSlackDialog> Instance();

    /// Opens it with what the opener attaches, if anything, and the client that posts: without one, or without its
    /// token, nothing is sent and the tester is told so.
    void Open(std::optional<UploadInfo> upload, std::optional<SlackApi> api);
    bool IsOpen() const;
    /// Sending, with the indicator shown.
    bool IsSending() const;

    /// The environment, world, player, build and content, as a block of the chat service's markup.
    static std::string PlayerDetailText();

    void OnWake() override;

private:
    void OnClickDialogButton(ButtonType type);
    void OnClosed();
    void OnSelectChannel(const Handle<CommonPushButton>& button);
    void Send();
    void Finish();
    void OnResponse(const ReportOutcome& outcome);

    Handle<RectTransform> canvasRect;
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> selectChannelButtonGroup;
    Handle<CommonTextField> inputChannelField;
    Handle<CommonTextField> inputMessageField;
    Handle<CommonPushButton> userCheckBoxButton;
    Handle<CommonPushButton> fileCheckBoxButton;
    Handle<Image> fileImage;
    Handle<Text> fileName;
    Handle<EngineObject> loadingIndicator;
    Handle<UIToast> toast;
    float blurFadeTime = 0.3f;
    int manualSelectIndex = 2;
    FIELDS(canvasRect, dialog, selectChannelButtonGroup, inputChannelField, inputMessageField, userCheckBoxButton,
           fileCheckBoxButton, fileImage, fileName, loadingIndicator, toast, blurFadeTime, manualSelectIndex)

    std::optional<UploadInfo> uploadInfo;
    Handle<ScreenTransition> blurObject;
    bool isSend = false;
    std::optional<SlackApi> slackApi;
};

} // namespace Orvel::Report
