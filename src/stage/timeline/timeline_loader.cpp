/*
 * Queues timeline requests and loads them in batches of at most MaxProcess: 30 requests go as 12,
 * 12 and 6. A batch starts only when the one before it has wholly ended, so a slow load holds back
 * all that is queued.
 */
#include "stage/timeline/timeline_loader.h"

#include "base/containers/collections.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void TimelineLoader::Load(std::string path, Owner owner, Callback onFinish, std::function<void()> onError)
{
    Request& request = loadQueue.emplace_back(Request{std::move(path)});
    if (onFinish)
        request.onFinish = owner.Guard(std::move(onFinish));
    if (onError)
        request.onError = owner.Guard(std::move(onError));
}

void TimelineLoader::Clear()
{
    // Dropped loads never lower the count themselves; unless it were zeroed here, OnUpdate would
    // wait for them for ever.
    loadTasks.DropAll();
    processCount = 0;
    loadQueue.clear();
}

void TimelineLoader::OnUpdate()
{
    if (processCount > 0)
        return;
    // A load may fail at once, and its callback may clear the queue.
    for (int32_t left = std::min(Count(loadQueue), MaxProcess); left > 0 && !loadQueue.empty(); --left) {
        Request request = std::move(loadQueue.front());
        loadQueue.pop_front();
        ++processCount;
        RunRoutine(loadTasks, LoadAsync(std::move(request)));
    }
}

Routine TimelineLoader::LoadAsync(Request request)
{
    Ref<TimelineAsset> asset;
    if (!request.path.empty()) {
        const auto load = AssetBundleSpawner::LoadAsync<TimelineAsset>(request.path);
        co_await load;
        asset = load->Result;
    }
    // Lowered before the callbacks, so that a Clear() made in one cannot be followed by a
    // decrement below zero.
    --processCount;
    if (asset && request.onFinish)
        request.onFinish(asset);
    else if (!asset && request.onError)
        request.onError();
}

REGISTER_COMPONENT(TimelineLoader);

} // namespace Orvel
