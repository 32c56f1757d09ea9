/*
 * Loads the source files under a folder into memory with their hashes, and lets a generator read
 * from that one copy. `Source` looks paths up in the `SourceTree` it refers to, so the tree must
 * outlive it, and notes what was read.
 */
#include "tools/content/sources.h"

#include "base/containers/collections.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "content/index/content_paths.h"
#include "tools/content/content_error.h"

namespace Orvel {

bool IsSourcePath(std::string_view path)
{
    return !ContentPaths::FileNameOf(path).starts_with('.') && !path.starts_with("server/") && !path.ends_with(".md");
}

SourceTree::SourceTree(const std::filesystem::path& folder)
{
    // Joining with an empty name ends the folder in a separator, so "assets" and "assets/" both
    // turn "assets/ui/a.txt" into "ui/a.txt".
    const size_t prefixLength = (folder / "").native().size();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string path = entry.path().native().substr(prefixLength);
        if (!IsSourcePath(path) || !entry.is_regular_file())
            continue;
        File& file = files[std::move(path)];
        file.content = ReadFile(entry.path());
        file.hash = Sha1Hex(file.content);
    }
}

std::string_view SourceTree::HashOf(std::string_view path) const
{
    const auto found = files.find(path);
    return found == files.end() ? std::string_view() : found->second.hash;
}

std::string SourceTree::Digest() const
{
    // The map is sorted, so the digest does not depend on the order in which the directory was
    // walked.
    std::string listing;
    for (const auto& [path, file] : files)
        listing.append(path).append(file.hash);
    return Sha1Hex(listing);
}

std::string Source::PathWithExtension(std::string_view extension) const
{
    return ContentPaths::WithoutExtension(path).append(extension);
}

const std::string& Source::Read(const std::string& otherPath)
{
    const auto found = tree.Files().find(otherPath);
    if (found == tree.Files().end())
        throw ContentError(fmt::format("there is no file {}", otherPath));
    if (!Contains(filesRead, otherPath))
        filesRead.push_back(otherPath);
    return found->second.content;
}

} // namespace Orvel
