#include "engine/services/platform.h"

#include "base/guid.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "engine/scene/engine.h"
#include "engine/services/application.h"
#include "engine/services/workers.h"

#include <SDL.h>

namespace Orvel {
namespace {

/// Past this size the record starts afresh, and the one before is kept beside it.
constexpr uintmax_t LongestRecord = 1 << 20;

void AppendToRecord(std::string_view call)
{
    static std::mutex mutex;
    const std::string line = Format("{0:s}Z {1}\n", DateTime::UtcNow(), Replace(call, "\n", "\\n"));
    try {
        const std::lock_guard lock(mutex);
        const std::filesystem::path file = Platform::RecordFile();
        if (exists(file) && file_size(file) > LongestRecord)
            rename(file, std::filesystem::path(file) += ".old");
        AppendToFile(file, line, FileAccess::OwnerOnly);
    } catch (const std::exception&) {
        // Errors in the log are themselves recorded here, so this failure must not be logged.
    }
}

template <class... Args>
void Record(std::string_view pattern, const Args&... args)
{
    AppendToRecord(Format(pattern, args...));
}

void RecordAndSucceed(std::string_view call, Owner owner, ServiceCallback callback)
{
    Record(call);
    PostToMainThread(owner.Guard([callback = std::move(callback)] { callback(std::nullopt); }));
}

std::string Describe(const OrderedMap<std::string, std::string>& parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters)
        text += Format(" {0}={1}", key, value);
    return text;
}

class RecordedNotifications final : public LocalNotificationService {
    void RegisterChannel(const NotificationChannel& channel) override
    {
        Record("notifications.RegisterChannel {0} \"{1}\" \"{2}\"", channel.id, channel.name, channel.description);
    }
    bool HasPermission(const std::string& permission) override { return granted.contains(permission); }
    void RequestPermission(const std::string& permission) override
    {
        Record("notifications.RequestPermission {0}", permission);
        granted.insert(permission);
    }
    void Schedule(const DeviceNotification& notification) override
    {
        Record("notifications.Schedule {0} {1:s} \"{2}\" \"{3}\"", notification.channelId, notification.fireTime,
               notification.title, notification.body);
    }
    void CancelAll() override { Record("notifications.CancelAll"); }

    std::set<std::string> granted;
};

class RecordedPush final : public PushService {
    void CheckDependencies(Owner owner, ServiceCallback onChecked) override
    {
        RecordAndSucceed("push.CheckDependencies", owner, std::move(onChecked));
    }
    void RequestToken(Owner owner, std::function<void(const std::string&)> onToken) override
    {
        RecordAndSucceed("push.RequestToken", owner, [onToken, token = token](const auto&) { onToken(token); });
    }

    std::string token = "desktop-" + NewGuid(GuidFormat::Digits);
};

class RecordedCrashUpload final : public CrashUploadService {
    void CheckDependencies(Owner owner, ServiceCallback onChecked) override
    {
        RecordAndSucceed("crash.CheckDependencies", owner, std::move(onChecked));
    }
    void SetUserId(const std::string& id) override { Record("crash.SetUserId {0}", id); }
    void SetCustomKey(const std::string& key, const std::string& value) override
    {
        Record("crash.SetCustomKey {0}={1}", key, value);
    }
    void Log(const std::string& message) override { Record("crash.Log {0}", message); }
    void RecordException(const std::string& message, const std::string& stackTrace) override
    {
        Record("crash.RecordException {0} {1}", message, stackTrace);
    }
};

/// What identifies the application or the device to a server is left out of the record.
class RecordedAttribution final : public AttributionService {
    void Start(const AttributionOptions& options) override
    {
        Record("attribution.Start {0}", options.isProduction ? "production" : "sandbox");
    }
    void Track(const AttributionEvent& event) override
    {
        Record("attribution.Track {0}{1}{2}", event.token, Describe(event.callbackParameters),
               Describe(event.partnerParameters));
    }
    void AddSessionCallbackParameter(const std::string& key, const std::string&) override
    {
        Record("attribution.AddSessionCallbackParameter {0}", key);
    }
    void SetPushToken(const std::string&) override { Record("attribution.SetPushToken"); }
    std::string DeviceIdentifier() override { return {}; }
};

class RecordedStoreReview final : public StoreReviewService {
    void RequestFlow(Owner owner, ServiceCallback onReady) override
    {
        RecordAndSucceed("review.RequestFlow", owner, std::move(onReady));
    }
    void LaunchFlow(Owner owner, ServiceCallback onClosed) override
    {
        RecordAndSucceed("review.LaunchFlow", owner, std::move(onClosed));
    }
};

class RecordedVibration final : public VibrationService {
    void Vibrate(int64_t milliseconds) override { Record("vibration.Vibrate {0}", milliseconds); }
};

class DesktopBrowser final : public BrowserService {
    void Open(const std::string& url) override
    {
        // A query may hold a player's key.
        Record("browser.Open {0}", url.substr(0, url.find('?')));
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool hasDisplay = driver && driver != std::string_view("offscreen");
        if (hasDisplay && SDL_OpenURL(url.c_str()) != 0)
            LogWarning("The browser did not open: {}", SDL_GetError());
    }
};

Platform DesktopPlatform()
{
    return {
        .localNotifications = New<RecordedNotifications>(),
        .push = New<RecordedPush>(),
        .crashUpload = New<RecordedCrashUpload>(),
        .attribution = New<RecordedAttribution>(),
        .storeReview = New<RecordedStoreReview>(),
        .vibration = New<RecordedVibration>(),
        .browser = New<DesktopBrowser>(),
        .links = New<LinkService>(),
    };
}

const ShutdownHook restore([] { Platform::Current() = DesktopPlatform(); });

} // namespace

void LinkService::Open(const std::string& url) const
{
    activated.Invoke(url);
    resolved.Invoke(url);
}

Subscription LinkService::OnResolved(Owner owner, std::function<void(const std::string& url)> callback) const
{
    if (!launchUrl.empty())
        PostToMainThread(owner.Guard([callback, url = launchUrl] { callback(url); }));
    return resolved.Subscribe(owner, std::move(callback));
}

Platform& Platform::Current()
{
    static Platform current = DesktopPlatform();
    return current;
}

std::filesystem::path Platform::RecordFile()
{
    return Application::DataDirectory() / "platform.log";
}

} // namespace Orvel
