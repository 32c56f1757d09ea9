#include "base/io/files.h"

#include "base/guid.h"
#include "base/log.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvel {
namespace {

namespace fs = std::filesystem;

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags, FileAccess access = FileAccess::Everyone)
        : path(path), descriptor(open(path.c_str(), flags | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0666))
    {
        if (descriptor < 0)
            Fail("cannot open");
    }
    ~OpenFile() { close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::string ReadAll() const
    {
        std::string content;
        // Read into a string of the file's size, rather than one that doubles as it fills: that left a bundle or a
        // sound bank of some hundred kilobytes with up to as much again unused behind it, and each smaller string
        // that it outgrew free in the heap between what stays.
        struct stat status{};
        if (fstat(descriptor, &status) == 0 && status.st_size > 0)
            content.reserve(static_cast<size_t>(status.st_size));
        std::array<char, 65536> buffer;
        while (const ssize_t count = read(descriptor, buffer.data(), buffer.size())) {
            if (count > 0)
                content.append(buffer.data(), count);
            else if (errno != EINTR)
                Fail("cannot read");
        }
        return content;
    }

    void Write(std::string_view content) const
    {
        while (!content.empty()) {
            const ssize_t count = write(descriptor, content.data(), content.size());
            if (count >= 0)
                content.remove_prefix(count);
            else if (errno != EINTR)
                Fail("cannot write");
        }
    }

    /// An empty file maps to nothing.
    std::pair<void*, size_t> Map() const
    {
        struct stat status{};
        if (fstat(descriptor, &status) != 0)
            Fail("cannot read");
        const auto size = static_cast<size_t>(status.st_size);
        if (size == 0)
            return {nullptr, 0};
        void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address == MAP_FAILED)
            Fail("cannot map");
        return {address, size};
    }

    void Flush() const
    {
        if (fdatasync(descriptor) != 0)
            Fail("cannot flush");
    }

private:
    [[noreturn]] void Fail(const char* what) const
    {
        const std::error_code error(errno, std::generic_category());
        throw fs::filesystem_error(what, path, error);
    }

    fs::path path;
    int descriptor;
};

constexpr std::string_view DraftPrefix = ".draft-";

void MakeParent(const fs::path& path)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
}

} // namespace

std::string ReadFile(const fs::path& path)
{
    return OpenFile(path, O_RDONLY).ReadAll();
}

MappedFile::MappedFile(const fs::path& path)
{
    std::tie(address, size) = OpenFile(path, O_RDONLY).Map();
}

MappedFile::~MappedFile()
{
    if (address)
        munmap(address, size);
}

void MappedFile::LetGo(std::string_view part) const
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(address);
    const uintptr_t from = std::max(reinterpret_cast<uintptr_t>(part.data()), start) / page * page;
    const uintptr_t to = std::min(reinterpret_cast<uintptr_t>(part.data()) + part.size(), start + size);
    // The pages are the file's, never written: dropped, they are read again from it.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

std::optional<std::string> ReadFileIfExists(const fs::path& path)
{
    return fs::exists(path) ? std::optional(ReadFile(path)) : std::nullopt;
}

void ReplaceFile(const fs::path& path, std::string_view content, FileAccess access)
{
    MakeParent(path);
    const fs::path draft = path.parent_path() / (std::string(DraftPrefix) + NewGuid(GuidFormat::Digits));
    try {
        const OpenFile file(draft, O_WRONLY | O_CREAT | O_EXCL, access);
        file.Write(content);
        file.Flush();
        fs::rename(draft, path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw;
    }
}

fs::path KeptCopyOf(const fs::path& path)
{
    return fs::path(path) += ".copy";
}

void ReplaceFileKept(const fs::path& path, std::string_view content, FileAccess access)
{
    // The copy is written even where the file cannot be, so that what was to be kept is kept in one of them.
    std::exception_ptr failure;
    try {
        ReplaceFile(path, content, access);
    } catch (...) {
        failure = std::current_exception();
    }
    ReplaceFile(KeptCopyOf(path), content, access);
    if (failure)
        std::rethrow_exception(failure);
}

namespace Files {

void MendFromCopy(const fs::path& path, std::string_view content, FileAccess access, const std::exception_ptr& failure)
{
    std::string problem = "it is missing";
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        problem = error.what();
    } catch (...) {
        problem = "it cannot be read";
    }
    LogWarning("{} was read from its copy, as {}", path.string(), problem);
    try {
        ReplaceFile(path, content, access);
    } catch (const std::exception& error) {
        LogWarning("{} could not be written again from its copy: {}", path.string(), error.what());
    }
}

void KeepCopyAlike(const fs::path& path, std::string_view content, FileAccess access)
{
    try {
        if (ReadFileIfExists(KeptCopyOf(path)) == content)
            return;
    } catch (const std::exception&) {
        // Written again below.
    }
    try {
        ReplaceFile(KeptCopyOf(path), content, access);
    } catch (const std::exception& error) {
        LogWarning("{} could not be given its copy: {}", path.string(), error.what());
    }
}

} // namespace Files

void FlushToDisk(const fs::path& path)
{
    OpenFile(path, O_RDONLY).Flush();
}

bool IsDraft(const fs::path& path)
{
    return path.filename().native().starts_with(DraftPrefix);
}

int RemoveStaleDrafts(const fs::path& directory, const std::vector<std::string>& passOver)
{
    int removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator entry(directory, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_directory(ignored)) {
            if (std::ranges::find(passOver, entry->path().filename().native()) != passOver.end())
                entry.disable_recursion_pending();
        } else if (IsDraft(entry->path()) && fs::remove(entry->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

void AppendToFile(const fs::path& path, std::string_view content, FileAccess access)
{
    MakeParent(path);
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND, access).Write(content);
}

std::optional<fs::path> JoinInside(const fs::path& directory, std::string_view name)
{
    const auto isForbidden = [](unsigned char c) { return c == '\\' || std::iscntrl(c); };
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || std::any_of(name.begin(), name.end(), isForbidden) ||
        std::count(relative.begin(), relative.end(), "..") > 0 || relative.lexically_normal() == ".")
        return std::nullopt;
    return directory / relative.lexically_normal();
}

} // namespace Orvel
