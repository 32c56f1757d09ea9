#include "base/io/files.h"

#include "base/guid.h"

#include <algorithm>
#include <fcntl.h>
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
