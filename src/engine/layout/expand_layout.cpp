#include "base/containers/collections.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/layout_tree.h"
#include "engine/layout/theme.h"
#include "engine/layout/values.h"
#include "engine/scene/component_registry.h"

#include <unordered_map>

namespace Orvel {
namespace {

/// Attributes that say how a node comes to be, and set nothing on it.
constexpr std::string_view StructuralAttributes[] = {"id", "script", "if", "repeat", "into", "slot"};

// A layout may come in a downloaded bundle, so what it can ask of the main thread is bounded. Repeats multiply as they
// nest and parameters grow as they are passed on, so each of these alone would let a small file ask for without end.
/// Copies that one `repeat` makes. Lists that layouts write out have a few dozen at most; longer ones are filled in
/// code.
constexpr int MaxRepeat = 1000;
/// Nodes in one layout with all that it includes. The busiest screen makes some two thousand.
constexpr size_t MaxNodes = 50'000;
/// Layouts within layouts. Each level also nests elements, and the expansion recurses through both.
constexpr size_t MaxIncludeDepth = 32;
/// The attribute text that expanding one layout may produce, counting each time an element is filled in.
constexpr size_t MaxExpandedBytes = 16 << 20;

/// Fills in each `{name}` that names a parameter, once: what a parameter holds is not searched again.
std::string SubstituteParameters(std::string_view text,
                                 const std::map<std::string, std::string, std::less<>>& parameters)
{
    std::string result;
    for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        const auto parameter = close == std::string_view::npos
                                   ? parameters.end()
                                   : parameters.find(text.substr(open + 1, close - open - 1));
        if (parameter == parameters.end()) {
            result.append(text.substr(0, open + 1));
            text.remove_prefix(open + 1);
            continue;
        }
        result.append(text.substr(0, open)).append(parameter->second);
        text.remove_prefix(close + 1);
        if (result.size() + text.size() > Markup::MaxValueLength)
            throw std::invalid_argument(fmt::format("the value grows past {} bytes", Markup::MaxValueLength));
    }
    return result.append(text);
}

class Expander {
public:
    Expander(AssetSource& assets, LayoutTree& tree) : assets(assets), tree(tree) {}

    /// The elements that may give a file its parameters: the one that includes it, and where that is the root of its
    /// own file, whichever includes that, the outermost first. They give up the attributes that turn out to be
    /// parameters.
    using Uses = std::vector<Markup*>;

    /// One use of a layout file.
    LayoutNode& ExpandFile(const Markup& root, std::string_view name, const Uses& uses, const LayoutScope* outer,
                           LayoutNode* parent)
    {
        LayoutScope& scope = tree.scopes.emplace_back();
        scope.outer = outer;
        for (const Markup& child : root.children) {
            if (child.tag != "params")
                continue;
            for (const auto& [parameter, fallback] : Resolve(child, scope).attributes)
                scope.parameters[parameter] = TakeArgument(uses, parameter).value_or(fallback);
        }

        openFiles.emplace_back(name);
        LayoutNode& node = ExpandNode(root, scope, parent, uses);
        openFiles.pop_back();

        scope.base = std::exchange(node.included, &scope);
        if (const std::string* slot = root.Find("slot"))
            node.contentNode = &Single(scope.Find(*slot), *slot, root);
        return node;
    }

private:
    static std::optional<std::string> TakeArgument(const Uses& uses, const std::string& parameter)
    {
        std::optional<std::string> argument;
        for (Markup* use : uses) {
            if (const std::string* given = use->Find(parameter); given && !argument)
                argument = *given;
            std::erase_if(use->attributes, [&](const auto& attribute) { return attribute.name == parameter; });
        }
        return argument;
    }

