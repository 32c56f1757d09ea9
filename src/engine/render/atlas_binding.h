#pragma once

#include "engine/reactive/event.h"
#include "engine/render/sprite.h"

/// Atlases that are not loaded with the layouts that use them. The engine asks the game for one by its tag, the first
/// time that it is needed, and keeps it from then on.
namespace Orvel::AtlasBinding {

/// Takes the atlas, or nothing when it could not be loaded.
using Receiver = std::function<void(const Ref<SpriteAtlas>&)>;

/// The atlas if it is registered. If not, it is asked for.
Ref<SpriteAtlas> Require(const std::string& tag);

Event<std::string, Receiver>& OnRequested();
/// Raised once a receiver has got an atlas. Its name is its tag.
Event<Ref<SpriteAtlas>>& OnRegistered();

} // namespace Orvel::AtlasBinding
