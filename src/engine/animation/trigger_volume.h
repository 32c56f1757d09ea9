#pragma once

#include "engine/reactive/event.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

/// A sphere or a box that tells when it meets another: enter in the first frame they touch, stay in each later one, and
/// exit in the first frame they no longer do (also when either is disabled or destroyed). Both volumes hear of it.
class TriggerVolume : public Component {
public:
    NESTED_ENUM(Shape, Sphere, Box);

    Shape shape = Shape::Sphere;
    /// Of a sphere, in the node's own scale.
    float radius = 0.05f;
    /// Of a box: its whole size along the node's axes.
    Vector3 size{0.1f};
    Vector3 center{0};
    FIELDS(shape, radius, size, center)

    /// The other volume.
    const Event<Handle<TriggerVolume>>& OnTriggerEnter() const { return entered; }
    const Event<Handle<TriggerVolume>>& OnTriggerStay() const { return stayed; }
    const Event<Handle<TriggerVolume>>& OnTriggerExit() const { return exited; }

    /// Whether the two overlap now, whatever has been reported.
    bool Touches(const TriggerVolume& other) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Compares every pair of enabled volumes and reports what changed; once a frame, after the springs.
    static void UpdateContacts();

private:
    Event<Handle<TriggerVolume>> entered;
    Event<Handle<TriggerVolume>> stayed;
    Event<Handle<TriggerVolume>> exited;
};

} // namespace Orvel
