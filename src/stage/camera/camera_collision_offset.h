#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class SpringBoneCollider;
class TriggerVolume;

/// Hides a dancer that comes so close to a camera that she would fill the shot, and shows her again as she leaves.
/// It sits on the camera's trigger volume.
class CameraCollisionOffset final : public Component {
public:
    struct AvatarObject {
        AvatarObject(int32_t id, int32_t layer, Handle<EngineObject> obj) : Layer(layer), Object(obj), InstanceId(id) {}

        /// Before it was hidden.
        int32_t Layer;
        Handle<EngineObject> Object;
        int32_t InstanceId;
    };

    void OnWake() override;
    void OnDisable() override;

private:
    void OnContact(const Handle<TriggerVolume>& other, bool isHide);
    /// What the object is to be on; hiding records what it is on now.
    int32_t ResolveLayer(const Handle<EngineObject>& object, bool isHide);

    int32_t targetLayer = 18;
    int32_t hideLayer = 10;
    FIELDS(targetLayer, hideLayer)

    std::vector<AvatarObject> avatarObjects;
    std::vector<Handle<SpringBoneCollider>> avatarColliders;
};

} // namespace Orvel
