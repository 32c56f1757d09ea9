#include "content/bundles/resource_disposable_manager.h"

#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/services/memory.h"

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
    // Every other asset goes with its last reference, and the pages that they leave free go back to the system.
    AssetBundleSpawner::ClearBundleCache();
    Memory::ReturnFreePagesIfMany();
}

REGISTER_COMPONENT(ResourceDisposableManager);

} // namespace Orvel
