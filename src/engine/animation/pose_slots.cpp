/*
 * Blends clips into nodes and blend shapes through slots, each standing for one value that clips
 * can move. `Bind` resolves a clip's channels to slot indices and looks at them again only when
 * the scene's structure version has changed. From there `SampleInto` writes straight to the nodes,
 * while a layered pose gathers in the slots from `BeginPose` on and reaches the nodes only in
 * `EndPose`. Clips that move the same value share its slot, which is how they mix. Bindings hold
 * positions in the slot list, so removing a slot invalidates them.
 */
#include "engine/animation/pose_slots.h"

#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Orvel {
namespace {

// `glm::quat` takes w first, while slots keep rotations as xyzw.
glm::quat ToGlm(Vector4 q)
{
    return {q.w, q.x, q.y, q.z};
}

Vector4 FromGlm(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}

// Rotations turn along the arc and stay of unit length; everything else mixes number by number.
// `t` 0 gives `from` and 1 gives `to`.
Vector4 Blend(MotionProperty property, Vector4 from, Vector4 to, float t)
{
    if (property == MotionProperty::Rotation)
        return FromGlm(glm::normalize(glm::slerp(ToGlm(from), ToGlm(to), t)));
    return from + (to - from) * t;
}

} // namespace

// A parent is tried before its children and an earlier child's whole subtree before the next
// child, so among nodes of one name the first in that order wins.
Handle<Transform> PoseSlots::FindNode(Transform& root, std::string_view name)
{
    if (root.ObjectName() == name)
        return &root;
    for (int32_t index = 0; index < root.ChildCount(); ++index) {
        if (Handle<Transform> found = FindNode(*root.Child(index), name))
            return found;
    }
    return nullptr;
}

// A blend-shape slot lives as long as its renderer, whatever its transform does.
bool PoseSlots::Slot::IsAlive() const
{
    return property == MotionProperty::BlendShapes ? static_cast<bool>(renderer) : static_cast<bool>(transform);
}

Vector4 PoseSlots::Slot::Read() const
{
    switch (property) {
    case MotionProperty::Position: return Vector4(transform->LocalPosition(), 0);
    case MotionProperty::Rotation: {
        const Quaternion q = transform->LocalRotation();
        return {q.x, q.y, q.z, q.w};
    }
    case MotionProperty::Scale: return Vector4(transform->LocalScale(), 0);
    case MotionProperty::BlendShapes: break;
    }
    // A negative shape is one that the mesh lacks and reads as 0. The weight fills all four
    // numbers, of which `Write` uses x.
    return Vector4(shape >= 0 ? renderer->GetBlendShapeWeight(shape) : 0.0f);
}

// Callers must first rule out dead slots and negative shapes, as `SampleInto` and `EndPose` do;
// nothing is checked here.
void PoseSlots::Slot::Write(Vector4 numbers) const
{
    switch (property) {
    case MotionProperty::Position: return transform->SetLocalPosition(Vector3(numbers));
    case MotionProperty::Rotation: return transform->SetLocalRotation({numbers.x, numbers.y, numbers.z, numbers.w});
    case MotionProperty::Scale: return transform->SetLocalScale(Vector3(numbers));
    case MotionProperty::BlendShapes: break;
    }
    renderer->SetBlendShapeWeight(shape, numbers.x);
}

// Finds the live slot for this value or adds one. Reusing it lets clips blend with each other and
// keeps the rest value from when the slot was first made.
int PoseSlots::SlotFor(Transform& node, MotionProperty property, int shape, const Handle<SkinnedMeshRenderer>& renderer)
{
    for (size_t index = 0; index < slots.size(); ++index) {
        const Slot& slot = slots[index];
        if (slot.IsAlive() && slot.property == property && slot.shape == shape &&
            (property == MotionProperty::BlendShapes ? slot.renderer == renderer : slot.transform == &node))
            return static_cast<int>(index);
    }
    Slot slot{.transform = &node, .renderer = renderer, .shape = shape, .property = property};
    // `value` is set as well, so that a slot made after `BeginPose` already starts from its rest.
    slot.rest = slot.value = slot.Read();
    slots.push_back(slot);
    // A slot enters a layer's list at most once, so with this room `Accumulate` never has to
    // allocate.
    layerSlots.reserve(slots.size());
    return static_cast<int>(slots.size()) - 1;
}

