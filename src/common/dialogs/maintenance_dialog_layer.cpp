/*
 * Tells the player that the service is closed, and fetches the published picture and notice while
 * the dialog is already open. The two requests are independent, so their answers may come in
 * either order, and one failing does not hold back the other. The texts for the title, the button
 * and an empty notice are built in and need no download. Closing either informs the caller who
 * listens on the properties or pops the layer.
 */
#include "base/json/json.h"
#include "base/json/json_value.h"
#include "base/log.h"
#include "common/dialogs/maintenance_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/net/http.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "network/network_supervisor.h"
#include "sound/sound_manager_extensions.h"
#include "view/overlays/overlay_objects.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr std::string_view MessageObjectKey = "message";

// The server may be closed before any localised text has come from it.
constexpr const char* Title = "メンテナンス中";
constexpr const char* CloseLabel = "閉じる";
constexpr const char* DefaultMessage = "只今アクセス出来ません。\nしばらく時間を空けて接続をお試しください。";

/// Nothing when the body is not a notice.
std::optional<std::string> NoticeIn(std::string_view body)
{
    // Three outcomes matter to ShowNotice. A body of {"message": null} gives an empty string,
    // {"message": 503} gives the text 503, and {} or broken JSON gives nothing.
    try {
        const JsonValue notice = JsonValue::Parse(body);
        const JsonValue* text = notice.Find(MessageObjectKey);
        if (!text)
            return std::nullopt;
        if (text->IsNull())
            return "";
        return text->IsString() ? text->String() : text->ToJson();
    } catch (const JsonError&) {
        // Whatever is not JSON, such as an HTML error page, ends here instead of throwing into the
        // callback of the request.
        return std::nullopt;
    }
}

/// Says that the service is closed, in the words and with the picture that the operators have published.
class CommonMaintenanceDialogLayer final : public ViewLayerOf<MaintenanceProperties> {
    void InitializeOnce() override;

    void OnOpened();
    void OnClosed();
    void ShowPicture(const HttpExchange& answer);
    void ShowNotice(const HttpExchange& answer);

    Handle<CommonUniqueDialog> dialog;
    Handle<Image> image;
    Handle<TweenAnimation> imageTweener;
    Handle<Text> message;
    std::string imageName = "maintenance_image2022.png";
    FIELDS(dialog, image, imageTweener, message, imageName)
};

void CommonMaintenanceDialogLayer::InitializeOnce()
{
    // The objects found through the locator are optional here and in OnOpened: this dialog may
    // come up before they exist.
    if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
        overlay->ManualRising();

    dialog->IsDisableBgButton = true;
    // Subscribed before Open, so that neither event can be missed.
    dialog->OnOpened().Subscribe(this, [this] { OnOpened(); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    dialog->Open({LocalizationText::OwnText(Title), {{ButtonType::Back, LocalizationText::OwnText(CloseLabel)}}});

    // Sent after Open, so the dialog does not wait for the network.
    Http::Send(this, {.url = NetworkSupervisor::DlcSrvUrl + "maintenance/image/" + imageName},
               [this](const HttpExchange& answer) { ShowPicture(answer); });
    Http::Send(this, {.url = NetworkSupervisor::MaintenanceMessageFileUrl(GetProperties()->WorldId())},
               [this](const HttpExchange& answer) { ShowNotice(answer); });
}

void CommonMaintenanceDialogLayer::OnOpened()
{
    if (const auto sound = ComponentLocator::GetOrNull<SoundManager>())
        PlayVoiceMaintenance(sound);
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Clear();
}

void CommonMaintenanceDialogLayer::OnClosed()
{
    // Asked at the moment of closing, so a caller may subscribe at any time while the dialog is
    // up. With a listener the layer is not popped here, and the listener must take it away;
    // without this split both would try to end it.
    if (GetProperties()->IsFinishedByCaller())
        GetProperties()->TellFinished();
    else
        PopOwnView();
}

void CommonMaintenanceDialogLayer::ShowPicture(const HttpExchange& answer)
{
    // A failed request and a body that is no picture are treated alike: the error is logged, the
    // image stays as it was and its animation is not started.
    const Ref<Texture> texture = answer.IsError() ? nullptr : Texture::Decode(answer.Body());
    if (!texture) {
        LogError("MaintenanceImage Error => {}: {}", answer.Error(), answer.Body());
        return;
    }
    image->SetSprite(New<Sprite>(texture));
    imageTweener->Restart();
}

void CommonMaintenanceDialogLayer::ShowNotice(const HttpExchange& answer)
{
    // The body decides here, not the status of the answer. An empty notice is replaced by the
    // built-in message, while a missing one is logged and leaves the text alone.
    if (const std::optional<std::string> notice = NoticeIn(answer.Body()))
        message->SetText(notice->empty() ? LocalizationText::OwnText(DefaultMessage) : *notice);
    else
        LogError("message.json is missing or not well formed.");
}

REGISTER_COMPONENT(CommonMaintenanceDialogLayer);

} // namespace
} // namespace Orvel
