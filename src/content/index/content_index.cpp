#include "content/index/content_index.h"

#include "base/json/json.h"
#include "content/index/configuration.h"
#include "content/index/content_paths.h"

namespace Orvel {
namespace {

namespace Keys = AssetBundleWarehouse::Configuration::IndexKeys;

/// Null when the key is absent or null.
const JsonValue* Optional(const JsonValue& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    return value && !value->IsNull() ? value : nullptr;
}

const JsonValue& Required(const JsonValue& object, std::string_view key)
{
    if (const JsonValue* value = Optional(object, key))
        return *value;
    throw JsonError(fmt::format("\"{}\" is missing", key));
}

const std::string& CheckedName(const std::string& name)
{
    if (!ContentPaths::IsPlainName(name))
        throw JsonError(fmt::format("\"{}\" is not a plain file name", name));
    return name;
}

ContentIndex::Item ReadItem(const JsonValue& entry, size_t bundleCount)
{
    const auto checked = [&](int number) {
        if (number < 0 || static_cast<size_t>(number) >= bundleCount)
            throw JsonError(fmt::format("there is no bundle {}", number));
        return number;
    };

    ContentIndex::Item item;
    if (const JsonValue* bundle = Optional(entry, "b"); bundle && bundle->Int() >= 0)
        item.bundle = checked(bundle->Int());
    if (const JsonValue* dependencies = Optional(entry, "s")) {
        for (const JsonValue& number : dependencies->Items())
            item.dependencies.push_back(checked(number.Int()));
    }
    if (const JsonValue* extension = Optional(entry, "x"))
        item.extension = extension->String();
    return item;
}

ContentIndex::Items ReadItems(const JsonValue& table, size_t bundleCount)
{
    ContentIndex::Items items;
    for (const auto& [path, entry] : table.Members())
        items[path] = ReadItem(entry, bundleCount);
    return items;
}

std::optional<ContentIndex::Files> ReadFiles(const JsonValue* table)
{
    if (!table)
        return std::nullopt;
    ContentIndex::Files files;
    for (const JsonValue& object : table->Items()) {
        const FileEntry entry = FileEntry::FromObject(object);
        CheckedName(entry.Name);
        files[entry.Path] = entry;
    }
    return files;
}

} // namespace

ContentIndex ContentIndex::FromObject(const JsonValue& object)
{
    ContentIndex index;
    if (const JsonValue* version = Optional(object, Keys::Version))
        index.version = version->String();
    for (const JsonValue& name : Required(object, Keys::Shelves).Items())
        index.bundles.push_back(CheckedName(name.String()));
    if (const JsonValue* sizes = Optional(object, Keys::ShelfSizes)) {
        for (size_t i = 0; i < std::min(sizes->Items().size(), index.bundles.size()); ++i)
            index.bundleSizes.try_emplace(index.bundles[i], sizes->At(i).Int());
    }
    index.assets = ReadItems(Required(object, Keys::Items), index.bundles.size());
    index.scenes = ReadItems(Required(object, Keys::Scenes), index.bundles.size());
    index.raws = ReadFiles(Optional(object, Keys::RawAssets));
    index.scrambles = ReadFiles(Optional(object, Keys::ScrambledAssets));
    return index;
}

} // namespace Orvel
