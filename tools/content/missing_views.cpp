#include "tools/content/missing_views.h"

#include "base/containers/collections.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "content/index/content_paths.h"
#include "engine/scene/component_registry.h"
#include "view/view_index.h"

namespace Orvel {
namespace {

/// A view that picks its layer as it opens falls back on the one of its own name.
std::vector<std::string> LayersOf(const std::string& view, const IndexEntry& entry)
{
    return entry.LayerNames.empty() ? std::vector{view + "Layer"} : entry.LayerNames;
}

bool IsLayout(std::string_view path)
{
    // An `.xml` counts only under `builtin/`, while a `.scene` counts anywhere.
    return path.ends_with(".scene") || (path.starts_with("builtin/") && path.ends_with(".xml"));
}

std::string LayoutName(std::string_view path)
{
    return std::string(ContentPaths::WithoutExtension(ContentPaths::FileNameOf(path)));
}

std::set<std::string> LayoutNames(const Products& products)
{
    std::set<std::string> names;
    for (const auto& [path, key] : products) {
        if (IsLayout(path))
            names.insert(LayoutName(path));
    }
    return names;
}

std::string NoticeFor(ViewType type)
{
    return type == ViewType::Popup ? "<NotAvailablePopup/>" : "<NotAvailableScreen/>";
}

} // namespace

std::set<std::string> LeaveOutMissingTools(Products& products)
{
    std::set<std::string> leftOut;
    // The host of the tools is their one component that every build with them has.
    if (ComponentRegistry::Find("DevTools"))
        return leftOut;
    std::erase_if(products, [&leftOut](const auto& product) {
        const std::string& path = product.first;
        if (!path.starts_with("builtin/devtools/"))
            return false;
        if (IsLayout(path))
            leftOut.insert(LayoutName(path));
        // Everything in the folder goes, but only layouts are named in the result.
        return true;
    });
    return leftOut;
}

void StandInForMissingViews(const ProductCache& cache, Products& products, const std::set<std::string>& leftOut,
                            const std::filesystem::path& listFile)
{
    const std::set<std::string> built = LayoutNames(products);
    // Without this screen there is no notice to show, so the products and the list file are left
    // as they are.
    if (!built.contains("NotAvailableScreen"))
        return;

    std::string list;
    for (const auto& [view, entry] : ViewIndex::Entries()) {
        const std::vector<std::string> layers = LayersOf(view, entry);
        const auto missing = Where(layers, [&](const std::string& layer) { return !built.contains(layer); });
        // `LayersOf` gives at least one layer, so a view with nothing missing never passes for
        // wholly missing.
        const bool isWhollyMissing = missing.size() == layers.size();
        if (isWhollyMissing && !All(missing, [&](const std::string& layer) { return leftOut.contains(layer); }))
            list += view + "\n";

        for (const std::string& layer : missing) {
            // Only the first layer carries the notice, so it appears once. If a view has some of
            // its layers, the others are filled with empty ones and the view is not listed.
            const bool showsNotice = isWhollyMissing && layer == layers.front() && entry.Type != ViewType::Resident;
            const std::string layout = showsNotice ? NoticeFor(entry.Type) : "<ResidentLayer/>";
            const std::string key = Sha1Hex(layout);
            if (!cache.Has(key))
                cache.Store(key, layout);
            products.emplace(fmt::format("builtin/not_available/{}.xml", layer), key);
        }
    }
    // The list is written even when empty, which clears the names from an earlier run.
    ReplaceFile(listFile, list);
}

std::string ViewIndexDigest()
{
    std::string listing;
    for (const auto& [view, entry] : ViewIndex::Entries()) {
        // Going through `LayersOf` puts the fallback layer into the digest too.
        for (const std::string& layer : LayersOf(view, entry))
            listing += fmt::format("{} {} {}\n", view, entry.Type, layer);
    }
    return Sha1Hex(listing);
}

} // namespace Orvel
