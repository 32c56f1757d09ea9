#pragma once

#include "devtools/drive/shared_drive.h"
#include "engine/routine/routine.h"
#include "engine/services/platform.h"

#include <optional>
#include <set>

namespace Orvel::Drive {

/// Moves developer files between the device and one folder tree of a shared drive: captures and charts go up, replay
/// records come down. It lists the tree once, resolves slash-separated paths against that listing, makes missing
/// folders on upload and replaces the content of files that exist. Reach it through the `ComponentLocator`.
///
/// The drive is named by the key "devtools.drive_name", the tree's top folder by "devtools.drive_folder"; every path
/// begins with that folder. When the drive cannot be listed, the calls that waited for it fail, and the next call tries
/// again.
class GoogleDriveHandler : public Development::SharedDrive {
public:
    enum class InitializeState { None = 0, During = 1, Complete = 2 };

    static constexpr std::string_view ListResponseFields =
        "nextPageToken, files(id), files(name), files(mimeType), files(parents), files(modifiedTime), "
        "files(lastModifyingUser/displayName)";
    static constexpr std::string_view CreateResponseFields =
        "id, name, mimeType, parents, modifiedTime, lastModifyingUser/displayName";

    static std::string TeamDriveName();
    static std::string AccessFolder();

    bool IsInitialized() const { return isInitialized; }
    InitializeState CurrentInitializeState() const;

    void Initialize();
    void UploadFile(std::string filePath, std::string content, std::function<void(bool isSuccess)> done);
    /// What the measuring tools upload: the same, from bytes.
    void UploadFile(std::string path, std::vector<uint8_t> bytes, Done done) override;
    /// The content comes with success only.
    void DownloadFile(std::string filePath,
                      std::function<void(bool isSuccess, const std::optional<std::string>& content)> done);

    /// The listed files of a folder.
    std::vector<DriveFile> GetFilesInFolder(const std::string& folderPath) const;
    std::optional<DriveFile> GetFile(const std::string& filePath) const;
    /// The path of the first listed record of that name.
    std::optional<std::string> ToDirectory(const std::string& fileName) const;
    /// Up to the first folder that has no listed parent, or that the path has already passed through.
    std::string ToDirectory(const DriveFile& file) const;
    void DebugLog(const std::string& text) const;

private:
    void OnWake() override;

    Routine InitializeRoutine();
    /// Lists what `query` finds and then, depth first, the children of each folder found that was not yet scanned: a
    /// drive may list a folder under itself or under one of its own children.
    Routine Scan(std::string query, std::string driveId);
    Routine UploadRoutine(std::string filePath, std::string content, std::function<void(bool)> done);
    RoutineOf<bool> CreateFile(std::string filePath, std::string content);
    /// The folder, made when missing; none when that failed.
    RoutineOf<std::optional<DriveFile>> CreateFolder(std::string folderPath);
    RoutineOf<std::optional<DriveFile>> CreateRecord(DriveFile record);
    Routine DownloadRoutine(std::string filePath, std::function<void(bool, const std::optional<std::string>&)> done);
    /// False when the handler could not be initialised.
    RoutineOf<bool> WaitForInitialization();

    std::vector<DriveFile> files;
    std::set<std::string> scannedFolderIds;
    RoutineHandle initializeRunner;
    bool isInitialized = false;
};

} // namespace Orvel::Drive
