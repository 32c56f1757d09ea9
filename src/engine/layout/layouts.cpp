#include "engine/layout/layouts.h"

#include "base/containers/collections.h"
#include "engine/layout/layout_tree.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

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

} // namespace

Handle<EngineObject> Build(std::string_view name, AssetSource& assets)
{
    return Build(*OpenFile(name, assets).root, name, assets);
}

Handle<EngineObject> Build(const Markup& root, std::string_view name, AssetSource& assets)
{
    LayoutTree tree;
    try {
        ExpandLayout(root, name, assets, tree);
        BindLayout(tree, assets);
    } catch (...) {
        if (!tree.nodes.empty())
            DestroyImmediate(tree.nodes.front().object);
        throw;
    }
    return tree.nodes.front().object;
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

void ServeScenes()
{
    Scenes::SetSource([](const std::string& name) { return std::vector{Build(name)}; });
}

void ReadData(std::string_view name, const ValueType& type, void* record, AssetSource& assets)
{
    ReadRecord(*OpenFile(name, assets).root, type, record, assets);
}

} // namespace Orvel::Layouts
