#pragma once

#include "engine/timeline/timeline_asset.h"

#include <deque>

namespace Orvel {

/// Loads timelines from the content in batches. Everyone shares the one that the component locator has.
class TimelineLoader : public Component {
public:
    static constexpr int32_t MaxProcess = 12;
    using Callback = std::function<void(const Ref<TimelineAsset>&)>;

    void Load(std::string path, Owner owner, Callback onFinish, std::function<void()> onError = {});
    /// Drops every load, whoever asked for it. None of them calls back.
    void Clear();

    void OnUpdate() override;

private:
    struct Request {
        std::string path;
        Callback onFinish;
        std::function<void()> onError;
    };

    Routine LoadAsync(Request request);

    std::deque<Request> loadQueue;
    /// Owns the loads of the running batch.
    Lifetime loadTasks;
    int32_t processCount = 0;
};

} // namespace Orvel
