/*
 * Moves whole avatars between render layers when a `ModelsLayerChangerMessage` arrives. A layer is
 * found for each avatar shown or hidden, and set on its object and the active descendants; a part
 * switched on later keeps its old layer until a later message covers it.
 */
#include "stage/units/avatar/models_layer_changer.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/body/look_at_messages.h"

namespace Orvel {
namespace {

// Indexed by stage position, so its length has to match `PositionLayerCount`, which guards the
// lookup.
constexpr std::string_view PositionLayerNames[] = {"Unit0", "Unit1", "Unit2", "Unit3", "Unit4", "Unit5"};

void SetLayer(const Handle<Avatar>& avatar, int32_t layer)
{
    if (!avatar)
        return;
    for (const Handle<Transform>& transform : ModelsLayerChanger::GetChildren(avatar->GetObject()))
        transform->GetObject()->SetRenderLayer(layer);
}

} // namespace

REGISTER_COMPONENT(ModelsLayerChanger);

void ModelsLayerChanger::OnWake()
{
    Broker::Receive<ModelsLayerChangerMessage>().Subscribe(
        this, [this](const ModelsLayerChangerMessage& message) { ChangeLayer(message); });
}

// Either list may be absent. The hidden ones come last, so an avatar in both lists ends on "Hide".
void ModelsLayerChanger::ChangeLayer(const ModelsLayerChangerMessage& message)
{
    if (message.ShowAvatars) {
        for (const Handle<Avatar>& avatar : *message.ShowAvatars)
            SetLayer(avatar, avatar ? NameToLayer(avatar->PositionIndex()) : 0);
    }
    if (message.HideAvatars) {
        const int32_t hide = RenderLayerNamed("Hide");
        for (const Handle<Avatar>& avatar : *message.HideAvatars)
            SetLayer(avatar, hide);
    }
}

// Position 3 gives "Unit3"; 6 and -1 both give "Unit".
int32_t ModelsLayerChanger::NameToLayer(int32_t position)
{
    if (position >= 0 && position < PositionLayerCount)
        return RenderLayerNamed(PositionLayerNames[position]);
    return RenderLayerNamed("Unit");
}

std::vector<Handle<Transform>> ModelsLayerChanger::GetChildren(const Handle<EngineObject>& object)
{
    std::vector<Handle<Transform>> found;
    if (!object)
        return found;
    found.push_back(object->GetTransform());
    // The object's own transform is already first in the list, and is skipped if the search finds
    // it again.
    for (const Handle<Transform>& transform : object->GetComponentsInChildren<Transform>(Inactive::Skip)) {
        if (transform != found.front())
            found.push_back(transform);
    }
    return found;
}

} // namespace Orvel
