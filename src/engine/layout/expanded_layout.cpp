/*
 * Flattens an expanded layout tree into a few arrays and one block of text, and builds new trees
 * from them. The constructor turns pointers to nodes and scopes into positions in the tree's
 * lists, and `MakeInto` turns the positions back into pointers to the new tree's own entries. That
 * works only while both go through nodes, scopes and components in the same order. `HeapBytes`
 * adds up what the arrays, the text and the shared elements take.
 */
#include "engine/layout/layout_tree.h"

#include "base/text/heap_bytes.h"
#include "engine/scene/component_registry.h"

#include <limits>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace Orvel {

ExpandedLayout::ExpandedLayout(const LayoutTree& tree)
{
    // Keyed by object, because transforms and components lead back to an object and not to its
    // `LayoutNode`. The size is read before the insertion, so the first node gets 0 and the
    // numbers match the positions in `tree.nodes`.
    std::unordered_map<const EngineObject*, int> nodeOf;
    for (const LayoutNode& node : tree.nodes)
        nodeOf.emplace(node.object.Get(), static_cast<int>(nodeOf.size()));
    std::unordered_map<const LayoutScope*, int> scopeOf;
    for (const LayoutScope& scope : tree.scopes)
        scopeOf.emplace(&scope, static_cast<int>(scopeOf.size()));
    // A null scope becomes -1, but a scope from outside the tree makes `at` throw.
    const auto scopeIndex = [&](const LayoutScope* scope) { return scope ? scopeOf.at(scope) : -1; };
    const auto nodeIndex = [&](const LayoutNode* node) { return nodeOf.at(node->object.Get()); };
    // The index counts all of the object's components, also those it had before the expansion
    // added any, so it can be used on `ComponentsView` unchanged.
    const auto placeOf = [&](const Handle<Component>& component) {
        const EngineObject& object = *component->GetObject();
        const std::span<Component* const> all = object.ComponentsView();
        return Place{nodeOf.at(&object),
                     static_cast<int>(std::find(all.begin(), all.end(), component.Get()) - all.begin())};
    };
    // Each name and text is placed once: the same origins and ids come back in every copy of a repeated element. They
    // are gathered first, so that the text is made at its size once.
    std::unordered_map<std::string_view, Text> placed;
    // Views into strings held elsewhere, which must stay as they are until the text is put
    // together at the end.
    std::vector<std::string_view> pieces;
    size_t length = 0;
    const auto place = [&](std::string_view piece) {
        if (piece.empty())
            return Text{};
        const auto [at, isNew] = placed.try_emplace(piece);
        if (isNew) {
            // Checked before the casts below, so that neither an offset nor a size can be cut
            // short.
            if (length + piece.size() > std::numeric_limits<uint32_t>::max())
                throw LayoutError("A layout expands into more text than its expansion can hold");
            // "Panel" and then "title" get {0, 5} and {5, 5}; a second "Panel" gets {0, 5} again
            // and adds nothing to the length.
            at->second = {static_cast<uint32_t>(length), static_cast<uint32_t>(piece.size())};
            length += piece.size();
            pieces.push_back(piece);
        }
        return at->second;
    };

    nodes.reserve(tree.nodes.size());
    for (const LayoutNode& node : tree.nodes) {
        const EngineObject& object = *node.object;
        const Handle<Transform> parent = object.GetTransform()->Parent();
        nodes.push_back({
            .parent = parent ? nodeOf.at(parent->GetObject().Get()) : -1,
            .name = place(object.Name()),
            .kind = object.GetRectTransform() ? TransformKind::Rect : TransformKind::Plain,
            .isActive = object.IsActiveSelf(),
            .renderLayer = object.RenderLayer(),
            .placement = node.placement,
            .included = scopeIndex(node.included),
            .contentNode = nodeIndex(node.contentNode),
        });
    }
    // Counted beforehand so that each list is allocated once at its size; `HeapBytes` counts
    // capacity, so spare room would show there.
    size_t idCount = 0;
    size_t namedCount = 0;
    for (const LayoutScope& scope : tree.scopes) {
        idCount += scope.nodesById.size();
        for (const auto& entry : scope.nodesById)
            namedCount += entry.second.size();
    }
    scopes.reserve(tree.scopes.size());
    ids.reserve(idCount);
    named.reserve(namedCount);
    components.reserve(tree.components.size());
    assignments.reserve(tree.assignments.size());
    // Each scope owns a run of `ids`, and each id a run of `named`. Scopes with 2 and 3 ids get
    // the runs {0, 2} and {2, 3}; one without ids gets a run of length 0.
    for (const LayoutScope& scope : tree.scopes) {
        scopes.push_back({.base = scopeIndex(scope.base),
                          .outer = scopeIndex(scope.outer),
                          .firstId = static_cast<uint32_t>(ids.size()),
                          .ids = static_cast<uint32_t>(scope.nodesById.size())});
        for (const auto& [id, nodesNamed] : scope.nodesById) {
            ids.push_back({.name = place(id),
                           .firstNode = static_cast<uint32_t>(named.size()),
                           .nodes = static_cast<uint32_t>(nodesNamed.size())});
            for (const LayoutNode* node : nodesNamed)
                named.push_back(nodeIndex(node));
        }
    }
    for (const auto& [component, scope, origin] : tree.components)
        components.push_back({placeOf(component), &component->GetComponentType(), component->IsEnabled(),
                              scopeOf.at(scope), place(origin)});
    // `hasText` keeps an empty text apart from none, since both have the same empty `Text`.
    // Without a text, the field is set from the whole element.
    for (const LayoutTree::Assignment& assignment : tree.assignments)
        assignments.push_back({placeOf(assignment.component), assignment.field, scopeOf.at(assignment.scope),
                               assignment.text.has_value(), assignment.text ? place(*assignment.text) : Text{},
                               assignment.element});
    // The pieces are joined in the order in which their offsets were given out; any other order
    // would make every later offset wrong.
    text.reserve(length);
    for (const std::string_view piece : pieces)
        text += piece;
}

