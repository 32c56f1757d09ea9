/*
 * Brings output folders in step with the products, which it picks by the first part of their
 * paths. Each wanted file is paired with a function that makes its bytes, and that function is
 * called to write the file only if the one on disk is absent or not current. For served content,
 * an Edition first collects bundles and single files this way, then writes them, and last builds
 * an index from their names and their sizes on disk. Built-in files are judged current by the
 * journal, maintenance files by their bytes.
 */
#include "tools/content/publish.h"

#include "base/containers/collections.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "base/text/text.h"
#include "content/bundles/bundle_format.h"
#include "content/index/configuration.h"
#include "content/index/content_paths.h"
#include "content/index/file_entry.h"
#include "core/settings/cryption.h"
#include "tools/content/content_error.h"
#include "tools/content/parallel.h"
#include "tools/standin/servers.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;
namespace Keys = AssetBundleWarehouse::Configuration::IndexKeys;

constexpr size_t HashDigitsInNames = 12;
/// A larger asset has a bundle to itself, so that showing one picture does not fetch a whole gallery.
constexpr size_t LargestSharedAsset = 48 << 10;

/// Gives the content of each file that a folder should hold, by its path from the output directory.
using FileMakers = std::map<std::string, std::function<std::string()>>;

/// Leaves `folder` with just these files. One that is there already is kept if `isCurrent` says so.
void Synchronise(const fs::path& output, std::string_view folder, FileMakers files,
                 const std::function<bool(const std::string& path)>& isCurrent)
{
    // The iterator below throws if the folder does not exist, as on a first build.
    fs::create_directories(output / folder);
    const size_t prefixLength = (output / "").native().size();
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(output / folder)) {
        const auto wanted = files.find(entry.path().native().substr(prefixLength));
        if (wanted != files.end() && isCurrent(wanted->first))
            files.erase(wanted);
        else if (entry.is_regular_file())
            stale.push_back(entry.path());
    }
    // Removal waits until the walk is over, since it is unspecified whether a directory iterator
    // notices changes made meanwhile.
    for (const fs::path& path : stale)
        fs::remove(path);

    // What is left in the map is absent or out of date. A vector lets the parallel loop reach each
    // one by index.
    const std::vector<FileMakers::value_type> missing(files.begin(), files.end());
    ForEachInParallel(missing.size(), [&](size_t i) { ReplaceFile(output / missing[i].first, missing[i].second()); });
}

/// Without "bundles/" or the like.
std::string LogicalPath(std::string_view productPath)
{
    // Without a slash, find gives npos, and npos + 1 wraps to 0, so the whole text is kept.
    return std::string(productPath.substr(productPath.find('/') + 1));
}

/// "Items/Icons" becomes "items_icons-" and some digits of the hash.
std::string ServedName(std::string_view path, std::string_view hash)
{
    std::string name = ToLower(path);
    // The parameter is an unsigned char because isalnum is undefined for negative values, which
    // the bytes of non-ASCII text can have as plain char.
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
    return name.append("-").append(hash.substr(0, HashDigitsInNames));
}

/// The files of one version of the served content, and their index.
class Edition {
public:
    Edition(const Products& products, const ProductCache& cache) : products(products), cache(cache) {}

    void AddBundles(const Dependencies& dependencies)
    {
        std::map<std::string, std::vector<std::string>> groups;
        for (const auto& [path, key] : products) {
            if (!path.starts_with("bundles/"))
                continue;
            // An asset of exactly 49152 bytes still shares. A small "bundles/Items/a.png" joins
            // the group "bundles/Items", while a large one gets the group "bundles/Items/a".
            const bool isLarge = cache.SizeOf(key) > LargestSharedAsset;
            groups[isLarge ? ContentPaths::WithoutExtension(path) : path.substr(0, path.rfind('/'))].push_back(path);
        }
        for (const auto& [group, paths] : groups)
            AddBundle(LogicalPath(group), paths);

        static const std::vector<std::string> none;
        // Runs once every bundle has its number, because an asset may need one from a group that
        // sorts later.
        for (const auto& [path, bundle] : bundleNumbers) {
            const auto needs = dependencies.find(path);
            AddAsset(path, bundle, needs == dependencies.end() ? none : needs->second);
        }
    }

