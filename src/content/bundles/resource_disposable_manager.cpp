#include "content/bundles/resource_disposable_manager.h"

#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void ResourceDisposableManager::RequestUnload()
{
    ResourceDisposableManager& manager = *ComponentLocator::Get<ResourceDisposableManager>();
    manager.unloadRequest = true;
    manager.frameCount = 0;
}

void ResourceDisposableManager::OnLateUpdate()
{
    if (!unloadRequest || ++frameCount < UnloadDelayFrame)
        return;
    unloadRequest = false;
    // Every other asset goes with its last reference.
    AssetBundleSpawner::ClearBundleCache();
}

REGISTER_COMPONENT(ResourceDisposableManager);

} // namespace Orvel
