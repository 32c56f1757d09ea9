#pragma once

#include "base/containers/ordered_map.h"
#include "base/ref.h"
#include "base/time/date_time.h"
#include "engine/reactive/event.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Orvel {

/// Called on the main thread in a later frame, with what went wrong or with nothing.
using ServiceCallback = std::function<void(const std::optional<std::string>& error)>;

struct NotificationChannel {
    enum class Importance { Low, Default, High };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct DeviceNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    int badgeNumber = 0;
    /// On the device's clock.
    DateTime fireTime;
};

/// Reminders that the device shows at a set time.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual bool HasPermission(const std::string& permission) = 0;
    virtual void RequestPermission(const std::string& permission) = 0;
    virtual void Schedule(const DeviceNotification& notification) = 0;
    virtual void CancelAll() = 0;

    /// One fell due while the client was running.
    Event<DeviceNotification> received;
};

struct PushMessage {
    struct Notification {
        std::string title;
        std::string body;
    };

    /// Absent in a message that carries only data.
    std::optional<Notification> notification;
};

/// Messages that the server sends to the device.
class PushService {
public:
    virtual ~PushService() = default;
    virtual void CheckDependencies(Owner owner, ServiceCallback onChecked) = 0;
    virtual void RequestToken(Owner owner, std::function<void(const std::string& token)> onToken) = 0;

    Event<PushMessage> received;
};

/// Errors and their context, for the operators. Any thread may call it, but for the check.
class CrashUploadService {
public:
    virtual ~CrashUploadService() = default;
    virtual void CheckDependencies(Owner owner, ServiceCallback onChecked) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordException(const std::string& message, const std::string& stackTrace) = 0;
};

struct AttributionOptions {
    std::string appToken;
    bool isProduction = false;
    bool suppressesLog = false;
    bool sendsInBackground = false;
    bool buffersEvents = false;
    bool opensDeferredDeepLinks = false;
};

struct AttributionEvent {
    std::string token;
    OrderedMap<std::string, std::string> callbackParameters;
    OrderedMap<std::string, std::string> partnerParameters;
};

/// Milestones of a player's first run, for the operators.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const AttributionOptions& options) = 0;
    virtual void Track(const AttributionEvent& event) = 0;
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetPushToken(const std::string& token) = 0;
    /// Empty when the service knows the device by none.
    virtual std::string DeviceIdentifier() = 0;
};

/// The store's prompt to rate the game: first asked for, then launched.
class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual void RequestFlow(Owner owner, ServiceCallback onReady) = 0;
    virtual void LaunchFlow(Owner owner, ServiceCallback onClosed) = 0;
};

class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
};

/// Reached through `Application::OpenUrl`, which checks the address.
class BrowserService {
public:
    virtual ~BrowserService() = default;
    /// `onOpened` hears what went wrong when no browser took the page.
    virtual void Open(const std::string& url, Owner owner, ServiceCallback onOpened) = 0;
};

/// The links that open the application. Each is told of twice, and a listener takes whichever of the two suits it.
class LinkService {
public:
    /// Empty when no link started the application.
    const std::string& LaunchUrl() const { return launchUrl; }
    void SetLaunchUrl(std::string url) { launchUrl = std::move(url); }

    /// A link was followed while the application was running.
    void Open(const std::string& url) const;

    /// Links as the service that resolves short ones gives them, beginning in the next frame with the launch link.
    Subscription OnResolved(Owner owner, std::function<void(const std::string& url)> callback) const;
    /// Links as the device gives them.
    Event<std::string> activated;

private:
    std::string launchUrl;
    Event<std::string> resolved;
};

/// A file sent with a post.
struct ChatUpload {
    std::string name;
    std::string bytes;
    std::string mimeType;
};

/// A post's form: its fields in order, "token" first, and perhaps a file.
struct ChatForm {
    OrderedMap<std::string, std::string> fields;
    std::optional<ChatUpload> file;
};

/// The chat service's web API, where testers' reports go.
class ChatService {
public:
    virtual ~ChatService() = default;
    /// `done` gets the answer's body, or nothing when the request failed on the way.
    virtual void Post(const std::string& endpoint, const ChatForm& form, Owner owner,
                      std::function<void(const std::optional<std::string>& body)> done) = 0;
};

/// A file or a folder of a shared drive. Folders have `DriveFile::FolderType`.
struct DriveFile {
    static constexpr std::string_view FolderType = "application/vnd.google-apps.folder";

    std::string id;
    std::string name;
    std::string mimeType;
    std::vector<std::string> parents;
    /// As "2026-12-29T23:01:02Z".
    std::string modifiedTime;
    std::string lastModifyingUser;
    /// Only in a download, or in a file to create.
    std::string content;

    bool IsFolder() const { return mimeType == FolderType; }
};

struct SharedDrive {
    std::string id;
    std::string name;
};

/// One request for a page of files: `query` is "name = '<name>' and trashed = false" or
/// "'<folder id>' in parents and trashed = false".
struct DriveQuery {
    std::string query;
    /// Which fields of each file the answer carries.
    std::string fields;
    std::string driveId;
    std::string pageToken;
};

/// Shared drives, a page at a time. Each answer has an error text, or none.
class DriveService {
public:
    using Error = std::optional<std::string>;

    virtual ~DriveService() = default;
    virtual void ListDrives(
        const std::string& pageToken, Owner owner,
        std::function<void(const Error&, const std::vector<SharedDrive>&, const std::string& nextPage)> done) = 0;
    virtual void
    ListFiles(const DriveQuery& query, Owner owner,
              std::function<void(const Error&, const std::vector<DriveFile>&, const std::string& nextPage)> done) = 0;
    /// A file with no parent goes to the account's own space, outside every shared drive.
    virtual void Create(const DriveFile& file, Owner owner,
                        std::function<void(const Error&, const DriveFile&)> done) = 0;
    virtual void Update(const std::string& id, const std::string& content, Owner owner, ServiceCallback done) = 0;
    virtual void Download(const std::string& id, Owner owner,
                          std::function<void(const Error&, const DriveFile&)> done) = 0;
};

/// The services of a phone. A desktop has none but a browser, so its back ends record each call in a file. Any of them
/// may be replaced until the engine shuts down.
struct Platform {
    Ref<LocalNotificationService> localNotifications;
    Ref<PushService> push;
    Ref<CrashUploadService> crashUpload;
    Ref<AttributionService> attribution;
    Ref<StoreReviewService> storeReview;
    Ref<VibrationService> vibration;
    Ref<BrowserService> browser;
    Ref<LinkService> links;
    Ref<ChatService> chat;
    Ref<DriveService> drive;

    static Platform& Current();

    /// One line a call: the time, then the call and its arguments, as in "vibration.Vibrate 3".
    static std::filesystem::path RecordFile();
};

} // namespace Orvel