size_t ExpandedLayout::HeapBytes() const
{
    size_t bytes = Orvel::HeapBytes(text) + HeapBlockBytes(nodes.capacity() * sizeof(Node)) +
                   HeapBlockBytes(scopes.capacity() * sizeof(Scope)) + HeapBlockBytes(ids.capacity() * sizeof(Id)) +
                   HeapBlockBytes(named.capacity() * sizeof(int)) +
                   HeapBlockBytes(components.capacity() * sizeof(AddedComponent)) +
                   HeapBlockBytes(assignments.capacity() * sizeof(Assignment));
    // Each field keeps the element that it was written in, with its counts, which the fields that it set share.
    constexpr size_t Counts = 2 * sizeof(void*);
    std::unordered_set<const Markup*> elements;
    for (const Assignment& assignment : assignments) {
        // Only the first assignment that holds an element adds its bytes: three fields set by one
        // element count it once.
        if (assignment.element && elements.insert(assignment.element.Get()).second)
            bytes += HeapBlockBytes(sizeof(Markup) + Counts) + assignment.element->HeapBytes();
    }
    return bytes;
}

// The stored positions are used directly on the tree's lists, so the tree must start empty. Its
// nodes come first, then the scopes that point to them, then the links from nodes to scopes.
void ExpandedLayout::MakeInto(LayoutTree& tree) const
{
    for (const Node& node : nodes) {
        LayoutNode& made = tree.nodes.emplace_back();
        // The parent is looked up among the nodes already made, which works because parents were
        // stored before their children.
        made.object = node.parent < 0 ? EngineObject::CreateTemplate(std::string(View(node.name)), node.kind)
                                      : EngineObject::Create(std::string(View(node.name)),
                                                             tree.nodes[node.parent].object->GetTransform(), node.kind);
        if (!node.isActive)
            made.object->SetActive(false);
        if (node.renderLayer != 0)
            made.object->SetRenderLayer(node.renderLayer);
        made.placement = node.placement;
    }
    // All scopes are made before any is linked, because `base` can lead to a later one: a file's
    // scope is added before that of the layout at its root.
    tree.scopes.resize(scopes.size());
    for (size_t i = 0; i < scopes.size(); ++i) {
        LayoutScope& made = tree.scopes[i];
        made.base = scopes[i].base < 0 ? nullptr : &tree.scopes[scopes[i].base];
        made.outer = scopes[i].outer < 0 ? nullptr : &tree.scopes[scopes[i].outer];
        for (const Id& id : std::span(ids).subspan(scopes[i].firstId, scopes[i].ids)) {
            std::vector<LayoutNode*>& nodesNamed = made.nodesById[std::string(View(id.name))];
            nodesNamed.reserve(id.nodes);
            for (const int index : std::span(named).subspan(id.firstNode, id.nodes))
                nodesNamed.push_back(&tree.nodes[index]);
        }
    }
    // A second pass, since a content node may come after the node that refers to it.
    for (size_t i = 0; i < nodes.size(); ++i) {
        tree.nodes[i].included = nodes[i].included < 0 ? nullptr : &tree.scopes[nodes[i].included];
        tree.nodes[i].contentNode = &tree.nodes[nodes[i].contentNode];
    }

    // The components go on in the order in which the expansion added them, which gives each its place again.
    tree.components.reserve(components.size());
    tree.assignments.reserve(assignments.size());
    for (const AddedComponent& added : components) {
        const Handle<Component> component = tree.nodes[added.place.node].object->AddComponent(*added.type);
        if (!added.isEnabled)
            component->SetEnabled(false);
        tree.components.push_back({component, &tree.scopes[added.scope], std::string(View(added.origin))});
    }
    // Usable only once all components are added, as a place counts among the object's finished
    // list.
    const auto componentAt = [&](const Place& place) -> Handle<Component> {
        return tree.nodes[place.node].object->ComponentsView()[place.index];
    };
    // Texts are copied out of the block and elements are shared by reference count, so the tree
    // does not depend on this object's lifetime.
    for (const Assignment& assignment : assignments) {
        tree.assignments.push_back(
            {componentAt(assignment.place), assignment.field, &tree.scopes[assignment.scope], assignment.element,
             assignment.hasText ? std::optional<std::string>(View(assignment.text)) : std::nullopt});
    }
}

} // namespace Orvel
