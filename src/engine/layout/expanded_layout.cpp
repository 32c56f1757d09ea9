#include "engine/layout/layout_tree.h"

#include "base/text/heap_bytes.h"
#include "engine/scene/component_registry.h"

#include <unordered_map>
#include <unordered_set>

namespace Orvel {

ExpandedLayout::ExpandedLayout(const LayoutTree& tree)
{
    std::unordered_map<const EngineObject*, int> nodeOf;
    for (const LayoutNode& node : tree.nodes)
        nodeOf.emplace(node.object.Get(), static_cast<int>(nodeOf.size()));
    std::unordered_map<const LayoutScope*, int> scopeOf;
    for (const LayoutScope& scope : tree.scopes)
        scopeOf.emplace(&scope, static_cast<int>(scopeOf.size()));
    const auto scopeIndex = [&](const LayoutScope* scope) { return scope ? scopeOf.at(scope) : -1; };
    const auto nodeIndex = [&](const LayoutNode* node) { return nodeOf.at(node->object.Get()); };
    const auto placeOf = [&](const Handle<Component>& component) {
        const EngineObject& object = *component->GetObject();
        const std::span<Component* const> all = object.ComponentsView();
        return Place{nodeOf.at(&object),
                     static_cast<int>(std::find(all.begin(), all.end(), component.Get()) - all.begin())};
    };

    nodes.reserve(tree.nodes.size());
    for (const LayoutNode& node : tree.nodes) {
        const EngineObject& object = *node.object;
        const Handle<Transform> parent = object.GetTransform()->Parent();
        nodes.push_back({
            .parent = parent ? nodeOf.at(parent->GetObject().Get()) : -1,
            .name = object.Name(),
            .kind = object.GetRectTransform() ? TransformKind::Rect : TransformKind::Plain,
            .isActive = object.IsActiveSelf(),
            .renderLayer = object.RenderLayer(),
            .placement = node.placement,
            .included = scopeIndex(node.included),
            .contentNode = nodeIndex(node.contentNode),
        });
    }
    scopes.reserve(tree.scopes.size());
    components.reserve(tree.components.size());
    assignments.reserve(tree.assignments.size());
    for (const LayoutScope& scope : tree.scopes) {
        Scope& kept = scopes.emplace_back(Scope{.base = scopeIndex(scope.base), .outer = scopeIndex(scope.outer)});
        for (const auto& [id, named] : scope.nodesById) {
            std::vector<int>& indices = kept.nodesById[id];
            for (const LayoutNode* node : named)
                indices.push_back(nodeIndex(node));
        }
    }
    for (const auto& [component, scope, origin] : tree.components)
        components.push_back(
            {placeOf(component), &component->GetComponentType(), component->IsEnabled(), scopeOf.at(scope), origin});
    for (const LayoutTree::Assignment& assignment : tree.assignments)
        assignments.push_back({placeOf(assignment.component), assignment.field, scopeOf.at(assignment.scope),
                               assignment.element, assignment.text});
}

size_t ExpandedLayout::HeapBytes() const
{
    // A map's node holds its key and value with three links and a colour.
    constexpr size_t MapNodeLinks = 4 * sizeof(void*);
    size_t bytes = HeapBlockBytes(nodes.capacity() * sizeof(Node)) + HeapBlockBytes(scopes.capacity() * sizeof(Scope)) +
                   HeapBlockBytes(components.capacity() * sizeof(AddedComponent)) +
                   HeapBlockBytes(assignments.capacity() * sizeof(Assignment));
    for (const Node& node : nodes)
        bytes += Orvel::HeapBytes(node.name);
    for (const Scope& scope : scopes) {
        for (const auto& [id, indices] : scope.nodesById) {
            bytes += HeapBlockBytes(MapNodeLinks + sizeof(id) + sizeof(indices)) + Orvel::HeapBytes(id) +
                     HeapBlockBytes(indices.capacity() * sizeof(int));
        }
    }
    for (const AddedComponent& component : components)
        bytes += Orvel::HeapBytes(component.origin);
    // Each field keeps the element that it was written in, with its counts, which the fields that it set share.
    constexpr size_t Counts = 2 * sizeof(void*);
    std::unordered_set<const Markup*> elements;
    for (const Assignment& assignment : assignments) {
        bytes += assignment.text ? Orvel::HeapBytes(*assignment.text) : 0;
        if (assignment.element && elements.insert(assignment.element.Get()).second)
            bytes += HeapBlockBytes(sizeof(Markup) + Counts) + assignment.element->HeapBytes();
    }
    return bytes;
}

void ExpandedLayout::MakeInto(LayoutTree& tree) const
{
    for (const Node& node : nodes) {
        LayoutNode& made = tree.nodes.emplace_back();
        made.object = node.parent < 0
                          ? EngineObject::CreateTemplate(node.name, node.kind)
                          : EngineObject::Create(node.name, tree.nodes[node.parent].object->GetTransform(), node.kind);
        if (!node.isActive)
            made.object->SetActive(false);
        if (node.renderLayer != 0)
            made.object->SetRenderLayer(node.renderLayer);
        made.placement = node.placement;
    }
    tree.scopes.resize(scopes.size());
    for (size_t i = 0; i < scopes.size(); ++i) {
        LayoutScope& made = tree.scopes[i];
        made.base = scopes[i].base < 0 ? nullptr : &tree.scopes[scopes[i].base];
        made.outer = scopes[i].outer < 0 ? nullptr : &tree.scopes[scopes[i].outer];
        for (const auto& [id, indices] : scopes[i].nodesById) {
            std::vector<LayoutNode*>& named = made.nodesById[id];
            for (const int index : indices)
                named.push_back(&tree.nodes[index]);
        }
    }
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
        tree.components.push_back({component, &tree.scopes[added.scope], added.origin});
    }
    const auto componentAt = [&](const Place& place) -> Handle<Component> {
        return tree.nodes[place.node].object->ComponentsView()[place.index];
    };
    for (const Assignment& assignment : assignments)
        tree.assignments.push_back({componentAt(assignment.place), assignment.field, &tree.scopes[assignment.scope],
                                    assignment.element, assignment.text});
}

} // namespace Orvel
