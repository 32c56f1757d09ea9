#include "engine/layout/layouts.h"

#include "base/containers/collections.h"
#include "engine/layout/layout_tree.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <set>

namespace Orvel::Layouts {
namespace {

std::map<std::string, Handle<EngineObject>, std::less<>> templates;
const ShutdownHook resetLayouts([] { templates.clear(); });

/// A file that is being read, for as long as this lives. Files that lead back to themselves through "@Name" end here.
class OpenFile {
public:
    OpenFile(std::string_view name, AssetSource& assets) : root(assets.FindLayout(name))
    {
        if (!root)
            throw LayoutError(fmt::format("There is no layout {}", name));
        if (Contains(roots, root.Get()))
            root->Fail(fmt::format("{} refers to itself", name));
        roots.push_back(root.Get());
    }
    ~OpenFile() { roots.pop_back(); }

    const Ref<const Markup> root;

private:
    static inline std::vector<const Markup*> roots;
};

/// Passes on what a source gives, and notes each layout that was looked for with what was found.
class NotingSource final : public AssetSource {
public:
    explicit NotingSource(AssetSource& source) : source(source) {}

    Ref<const Markup> FindLayout(std::string_view name) override
    {
        Ref<const Markup> found = source.FindLayout(name);
        lookups.try_emplace(std::string(name), found);
        return found;
    }
    Ref<Texture> FindTexture(std::string_view path) override { return source.FindTexture(path); }
    std::optional<std::string> FindFile(std::string_view path) override { return source.FindFile(path); }

    AssetSource& source;
    std::map<std::string, Ref<const Markup>, std::less<>> lookups;
};

/// The expansions of the built-in layouts, which a client started again in the same process, or a template built
/// again, makes into new objects instead of expanding again. An expansion depends on nothing but the files it reads and
/// the theme: it is used only while the source gives the very files that it read, parsed once and unchanged, and finds
/// none where it found none. It holds no object, so the engine's shutdown leaves it: every launch makes and binds
/// objects of its own, and nothing that one did to its templates reaches the next.
///
/// A busy screen's expansion holds megabytes, and a long session opens most of the game's screens, so only the most
/// recently built are kept: those that a launch and the screens in use build again.
class KeptExpansions {
public:
    /// The tree of the layout, expanded or made from what was kept.
    void Expand(const Ref<const Markup>& root, std::string_view name, AssetSource& assets, LayoutTree& tree)
    {
        const auto found = kept.find(name);
        if (found != kept.end() && found->second.root == root && IsCurrent(found->second, assets)) {
            found->second.lastUse = ++uses;
            return found->second.expanded.MakeInto(tree);
        }

        NotingSource noting(assets);
        const Ref<const Markup> theme = assets.FindLayout(ThemeName);
        ExpandLayout(*root, name, noting, tree);
        noting.lookups.try_emplace(std::string(ThemeName), theme);
        if (found != kept.end())
            Forget(found);
        Expansion& expansion =
            kept.insert_or_assign(std::string(name), Expansion{root, std::move(noting.lookups), ExpandedLayout(tree)})
                .first->second;
        expansion.lastUse = ++uses;
        expansion.bytes = expansion.expanded.HeapBytes();
        entries += expansion.expanded.Entries();
        bytes += expansion.bytes;
        ForEachFile(expansion, [&](const Markup& file) { Pin(file); });
        ForgetLeastRecent();
    }

    Layouts::Holdings Held() const
    {
        return {.expansions = static_cast<int>(kept.size()), .expandedEntries = entries, .expandedBytes = bytes};
    }

private:
    static constexpr std::string_view ThemeName = "Theme";

    struct Expansion {
        /// These keep what was read, so that no other file can take its place at the same address.
        Ref<const Markup> root;
        std::map<std::string, Ref<const Markup>, std::less<>> lookups;
        ExpandedLayout expanded;
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };

    static bool IsCurrent(const Expansion& expansion, AssetSource& assets)
    {
        return std::ranges::all_of(
            expansion.lookups, [&](const auto& lookup) { return assets.FindLayout(lookup.first) == lookup.second; });
    }