    void AddFiles()
    {
        for (const auto& [path, key] : products) {
            // The key is copied because the function runs later, in Write. It also holds this, so
            // the Edition must stay alive and in place until then.
            const auto read = [this, key] { return cache.Read(key); };
            if (path.starts_with("raws/"))
                AddFile(raws, AssetType::RawAsset, path, read);
            else if (path.starts_with("scrambles/"))
                AddFile(scrambles, AssetType::ScrambledAsset, path, [this, read] { return cipher.Encrypt(read()); });
        }
    }

    void Write(const fs::path& output)
    {
        // An index that is missing meanwhile is better than one that lists what is not there.
        fs::remove(output / "version");
        // Served names contain digits of a hash that follows the products' keys, so a file with a
        // wanted name is kept without being read.
        Synchronise(output, ContentPaths::BaseDirectory(), files, [](const std::string&) { return true; });

        // Must come after the files are written, since the index takes their sizes from the disk.
        // The hash is taken before the version is put in, so an equal index gets an equal version.
        JsonValue index = Index(output);
        const std::string version = "sample_" + Sha1Hex(index.ToJson()).substr(0, HashDigitsInNames);
        index[Keys::Version] = version;
        ReplaceFile(output / (ContentPaths::IndexPrefix() + version), index.ToJson());
        // Written last, so that a version is named only once its files and its index are in place.
        ReplaceFile(output / "version", version);
    }

private:
    struct ListedFile {
        std::string name;
        std::string path;
    };

    void AddBundle(const std::string& group, const std::vector<std::string>& paths)
    {
        // Both paths and keys go into the hash, so the bundle's name changes when an asset in it
        // is changed, added, removed or renamed.
        std::string listing;
        for (const std::string& path : paths) {
            listing.append(path).append(products.at(path));
            // The bundle itself is appended after this loop, so the present size is the index it
            // will have.
            bundleNumbers[path] = static_cast<int>(bundles.size());
        }
        const std::string& name = bundles.emplace_back(ServedName(group, Sha1Hex(listing)));
        files[ContentPaths::ToDownloadPath(AssetType::Bundle, name)] = [this, paths] {
            // A deque does not move its strings as it grows, so references to earlier ones stay
            // valid until the bundle is written.
            std::deque<std::string> held;
            std::vector<BundleFormat::File> assets;
            for (const std::string& path : paths) {
                assets.push_back({held.emplace_back(ContentPaths::NameInBundle(LogicalPath(path))),
                                  held.emplace_back(cache.Read(products.at(path)))});
            }
            return BundleFormat::Write(assets);
        };
    }

    void AddAsset(const std::string& path, int bundle, const std::vector<std::string>& needs)
    {
        // Bundle numbers without duplicates and without the asset's own: in bundle 2, needs that
        // lie in 4, 2 and 4 leave just 4. A need that is in no bundle makes the lookup throw.
        std::set<int> others;
        for (const std::string& need : needs)
            others.insert(bundleNumbers.at(need));
        others.erase(bundle);

        const std::string_view extension = ContentPaths::ExtensionOf(path);
        const bool isScene = extension == ".scene";
        const std::string key =
            ContentPaths::WithoutExtension(isScene ? ContentPaths::FileNameOf(path) : LogicalPath(path));
        // A scene is known by its file name alone, another asset by its path without extension,
        // and case is ignored. So "bundles/A/x.png" and "bundles/a/X.jpg" collide, while the word
        // in front keeps a scene and an asset of the same name apart.
        if (!namesTaken.insert(ToLower((isScene ? "scene " : "asset ") + key)).second)
            throw ContentError(fmt::format("{}: another asset is known as {}", path, key));

        JsonValue entry(JsonValue::Object{{"b", bundle}, {"s", JsonValue::Array(others.begin(), others.end())}});
        if (!isScene)
            entry["x"] = std::string(extension);
        (isScene ? scenes : items).emplace_back(key, std::move(entry));
    }

