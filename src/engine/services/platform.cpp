/*
 * Supplies the desktop's versions of the platform services. Most of them write each call as a line
 * in a record file and report success through the main thread; the browser starts a real opener,
 * and the chat and drive services keep files in the data directory. `Platform::Current` holds the
 * one set in use, and a shutdown hook puts a new set in its place. The fatal signal handler writes
 * to the same record file by its own route, with text built in plain buffers.
 */
#include "engine/services/platform.h"

#include "base/guid.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "engine/routine/routine.h"
#include "engine/scene/engine.h"
#include "engine/services/application.h"
#include "engine/services/workers.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>

namespace Orvel {
namespace {

/// Past this size the record starts afresh, and the one before is kept beside it.
constexpr uintmax_t LongestRecord = 1 << 20;

// Errors are swallowed here, including the one thrown when no data directory can be found, which
// is why the path is asked for inside the try block.
void AppendToRecord(std::string_view call)
{
    static std::mutex mutex;
    // Line breaks in the call are escaped, so that each call stays one line of the record.
    const std::string line = Format("{0:s}Z {1}\n", DateTime::UtcNow(), Replace(call, "\n", "\\n"));
    try {
        // Held over the size check, the rename and the append, so that two threads cannot both
        // move the record aside.
        const std::lock_guard lock(mutex);
        const std::filesystem::path file = Platform::RecordFile();
        // The size is checked before the line is added, so a record may pass the limit by its last
        // line. The rename replaces an earlier ".old" file.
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
    // An empty optional means no error. The owner's guard goes around the callback before it is
    // posted.
    PostToMainThread(owner.Guard([callback = std::move(callback)] { callback(std::nullopt); }));
}

// Each pair brings its own leading space, so an empty map adds nothing and two results can be
// joined without a separator.
std::string Describe(const OrderedMap<std::string, std::string>& parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters)
        text += Format(" {0}={1}", key, value);
    return text;
}

// A permission is missing until it is requested, and is then granted at once for as long as this
// object lives. Scheduling only writes a line; no notification is shown.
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
        // Adapts the token callback to the form that reports an error, by ignoring that argument.
        // The token is copied into the closure, so the closure does not need this object later.
        RecordAndSucceed("push.RequestToken", owner, [onToken, token = token](const auto&) { onToken(token); });
    }

    // Made once for each object, so repeated requests get the same token until the services are
    // replaced.
    std::string token = "desktop-" + NewGuid(GuidFormat::Digits);
};

/// The record that a fatal signal writes to, kept where a signal handler can read it.
char fatalRecord[4096];

