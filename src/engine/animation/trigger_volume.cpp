/*
 * Finds which sphere and box volumes overlap each frame and tells both sides when a contact
 * begins, lasts or ends. Enabling adds a volume to one shared list, and UpdateContacts places the
 * listed volumes in world space, tests the pairs and compares the result with the previous frame's
 * pairs. Disabling takes a volume out of that list and ends its contacts at once, without waiting
 * for the next update. Touches runs the same overlap test directly and neither reads nor changes
 * the shared state.
 */
#include "engine/animation/trigger_volume.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

namespace Orvel {
namespace {

/// A volume as it stands in the world.
struct WorldShape {
    bool isBox = false;
    Vector3 center{0};
    float radius = 0;
    /// Of a box.
    Vector3 axes[3] = {};
    Vector3 halfSize{0};
};

WorldShape ShapeOf(const TriggerVolume& volume)
{
    const Transform& node = *volume.GetTransform();
    // A mirrored node has negative scale, which must not turn a radius or half size negative: the
    // clamp in ClosestInBox needs its lower bound at or below its upper one.
    const Vector3 scale = glm::abs(node.LossyScale());
    WorldShape shape{.isBox = volume.shape == TriggerVolume::Shape::Box, .center = node.TransformPoint(volume.center)};
    if (!shape.isBox) {
        // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.05
        // under scale (1, 2, 3) becomes 0.15.
        shape.radius = volume.radius * std::max({scale.x, scale.y, scale.z});
        return shape;
    }
    const Quaternion rotation = node.Rotation();
    // The axes carry rotation only. Scale goes into halfSize, so projections onto these axes are
    // plain world distances.
    shape.axes[0] = rotation * Vector3(1, 0, 0);
    shape.axes[1] = rotation * Vector3(0, 1, 0);
    shape.axes[2] = rotation * Vector3(0, 0, 1);
    shape.halfSize = glm::abs(volume.size) * scale * 0.5f;
    return shape;
}

// Clamps the point's offset along each box axis and rebuilds a world position from the results.
// With world-aligned axes, half sizes of 1 and the centre at the origin, (3, 0.5, 0) gives (1,
// 0.5, 0). A point inside comes back as itself, up to rounding.
Vector3 ClosestInBox(const WorldShape& box, Vector3 point)
{
    const Vector3 offset = point - box.center;
    Vector3 closest = box.center;
    for (int axis = 0; axis < 3; ++axis)
        closest +=
            box.axes[axis] * std::clamp(glm::dot(offset, box.axes[axis]), -box.halfSize[axis], box.halfSize[axis]);
    return closest;
}

float ReachAlong(const WorldShape& box, Vector3 axis)
{
    float reach = 0;
    for (int index = 0; index < 3; ++index)
        reach += std::abs(glm::dot(box.axes[index], axis)) * box.halfSize[index];
    return reach;
}

/// Whether no axis separates them: the three of each box, and the nine across.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b)
{
    const Vector3 between = b.center - a.center;
    const auto separates = [&](Vector3 axis) {
        // Parallel edges have a cross product near zero, with no direction to normalise. Skipping
        // it loses nothing, since the face axes cover that case.
        if (glm::dot(axis, axis) < 1e-10f)
            return false;
        axis = glm::normalize(axis);
        // The comparison is strict, so boxes that just meet overlap: centres 1 apart with reaches
        // of 0.5 and 0.5 are not separated.
        return std::abs(glm::dot(between, axis)) > ReachAlong(a, axis) + ReachAlong(b, axis);
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(a.axes[i]) || separates(b.axes[i]))
            return false;
        for (int j = 0; j < 3; ++j) {
            // Two tilted boxes can pass edge to edge with a gap that no face axis shows.
            if (separates(glm::cross(a.axes[i], b.axes[j])))
                return false;
        }
    }
    return true;
}

bool Overlap(const WorldShape& a, const WorldShape& b)
{
    if (!a.isBox && !b.isBox)
        return glm::length(a.center - b.center) <= a.radius + b.radius;
    if (a.isBox && b.isBox)
        return BoxesOverlap(a, b);
    const WorldShape& box = a.isBox ? a : b;
    const WorldShape& sphere = a.isBox ? b : a;
    return glm::length(ClosestInBox(box, sphere.center) - sphere.center) <= sphere.radius;
}

using Contact = std::pair<TriggerVolume*, TriggerVolume*>;

/// A volume as this frame's contacts see it: where it stands, and the object that carries it.
struct PlacedVolume {
    TriggerVolume* volume;
    const EngineObject* object;
    WorldShape shape;
};

struct Contacts {
    std::vector<TriggerVolume*> volumes;
    // Last frame's pairs, lower address first, so that a pair compares equal whatever order its
    // volumes were enabled in. Raw pointers serve here because OnDisable removes a volume's pairs.
    std::vector<Contact> touching;
    // Kept between frames so that a frame allocates nothing.
    std::vector<PlacedVolume> placed;
    std::vector<Contact> next;
    // Handles rather than pointers, since a handler may destroy a volume that still waits in these
    // lists.
    std::vector<std::pair<Handle<TriggerVolume>, Handle<TriggerVolume>>> entered, stayed, exited;
};

Contacts& State()
{
    static Contacts contacts;
    return contacts;
}

const ShutdownHook resetTriggerVolume([] { State() = {}; });

bool Contains(const std::vector<Contact>& contacts, Contact contact)
{
    return std::find(contacts.begin(), contacts.end(), contact) != contacts.end();
}

} // namespace

