/*
 * Duplicates an object with its whole subtree. The first pass builds the twins and maps each
 * original to its twin; the second copies the fields and uses that map to redirect handles.
 * Transforms and `OnCloned` hooks hear of it after that, and last the clone moves under its parent
 * or into the active scene.
 */
#include "engine/scene/scene_graph.h"

#include "base/log.h"

namespace Orvel {
namespace {

using Copies = std::unordered_map<const Object*, Object*>;

void RemapHandles(const ValueType& type, void* value, const Copies& copies)
{
    if (type.fields) {
        for (const Field& field : type.fields(value))
            RemapHandles(*field.type, field.In(value), copies);
    } else if (type.element) {
        for (size_t i = 0, size = type.size(value); i < size; ++i)
            RemapHandles(type.element(), type.at(value, i), copies);
    } else if (ExtensionOf<HandleType>(type)) {
        // A handle into the copied tree moves to the twin. One to an object outside it is not in
        // the map and keeps its target.
        if (const auto copy = copies.find(HandleType::Read(value)); copy != copies.end())
            *static_cast<AnyHandle*>(value) = AnyHandle(copy->second);
    }
}

void CopyComponentFields(Component& copy, Component& original, const Copies& copies)
{
    // Twin and original have the same type, so one field list, with offsets from `RecordOf`, fits
    // both.
    for (const Field& field : original.GetComponentType().fields(original)) {
        void* value = field.In(ComponentType::RecordOf(copy));
        CopyFields(*field.type, value, field.In(ComponentType::RecordOf(original)));
        RemapHandles(*field.type, value, copies);
    }
}

} // namespace

/// The same objects and components as a template, with every field at its default.
EngineObject& SceneGraph::CopyTree(const EngineObject& original, Copies& copies)
{
    EngineObject& copy =
        MakeTemplate(original.name, original.rectTransform ? TransformKind::Rect : TransformKind::Plain);
    copy.activeSelf = original.activeSelf;
    copy.renderLayer = original.renderLayer;
    copies[&original] = &copy;
    for (const Component* component : original.components) {
        const auto& state = component->componentState;
        // A new object already has its transform, which is paired up here instead of being
        // attached again.
        Component& twin = component == original.transform ? *copy.transform : Attach(copy, *state.type);
        twin.componentState.enabled = state.enabled;
        copies[component] = &twin;
    }
    for (const Transform* child : original.transform->children)
        Relink(CopyTree(*child->hostObject, copies), copy.transform, nullptr);
    return copy;
}

SceneMember* SceneGraph::Clone(const SceneMember& original, Transform* parent, Keep keep)
{
    EngineObject& source = HostOf(original);
    Copies copies;
    EngineObject& clone = CopyTree(source, copies);

    std::vector<std::pair<Component*, Component*>> pairs;
    // Needs the complete map: a field may refer to an object that comes later in the tree.
    for (const EngineObject* object : Subtree(source)) {
        for (Component* component : object->components) {
            auto* twin = static_cast<Component*>(copies.at(component));
            CopyComponentFields(*twin, *component, copies);
            pairs.emplace_back(twin, component);
        }
    }
    if (keep == Keep::World) {
        if (clone.rectTransform)
            clone.rectTransform->SetSize(source.rectTransform->Size());
        // The clone's root has no parent yet, so world values can be written as local ones: a
        // source at x = 2 under an unrotated, unscaled parent at x = 10 gives 12.
        clone.transform->SetLocalPosition(source.transform->Position());
        clone.transform->SetLocalRotation(source.transform->Rotation());
        clone.transform->SetLocalScale(source.transform->LossyScale());
    }
    for (EngineObject* object : Subtree(clone))
        object->transform->OnFieldsChanged();
    // Waits until the twins have their fields, so a hook may read other twins.
    for (const auto& [twin, component] : pairs)
        RunGuarded("Cloning a component", [&] { twin->OnCloned(*component); });

    Move(clone, parent, parent ? nullptr : Scenes::Active().Get(), keep);
    // Cloning a component returns its twin, not the new object.
    return static_cast<SceneMember*>(copies.at(&original));
}

SceneMember* Detail::CloneTree(const SceneMember& original, Handle<Transform> parent, Keep keep)
{
    return SceneGraph::Clone(original, parent.Get(), keep);
}

} // namespace Orvel
