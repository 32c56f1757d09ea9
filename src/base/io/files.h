#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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

/// `ReplaceFile` twice over, for what the player would lose with the file: the path, then its copy beside it
/// (`KeptCopyOf`). Whatever damages or deletes one of the two leaves the other for `ReadFileKept`. Where the file
/// cannot be written, the copy still is, and the file's failure is thrown after it.
void ReplaceFileKept(const std::filesystem::path& path, std::string_view content,
                     FileAccess access = FileAccess::Everyone);
std::filesystem::path KeptCopyOf(const std::filesystem::path& path);

namespace Files {
/// Logs that the copy stood in for the file, and writes it back over the file; a failure to write is logged.
void MendFromCopy(const std::filesystem::path& path, std::string_view content, FileAccess access,
                  const std::exception_ptr& failure);
/// Writes the copy of a file that was read again where it is missing (as for a file written before copies were kept),
/// damaged, or of another content (as where the process stopped between the two writes).
void KeepCopyAlike(const std::filesystem::path& path, std::string_view content, FileAccess access);
} // namespace Files

/// When `ReadFileKept` turns to the copy: `AnyFailure`, also when the file cannot be read now; `DamageOrLoss`, only
/// when it is missing or refused, a failure to read it being thrown at once, for a caller that reads it again later.
enum class KeptRead { AnyFailure, DamageOrLoss };

/// What `read` makes of a file that `ReplaceFileKept` wrote, or of its copy where the file is missing, cannot be read
/// or is refused by `read` (which throws on what it cannot take): the file is then written again from its copy. Nothing
/// when neither is there; when neither can be read, the file's own failure, or the copy's where the file is missing.
template <class Read>
auto ReadFileKept(const std::filesystem::path& path, Read&& read, FileAccess access = FileAccess::Everyone,
                  KeptRead when = KeptRead::AnyFailure) -> std::optional<decltype(read(std::string()))>
{
    std::exception_ptr failure;
    try {
        if (std::optional<std::string> content = ReadFileIfExists(path)) {
            auto value = read(*content);
            Files::KeepCopyAlike(path, *content, access);
            return value;
        }
    } catch (const std::system_error&) {
        if (when == KeptRead::DamageOrLoss)
            throw;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        if (std::optional<std::string> copy = ReadFileIfExists(KeptCopyOf(path))) {
            auto value = read(*copy);
            Files::MendFromCopy(path, *copy, access, failure);
            return value;
        }
    } catch (...) {
        if (!failure)
            throw;
    }
    if (failure)
        std::rethrow_exception(failure);
    return std::nullopt;
}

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
