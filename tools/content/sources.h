#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// Whether a file under `assets/`, by its path from there, is one of the sources: neither hidden, nor the stand-in's,
/// nor a document.
bool IsSourcePath(std::string_view path);

/// Every file under `assets/`, read once, by its path from there.
class SourceTree {
public:
    struct File {
        std::string content;
        std::string hash;
    };

    explicit SourceTree(const std::filesystem::path& folder);

    const std::map<std::string, File, std::less<>>& Files() const { return files; }

    /// Empty for a file that is not there.
    std::string_view HashOf(std::string_view path) const;

    /// Changes when any file does.
    std::string Digest() const;

private:
    std::map<std::string, File, std::less<>> files;
};

/// The source file that a generator works on, and its way to the others. What it reads is noted, so that it runs again
/// when any of that changes.
class Source {
public:
    Source(const SourceTree& tree, std::string path) : tree(tree), path(std::move(path)), filesRead{this->path} {}

    /// From `assets/`, like all paths here.
    const std::string& Path() const { return path; }
    std::string PathWithExtension(std::string_view extension) const;
    const std::string& Content() const { return tree.Files().at(path).content; }

    /// Throws `ContentError` when there is no such file.
    const std::string& Read(const std::string& otherPath);

    const std::vector<std::string>& FilesRead() const { return filesRead; }

private:
    const SourceTree& tree;
    std::string path;
    std::vector<std::string> filesRead;
};

} // namespace Orvel
