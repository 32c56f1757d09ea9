/*
 * Describes the running program and the source files by path, device, inode, size and modification
 * time, without reading the sources' contents. GlanceAtInputs builds the two listings and gives
 * nothing whenever a file cannot be examined or is too fresh to rely on. WriteGlance and
 * ReadGlance store such a pair with a digest and a stamp, and a record that does not parse counts
 * as absent.
 */
#include "tools/content/quick_check.h"

#include "base/io/files.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "tools/content/sources.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace Orvel {
namespace {

/// Far longer than any file system's tick: a file changed later than this before the glance may change again unseen.
constexpr auto Settled = std::chrono::seconds(2);

struct Identity {
    dev_t device = 0;
    ino_t number = 0;
    off_t size = 0;
    timespec changed{};
};

// It is the target of a symbolic link that is described, since stat follows links.
std::optional<Identity> IdentityOf(const std::filesystem::path& path)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// Nanoseconds are padded to nine digits, so 5 s and 7 ns reads 5.000000007.
void Append(std::string& listing, std::string_view path, const Identity& identity)
{
    listing += fmt::format("{} {}:{} {} {}.{:09}\n", path, identity.device, identity.number, identity.size,
                           identity.changed.tv_sec, identity.changed.tv_nsec);
}

/// The program's files, as mapped: one that a build has since replaced has another number at its path.
bool AppendMappedFiles(std::string& listing)
{
    std::ifstream maps("/proc/self/maps");
    if (!maps)
        return false;
    std::map<std::string, ino_t> mapped;
    std::string line;
    while (std::getline(maps, line)) {
        // address permissions offset device number path
        unsigned long long number = 0;
        int pathStart = 0;
        // The count covers the number alone, as skipped fields and %n do not add to it. Number 0
        // marks memory that no file backs. The path is taken as the rest of the line, so it may
        // contain spaces.
        if (std::sscanf(line.c_str(), "%*s %*s %*s %*s %llu %n", &number, &pathStart) < 1 || number == 0 ||
            pathStart == 0)
            continue;
        std::string path = line.substr(static_cast<size_t>(pathStart));
        if (path.empty() || path.front() != '/')
            continue;
        // A file is mapped in several segments, of which one entry is enough. The map also sorts
        // by path, so the listing does not depend on load addresses.
        mapped.try_emplace(std::move(path), static_cast<ino_t>(number));
    }
    if (mapped.empty())
        return false;
    for (const auto& [path, number] : mapped) {
        const std::optional<Identity> identity = IdentityOf(path);
        if (!identity || identity->number != number)
            return false;
        Append(listing, path, *identity);
    }
    return true;
}

} // namespace

std::optional<Glance> GlanceAtInputs(const std::filesystem::path& assets, const std::string& registered)
{
    const timespec now = [] {
        timespec time{};
        clock_gettime(CLOCK_REALTIME, &time);
        return time;
    }();
    const auto isSettled = [&](const Identity& identity) {
        // Compares whole seconds: a file changed at 100 is settled from 103 on, not at 102. A time
        // in the future is never settled.
        return identity.changed.tv_sec + Settled.count() < now.tv_sec;
    };

    // The directory and the registered text open the program's part, so a change to either alters
    // it.
    Glance glance{fmt::format("{}\n{}\n", assets.native(), registered), {}};
    if (!AppendMappedFiles(glance.program))
        return std::nullopt;
    const size_t prefixLength = (assets / "").native().size();
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(assets, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (error)
            return std::nullopt;
        const std::string path = entry->path().native().substr(prefixLength);
        if (!IsSourcePath(path) || !entry->is_regular_file())
            continue;
        const std::optional<Identity> identity = IdentityOf(entry->path());
        if (!identity || !isSettled(*identity))
            return std::nullopt;
        Append(glance.sources, path, *identity);
    }
    // A failed start or step turns the iterator into the end one, which leaves the loop without
    // reaching the check inside it.
    if (error)
        return std::nullopt;
    return glance;
}

// A line of the digest, the stamp and the length of the program's part, and then the two parts.
std::optional<GlanceRecord> ReadGlance(const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadFileIfExists(file);
    if (!text)
        return std::nullopt;
    const size_t lineEnd = text->find('\n');
    const std::vector<std::string> words = Split(text->substr(0, std::min(lineEnd, text->size())), ' ');
    size_t programLength = 0;
    // The length may not exceed what follows the first line, which rejects a file cut short within
    // the program's part. The first test guards the subtraction, as it ends the condition when
    // there is no line end.
    if (lineEnd == std::string::npos || words.size() != 3 ||
        std::from_chars(words[2].data(), words[2].data() + words[2].size(), programLength).ec != std::errc() ||
        programLength > text->size() - lineEnd - 1)
        return std::nullopt;
    // With length 5, "abcdeXYZ" after the first line gives the program "abcde" and the sources
    // "XYZ".
    return GlanceRecord{
        {text->substr(lineEnd + 1, programLength), text->substr(lineEnd + 1 + programLength)}, words[0], words[1]};
}

void WriteGlance(const std::filesystem::path& file, const GlanceRecord& record)
{
    // The digest and the stamp must contain no spaces, or ReadGlance finds more than three words
    // and drops the record.
    ReplaceFile(file, fmt::format("{} {} {}\n{}{}", record.sourcesDigest, record.stamp, record.glance.program.size(),
                                  record.glance.program, record.glance.sources));
}

} // namespace Orvel