void PoseSlots::Rebuild(Binding& binding, Transform& root)
{
    // Slots of nodes that have gone are dropped, and with them the places of the others: every binding is made again
    // when next used.
    if (std::erase_if(slots, [](const Slot& slot) { return !slot.IsAlive(); }) > 0) {
        for (const std::unique_ptr<Binding>& other : bindings) {
            // The emptied list no longer matches the clip's channel count, and the reset version
            // makes `Bind` look, so `IsStale` sends the binding through here again.
            other->channelSlots.clear();
            other->checkedIn = ~uint64_t{0};
        }
    }

    binding.channelSlots.clear();
    for (const MotionChannel& channel : binding.clip->channels) {
        const Handle<Transform> node = channel.node.empty() ? Handle<Transform>(&root) : FindNode(root, channel.node);
        // Stays -1, and the channel is skipped, when there is no such node, or for blend shapes no
        // renderer, mesh or shape names.
        int first = -1;
        if (node && channel.property != MotionProperty::BlendShapes) {
            first = SlotFor(*node, channel.property, -1, nullptr);
        } else if (node) {
            const Handle<SkinnedMeshRenderer> renderer = node->GetComponent<SkinnedMeshRenderer>();
            for (size_t shape = 0; renderer && renderer->mesh && shape < channel.shapes.size(); ++shape) {
                // Missing shapes get separate negative numbers by their place in the channel: the
                // first shape gives -1, the third -3.
                const int index = renderer->mesh->BlendShapeIndex(channel.shapes[shape]);
                // A shape that the mesh lacks still takes a slot, so that the channel's slots stay in a row.
                const int slot = SlotFor(*node, MotionProperty::BlendShapes,
                                         index < 0 ? -1 - static_cast<int>(shape) : index, renderer);
                if (shape == 0)
                    first = slot;
            }
        }
        binding.channelSlots.push_back(first);
        // Grows to the widest channel bound so far, since `Sample` writes nothing into a span that
        // is too short.
        scratch.resize(std::max(scratch.size(), static_cast<size_t>(channel.Width())));
    }
}

bool PoseSlots::IsStale(const Binding& binding) const
{
    if (binding.channelSlots.size() != binding.clip->channels.size())
        return true;
    for (size_t channel = 0; channel < binding.channelSlots.size(); ++channel) {
        const int first = binding.channelSlots[channel];
        // A channel that matched nothing does not make the binding stale, so a node attached later
        // is found only once the binding is made again, as after `Clear`.
        if (first < 0)
            continue;
        const int count = binding.clip->channels[channel].property == MotionProperty::BlendShapes
                              ? static_cast<int>(binding.clip->channels[channel].shapes.size())
                              : 1;
        for (int slot = first; slot < first + count; ++slot) {
            if (slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)].IsAlive())
                return true;
        }
    }
    return false;
}

// Bindings are looked up by the clip's address alone, so one `PoseSlots` serves a single root, and
// a clip must stay alive and in place while it is bound.
const PoseSlots::Binding& PoseSlots::Bind(Transform& root, const MotionClip& clip)
{
    const uint64_t version = StructureVersion();
    for (const std::unique_ptr<Binding>& binding : bindings) {
        if (binding->clip == &clip) {
            if (binding->checkedIn != version && IsStale(*binding))
                Rebuild(*binding, root);
            binding->checkedIn = version;
            return *binding;
        }
    }
    // Held by pointer so that references handed out earlier stay valid as the list grows; `Clear`
    // ends them.
    bindings.push_back(std::make_unique<Binding>(Binding{.clip = &clip}));
    Rebuild(*bindings.back(), root);
    bindings.back()->checkedIn = version;
    return *bindings.back();
}

// The rest values go too: the next `Bind` takes whatever the nodes show then as their rest.
void PoseSlots::Clear()
{
    bindings.clear();
    slots.clear();
    layerSlots.clear();
}

