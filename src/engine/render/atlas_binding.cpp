/*
 * Keeps atlases by tag and asks through an event for those it lacks.
 */
#include "engine/render/atlas_binding.h"

#include "base/containers/collections.h"
#include "engine/scene/engine.h"

namespace Orvel::AtlasBinding {
namespace {

std::map<std::string, Ref<SpriteAtlas>> registered;
const ShutdownHook resetAtlasBinding([] { registered.clear(); });

} // namespace

Ref<SpriteAtlas> Require(const std::string& tag)
{
    const Receiver receive = [tag](const Ref<SpriteAtlas>& atlas) {
        if (!atlas)
            return;
        atlas->name = tag;
        // Stored before the event is raised, so a listener that calls `Require` finds it.
        registered[tag] = atlas;
        OnRegistered().Invoke(atlas);
    };
    // A receiver called during this event fills the map in time for the lookup below; until one
    // delivers, each call asks again.
    if (!registered.contains(tag))
        OnRequested().Invoke(tag, receive);
    return GetOrDefault(registered, tag);
}

Event<std::string, Receiver>& OnRequested()
{
    static Event<std::string, Receiver> event;
    return event;
}

Event<Ref<SpriteAtlas>>& OnRegistered()
{
    static Event<Ref<SpriteAtlas>> event;
    return event;
}

} // namespace Orvel::AtlasBinding
