/*
 * Tests the markup among the products by building it, and tells which bundled products each
 * bundled one reads. CheckLayouts goes through the products and calls Checker::Check unless the
 * journal's step still has the same digest. During a check, WatchedResources notes what is asked
 * for, and those names become the step's inputs. The checker's states say what each input is like
 * now, and a digest over them shows whether a check must be repeated.
 */
#include "tools/content/layout_check.h"

#include "base/containers/collections.h"
#include "base/io/crypto.h"
#include "base/text/format.h"
#include "content/bundles/bundled_source.h"
#include "content/index/content_paths.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "tools/content/content_error.h"

namespace Orvel {
namespace {

constexpr std::string_view BuiltIn = "builtin/";
constexpr std::string_view Bundles = "bundles/";
/// An input is the path of a product, or one of these and a name.
constexpr std::string_view LayoutInput = "layout ";
constexpr std::string_view ComponentInput = "component ";
constexpr std::string_view ThemeName = "Theme";

bool IsMarkup(std::string_view path)
{
    return (path.starts_with(BuiltIn) || path.starts_with(Bundles)) &&
           (path.ends_with(".xml") || path.ends_with(".scene"));
}

/// The built-in resources, which notes all that it is asked for, found or not.
class WatchedResources final : public AssetSource {
public:
    WatchedResources(const Products& products, const ProductCache& cache) : products(products), cache(cache) {}

    // The layout itself comes from the global resources, whose directory Checker::Check sets
    // beforehand; here the name is noted.
    Ref<const Markup> FindLayout(std::string_view name) override
    {
        inputs.insert(std::string(LayoutInput).append(name));
        return Resources::Source().FindLayout(name);
    }

    /// It is enough to know that the picture is there.
    Ref<Texture> FindTexture(std::string_view path) override
    {
        // The JPEG is looked up, and noted, only when there is no PNG. While the PNG is there, the
        // other cannot change the answer.
        const bool isThere =
            KeyOf(fmt::format("{}{}.png", BuiltIn, path)) || KeyOf(fmt::format("{}{}.jpg", BuiltIn, path));
        return isThere ? Texture::White() : nullptr;
    }

    std::optional<std::string> FindFile(std::string_view path) override
    {
        return Read(std::string(BuiltIn).append(path));
    }

    std::optional<std::string> Read(const std::string& product)
    {
        const std::string* key = KeyOf(product);
        return key ? std::optional(cache.Read(*key)) : std::nullopt;
    }

    // Each check counts the theme as read, whether or not it is asked for by name.
    std::set<std::string> inputs{std::string(LayoutInput).append(ThemeName)};

private:
    const std::string* KeyOf(const std::string& product)
    {
        // Noted before the search, so that a product that is missing now changes the digest when
        // it arrives.
        inputs.insert(product);
        const auto found = products.find(product);
        return found == products.end() ? nullptr : &found->second;
    }

    const Products& products;
    const ProductCache& cache;
};

class Checker {
public:
    Checker(const Products& products, const ComponentSchema& components, const std::set<std::string>& foreign,
            const ProductCache& cache, std::filesystem::path builtInDirectory)
        : products(products),
          cache(cache),
          builtInDirectory(std::move(builtInDirectory)),
          states(products.begin(), products.end())
    {
        for (const std::string& name : foreign) {
            // A name that is not registered has no type to compare with and is left out.
            if (const ComponentType* type = ComponentRegistry::Find(name))
                foreignTypes.emplace(type, name);
        }
        for (const auto& [name, fields] : components)
            states[std::string(ComponentInput).append(name)] = fields;
        for (const auto& [path, key] : products) {
            // Keys are appended, not assigned, because built-in files in different folders may
            // share a file name, and a change to one of them must show.
            if (path.starts_with(BuiltIn) && IsMarkup(path))
                states[std::string(LayoutInput)
                           .append(ContentPaths::WithoutExtension(ContentPaths::FileNameOf(path)))] += key;
        }
    }

    std::string Digest(const std::vector<std::string>& inputs) const
    {
        std::string listing;
        // An input without a state still adds its comma, so the states k1, none and k3 give
        // "k1,,k3,". The order of the inputs counts.
        for (const std::string& input : inputs)
            listing.append(GetOrDefault(states, input)).append(",");
        return Sha1Hex(listing);
    }