    void AddFile(std::vector<ListedFile>& table, AssetType type, const std::string& path,
                 std::function<std::string()> make)
    {
        const std::string logicalPath = LogicalPath(path);
        const std::string name = ServedName(ContentPaths::WithoutExtension(logicalPath), products.at(path))
                                     .append(ContentPaths::ExtensionOf(path));
        table.push_back({name, logicalPath});
        files[ContentPaths::ToDownloadPath(type, name)] = std::move(make);
    }

    // Moves the items and scenes out of the Edition, so it can be called only once. Each listed
    // file must already be on disk, or taking its size throws.
    JsonValue Index(const fs::path& output)
    {
        const auto sizeOf = [&](AssetType type, const std::string& name) {
            return static_cast<int64_t>(
                fs::file_size((output / "").native() + ContentPaths::ToDownloadPath(type, name)));
        };
        const auto list = [&](AssetType type, const std::vector<ListedFile>& table) {
            JsonValue::Array entries;
            for (const ListedFile& file : table)
                entries.push_back(FileEntry{file.name, file.path, sizeOf(type, file.name)}.ToObject());
            return entries;
        };

        JsonValue index;
        index[Keys::Shelves] = JsonValue::Array(bundles.begin(), bundles.end());
        // The sizes follow the order of the names, so one bundle number finds both.
        for (const std::string& bundle : bundles)
            index[Keys::ShelfSizes].Items().push_back(sizeOf(AssetType::Bundle, bundle));
        index[Keys::Items] = std::move(items);
        index[Keys::Scenes] = std::move(scenes);
        index[Keys::RawAssets] = list(AssetType::RawAsset, raws);
        index[Keys::ScrambledAssets] = list(AssetType::ScrambledAsset, scrambles);
        return index;
    }

    const Products& products;
    const ProductCache& cache;
    const Cryption cipher{FromBase64(StandIn::SampleContentKey)};

    FileMakers files;
    std::vector<std::string> bundles;
    std::map<std::string, int> bundleNumbers;
    std::set<std::string> namesTaken;
    JsonValue::Object items;
    JsonValue::Object scenes;
    std::vector<ListedFile> raws;
    std::vector<ListedFile> scrambles;
};

} // namespace

void PublishBuiltIn(const Products& products, const ProductCache& cache, Journal& journal, const fs::path& output)
{
    constexpr const char* StepName = "built-in files";
    const Journal::Step* last = journal.Find(StepName);
    // Copied now, because the journal's step of this name is recorded anew before the set is used.
    const auto written = last ? std::set(last->outputs.begin(), last->outputs.end()) : std::set<std::string>();

    Journal::Step step;
    FileMakers files;
    for (const auto& [path, key] : products) {
        if (path.starts_with("builtin/")) {
            // Key and path together form the entry, so a product whose key has changed no longer
            // matches the last run and is written again.
            step.outputs.push_back(key + path);
            files[path] = [&cache, key] { return cache.Read(key); };
        }
    }
    // Should the writing fail half way, nothing is known of these files.
    journal.Record(StepName, {});
    Synchronise(output, "builtin", std::move(files),
                [&](const std::string& path) { return written.contains(products.at(path) + path); });
    // Takes the place of the empty step once all is written. Had the writing thrown, the next run
    // would find no file current and make every one again.
    journal.Record(StepName, std::move(step));
}

void PublishServed(const Products& products, const Dependencies& dependencies, const ProductCache& cache,
                   const fs::path& output)
{
    Edition edition(products, cache);
    edition.AddBundles(dependencies);
    edition.AddFiles();
    edition.Write(output);

    // These are fetched while the service is closed, so they stand outside the index and its versions.
    FileMakers notices;
    for (const auto& [path, key] : products) {
        if (path.starts_with("maintenance/"))
            notices[path] = [&cache, key] { return cache.Read(key); };
    }
    // These names carry no hash, so the bytes themselves are compared. The map is passed as a copy
    // because the comparison still reads this one while Synchronise erases entries from its own.
    Synchronise(output, "maintenance", notices,
                [&](const std::string& path) { return ReadFile(output / path) == notices.at(path)(); });
}

} // namespace Orvel