    /// The element without its children, and with parameters, theme values and styles filled in.
    Markup Resolve(const Markup& element, const LayoutScope& scope)
    {
        Markup resolved{.tag = element.tag, .origin = element.origin};
        std::vector<Markup::Attribute> own;
        own.reserve(element.attributes.size());
        for (const auto& [name, text] : element.attributes) {
            element.Blame(name, [&] {
                std::string value = SubstituteParameters(theme.Substitute(text), scope.parameters);
                expandedBytes += value.size();
                if (expandedBytes > MaxExpandedBytes)
                    element.Fail(fmt::format("the layout's values grow past {} bytes in all", MaxExpandedBytes));
                if (name != "style" || element.tag == "params")
                    return own.push_back({name, std::move(value)});
                for (const std::string& style : LayoutValues::SplitList(value))
                    Append(resolved.attributes, theme.Style(style));
            });
        }
        resolved.attributes.insert(resolved.attributes.end(), std::make_move_iterator(own.begin()),
                                   std::make_move_iterator(own.end()));

        // Of the values that styles and the element itself give one attribute, the last holds.
        std::vector<Markup::Attribute>& all = resolved.attributes;
        size_t kept = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const auto isSet = [&](const Markup::Attribute& later) { return later.name == all[i].name; };
            if (std::any_of(all.begin() + static_cast<ptrdiff_t>(i) + 1, all.end(), isSet))
                continue;
            if (kept != i)
                all[kept] = std::move(all[i]);
            ++kept;
        }
        all.resize(kept);
        return resolved;
    }

    Markup ResolveDeep(const Markup& element, const LayoutScope& scope)
    {
        Markup resolved = Resolve(element, scope);
        for (const Markup& child : element.children)
            resolved.children.push_back(ResolveDeep(child, scope));
        return resolved;
    }

    static LayoutNode& Single(const std::vector<LayoutNode*>& nodes, std::string_view id, const Markup& element)
    {
        if (nodes.size() != 1)
            element.Fail(fmt::format("{} node has the id \"{}\"", nodes.empty() ? "no" : "more than one", id));
        return *nodes.front();
    }

    LayoutNode& ExpandNode(const Markup& element, LayoutScope& scope, LayoutNode* parent, Uses uses = {})
    {
        Markup resolved = Resolve(element, scope);
        uses.push_back(&resolved);
        LayoutNode& node = MakeNode(resolved, uses, scope, parent);
        if (const std::string* ids = resolved.Find("id")) {
            for (const std::string& id : LayoutValues::SplitList(*ids)) {
                scope.nodesById[id].push_back(&node);
                node.object->SetName(id);
            }
        }
        Configure(node, resolved, element.children, scope);
        return node;
    }

    LayoutNode& MakeNode(const Markup& element, const Uses& uses, const LayoutScope& scope, LayoutNode* parent)
    {
        // A widget's layout may bear the name of the component at its root.
        const bool isOpen = Contains(openFiles, element.tag);
        if (tree.nodes.size() >= MaxNodes)
            element.Fail(fmt::format("the layout makes more than {} nodes", MaxNodes));
        if (const Ref<const Markup> root = isOpen ? nullptr : assets.FindLayout(element.tag)) {
            if (openFiles.size() >= MaxIncludeDepth)
                element.Fail(fmt::format("layouts are included more than {} deep", MaxIncludeDepth));
            LayoutNode& node = ExpandFile(*root, element.tag, uses, &scope, parent);
            node.object->SetName(element.tag);
            return node;
        }

        const bool isBare = element.tag == "Node" || element.tag == "Object";
        if (isOpen && !ComponentRegistry::Find(element.tag))
            element.Fail(fmt::format("the layout {} includes itself", element.tag));

        const TransformKind kind = element.tag == "Object" ? TransformKind::Plain : TransformKind::Rect;
        LayoutNode& node = tree.nodes.emplace_back();
        node.object = parent ? EngineObject::Create(element.tag, parent->object->GetTransform(), kind)
                             : EngineObject::CreateTemplate(element.tag, kind);
        if (!isBare)
            AddComponent(node, element.tag, element, scope);
        return node;
    }