/// Writes `value` with at least `width` digits.
char* PutNumber(char* out, long value, int width)
{
    // Room enough for the 19 digits of the largest 64-bit value. The value must not be negative,
    // and the width must not exceed the buffer.
    char digits[24];
    int count = 0;
    // Digits come out last first and are then written in reverse: 7 with a width of 2 is stored as
    // '7', '0' and written as "07". The body runs at least once, so zero gives a digit.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// Writes no terminating null. The returned end is where the next piece starts, and the length
// comes from subtracting pointers.
char* PutText(char* out, const char* text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// Returns string literals, so the signal handler needs no allocation to name a signal.
const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

/// A fatal signal ends the process before anything else can say so: its line goes into the record and onto the error
/// stream with only the calls that a signal handler may make, and then the signal takes its course.
void RecordFatalSignal(int signal)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long days = now.tv_sec / 86400;
    const long seconds = now.tv_sec % 86400;
    // The civil date of a count of days since 1970-01-01.
    const long shifted = days + 719468;
    // Days are now counted from 1 March of year 0, which puts the leap day at the end of a year.
    // Each 400 years have 146097 days: day 19782 since 1970 becomes 739250, which is era 5 with
    // 8765 days left over.
    const long era = shifted / 146097;
    const long dayOfEra = shifted - era * 146097;
    // Leap days are taken out before dividing by 365: 8765 - 6 = 8759 gives year 23 of the era.
    // The line after it then gives day 365 of that year, counted from 0.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March is month 0, and five months from March have 153 days: (5 * 365 + 2) / 153 = 11, which
    // is February.
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    // Subtracts the days before the month and counts from 1: 365 - 337 + 1 = 29.
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 23 + 5 * 400 + 1 = 2024, and the date is 2024-02-29.
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    // The pieces are written without bounds checks, so the buffer must be larger than the longest
    // line. With a four-digit year, "SIGSEGV 11" makes a line of 44 characters.
    char line[128];
    char* out = PutNumber(line, year, 4);
    *out++ = '-';
    out = PutNumber(out, month, 2);
    *out++ = '-';
    out = PutNumber(out, day, 2);
    *out++ = 'T';
    // Second 45296 of the day gives 12, then 754 % 60 = 34, then 56: 12:34:56.
    out = PutNumber(out, seconds / 3600, 2);
    *out++ = ':';
    out = PutNumber(out, seconds / 60 % 60, 2);
    *out++ = ':';
    out = PutNumber(out, seconds % 60, 2);
    out = PutText(out, "Z ");
    // Marks where the text after the time begins, since the error stream gets the line without its
    // time.
    char* const call = out;
    out = PutText(out, "crash.Fatal ");
    out = PutText(out, SignalName(signal));
    *out++ = ' ';
    out = PutNumber(out, signal, 1);
    *out++ = '\n';

    // Opened anew by its path, in append mode, so the line lands after what `AppendToRecord`
    // wrote. If it cannot be opened, the error stream still gets the message.
    if (const int file = open(fatalRecord, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600); file >= 0) {
        [[maybe_unused]] const auto written = write(file, line, static_cast<size_t>(out - line));
        close(file);
    }
    [[maybe_unused]] const auto told = write(STDERR_FILENO, call, static_cast<size_t>(out - call));
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so its parent sees the true cause.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

/// Records the signals that end the process, where nothing else (a sanitiser, a debugger) already handles them.
void WatchFatalSignals()
{
    // The path is worked out now, because building strings and reading the configuration take
    // locks and memory that a signal handler must not ask for.
    const std::string path = Platform::RecordFile().string();
    // A path that does not fit together with its terminating null leaves the signals unwatched, as
    // a shortened one would name another file.
    if (path.size() >= sizeof fatalRecord)
        return;
    std::memcpy(fatalRecord, path.c_str(), path.size() + 1);
    struct sigaction action{};
    action.sa_handler = RecordFatalSignal;
    // Leaves the signal unblocked while its handler runs, so that raising it there takes effect at
    // once.
    action.sa_flags = SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction current{};
        // The first call only reads the present handler. The flag is tested as well, since a
        // handler of the three-argument kind is kept in another member. On a second run our own
        // handler is found in place and left there.
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            sigaction(signal, &action, nullptr);
    }
}

class RecordedCrashUpload final : public CrashUploadService {
    void CheckDependencies(Owner owner, ServiceCallback onChecked) override
    {
        // The handlers are installed by this call and not when the service is made, so a signal
        // that comes earlier leaves no line.
        WatchFatalSignals();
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

// No dialog is shown: both steps report success, so a caller's flow can run to its end.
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

/// Waits for the desktop's opener to say whether a browser took the page. One that is still running after a while
/// stays open with its browser, and is taken to have shown it; it is reaped when it ends.
Routine AwaitOpener(pid_t child, ServiceCallback onOpened)
{
    constexpr double VerdictSeconds = 10;
    int status = 0;
    pid_t waited = 0;
    // `WNOHANG` makes the wait return 0 at once while the child runs, so the thread that steps the
    // routine is not held up. The loop ends with the child's id, or with -1 when the wait fails.
    for (double waitedSeconds = 0; (waited = waitpid(child, &status, WNOHANG)) == 0; waitedSeconds += 0.2) {
        // Taking the callback out as it is called makes sure that it is answered once, while the
        // loop goes on in order to reap the child. The elapsed time is a sum of pauses, so this
        // comes after about fifty of them.
        if (onOpened && waitedSeconds >= VerdictSeconds)
            std::exchange(onOpened, {})(std::nullopt);
        co_await WaitRealSeconds(0.2);
    }
    if (!onOpened)
        co_return;
    // The status means something only when the child was really reaped. An exit code of 3 is
    // reported as 3; an end by a signal or a failed wait is reported as -1.
    if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        onOpened(std::nullopt);
    else
        onOpened(Format("The browser did not open the page: the opener ended with {0}",
                        waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1));
}

class DesktopBrowser final : public BrowserService {
    static constexpr const char* Opener = "xdg-open";

    void Open(const std::string& url, Owner owner, ServiceCallback onOpened) override
    {
        // A query may hold a player's key.
        Record("browser.Open {0}", url.substr(0, url.find('?')));
        // Guarded once here, so that each way out below, the routine included, respects the owner.
        onOpened = owner.Guard(std::move(onOpened));
        const char* driver = SDL_GetCurrentVideoDriver();
        // Without a video driver, or with the offscreen one, no opener is started and the page is
        // reported as shown. The null test has to come before the comparison.
        if (!driver || driver == std::string_view("offscreen")) {
            PostToMainThread([onOpened] { onOpened(std::nullopt); });
            return;
        }
        // The address is one argument of its own, which no shell reads.
        std::string address = url;
        // The argument list takes pointers to writable characters, so both texts are copied into
        // strings, which must outlive the spawn call.
        std::string opener = Opener;
        char* arguments[] = {opener.data(), address.data(), nullptr};
        pid_t child = 0;
        // The error is returned by the call itself and not left in `errno`.
        if (const int error = posix_spawnp(&child, Opener, nullptr, nullptr, arguments, environ); error != 0) {
            const std::string reason =
                Format("The browser did not open the page: {0}: {1}", Opener, std::strerror(error));
            PostToMainThread([onOpened, reason] { onOpened(reason); });
            return;
        }
        // Runs under `Forever` and not under the caller's owner, so the child is still reaped when
        // that owner is gone.
        RunRoutine(Forever, AwaitOpener(child, std::move(onOpened)));
    }
};

/// Posts are kept in the data directory and answered as the service answers them.
class RecordedChat final : public ChatService {
    void Post(const std::string& endpoint, const ChatForm& form, Owner owner,
              std::function<void(const std::optional<std::string>&)> done) override
    {
        std::string call = "chat.Post " + endpoint;
        // The token is used for the check further down but is kept out of the record.
        for (const auto& [key, value] : form.fields)
            if (key != "token")
                call += Format(" {0}={1}", key, value);
        std::string answer = R"({"ok":true})";
        if (form.file) {
            // Only the last part of the given name is used: "a/b.png" becomes "b.png", and "a/"
            // becomes empty, which then turns into "upload".
            const std::string name = std::filesystem::path(form.file->name).filename().string();
            const auto kept = JoinInside(Application::DataDirectory() / "chat", name.empty() ? "upload" : name);
            if (kept) {
                ReplaceFile(*kept, form.file->bytes, FileAccess::OwnerOnly);
                call += Format(" file={0} ({1} bytes)", kept->filename().string(), form.file->bytes.size());
            }
            answer = R"({"ok":true,"file":{"permalink":""}})";
        }
        // Tested last, so a missing or empty token replaces either of the successful answers.
        const auto* token = form.fields.Find("token");
        if (!token || token->empty())
            answer = R"({"ok":false,"error":"not_authed"})";
        Record(call);
        PostToMainThread(owner.Guard([done = std::move(done), answer] { done(answer); }));
    }
};

/// The folders of `drive/` in the data directory are the shared drives. An id is a hash of the path, so it stays the
/// same from run to run.
class DesktopDrive final : public DriveService {
public:
    static constexpr size_t PageSize = 4;

private:
    using Path = std::filesystem::path;

    static Path Root() { return Application::DataDirectory() / "drive"; }
    /// Where files without a parent go; no shared drive lists it.
    static Path OwnSpace() { return Root() / ".own"; }

    static std::string IdOf(const Path& path)
    {
        uint64_t hash = 14695981039346656037ull;
        // The path is taken relative to the root, so ids survive a move of the data directory, but
        // renaming a file or a folder above it changes them. The cast keeps bytes above 127 from
        // being extended with sign bits, and the product wraps in 64 bits.
        for (const char c : path.lexically_relative(Root()).generic_string())
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return Format("{0:016x}", hash);
    }

    // There is no index: each lookup walks the tree and hashes paths until one matches. The root
    // itself is not visited, so its id is not found, and an error during the walk ends it as if
    // nothing had matched.
    static std::optional<Path> Find(std::string_view id)
    {
        std::error_code error;
        if (!id.empty() && exists(Root(), error))
            for (auto it = std::filesystem::recursive_directory_iterator(Root(), error);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(error))
                if (IdOf(it->path()) == id)
                    return it->path();
        return std::nullopt;
    }

    static DriveFile Describe(const Path& path)
    {
        DriveFile file{.id = IdOf(path), .name = path.filename().string()};
        file.mimeType = is_directory(path) ? std::string(DriveFile::FolderType) : "application/octet-stream";
        // An entry directly under the root or in the space for files without a parent gets no
        // parents, so a shared drive reports none.
        if (path.parent_path() != Root() && path.parent_path() != OwnSpace())
            file.parents = {IdOf(path.parent_path())};
        // The path must exist, or reading its time throws. File times may count from another epoch
        // than the system clock, hence the conversion before whole seconds are taken.
        const auto written = std::chrono::file_clock::to_sys(last_write_time(path));
        const int64_t seconds = std::chrono::floor<std::chrono::seconds>(written).time_since_epoch().count();
        file.modifiedTime = Format("{0:s}Z", DateTimeOffset::FromUnixTimeSeconds(seconds).UtcDateTime());
        file.lastModifyingUser = "desktop";
        return file;
    }

    template <class T>
    static std::pair<std::vector<T>, std::string> Page(std::vector<T> all, const std::string& token)
    {
        // A token is the position of the page's first item. Of 10 items, no token gives 0 to 3 and
        // the next token "4", that gives 4 to 7 and "8", and that gives the last two and an empty
        // token. Text that is no number starts at 0, and a position past the end gives an empty
        // page.
        const size_t first = std::min(all.size(), static_cast<size_t>(TryParseInt(token).value_or(0)));
        const size_t end = std::min(all.size(), first + PageSize);
        std::vector<T> page(all.begin() + static_cast<ptrdiff_t>(first), all.begin() + static_cast<ptrdiff_t>(end));
        return {std::move(page), end < all.size() ? std::to_string(end) : std::string()};
    }

    // The arguments are taken by value and copied into the closure, so callers may pass their
    // locals and return before the answer is delivered.
    template <class Callback, class... Args>
    static void Answer(Owner owner, Callback done, Args... args)
    {
        PostToMainThread(owner.Guard([done = std::move(done), args...] { done(args...); }));
    }

    void
    ListDrives(const std::string& pageToken, Owner owner,
               std::function<void(const Error&, const std::vector<SharedDrive>&, const std::string&)> done) override
    {
        Record("drive.ListDrives {0}", pageToken);
        std::vector<SharedDrive> drives;
        std::error_code error;
        // With the error code, a root that does not exist yet gives an empty list instead of an
        // exception. Names that begin with a dot are passed over.
        for (const auto& entry : std::filesystem::directory_iterator(Root(), error))
            if (entry.is_directory() && !entry.path().filename().string().starts_with('.'))
                drives.push_back({IdOf(entry.path()), entry.path().filename().string()});
        // Directory order is unspecified, and the page tokens are positions in this list, so it
        // needs the same order at each call.
        std::ranges::sort(drives, {}, &SharedDrive::name);
        auto [page, next] = Page(std::move(drives), pageToken);
        Answer(owner, std::move(done), Error(), page, next);
    }

    void ListFiles(const DriveQuery& query, Owner owner,
                   std::function<void(const Error&, const std::vector<DriveFile>&, const std::string&)> done) override
    {
        Record("drive.ListFiles {0} {1}", query.query, query.pageToken);
        const auto drive = Find(query.driveId);
        // Gives the text between the prefix and the suffix. The length test keeps the two from
        // sharing characters: "' in parents and trashed = false" alone starts with the quote and
        // ends with the suffix, but is too short to hold both.
        const auto quoted = [&](std::string_view prefix, std::string_view suffix) -> std::optional<std::string> {
            const std::string_view text = query.query;
            if (!text.starts_with(prefix) || !text.ends_with(suffix) || text.size() < prefix.size() + suffix.size())
                return std::nullopt;
            return std::string(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
        };
        std::vector<Path> found;
        std::error_code error;
        if (!drive) {
            Answer(owner, std::move(done), Error("Shared drive not found: " + query.driveId), std::vector<DriveFile>(),
                   std::string());
            return;
        }
        // A search by name covers the whole drive at every depth and needs an exact match, while a
        // search by parent lists one folder.
        if (const auto name = quoted("name = '", "' and trashed = false")) {
            for (auto it = std::filesystem::recursive_directory_iterator(*drive, error);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(error))
                if (it->path().filename() == *name)
                    found.push_back(it->path());
        } else if (const auto parent = quoted("'", "' in parents and trashed = false")) {
            // The drive's own id reuses the path already found and saves a second walk. An unknown
            // folder gives an empty list, not an error.
            const auto folder = *parent == query.driveId ? drive : Find(*parent);
            if (folder)
                for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
                    found.push_back(entry.path());
        } else {
            Answer(owner, std::move(done), Error("Invalid query: " + query.query), std::vector<DriveFile>(),
                   std::string());
            return;
        }
        std::ranges::sort(found);
        std::vector<DriveFile> files;
        for (const auto& path : found)
            files.push_back(Describe(path));
        auto [page, next] = Page(std::move(files), query.pageToken);
        Answer(owner, std::move(done), Error(), page, next);
    }

    void Create(const DriveFile& file, Owner owner, std::function<void(const Error&, const DriveFile&)> done) override
    {
        Record("drive.Create {0} in {1} ({2} bytes)", file.name, file.parents.empty() ? "-" : file.parents[0],
               file.content.size());
        const std::optional<Path> folder = file.parents.empty() ? std::optional(OwnSpace()) : Find(file.parents[0]);
        const auto path = folder && is_directory(*folder) ? JoinInside(*folder, file.name) : std::nullopt;
        // The name must be one plain path component, so that the new entry lands directly in its
        // folder.
        if (!path || file.name == "." || file.name == ".." || file.name.find('/') != std::string::npos) {
            Answer(owner, std::move(done), Error("Cannot create " + file.name), DriveFile());
            return;
        }
        // A name already in use is not refused: a folder stays as it is, and a file has its
        // content replaced.
        if (file.IsFolder())
            create_directories(*path);
        else
            ReplaceFile(*path, file.content, FileAccess::OwnerOnly);
        Answer(owner, std::move(done), Error(), Describe(*path));
    }

    void Update(const std::string& id, const std::string& content, Owner owner, ServiceCallback done) override
    {
        Record("drive.Update {0} ({1} bytes)", id, content.size());
        const auto path = Find(id);
        // A folder has no content to replace, so it is answered like an unknown id.
        if (!path || is_directory(*path)) {
            Answer(owner, std::move(done), Error("File not found: " + id));
            return;
        }
        // The path stays the same, and with it the id, whatever the new content is.
        ReplaceFile(*path, content, FileAccess::OwnerOnly);
        Answer(owner, std::move(done), Error());
    }

    void Download(const std::string& id, Owner owner, std::function<void(const Error&, const DriveFile&)> done) override
    {
        Record("drive.Download {0}", id);
        const auto path = Find(id);
        if (!path || is_directory(*path)) {
            Answer(owner, std::move(done), Error("File not found: " + id), DriveFile());
            return;
        }
        // `Describe` fills in everything but the content, so listings do not read the files.
        DriveFile file = Describe(*path);
        file.content = ReadFile(*path);
        Answer(owner, std::move(done), Error(), file);
    }
};

// Makes new services at each call, so granted permissions and the push token do not carry over
// from an earlier set.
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
        .chat = New<RecordedChat>(),
        .drive = New<DesktopDrive>(),
    };
}

// Assigns into the existing object, so a reference to the platform stays valid, while services
// that were swapped in during a run are dropped.
const ShutdownHook restore([] { Platform::Current() = DesktopPlatform(); });

} // namespace

void LinkService::Open(const std::string& url) const
{
    // Listeners to the raw activation hear of the address before those that wait for the resolved
    // one.
    activated.Invoke(url);
    resolved.Invoke(url);
}

Subscription LinkService::OnResolved(Owner owner, std::function<void(const std::string& url)> callback) const
{
    // A subscriber that comes after the launch would miss its address, so it is posted to each new
    // one. The callback is copied here because the subscription below takes the original.
    if (!launchUrl.empty())
        PostToMainThread(owner.Guard([callback, url = launchUrl] { callback(url); }));
    return resolved.Subscribe(owner, std::move(callback));
}

Platform& Platform::Current()
{
    // Built at first use, so it is ready for code that runs during static initialisation.
    static Platform current = DesktopPlatform();
    return current;
}

std::filesystem::path Platform::RecordFile()
{
    // Asking for the path also creates the data directory when it is missing, and throws when none
    // can be determined.
    return Application::DataDirectory() / "platform.log";
}

} // namespace Orvel
