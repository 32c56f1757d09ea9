/*
 * Turns replay records into JSON files in one folder and back. A record is written whole through
 * Save, or in pieces through GrowingRecordFile, which keeps the file a complete JSON text after
 * each write. File names given to the load, save and delete functions pass through FullPath, which
 * keeps them inside the folder and settles the extension. Loading reports a failure as empty text
 * or null after logging it, while GrowingRecordFile::Write throws when it cannot add to its file.
 */
#include "devtools/replay/replay_record.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/log.h"
#include "engine/services/application.h"
#include "engine/services/platform.h"

#include <fstream>

namespace Orvel::Development::Aging::Replay {

// The type is read as a name and turned into the enum here. An unknown name is logged and leaves
// Type unchanged, so the rest of the record can still load.
void ReplayEventLog::OnAfterDeserialize()
{
    if (const std::optional<ReplayEventType> type = ParseEnum<ReplayEventType>(eventTypeName))
        Type = *type;
    else
        LogError("No such EventType: {}", eventTypeName);
}

// Reuses the same object for a new recording: the old entries go, while Memo stays as it was.
void ReplayRecord::RecordStart(std::string_view startViewName)
{
    StartViewName = startViewName;
    Logs.clear();
}

void ReplayRecord::AddLog(std::string_view viewName, std::string_view layerName, std::string_view objectName,
                          Vector3 position, ReplayEventType type, float timer)
{
    ReplayEventLog& log = Logs.emplace_back();
    log.ViewName = viewName;
    log.LayerName = layerName;
    log.ObjectName = objectName;
    log.Timer = timer;
    log.Position = ReplayPosition::Of(position);
    log.Type = type;
}

std::string ReplayRecord::ToJson()
{
    return Orvel::ToJson(*this);
}

// Gives null for text that cannot be read as a record; exceptions other than JsonError pass on to
// the caller.
Ref<ReplayRecord> ReplayRecord::FromJson(std::string_view text)
{
    try {
        return Orvel::FromJson<ReplayRecord>(text);
    } catch (const JsonError& error) {
        LogError("Cannot read as a replay record: {}", error.what());
        return nullptr;
    }
}

void GrowingRecordFile::Write(ReplayRecord& record)
{
    // The text ends in the list's and the record's closing brackets, which each write moves past its new entries.
    constexpr std::string_view Closing = "]}";
    std::string text;
    if (written == 0) {
        // A record without entries serializes to a text ending in "[]}". Cutting the last two
        // characters leaves the open "[" for the entries, which requires the list to be the last
        // field written.
        ReplayRecord head;
        head.Memo = record.Memo;
        head.StartViewName = record.StartViewName;
        text = Orvel::ToJson(head);
        text.resize(text.size() - Closing.size());
    }
    for (size_t index = 0; index < record.Logs.size(); ++index) {
        // Only the very first entry of the file has no comma. After a write of two entries, the
        // next one starts at 2 + 0, so its first entry gets one.
        if (written + index > 0)
            text += ',';
        text += Orvel::ToJson(record.Logs[index]);
    }
    text += Closing;
    // While no entry has been written, each call replaces the whole file, head included. Later
    // calls only add entries, so a changed memo no longer reaches the file.
    if (written == 0) {
        ReplaceFile(path, text);
    } else {
        // Opened for reading as well, because output alone would truncate the file; binary mode
        // keeps the offset below exact in bytes.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // In a file of 100 bytes writing starts at 98, over the old "]}", and the new text brings
        // its own.
        file.seekp(-static_cast<std::streamoff>(Closing.size()), std::ios::end);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushed before the test, so that an error in writing out buffered data is noticed too.
        file.flush();
        if (!file)
            throw std::runtime_error(fmt::format("Could not add to the record {}", path.generic_string()));
    }
    // Reached only after a successful write. On a throw the entries stay in the record and the
    // count still matches what was written before.
    written += record.Logs.size();
    record.Logs.clear();
}

namespace ReplayRecordFileUtility {
namespace {

void LogMissing(const std::filesystem::path& path)
{
    LogError("{}\nis not a file.", path.generic_string());
}

} // namespace

std::filesystem::path SavePath()
{
    return Application::DataDirectory() / "Aging";
}

std::optional<std::filesystem::path> FullPath(std::string_view fileName)
{
    // Only the last part of the name: a name from a shared drive must not reach outside the folder.
    const size_t slash = fileName.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    std::string name(last);
    if (!name.ends_with(FileExtension)) {
        // "run1.txt" and "run1" both become "run1" plus the record extension. A dot in first place
        // is not taken as the start of an extension, so ".txt" keeps its whole name.
        const size_t dot = name.find_last_of('.');
        name = (dot == 0 || dot == std::string::npos ? name : name.substr(0, dot)) + std::string(FileExtension);
    }
    // An empty name leaves an empty stem, and ".." is cut to "." above; both are refused here.
    const std::string_view stem = std::string_view(name).substr(0, name.size() - FileExtension.size());
    if (stem.empty() || stem == "." || stem == "..") {
        LogError("Cannot name a replay file: \"{}\"", fileName);
        return std::nullopt;
    }
    return SavePath() / name;
}

// Empty text stands for a refused name, a missing file, a failed read or an empty file alike, so
// callers need only one test.
std::string LoadToJson(std::string_view fileName)
{
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path)
        return {};
    try {
        if (const std::optional<std::string> text = ReadFileIfExists(*path))
            return *text;
        LogMissing(*path);
    } catch (...) {
        LogCurrentException("Reading a replay record");
    }
    return {};
}

std::vector<uint8_t> LoadToByte(std::string_view fileName)
{
    const std::string text = LoadToJson(fileName);
    return {text.begin(), text.end()};
}

Ref<ReplayRecord> Load(std::string_view fileName)
{
    const std::string text = LoadToJson(fileName);
    return text.empty() ? nullptr : ReplayRecord::FromJson(text);
}

void SaveAsJson(std::string_view fileName, std::string_view json)
{
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path)
        return;
    RunGuarded("Saving a replay record", [&] {
        // The folder may not exist before the first save, and the file is written into it.
        SafeSaveDirectory();
        ReplaceFile(*path, json);
    });
}

void Save(std::string_view fileName, ReplayRecord& record)
{
    SaveAsJson(fileName, record.ToJson());
}

void Save(std::string_view fileName, const std::vector<uint8_t>& bytes)
{
    SaveAsJson(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SafeSaveDirectory()
{
    std::filesystem::create_directories(SavePath());
}

void OpenSaveDirectory()
{
    SafeSaveDirectory();
    Platform::Current().browser->Open("file://" + SavePath().generic_string(), Forever,
                                      [](const std::optional<std::string>& error) {
                                          if (error)
                                              LogWarning("{0}: {1}", *error, SavePath().generic_string());
                                      });
}

std::vector<std::string> GetRecordFiles()
{
    // Created first, because directory_iterator throws on a folder that does not exist.
    SafeSaveDirectory();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SavePath())) {
        if (entry.is_regular_file() && entry.path().extension() == FileExtension)
            names.push_back(entry.path().stem().string());
    }
    // The folder's own order differs from one file system to another.
    std::ranges::sort(names);
    return names;
}

void DeleteFile(std::string_view fileName)
{
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path)
        return;
    std::error_code error;
    // With an error code, remove returns false instead of throwing when nothing was deleted.
    if (!std::filesystem::remove(*path, error))
        LogMissing(*path);
}

} // namespace ReplayRecordFileUtility

} // namespace Orvel::Development::Aging::Replay
