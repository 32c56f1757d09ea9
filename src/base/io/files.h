#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Failures throw `std::filesystem::filesystem_error`, which names the path. Bytes travel as `std::string`.

namespace Orvel {

enum class FileAccess { Everyone, OwnerOnly };

std::string ReadFile(const std::filesystem::path& path);

/// A file's bytes mapped into memory rather than read: they take pages of the file, which the system may take back,
/// only where they have been looked at, and none of the heap. The file must never be cut short while it is mapped:
/// replace it by a rename, as `ReplaceFile` and the downloads do.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(address), size}; }
    /// Lets go of the pages that hold a part of `Bytes()`, once it has been read; looking at it again reads them
    /// from the file again.
    void LetGo(std::string_view part) const;

private:
    void* address = nullptr;
    size_t size = 0;
};

/// Nothing when there is no such file. Other failures still throw.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);

/// Whenever the process or the machine stops, the path holds either all of its old content or all of the new. Like
/// `AppendToFile`, it makes any missing directories.
void ReplaceFile(const std::filesystem::path& path, std::string_view content, FileAccess access = FileAccess::Everyone);

/// Waits until what has been written to the file is on the disk, so that a rename after it never leaves a name on a
/// file that the machine had yet to write.
void FlushToDisk(const std::filesystem::path& path);

/// What `ReplaceFile` writes before it renames: a draft is left only when the process stops in between.
bool IsDraft(const std::filesystem::path& path);
/// Deletes the drafts that earlier runs left in the directory and those below it, but for the directories named in
/// `passOver`. Answers how many it deleted; what cannot be read or deleted is passed over.
int RemoveStaleDrafts(const std::filesystem::path& directory, const std::vector<std::string>& passOver = {});

void AppendToFile(const std::filesystem::path& path, std::string_view content,
                  FileAccess access = FileAccess::Everyone);

/// The path of a name from outside, such as an entry of a server's index, under `directory`. Nothing when the name is
/// empty or absolute, or has a ".." step, a backslash or a control character.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& directory, std::string_view name);

} // namespace Orvel
