/*
 * Takes campaign links from the platform and carries their id and serial code through to
 * redemption. A link is checked, unwrapped and held in `deeplinkUrl`; once `Initialize` has run it
 * is acted on at the title screen, where a valid campaign opens the serial dialog. `CreateCache`
 * stores the code together with a world, and `CheckSerialCode` redeems it when that world is the
 * current one. These steps share `campaignId` and `serialCode`, so a new link is turned away while
 * the serial dialog is open.
 */
#include "common/links/dynamic_link_manager.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "content/download/downloader.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "core/settings/launch_information.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/error_table.h"
#include "masterdata/tables/shop/shop.h"
#include "messages/application_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "network/entities/player/home_entity.h"
#include "network/entity_repository.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr std::string_view QueryKeyForLink = "link";
constexpr std::string_view QueryKeyForId = "id";
constexpr std::string_view QueryKeyForSerial = "serial";
constexpr std::string_view QueryKeyForLog = "orvellog";

/// All of a link that may be logged, since its query holds a code that anyone could redeem.
std::string_view WithoutQuery(std::string_view url)
{
    // With neither mark present the search gives `npos`, and `substr` keeps the whole text.
    return url.substr(0, url.find_first_of("?#"));
}

/// Decoded, and empty when the key is absent.
std::string QueryValue(std::string_view url, std::string_view key)
{
    // The fragment goes first, so that a `?` or a key behind the `#` isn't read as part of the
    // query.
    url = url.substr(0, url.find('#'));
    const size_t start = url.find('?');
    if (start == std::string_view::npos)
        return {};
    // The `=` is part of the prefix so that a longer key doesn't match: for `id`, the query
    // `idx=5&id=7` gives `7`. Of repeated keys the first wins.
    const std::string prefix = std::string(key) + "=";
    for (const std::string& pair : Split(url.substr(start + 1), '&')) {
        if (pair.starts_with(prefix))
            return UrlUnescape(pair.substr(prefix.size()));
    }
    return {};
}

// Both values must be there and not empty: `id=7&serial=` has no code.
bool HasCode(std::string_view url)
{
    return !QueryValue(url, QueryKeyForId).empty() && !QueryValue(url, QueryKeyForSerial).empty();
}

bool IsAcceptable(std::string_view url)
{
    const std::string_view address = WithoutQuery(url);
    // Lower-casing lets a scheme written `HTTPS:` pass too.
    const bool isHttps = IsWebUrl(address) && ToLower(address).starts_with("https:");
    if (!isHttps)
        LogWarning("The URL received is not HTTPS, so it is ignored.\n{}", address);
    return isHttps;
}

/// The link inside a wrapper; or for one that has lost its code on the way, the link that started the application.
std::string Unwrap(const std::string& url)
{
    if (const std::string wrapped = QueryValue(url, QueryKeyForLink); !wrapped.empty()) {
        // `QueryValue` has already decoded the value once. This second pass resolves a link that
        // was escaped twice: `%253D` became `%3D` there and becomes `=` here.
        std::string inner = UrlUnescape(wrapped);
        LogInfo("query.Get(QueryKeyForLink): {}", WithoutQuery(inner));
        return inner;
    }
    const std::string& launchUrl = Platform::Current().links->LaunchUrl();
    // The link itself is kept when it has a code, or when there is no launch link to fall back on.
    return launchUrl.empty() || HasCode(url) ? url : launchUrl;
}

std::string CampaignTitle(int campaignId)
{
    // An unknown id gives an empty title, so the messages built from it can still be shown.
    const auto campaign = Table<UrlSchemeCampaignData>().FirstOrDefault(campaignId);
    return campaign ? campaign->Title : "";
}

Ref<CommonDialogProperties> Notice(std::string title, std::string message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(std::move(title));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsFrontTop(true);
    return box;
}

