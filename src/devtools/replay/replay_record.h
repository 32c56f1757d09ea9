#pragma once

#include "base/enum.h"
#include "base/json/fields.h"
#include "base/ref.h"
#include "engine/scene/geometry.h"

#include <filesystem>
#include <optional>

namespace Orvel::Development::Aging::Replay {

/// Stored by name.
NAMED_ENUM(ReplayEventType, Unknown, ButtonClick, ButtonClickUp, ButtonClickDown, ButtonClickCancel, ToggleOn,
           ToggleOff);

/// A world position as a record file holds it.
struct ReplayPosition {
    float x = 0;
    float y = 0;
    float z = 0;
    FIELDS(x, y, z)

    static ReplayPosition Of(Vector3 position) { return {position.x, position.y, position.z}; }
    Vector3 ToVector() const { return {x, y, z}; }
};

/// One input, with the names that find its control again.
struct ReplayEventLog {
    std::string ViewName;
    /// The layer object, within that view, under which the control lies.
    std::string LayerName;
    std::string ObjectName;
    /// Real seconds since the entry before, or since the recording began.
    float Timer = 0;
    ReplayPosition Position;
    std::string eventTypeName;
    FIELDS(ViewName, LayerName, ObjectName, Timer, Position, eventTypeName)

    /// Kept in memory only.
    ReplayEventType Type = ReplayEventType::Unknown;

    void OnBeforeSerialize() { eventTypeName = ToString(Type); }
    /// A name that is no kind, or differs in case, is logged and leaves the kind as it was.
    void OnAfterDeserialize();
};

/// The inputs of one recording, in the order they happened.
struct ReplayRecord : Shared {
    std::string Memo;
    /// The top view when the recording began: a playback starts only there.
    std::string StartViewName;
    std::vector<ReplayEventLog> Logs;
    FIELDS(Memo, StartViewName, Logs)

    void RecordStart(std::string_view startViewName);
    void AddLog(std::string_view viewName, std::string_view layerName, std::string_view objectName, Vector3 position,
                ReplayEventType type, float timer);
    /// Compact, in the order of the fields.
    std::string ToJson();
    /// Nothing, with the reason logged, for text that is not a record.
    static Ref<ReplayRecord> FromJson(std::string_view text);
};

/// Keeps a record that goes on growing, as a long run's does, in its file: each `Write` appends the entries that the
/// record has gained since the last and takes them out of its memory. The file is always a whole record, the same text
/// that saving the record with every entry it ever held would write, and what the record holds is only what came since.
class GrowingRecordFile {
public:
    explicit GrowingRecordFile(std::filesystem::path path) : path(std::move(path)) {}

    /// The next write starts the file again, with the record's memo and start view, for a recording begun anew.
    void Restart() { written = 0; }
    /// Throws on a failure to write, leaving the record's entries in it.
    void Write(ReplayRecord& record);
    /// The entries in the file since it was last started.
    size_t Written() const { return written; }

private:
    std::filesystem::path path;
    size_t written = 0;
};

/// The record files in the data directory's "Aging" folder. No operation throws for a missing or unreadable file: it
/// logs, and gives empty text or no record.
namespace ReplayRecordFileUtility {

inline constexpr std::string_view FileExtension = ".json";

std::filesystem::path SavePath();

/// A name keeps only its last part, with the extension made ".json": "walk", "walk.txt", "dir/walk" and "walk.JSON"
/// all mean "walk.json". Nothing, and an error logged, for a name that leaves nothing or steps out, such as "..".
std::optional<std::filesystem::path> FullPath(std::string_view fileName);

std::string LoadToJson(std::string_view fileName);
std::vector<uint8_t> LoadToByte(std::string_view fileName);
Ref<ReplayRecord> Load(std::string_view fileName);
/// Replaces the file.
void SaveAsJson(std::string_view fileName, std::string_view json);
void Save(std::string_view fileName, ReplayRecord& record);
void Save(std::string_view fileName, const std::vector<uint8_t>& bytes);
void SafeSaveDirectory();
void OpenSaveDirectory();
/// The names without extension, in order, of the folder itself and not its subfolders.
std::vector<std::string> GetRecordFiles();
void DeleteFile(std::string_view fileName);

} // namespace ReplayRecordFileUtility

} // namespace Orvel::Development::Aging::Replay
