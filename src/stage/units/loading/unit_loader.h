#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "stage/units/loading/unit_load_info.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace Orvel {

class Avatar;
struct FaceExtras;
class ModelAsset;

namespace Detail {

/// The running batch of `LoadBatches`, whatever its loads are.
class LoadBatch {
public:
    explicit LoadBatch(int32_t maxProcess) : maxProcess(maxProcess) {}

    /// A load of the running batch has ended.
    void OneEnded() { --processCount; }
    int32_t ProcessCount() const { return processCount; }

protected:
    /// How many of the queued loads to start now: none while a batch runs.
    int32_t Begin(size_t queued);
    void Started(Routine load);
    void StopRunning();

private:
    int32_t maxProcess;
    std::vector<RoutineHandle> loadTasks;
    int32_t processCount = 0;
};

} // namespace Detail

/// Starts queued loads in batches, each only when the whole batch before it has ended. A load is what its owner's
/// routine needs to know, which the owner's update starts.
template <class Load>
class LoadBatches final : public Detail::LoadBatch {
public:
    using LoadBatch::LoadBatch;

    void Enqueue(Load load) { loadQueue.push_back(std::move(load)); }
    /// Once a frame: `start` makes the routine of each load of the next batch.
    template <class Start>
    void Execute(const Start& start)
    {
        for (int32_t count = Begin(loadQueue.size()); count > 0; --count) {
            Load load = std::move(loadQueue.front());
            loadQueue.pop_front();
            Started(start(std::move(load)));
        }
    }
    void Stop()
    {
        StopRunning();
        loadQueue.clear();
    }

    bool IsIdle() const { return loadQueue.empty() && ProcessCount() <= 0; }

private:
    std::deque<Load> loadQueue;
};

/// Turns load infos into idol models: it loads each part model once, however many avatars wear it, and has the factory
/// put the parts on avatars from the pool. Reached through the service locator.
class UnitLoader final : public Component {
public:
    static constexpr int32_t MaxProcess = Constants::MaxProcess;
    static constexpr Vector3 DefaultPosition{0, -500, 0};

    /// A model that could not be made comes back as an empty handle, in its place among the others.
    using FinishCallback = std::function<void(const std::vector<Handle<Avatar>>&)>;

    /// `canAbort` first sends every model of other loads back to the pool, except those that are kept, and stops their
    /// set-up.
    Handle<UnitLoader> Load(std::vector<UnitLoaderInfo> infos, FinishCallback onFinish, bool canAbort);
    Handle<UnitLoader> Load(UnitLoaderInfo info, std::function<void(Handle<Avatar>)> onFinish, bool canAbort);
    void Abort();
    void Clear();

    /// A loaded part, loading or failed.
    struct PartsInfo {
        /// Of a model file, which owns the template.
        Ref<ModelAsset> asset;
        Handle<EngineObject> model;
        /// Of a bare face model, what it says of its expressions and eyes.
        Ref<FaceExtras> faceExtras;
        bool isFailed = false;
    };
    const std::map<std::string, PartsInfo, std::less<>>& Parts() const { return partsInfo; }
    const std::string& CurrentGuid() const { return currentGuid; }
    bool IsLoading() const { return !batches.IsIdle(); }

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct PartLoad {
        std::string path;
        bool isFace = false;
    };

    void LoadParts(const std::optional<std::string>& path, bool isFace);
    Routine LoadAsync(std::string path, bool isFace);
    void StopTask();

    std::map<std::string, PartsInfo, std::less<>> partsInfo;
    LoadBatches<PartLoad> batches{MaxProcess};
    std::string currentGuid;
};

/// Puts the loaded parts on pooled avatars and hands them back. Its state is shared by every load.
namespace AvatarFactory {

void Create(std::string id, Handle<UnitLoader> loader, std::vector<UnitLoaderInfo> infos, bool canAbort,
            UnitLoader::FinishCallback onFinish);
/// Stops every set-up, and sends back to the pool the avatars of every load but `newId`'s.
void Abort(const std::string& newId);
/// Whether all three part models are there.
bool HasParts(const UnitLoadPaths& paths);
/// Whether one of them can't come.
bool HasFailedParts(const UnitLoadPaths& paths);

} // namespace AvatarFactory

/// Loads the models of accessories, without a cache: a copy is the caller's to make.
class AccessoryLoader final : public Component {
public:
    static constexpr int32_t MaxProcess = Constants::MaxProcess;

    /// Nothing comes back for a model that fails to load.
    void Load(const AccessoryLoadInfo& info, std::function<void(Handle<Transform>)> onFinish);
    void Clear();

    void OnUpdate() override;

private:
    struct AccessoryLoad {
        std::string path;
        std::function<void(Handle<Transform>)> onFinish;
    };

    void EnqueueLoadTask(const AccessoryLoadInfo& info, std::function<void(Handle<Transform>)> onFinish);
    Routine LoadAccessory(std::string path, std::function<void(Handle<Transform>)> onFinish);

    LoadBatches<AccessoryLoad> batches{MaxProcess};
};

} // namespace Orvel