    Journal::Step Check(const std::string& path)
    {
        // Done once, at the first check that really runs, so a build in which each step is reused
        // does without it. It must come before the layouts are built, since FindLayout relies on
        // it.
        if (!std::exchange(hasResources, true))
            Resources::SetDirectory(builtInDirectory);

        WatchedResources resources(products, cache);
        const std::string name = ContentPaths::WithoutExtension(ContentPaths::FileNameOf(path));
        // Reading through the watched resources makes the file an input of its own check. The path
        // comes from the products, so there is a value.
        const Markup root = Markup::Parse(resources.Read(path).value(), path);
        const auto findBundled = [&](const std::string& other) { return resources.Read(std::string(Bundles) + other); };
        // Both prefixes have eight characters, so the cut works for a built-in path too. The
        // source refers to findBundled and resources, which live until the end of the check.
        BundledSource bundled(path.substr(Bundles.size()), findBundled, resources);

        // The theme and data files are no layouts.
        if (root.IsNode() && root.tag != ThemeName) {
            // A built-in layout is looked up by its name, while a bundled one is built from the
            // markup parsed above.
            const Handle<EngineObject> built =
                path.starts_with(BuiltIn) ? Layouts::Build(name, resources) : Layouts::Build(root, name, bundled);
            std::set<std::string> foreign;
            // Inactive objects count too, so a foreign component cannot hide in one.
            for (const Handle<Component>& component : built->GetComponentsInChildren<Component>(Inactive::Include)) {
                const ComponentType& type = component->GetComponentType();
                if (const auto found = foreignTypes.find(&type); found != foreignTypes.end())
                    foreign.insert(found->second);
                // Ties the check to the component's description, so a change to its fields repeats
                // it.
                resources.inputs.insert(std::string(ComponentInput).append(type.id->name()));
            }
            // Comes before the throw, so that a foreign component leaves no built object behind.
            DestroyImmediate(built);
            if (!foreign.empty())
                throw ContentError(fmt::format("the game has no component {}", Join(foreign, ", ")));
        }
        const std::vector<std::string> inputs = ToList(resources.inputs);
        return {Digest(inputs), inputs};
    }

private:
    const Products& products;
    /// With the names that they are registered under.
    std::unordered_map<const ComponentType*, std::string> foreignTypes;
    const ProductCache& cache;
    const std::filesystem::path builtInDirectory;
    /// What each possible input is like now.
    std::unordered_map<std::string, std::string> states;
    bool hasResources = false;
};

} // namespace

ComponentSchema DescribeComponents(const std::set<std::string>& foreign)
{
    const auto isForeign = [&](const ComponentType* type) {
        return std::ranges::any_of(foreign,
                                   [&](const std::string& name) { return ComponentRegistry::Find(name) == type; });
    };
    ComponentSchema schema;
    for (const ComponentType* type : Where(ComponentRegistry::AllTypes(), std::not_fn(isForeign))) {
        // The fields are listed from an instance, so one is made for the purpose.
        const std::unique_ptr<Component> specimen(type->create());
        // The leading word keeps a component without fields apart from an unknown one, which has
        // no state.
        std::string& description = schema[type->id->name()] = "fields";
        for (const Field& field : type->fields(*specimen))
            description.append(field.name).append(field.type->id->name());
    }
    return schema;
}

Dependencies CheckLayouts(const Products& products, const ComponentSchema& components,
                          const std::set<std::string>& foreignComponents, const ProductCache& cache, Journal& journal,
                          const std::filesystem::path& output)
{
    Checker checker(products, components, foreignComponents, cache, output / "builtin");
    const auto isInBundle = [&](const std::string& input) {
        return input.starts_with(Bundles) && products.contains(input);
    };

    Dependencies dependencies;
    std::set<std::string> faults;
    for (const auto& [path, key] : products) {
        if (!IsMarkup(path))
            continue;
        try {
            // The prefix keeps this step apart from one that Generate records under a source's
            // bare path.
            const std::string stepName = "check " + path;
            const Journal::Step* last = journal.Find(stepName);
            Journal::Step step = last && last->digest == checker.Digest(last->inputs) ? *last : checker.Check(path);
            // Filled from reused steps as well. The product itself is among its dependencies,
            // since its check reads it, and inputs that are no product drop out.
            if (path.starts_with(Bundles))
                dependencies[path] = Where(step.inputs, isInBundle);
            // A fault skips this line, so a failed check is not recorded as done.
            journal.Record(stepName, std::move(step));
        } catch (const LayoutError& error) {
            faults.insert(error.what());
        } catch (const std::exception& error) {
            faults.insert(fmt::format("{}: {}", path, error.what()));
        }
    }
    // Thrown after the loop, so that one run reports the faults of each layout it went through.
    ThrowIfAny(faults);
    return dependencies;
}

} // namespace Orvel