// Only a box given one of the manager's own view names, as `PushPendingMessage` does, is found by
// `IsOwnMessage` and holds back further links.
void PushRefusal(std::string message, std::string viewName = {})
{
    const auto box = Notice(LocalizationText::Get("SerialPresentDialog-Title"), std::move(message));
    box->SetViewName(std::move(viewName));
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

void PushPendingMessage(int campaignId)
{
    PushRefusal(LocalizationText::Format("SerialPresentDialog-Unreceived-Message", CampaignTitle(campaignId)),
                DynamicLinkManager::TryingReceiveCodeErrorViewName);
}

void PushBackToTitle()
{
    const auto box = Notice(LocalizationText::Get("dialog_title_confirm"),
                            LocalizationText::Get("SerialPresentDialog-ToTitle-Message"));
    box->SetViewName(DynamicLinkManager::BackToTitleViewName);
    box->SetBackButton(LocalizationText::Get("SerialPresentDialog-ToTitle-Button"));
    box->SetIsDisableBgButton(true);
    // The way back starts at the press: the reset takes the town down, its views and this box with it.
    box->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Back)
            Broker::Publish(ResetApplicationMessage{});
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

bool IsOwnMessage(const Ref<View>& view)
{
    const auto box = view->Properties.As<CommonDialogProperties>();
    return box && (box->ViewName() == DynamicLinkManager::TryingReceiveCodeErrorViewName ||
                   box->ViewName() == DynamicLinkManager::BackToTitleViewName);
}

// Decides which errors `OnErrorHandle` answers with a dialog and by forgetting the code.
bool IsSerialError(ErrorNameType type)
{
    using enum ErrorNameType;
    return type == OrvelSerialNotExistsCodeError || type == OrvelSerialUnusableError ||
           type == OrvelSerialOutOfTermError || type == OrvelSerialAlreadyReceivedError ||
           type == OrvelSerialUnreceivableWorldError;
}

// The three keys form one record and go together: `ActOn` takes a campaign id other than 0 for a
// pending code, while `CheckSerialCode` goes by the world.
void DeleteCache()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::UrlSchemeCampaignId);
    StoredSettings::DeleteKey(StoredSettingsKeys::UrlSchemeSerialCode);
    StoredSettings::DeleteKey(StoredSettingsKeys::UrlSchemeUseWorld);
}

} // namespace

Handle<DynamicLinkManager> DynamicLinkManager::Instance()
{
    return ComponentLocator::Get<DynamicLinkManager>();
}

void DynamicLinkManager::OnWake()
{
    // The manager holds the link and its subscriptions, which have to outlive a change of scene.
    GetObject()->KeepAcrossScenes();
    firstLink = Platform::Current().links->OnResolved(this, [this](const std::string& url) { OnDynamicLink(url); });
}

void DynamicLinkManager::OnDynamicLink(const std::string& url)
{
    const LinkService& links = *Platform::Current().links;
    LogInfo("AbsoluteURL: {}\nReceived DynamicLink: {}", WithoutQuery(links.LaunchUrl()), WithoutQuery(url));
    // The first link ends its own subscription and moves the manager over to `activated`, so this
    // method doesn't subscribe again for later links. The link in hand is then passed on directly.
    firstLink.Dispose();
    links.activated.Subscribe(this, [this](const std::string& later) { OnReceivedUrl(later); });
    OnReceivedUrl(url);
}

void DynamicLinkManager::Initialize()
{
    // From here on an arriving link starts `ReceivedTask`. One that came earlier was only held,
    // and `Setup` takes it now.
    isInitialized = true;
    Setup();
}

void DynamicLinkManager::OnReceivedUrl(const std::string& url)
{
    LogInfo("OnReceivedUrl: {}", WithoutQuery(url));
    // Even a link that is refused below discards the one held before it.
    deeplinkUrl.clear();
    if (!IsAcceptable(url))
        return;
    const std::string link = Unwrap(url);
    LogInfo("After url: {}", WithoutQuery(link));
    // Checked a second time because an HTTPS wrapper says nothing about the scheme of the link
    // inside it.
    if (!IsAcceptable(link) || !CanHoldLink())
        return;

    deeplinkUrl = link;
    if (isInitialized) {
        // A second link that arrives during the wait replaces the first task, so only the latest
        // link is acted on.
        runReceivedTask.Stop();
        runReceivedTask = StartRoutine(ReceivedTask());
    }
}