    /// Down to the bound, keeping the newest however large it is.
    void ForgetLeastRecent()
    {
        while (bytes > MaxKeptBytes && kept.size() > 1)
            Forget(std::ranges::min_element(kept, {}, [](const auto& entry) { return entry.second.lastUse; }));
    }

    void Forget(std::map<std::string, Expansion, std::less<>>::iterator expansion)
    {
        entries -= expansion->second.expanded.Entries();
        bytes -= expansion->second.bytes;
        ForEachFile(expansion->second, [&](const Markup& file) { Unpin(file); });
        kept.erase(expansion);
    }

    /// The parsed files that an expansion keeps, each once.
    template <class Action>
    static void ForEachFile(const Expansion& expansion, Action action)
    {
        std::set<const Markup*> files{expansion.root.Get()};
        for (const auto& [name, file] : expansion.lookups)
            files.insert(file.Get());
        for (const Markup* file : files) {
            if (file)
                action(*file);
        }
    }

    /// A file that a kept expansion read lives as long as it does, whether or not the parsed files still keep it, and
    /// counts once however many read it: the expansions of the screens in use share their dialogs and buttons.
    void Pin(const Markup& file)
    {
        auto [pin, isNew] = pinned.try_emplace(&file);
        if (isNew)
            pin->second.bytes = sizeof(Markup) + file.HeapBytes();
        if (pin->second.expansions++ == 0)
            bytes += pin->second.bytes;
    }

    void Unpin(const Markup& file)
    {
        const auto pin = pinned.find(&file);
        if (--pin->second.expansions > 0)
            return;
        bytes -= pin->second.bytes;
        pinned.erase(pin);
    }

    struct PinnedFile {
        int expansions = 0;
        size_t bytes = 0;
    };

    std::map<std::string, Expansion, std::less<>> kept;
    std::map<const Markup*, PinnedFile> pinned;
    size_t entries = 0;
    size_t bytes = 0;
    uint64_t uses = 0;
};

KeptExpansions keptExpansions;

/// Binds what `expand` made, or leaves nothing behind.
template <class Expand>
Handle<EngineObject> Make(Expand expand, AssetSource& assets)
{
    LayoutTree tree;
    try {
        expand(tree);
        BindLayout(tree, assets);
    } catch (...) {
        if (!tree.nodes.empty())
            DestroyImmediate(tree.nodes.front().object);
        throw;
    }
    return tree.nodes.front().object;
}

} // namespace

Handle<EngineObject> Build(std::string_view name, AssetSource& assets)
{
    const OpenFile file(name, assets);
    if (&assets != &Resources::Source())
        return Build(*file.root, name, assets);
    return Make([&](LayoutTree& tree) { keptExpansions.Expand(file.root, name, assets, tree); }, assets);
}

Handle<EngineObject> Build(const Markup& root, std::string_view name, AssetSource& assets)
{
    return Make([&](LayoutTree& tree) { ExpandLayout(root, name, assets, tree); }, assets);
}

Handle<EngineObject> Template(std::string_view name)
{
    Handle<EngineObject>& shared = templates[std::string(name)];
    if (!shared)
        shared = Build(name);
    return shared;
}

Handle<EngineObject> Create(std::string_view name, Handle<Transform> parent)
{
    return Instantiate(Template(name), parent);
}

Holdings Held()
{
    Holdings held = keptExpansions.Held();
    const Resources::ParsedHoldings parsed = Resources::ParsedHeld();
    held.parsedFiles = parsed.files;
    held.parsedBytes = parsed.bytes;
    held.templates = static_cast<int>(
        std::ranges::count_if(templates, [](const auto& entry) { return static_cast<bool>(entry.second); }));
    return held;
}

void ServeScenes()
{
    Scenes::SetSource([](const std::string& name) { return std::vector{Build(name)}; });
}

void ReadData(std::string_view name, const ValueType& type, void* record, AssetSource& assets)
{
    ReadRecord(*OpenFile(name, assets).root, type, record, assets);
}

} // namespace Orvel::Layouts