template <class Visit>
void PoseSlots::ForEachValue(const Binding& binding, const MotionClip& clip, float time, Visit visit)
{
    // A binding that was emptied while another clip was rebuilt is passed over until `Bind` fills
    // it again.
    if (binding.channelSlots.size() != clip.channels.size())
        return;
    for (size_t channel = 0; channel < clip.channels.size(); ++channel) {
        const int first = binding.channelSlots[channel];
        if (first < 0)
            continue;
        const MotionChannel& source = clip.channels[channel];
        source.Sample(time, scratch);
        const int width = source.Width();
        if (source.property != MotionProperty::BlendShapes) {
            visit(slots[static_cast<size_t>(first)],
                  Vector4(scratch[0], scratch[1], scratch[2], width == 4 ? scratch[3] : 0.0f));
            continue;
        }
        for (int shape = 0; shape < width; ++shape)
            visit(slots[static_cast<size_t>(first + shape)], Vector4(scratch[static_cast<size_t>(shape)]));
    }
}

void PoseSlots::SampleInto(const Binding& binding, const MotionClip& clip, float time, float weight)
{
    ForEachValue(binding, clip, time, [weight](Slot& slot, Vector4 sampled) {
        if (!slot.IsAlive() || (slot.property == MotionProperty::BlendShapes && slot.shape < 0))
            return;
        // At weight 0.25, a node at x = 0 with a sampled x of 8 moves to 2. Full weight needs no
        // read.
        slot.Write(weight >= 1 ? sampled : Blend(slot.property, slot.Read(), sampled, weight));
    });
}

// Each pose starts from rest, not from the last result, so partial weights do not pile up from
// frame to frame.
void PoseSlots::BeginPose()
{
    for (Slot& slot : slots) {
        slot.value = slot.rest;
        slot.moved = false;
    }
}

// Only the list is emptied here. `EndLayer` clears the slots' `inLayer` marks, so every layer
// begun must be ended, or its slots would carry their old sums into the next one and be missing
// from its list.
void PoseSlots::BeginLayer()
{
    layerSlots.clear();
}

void PoseSlots::Accumulate(const Binding& binding, const MotionClip& clip, float time, float weight)
{
    // A clip without weight must not open its slots, because `EndLayer` divides by the weight
    // gathered.
    if (weight <= 0)
        return;
    ForEachValue(binding, clip, time, [this, weight](Slot& slot, Vector4 sampled) {
        if (!slot.inLayer) {
            slot.inLayer = true;
            slot.layerSum = Vector4(0);
            slot.layerWeight = 0;
            // An index, since adding slots can move the list in memory. It holds only while no
            // slot is removed before `EndLayer`.
            layerSlots.push_back(static_cast<int>(&slot - slots.data()));
        }
        // Quaternions on opposite sides stand for one rotation; add them on the same side.
        if (slot.property == MotionProperty::Rotation && glm::dot(sampled, slot.value) < 0)
            sampled = -sampled;
        // `slot.value` stays as the layers below left it until `EndLayer`, so all clips of a layer
        // are compared with the same rotation.
        slot.layerSum += sampled * weight;
        slot.layerWeight += weight;
    });
}

void PoseSlots::EndLayer(float layerWeight)
{
    for (const int index : layerSlots) {
        Slot& slot = slots[static_cast<size_t>(index)];
        slot.inLayer = false;
        if (slot.layerWeight <= 0)
            continue;
        // One clip at weight 0.25 sampling 10 gives 2.5 / 0.25 = 10, which then covers a quarter
        // of what is below. Weights of 0.3 and 0.7 add up to 1 and cover it fully, given a full
        // layer weight.
        Vector4 mean = slot.layerSum / slot.layerWeight;
        // Rotations that cancel out have no direction to normalise, so the value from below stays.
        if (slot.property == MotionProperty::Rotation)
            mean = glm::length(mean) > 0 ? glm::normalize(mean) : slot.value;
        // Clips that fade in over nothing blend with what lies below by the share that they have.
        slot.value = Blend(slot.property, slot.value, mean, layerWeight * std::min(slot.layerWeight, 1.0f));
        slot.moved = true;
    }
}

// Writes once per slot, after all layers. What no layer moved is left alone, so it keeps what the
// node shows.
void PoseSlots::EndPose()
{
    for (const Slot& slot : slots) {
        if (slot.moved && slot.IsAlive() && (slot.property != MotionProperty::BlendShapes || slot.shape >= 0))
            slot.Write(slot.value);
    }
}

} // namespace Orvel