// Not a pure test: a refusal may push a message or show a toast. The manager's own boxes are
// looked for first, so that repeated links don't pile up more of them. Early links may come before
// there is a view director, hence `GetOrNull`.
bool DynamicLinkManager::CanHoldLink()
{
    if (const auto director = ComponentLocator::GetOrNull<ViewDirector>()) {
        if (Any(director->Views(), IsOwnMessage))
            return false;
        // The open dialog works with the current `campaignId` and `serialCode`, which a new link
        // would overwrite.
        if (AnyEquals(director->Views(), &View::Name, ViewNames::TitleSerialPresentDialog)) {
            PushPendingMessage(campaignId);
            return false;
        }
    }
    // A link that comes during a download is dropped, not queued: `deeplinkUrl` is already empty
    // at this point.
    if (Downloader::IsRunning()) {
        ShowLocalizedToast(this, "SerialPresentDialog-DuringDownload-Message");
        return false;
    }
    return true;
}

Routine DynamicLinkManager::ReceivedTask()
{
    // Taps stay blocked through the delay and any scene load, and are released before a dialog
    // that needs them is pushed.
    SetTapsBlocked(this, true);
    co_await WaitSeconds(ReceivedTaskDelaySeconds);
    co_await WaitWhile(SceneTransition::IsCurrentLoading);
    SetTapsBlocked(this, false);

    const Ref<View> top = ViewDirector::Current().TopView();
    // Away from the title the link stays in `deeplinkUrl` while the box offers the way back, so a
    // later `Setup` can still find it.
    if (top && top->Name() == ViewNames::TitleTop)
        Setup();
    else
        PushBackToTitle();
}

void DynamicLinkManager::Setup()
{
    // Only a link that opened its dialog stays held. A refused one is cleared, or the next `Setup`
    // would refuse it again.
    if (IsExist() && !ActOn(deeplinkUrl))
        deeplinkUrl.clear();
}

// True only when the serial dialog was opened. A stored code comes before anything in the link:
// with campaign 7 still stored, a link for campaign 8 only brings up the pending message for 7.
bool DynamicLinkManager::ActOn(const std::string& url)
{
    if (const int pendingId = StoredSettings::GetInt(StoredSettingsKeys::UrlSchemeCampaignId); pendingId != 0) {
        PushPendingMessage(pendingId);
        return false;
    }
    if (!HasCode(url))
        return false;

    const std::optional<int> id = TryParseInt(QueryValue(url, QueryKeyForId));
    // Stands before the campaign lookup, so the id has to be a number here but needn't name a
    // campaign. A missing log value parses to nothing, which doesn't equal 1.
    if (id && LaunchInformation::IsEnabledLogConsole && TryParseInt(QueryValue(url, QueryKeyForLog)) == 1) {
        Layouts::Create("LogConsole");
        return false;
    }

    // An id that isn't a number is treated like an unknown one and gets the invalid-code message;
    // a known campaign that isn't valid now gets the out-of-term one.
    const auto campaign = id ? Table<UrlSchemeCampaignData>().FirstOrDefault(*id) : nullptr;
    if (!campaign || !campaign->IsValidWith()) {
        PushRefusal(LocalizationText::Get(campaign ? "SerialPresentDialog-OutOfTerm-Message"
                                                   : "SerialPresentDialog-InvalidCode-Message"));
        return false;
    }
    // Both are set before the push, so that the dialog and the subscribers of
    // `serialPresentOpened` can request the list straight away.
    campaignId = campaign->Id;
    serialCode = QueryValue(url, QueryKeyForSerial);
    serialPresentOpened.Publish(ViewDirector::Current().Push(ViewNames::TitleSerialPresentDialog));
    return true;
}