REGISTER_COMPONENT(TriggerVolume);

bool TriggerVolume::Touches(const TriggerVolume& other) const
{
    return Overlap(ShapeOf(*this), ShapeOf(other));
}

void TriggerVolume::OnEnable()
{
    State().volumes.push_back(this);
}

void TriggerVolume::OnDisable()
{
    Contacts& state = State();
    std::erase(state.volumes, this);
    std::vector<Contact> gone;
    // The pairs leave the shared list before any handler runs. The next update therefore does not
    // report the same exit again, and a handler that disables another volume does not disturb this
    // loop.
    std::erase_if(state.touching, [&](const Contact& contact) {
        const bool mine = contact.first == this || contact.second == this;
        if (mine)
            gone.push_back(contact);
        return mine;
    });
    for (const auto& [first, second] : gone) {
        TriggerVolume* other = first == this ? second : first;
        // Taken before the first event, so that the check after it can tell whether a handler
        // destroyed the other volume.
        const Handle<TriggerVolume> otherHandle(other);
        exited.Invoke(otherHandle);
        if (otherHandle)
            other->exited.Invoke(Handle<TriggerVolume>(this));
    }
}

void TriggerVolume::UpdateContacts()
{
    Contacts& state = State();
    // Each volume is placed once, not once for every other that it is tested against.
    state.placed.clear();
    for (TriggerVolume* volume : state.volumes)
        state.placed.push_back({volume, volume->GetObject().Get(), ShapeOf(*volume)});
    state.next.clear();
    for (size_t i = 0; i < state.placed.size(); ++i) {
        // Starting past i visits each pair once and never tests a volume against itself.
        for (size_t j = i + 1; j < state.placed.size(); ++j) {
            const PlacedVolume& a = state.placed[i];
            const PlacedVolume& b = state.placed[j];
            // Volumes carried by the same object never count as touching each other.
            if (a.object != b.object && Overlap(a.shape, b.shape))
                state.next.emplace_back(std::min(a.volume, b.volume), std::max(a.volume, b.volume));
        }
    }
    state.entered.clear();
    state.stayed.clear();
    state.exited.clear();
    // If A-B and A-C touched before and A-B and B-C touch now, A-B has stayed, B-C has entered,
    // and A-C falls to the exit loop below.
    for (const Contact& contact : state.next)
        (Contains(state.touching, contact) ? state.stayed : state.entered).emplace_back(contact.first, contact.second);
    for (const Contact& contact : state.touching) {
        if (!Contains(state.next, contact))
            state.exited.emplace_back(contact.first, contact.second);
    }
    // Must come before delivery: a handler that disables a volume erases its pairs from touching,
    // and a later swap would bring them back.
    std::swap(state.touching, state.next);

    // A handler may disable or destroy volumes, so each side is looked at again before it hears.
    const auto deliver = [](auto& pairs, Event<Handle<TriggerVolume>> TriggerVolume::* event) {
        for (size_t index = 0; index < pairs.size(); ++index) {
            const auto [first, second] = pairs[index];
            if (first && second)
                ((*first).*event).Invoke(second);
            if (first && second)
                ((*second).*event).Invoke(first);
        }
    };
    deliver(state.exited, &TriggerVolume::exited);
    deliver(state.entered, &TriggerVolume::entered);
    deliver(state.stayed, &TriggerVolume::stayed);
}

} // namespace Orvel
