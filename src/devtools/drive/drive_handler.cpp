/*
 * Keeps a list in memory of the files found below one folder of a shared drive, and uploads or
 * downloads by path through it. Initialization finds the drive by name and walks its folders;
 * uploads and downloads start it when needed and wait for it, while the plain lookups read the
 * list as it stands. The service knows ids, not paths, so paths are resolved name by name through
 * the parent ids. Records created here join the list, which lets later calls find them. Answer
 * turns the service's callbacks into something a routine can wait on.
 */
#include "devtools/drive/drive_handler.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/services/config_file.h"

namespace Orvel::Drive {
namespace {

const ConfigKey<std::string> DriveNameKey("devtools.drive_name", "");
const ConfigKey<std::string> AccessFolderKey("devtools.drive_folder", "");

DriveService& Service()
{
    return *Platform::Current().drive;
}

/// What a call answered, once it has. Shared with the callback, which may outlive a routine that was stopped.
template <class... Values>
struct Answer {
    struct State {
        bool isDone = false;
        DriveService::Error error;
        std::tuple<Values...> values;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    auto Callback() const
    {
        // Copies the error and the values, since the references need not outlast the call. The
        // done flag is set together with them, so a waiting routine never sees half an answer.
        return [state = state](const DriveService::Error& error, const Values&... values) {
            *state = {true, error, {values...}};
        };
    }
    WaitUntil Done() const
    {
        return WaitUntil([state = state] { return state->isDone; });
    }
    // This and Get() return references into the shared state, so they are for use after Done() and
    // while the state is still held.
    const DriveService::Error& Error() const { return state->error; }
    template <size_t I>
    const auto& Get() const
    {
        return std::get<I>(state->values);
    }
};

std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    // Splits at the last slash: "a/b/c.txt" gives "a/b" and "c.txt", and "c.txt" gives an empty
    // directory.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

bool HasParent(const DriveFile& file, const std::string& id)
{
    return std::ranges::find(file.parents, id) != file.parents.end();
}

} // namespace

std::string GoogleDriveHandler::TeamDriveName()
{
    return DriveNameKey.Get();
}

std::string GoogleDriveHandler::AccessFolder()
{
    return AccessFolderKey.Get();
}

void GoogleDriveHandler::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

GoogleDriveHandler::InitializeState GoogleDriveHandler::CurrentInitializeState() const
{
    if (isInitialized)
        return InitializeState::Complete;
    // A failed run ends here as None again, which allows another attempt.
    return initializeRunner.IsRunning() ? InitializeState::During : InitializeState::None;
}

void GoogleDriveHandler::Initialize()
{
    // Two runs at once would both clear and fill the same list.
    if (isInitialized || initializeRunner.IsRunning())
        return;
    initializeRunner = RunRoutine(this, InitializeRoutine());
}

Routine GoogleDriveHandler::InitializeRoutine()
{
    // Drops whatever an earlier attempt that did not complete has left behind.
    files.clear();
    scannedFolderIds.clear();
    std::string pageToken;
    while (true) {
        // The answer lives in this frame, which outlasts every wait for it.
        Answer<std::vector<Orvel::SharedDrive>, std::string> drives;
        Service().ListDrives(pageToken, this, drives.Callback());
        co_await drives.Done();
        if (drives.Error()) {
            LogError("{}", *drives.Error());
            co_return;
        }
        const auto& list = drives.Get<0>();
        const auto found = std::ranges::find(list, TeamDriveName(), &Orvel::SharedDrive::name);
        if (found != list.end()) {
            // The query matches the access folder itself by name, and Scan then descends into it.
            // The flag is set after the scan has ended, so waiting calls do not look into a list
            // that is still being filled.
            co_await Scan("name = '" + AccessFolder() + "' and trashed = false", found->id);
            isInitialized = true;
            co_return;
        }
        // The token leads to the next page of drives; an empty one means that the last page has
        // been searched.
        pageToken = drives.Get<1>();
        if (pageToken.empty()) {
            LogError("Not Found {} TeamDrive", TeamDriveName());
            co_return;
        }
    }
}

Routine GoogleDriveHandler::Scan(std::string query, std::string driveId)
{
    // Subfolders are collected while the pages arrive and scanned after the last one.
    std::vector<DriveFile> folders;
    std::string pageToken;
    do {
        Answer<std::vector<DriveFile>, std::string> page;
        Service().ListFiles({query, std::string(ListResponseFields), driveId, pageToken}, this, page.Callback());
        co_await page.Done();
        if (page.Error()) {
            LogError("{}", *page.Error());
            co_return;
        }
        for (const DriveFile& file : page.Get<0>()) {
            files.push_back(file);
            // A folder can be reached through more than one parent. The set lets it be scanned
            // once, which also keeps a loop of folders from recursing forever.
            if (file.IsFolder() && scannedFolderIds.insert(file.id).second)
                folders.push_back(file);
        }
        pageToken = page.Get<1>();
    } while (!pageToken.empty());
    for (const DriveFile& folder : folders)
        co_await Scan("'" + folder.id + "' in parents and trashed = false", driveId);
}

RoutineOf<bool> GoogleDriveHandler::WaitForInitialization()
{
    // Does nothing if a run is complete or under way, so several transfers share one run. After a
    // failure, the next transfer tries again.
    Initialize();
    co_await WaitWhile([this] { return CurrentInitializeState() == InitializeState::During; });
    co_return isInitialized;
}

void GoogleDriveHandler::UploadFile(std::string path, std::vector<uint8_t> bytes, Done done)
{
    UploadFile(std::move(path), std::string(bytes.begin(), bytes.end()), std::move(done));
}

void GoogleDriveHandler::UploadFile(std::string filePath, std::string content, std::function<void(bool)> done)
{
    // The arguments are moved into the routine, which takes them by value because it goes on after
    // this call returns.
    RunRoutine(this, UploadRoutine(std::move(filePath), std::move(content), std::move(done)));
}

Routine GoogleDriveHandler::UploadRoutine(std::string filePath, std::string content, std::function<void(bool)> done)
{
    if (!co_await WaitForInitialization()) {
        LogWarning("The shared drive is not available: {} was not uploaded.", filePath);
        done(false);
        co_return;
    }
    // A path already in the list is updated by its id, so a repeated upload replaces the content
    // instead of adding a second file of that name.
    if (const auto existing = GetFile(filePath)) {
        Answer<> updated;
        Service().Update(existing->id, content, this, updated.Callback());
        co_await updated.Done();
        if (updated.Error())
            LogWarning("{}", *updated.Error());
        done(!updated.Error());
        co_return;
    }
    done(co_await CreateFile(filePath, content));
}

RoutineOf<bool> GoogleDriveHandler::CreateFile(std::string filePath, std::string content)
{
    const auto [directory, name] = SplitPath(filePath);
    DriveFile record{.name = name, .content = std::move(content)};
    if (!directory.empty()) {
        const auto folder = co_await CreateFolder(directory);
        // Without its folder the file is not created at all, rather than being left somewhere else
        // on the drive.
        if (!folder)
            co_return false;
        if (!folder->id.empty())
            record.parents = {folder->id};
    }
    co_return (co_await CreateRecord(std::move(record))).has_value();
}

RoutineOf<std::optional<DriveFile>> GoogleDriveHandler::CreateFolder(std::string folderPath)
{
    // Ends the recursion. For "a/b/c" with just "a" present, the calls go up to "a", then "b" is
    // created inside it and "c" inside "b".
    if (auto existing = GetFile(folderPath))
        co_return existing;
    const auto [directory, name] = SplitPath(folderPath);
    DriveFile record{.name = name, .mimeType = std::string(DriveFile::FolderType)};
    if (!directory.empty()) {
        const auto parent = co_await CreateFolder(directory);
        if (!parent)
            co_return std::nullopt;
        if (!parent->id.empty())
            record.parents = {parent->id};
    }
    co_return co_await CreateRecord(std::move(record));
}

RoutineOf<std::optional<DriveFile>> GoogleDriveHandler::CreateRecord(DriveFile record)
{
    Answer<DriveFile> created;
    Service().Create(record, this, created.Callback());
    co_await created.Done();
    if (created.Error()) {
        LogWarning("{}", *created.Error());
        co_return std::nullopt;
    }
    // Added at once, so the next lookup finds the record and a second upload to the path becomes
    // an update.
    files.push_back(created.Get<0>());
    co_return files.back();
}

void GoogleDriveHandler::DownloadFile(std::string filePath,
                                      std::function<void(bool, const std::optional<std::string>&)> done)
{
    RunRoutine(this, DownloadRoutine(std::move(filePath), std::move(done)));
}

Routine GoogleDriveHandler::DownloadRoutine(std::string filePath,
                                            std::function<void(bool, const std::optional<std::string>&)> done)
{
    if (!co_await WaitForInitialization()) {
        LogWarning("The shared drive is not available: {} was not downloaded.", filePath);
        done(false, std::nullopt);
        co_return;
    }
    const auto file = GetFile(filePath);
    // The download goes by id, so an entry without one counts as missing.
    if (!file || file->id.empty()) {
        LogError("Does not exist in GoogleDrive FileList\n{}", filePath);
        done(false, std::nullopt);
        co_return;
    }
    Answer<DriveFile> downloaded;
    Service().Download(file->id, this, downloaded.Callback());
    co_await downloaded.Done();
    if (downloaded.Error()) {
        LogWarning("{}", *downloaded.Error());
        done(false, std::nullopt);
        co_return;
    }
    done(true, downloaded.Get<0>().content);
}

std::vector<DriveFile> GoogleDriveHandler::GetFilesInFolder(const std::string& folderPath) const
{
    if (!isInitialized) {
        LogError("Need Initialize");
        return {};
    }
    const auto folder = GetFile(folderPath);
    if (!folder) {
        LogError("Not Found Folder({})", folderPath);
        return {};
    }
    std::vector<DriveFile> inside;
    // Matches direct children by parent id; files in deeper folders are left out.
    for (const DriveFile& file : files)
        if (HasParent(file, folder->id))
            inside.push_back(file);
    return inside;
}

std::optional<DriveFile> GoogleDriveHandler::GetFile(const std::string& filePath) const
{
    const auto [directory, name] = SplitPath(filePath);
    if (directory.empty()) {
        // A bare name matches the first entry so called at any depth. This is also where the
        // recursion ends: for "a/b.txt", "a" is found by name, and then "b.txt" must carry the id
        // of "a" among its parents.
        const auto found = std::ranges::find(files, filePath, &DriveFile::name);
        return found == files.end() ? std::nullopt : std::optional(*found);
    }
    const auto parent = GetFile(directory);
    if (!parent)
        return std::nullopt;
    const auto found = std::ranges::find_if(
        files, [&](const DriveFile& file) { return file.name == name && HasParent(file, parent->id); });
    return found == files.end() ? std::nullopt : std::optional(*found);
}

std::optional<std::string> GoogleDriveHandler::ToDirectory(const std::string& fileName) const
{
    const auto found = std::ranges::find(files, fileName, &DriveFile::name);
    return found == files.end() ? std::nullopt : std::optional(ToDirectory(*found));
}

std::string GoogleDriveHandler::ToDirectory(const DriveFile& file) const
{
    std::string path = file.name;
    // Ids already climbed through, so that folders which contain each other end the walk.
    std::set<std::string> passed{file.id};
    for (const DriveFile* child = &file;;) {
        // Climbs until no listed entry is a parent, so the path begins at the topmost listed
        // folder: "c.txt" becomes "b/c.txt", then "a/b/c.txt". Of several parents, the first in
        // list order is taken.
        const auto parent = std::ranges::find_if(files, [&](const DriveFile& f) { return HasParent(*child, f.id); });
        if (parent == files.end() || !passed.insert(parent->id).second)
            return path;
        path = parent->name + "/" + path;
        // Points into the list, which stays unchanged throughout this method.
        child = &*parent;
    }
}

void GoogleDriveHandler::DebugLog(const std::string& text) const
{
    LogInfo("{}", text);
}

REGISTER_COMPONENT(GoogleDriveHandler);

} // namespace Orvel::Drive