    Handle<Component> AddComponent(LayoutNode& node, std::string_view name, const Markup& element,
                                   const LayoutScope& scope)
    {
        const ComponentType* type = ComponentRegistry::Find(name);
        if (!type)
            element.Fail(fmt::format("there is no component or layout {}", name));
        const Handle<Component> component = node.object->AddComponent(*type);
        tree.components.push_back({component, &scope, element.origin});
        return component;
    }

    /// Applies an element, a node's own or a `<set>`, to the node.
    void Configure(LayoutNode& node, const Markup& element, const std::vector<Markup>& children, LayoutScope& scope)
    {
        std::vector<Component*> candidates;
        if (const std::string* scripts = element.Find("script")) {
            for (const std::string& name : LayoutValues::SplitList(*scripts))
                candidates.push_back(AddComponent(node, name, element, scope).Get());
        }
        Append(candidates, Skip(node.object->ComponentsView(), 1));

        for (const auto& [name, text] : element.attributes) {
            bool isOwn = Contains(StructuralAttributes, name);
            element.Blame(name, [&] { isOwn = isOwn || SetOwnAttribute(node, name, text); });
            if (!isOwn)
                Assign(candidates, name, element, text, scope);
        }

        for (const Markup& child : children) {
            if (!IsWanted(child, scope) || child.tag == "params")
                continue;
            if (child.IsNode())
                ExpandChild(node, child, scope);
            else if (child.tag == "add")
                Add(node, child, scope);
            else if (child.tag == "set")
                Override(node, child, scope);
            else
                Assign(candidates, child.tag, ResolveDeep(child, scope), std::nullopt, scope);
        }
    }

    static bool SetOwnAttribute(LayoutNode& node, std::string_view name, const std::string& text)
    {
        if (name == "name")
            node.object->SetName(text);
        else if (name == "active")
            node.object->SetActive(LayoutValues::ParseBool(text));
        else if (name == "renderLayer")
            node.object->SetRenderLayer(static_cast<int32_t>(LayoutValues::ParseNumber(text)));
        else
            return node.placement.Read(name, text);
        return true;
    }

    bool IsWanted(const Markup& element, const LayoutScope& scope)
    {
        if (!element.Find("if"))
            return true;
        const std::string condition = *Resolve(element, scope).Find("if");
        return !condition.empty() && condition != "false";
    }

    void ExpandChild(LayoutNode& node, const Markup& child, LayoutScope& scope)
    {
        const std::string* into = child.Find("into");
        LayoutNode* parent = into ? &Single(node.FindInside(*into), *into, child) : node.contentNode;
        if (!child.Find("repeat")) {
            ExpandNode(child, scope, parent);
            return;
        }

        float count = 0;
        child.Blame("repeat", [&] {
            count = LayoutValues::ParseNumber(*Resolve(child, scope).Find("repeat"));
            if (!(count <= MaxRepeat))
                throw std::invalid_argument(fmt::format("more than {} copies", MaxRepeat));
        });
        const auto outerParameters = scope.parameters;
        for (int i = 1; static_cast<float>(i) <= count; ++i) {
            scope.parameters["i"] = std::to_string(i);
            ExpandNode(child, scope, parent);
        }
        scope.parameters = outerParameters;
    }

    void Add(LayoutNode& node, const Markup& directive, const LayoutScope& scope)
    {
        const Markup element = ResolveDeep(directive, scope);
        Component* component = AddComponent(node, element.Require("script"), element, scope).Get();
        for (const auto& [name, text] : element.attributes) {
            if (name == "enabled")
                element.Blame(name, [&] { component->SetEnabled(LayoutValues::ParseBool(text)); });
            else if (name != "script" && name != "if")
                Assign({component}, name, element, text, scope);
        }
        for (const Markup& child : element.children)
            Assign({component}, child.tag, child, std::nullopt, scope);
    }

