/*
 * Maps keys to assets without keeping them alive, and sweeps out entries whose asset has died.
 * Each update ages the dead weak entries and, at intervals, removes those that are old enough. A
 * full scene switch removes dead entries whatever their age, except permanent ones.
 */
#include "core/objects/engine_objects_pool.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace Orvel {
namespace {

/// Seconds between sweeps, and seconds that a weak entry must have been dead for a sweep to take it.
constexpr float RemoveCheckCycleTime = 10;
constexpr float RemoveDelayTimerLimit = 15;

} // namespace

REGISTER_COMPONENT(EngineObjectsPool);

void EngineObjectsPool::OnWake()
{
    // A second pool finds the first one here and destroys its own object before it subscribes to
    // anything.
    if (ComponentLocator::GetOrNull<EngineObjectsPool>() != this) {
        LogWarning("Invalid instance. {0}", ObjectName());
        Destroy(GetObject());
        return;
    }
    GetObject()->KeepAcrossScenes();
    Scenes::OnLoaded().Subscribe(this, [this](const Handle<Scene>&, SceneLoadMode mode) {
        if (mode == SceneLoadMode::Single)
            RemoveCache(true);
    });
}

void EngineObjectsPool::OnUpdate()
{
    for (auto& [key, target] : cachedReferences) {
        if (target.CacheLevel == CacheLevel::Weak && !target.WeakReference.IsAlive())
            target.WeakReference.RemoveDelayTimer += Time::Delta();
    }
    currentTime += Time::Delta();
    // A weak entry that dies just after a sweep has aged about 10 seconds by the next, which is
    // too few, and goes at the one after, at about 20.
    if (currentTime > RemoveCheckCycleTime) {
        currentTime = 0;
        RemoveCache(false);
    }
}

bool EngineObjectsPool::AddEntry(const std::string& key, const CacheTarget& target)
{
    // The level and the object are tested before anything is inserted, and try_emplace leaves an
    // existing entry as it was.
    return target.CacheLevel != CacheLevel::None && target.WeakReference.IsAlive() &&
           cachedReferences.try_emplace(key, target).second;
}

EngineWeakReference* EngineObjectsPool::Find(const std::string& key)
{
    const auto found = cachedReferences.find(key);
    // The pointer leads into the map. It survives later insertions, but not the removal of its
    // entry.
    return found == cachedReferences.end() ? nullptr : &found->second.WeakReference;
}

void EngineObjectsPool::Clear()
{
    cachedReferences.clear();
}

void EngineObjectsPool::RemoveCache(bool isStrongRemove)
{
    std::erase_if(cachedReferences, [isStrongRemove](const auto& entry) {
        const auto& [level, reference] = entry.second;
        if (level == CacheLevel::Permanent || reference.IsAlive())
            return false;
        // In a timed sweep a dead strong entry stays, whatever its age.
        return isStrongRemove || (level == CacheLevel::Weak && reference.RemoveDelayTimer >= RemoveDelayTimerLimit);
    });
}

} // namespace Orvel