// The request belongs to this manager but the callbacks belong to `owner`, so both are wrapped in
// its guard.
void DynamicLinkManager::RequestSerialList(Owner owner, SerialListCallback onResponse,
                                           std::function<void()> onClosedErrorDialog)
{
    PlayerUnsignedSerialListRequest request;
    request.campaign_id = campaignId;
    request.serial_code = serialCode;
    QueueRequest(request, this, owner.Guard(std::move(onResponse)),
                 [this, onClosed = owner.Guard(std::move(onClosedErrorDialog))](const Row<ErrorData>& error) {
                     OnErrorHandle(*error, onClosed);
                 });
}

// Sends nothing. A `worldId` of 0 would read back in `CheckSerialCode` as no stored code.
void DynamicLinkManager::CreateCache(int worldId)
{
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeCampaignId, campaignId);
    StoredSettings::SetString(StoredSettingsKeys::UrlSchemeSerialCode, serialCode);
    StoredSettings::SetInt(StoredSettingsKeys::UrlSchemeUseWorld, worldId);
}

void DynamicLinkManager::CheckSerialCode(Owner owner, std::function<void()> onFinish)
{
    const int worldId = StoredSettings::GetInt(StoredSettingsKeys::UrlSchemeUseWorld);
    LogInfo("CurrentWorldId: {0}, StoredSettings worldId: {1}", WorldSettings::CurrentWorldId(), worldId);
    // A code stored for world 3 while world 5 is current stays stored, and `onFinish` runs at
    // once; it is sent when the check runs in world 3.
    if (worldId == 0 || worldId != WorldSettings::CurrentWorldId())
        return onFinish();

    PlayerUnsignedSerialReceiveRequest request;
    // The members are filled again from the store, since the toast and `OnErrorHandle` read
    // `campaignId` from them.
    request.campaign_id = campaignId = StoredSettings::GetInt(StoredSettingsKeys::UrlSchemeCampaignId);
    request.serial_code = serialCode = StoredSettings::GetString(StoredSettingsKeys::UrlSchemeSerialCode);
    request.world_id = worldId;

    const std::function<void()> finish = owner.Guard(std::move(onFinish));
    const auto onReceived = [this, finish](const auto&) {
        ShowLocalizationFormatToast(this, "SerialPresentReceived-Toast", CampaignTitle(campaignId));
        // The home asked for its badges before the code was redeemed: its rewards wait in the present box now.
        if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
            home->CachedOverrideBadgeForPresent(true);
        // Comes after the toast, which needs `campaignId` before it is set to 0. With the stored
        // keys gone too, the code isn't sent again and no longer counts as pending.
        Clear();
        finish();
    };
    QueueRequest(request, this, onReceived,
                 [this, finish](const Row<ErrorData>& error) { OnErrorHandle(*error, finish); });
}

void DynamicLinkManager::OnErrorHandle(const ErrorData& error, std::function<void()> onClosed)
{
    // Other errors leave the code and the stored keys as they are, and `onClosed` isn't called.
    if (!IsSerialError(error.NameType))
        return;
    // A code that doesn't exist has no campaign to name, so its message is used without
    // formatting.
    const bool namesCampaign = error.NameType != ErrorNameType::OrvelSerialNotExistsCodeError;
    const auto box =
        Notice(error.Title,
               namesCampaign ? LocalizationText::TryFormat(error.Message, CampaignTitle(campaignId)) : error.Message);
    // The text above has already taken the campaign's title, so the id can go. The stored code
    // goes as well, before the player closes the box.
    Clear();
    ViewDirector::Current().Push(ViewNames::CommonDialog, box).OnResult(this, [onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed();
    });
}

// Leaves the stored keys alone, so a code kept for its world survives this.
void DynamicLinkManager::ClearUrl()
{
    campaignId = 0;
    serialCode.clear();
    deeplinkUrl.clear();
}

void DynamicLinkManager::Clear()
{
    DeleteCache();
    ClearUrl();
}

} // namespace Orvel