    void Override(LayoutNode& node, const Markup& directive, LayoutScope& scope)
    {
        const Markup element = Resolve(directive, scope);
        const std::string& id = element.Require("id");
        const std::vector<LayoutNode*> targets = node.FindInside(id);
        if (targets.empty())
            element.Fail(fmt::format("no node has the id \"{}\"", id));
        for (LayoutNode* target : targets)
            Configure(*target, element, directive.children, scope);
    }

    /// Queues a value for the first candidate that has the field, which may be written "Component.field".
    void Assign(const std::vector<Component*>& candidates, std::string_view name, const Markup& element,
                std::optional<std::string> text, const LayoutScope& scope)
    {
        const size_t dot = name.find('.');
        const bool isQualified = dot != std::string_view::npos;
        for (Component* component : candidates) {
            const ComponentType& type = component->GetComponentType();
            if (isQualified && &type != ComponentRegistry::Find(name.substr(0, dot)))
                continue;
            if (const Field* field = FindField(type.fields(*component), isQualified ? name.substr(dot + 1) : name)) {
                tree.assignments.push_back({component, field, &scope, Kept(element, !text), std::move(text)});
                return;
            }
        }
        element.Fail(fmt::format("no component here has a field \"{}\"", name));
    }

    /// What a field keeps of the element that set it: the whole element for a record, else only its tag and origin to
    /// name it in a fault. An element sets several fields, and one that is repeated or included sets the same ones
    /// again, so each distinct one is made once and shared by all the fields that it sets: a busy screen has some
    /// twenty thousand fields from a few hundred elements.
    Ref<const Markup> Kept(const Markup& element, bool isWhole)
    {
        const auto isSame = [&](const Markup& candidate) {
            return candidate.tag == element.tag && candidate.origin == element.origin &&
                   (isWhole ? candidate.attributes == element.attributes && candidate.children == element.children
                            : candidate.attributes.empty() && candidate.children.empty());
        };
        const size_t hash = HashOf(element, isWhole);
        for (auto [same, end] = keptElements.equal_range(hash); same != end; ++same) {
            if (isSame(*same->second))
                return same->second;
        }
        Ref<const Markup> made =
            isWhole ? New<Markup>(element) : New<Markup>(Markup{.tag = element.tag, .origin = element.origin});
        keptElements.emplace(hash, made);
        return made;
    }

    /// Of its tag and origin, and of all that it holds when it is kept whole.
    static size_t HashOf(const Markup& element, bool isWhole)
    {
        const auto mix = [](size_t seed, size_t value) {
            return seed ^ (value + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
        };
        const std::hash<std::string_view> hashText;
        size_t hash = mix(hashText(element.tag), hashText(element.origin));
        if (!isWhole)
            return hash;
        for (const auto& [name, value] : element.attributes)
            hash = mix(mix(hash, hashText(name)), hashText(value));
        for (const Markup& child : element.children)
            hash = mix(hash, HashOf(child, true));
        return hash;
    }

    AssetSource& assets;
    LayoutTree& tree;
    std::unordered_multimap<size_t, Ref<const Markup>> keptElements;
    const Theme& theme = Theme::Current();
    std::vector<std::string> openFiles;
    size_t expandedBytes = 0;
};

} // namespace

std::vector<LayoutNode*> LayoutScope::Find(std::string_view path) const
{
    const size_t dot = path.find('.');
    const auto found = nodesById.find(path.substr(0, dot));
    if (found == nodesById.end())
        return base ? base->Find(path) : std::vector<LayoutNode*>();
    if (dot == std::string_view::npos)
        return found->second;
    return SelectMany(found->second, [&](const LayoutNode* node) { return node->FindInside(path.substr(dot + 1)); });
}

std::vector<LayoutNode*> LayoutNode::FindInside(std::string_view path) const
{
    return included ? included->Find(path) : std::vector<LayoutNode*>();
}

void ExpandLayout(const Markup& root, std::string_view name, AssetSource& assets, LayoutTree& tree)
{
    Expander(assets, tree).ExpandFile(root, name, {}, nullptr, nullptr).object->SetName(std::string(name));
}

} // namespace Orvel
