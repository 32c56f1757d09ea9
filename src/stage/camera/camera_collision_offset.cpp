/*
 * Moves a dancer's object to hideLayer while it touches the camera's trigger volume, and back
 * afterwards. A message supplies the colliders that count as dancers, and OnContact ignores the
 * rest. ResolveLayer remembers the layer an object had before it was hidden, which both the exit
 * contact and OnDisable use to restore it.
 */
#include "stage/camera/camera_collision_offset.h"

#include "core/objects/object_extensions.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "stage/units/avatar/avatar_messages.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(CameraCollisionOffset);

void CameraCollisionOffset::OnWake()
{
    Broker::Receive<SetSubAvatarCollidersMessage>().Subscribe(
        this, [this](const SetSubAvatarCollidersMessage& message) { avatarColliders = message.SubAvatarColliders; });
    const Handle<TriggerVolume> volume = GetComponent<TriggerVolume>();
    if (!volume)
        throw std::logic_error("A camera's collision offset needs a trigger volume beside it");
    volume->OnTriggerEnter().Subscribe(this, [this](const Handle<TriggerVolume>& other) { OnContact(other, true); });
    // Staying hides as well as entering, so a dancer already inside when the list of colliders
    // arrives is still caught.
    volume->OnTriggerStay().Subscribe(this, [this](const Handle<TriggerVolume>& other) { OnContact(other, true); });
    volume->OnTriggerExit().Subscribe(this, [this](const Handle<TriggerVolume>& other) { OnContact(other, false); });
}

void CameraCollisionOffset::OnContact(const Handle<TriggerVolume>& other, bool isHide)
{
    if (!other)
        return;
    // The dancers' colliders and the camera's volume meet through the objects that carry them.
    const Handle<EngineObject> object = other->GetObject();
    // Entries in the list may be empty, so each is tested before its object is compared.
    if (std::ranges::none_of(avatarColliders,
                             [&object](const auto& collider) { return collider && collider->GetObject() == object; }))
        return;
    if (object->RenderLayer() == targetLayer)
        return;
    SetLayerRecursively(object, ResolveLayer(object, isHide));
}

int32_t CameraCollisionOffset::ResolveLayer(const Handle<EngineObject>& object, bool isHide)
{
    const auto recorded = std::ranges::find(avatarObjects, object->InstanceId(), &AvatarObject::InstanceId);
    if (!isHide)
        return recorded == avatarObjects.end() ? object->RenderLayer() : recorded->Layer;
    // Recorded once only, because staying calls this again after the object has moved. An object
    // on layer 0 is recorded with 0 and put on 10; a second record would hold 10, and leaving
    // would not show it again.
    if (recorded == avatarObjects.end())
        avatarObjects.emplace_back(object->InstanceId(), object->RenderLayer(), object);
    return hideLayer;
}

void CameraCollisionOffset::OnDisable()
{
    // Puts the recorded layers back without waiting for an exit contact, passing over objects that
    // are gone.
    for (const AvatarObject& avatar : avatarObjects) {
        if (avatar.Object)
            SetLayerRecursively(avatar.Object, avatar.Layer);
    }
}

} // namespace Orvel
