#pragma once

#include "engine/scene/component.h"
#include "stage/dance/dance_scene_info.h"

#include <deque>

namespace Orvel {

class DanceSceneChangeAvatar;
class DanceSceneFactory;

/// Where the rest of the game asks for the performance behind a song. It is made at boot from the layout of its name,
/// and found through the `ComponentLocator`.
class DanceSceneManager final : public Component {
public:
    /// A recipe that matches the current one starts that scene over instead of loading it.
    void CreateDanceScene(Ref<DanceSceneCreateInfo> info);
    /// The recipe changes at once, and the scene when it stands and earlier changes have loaded.
    void ChangeAvatars(std::vector<DanceChangeInfo> changeInfo, int battleMusicId);
    void PlayImmediate();

    /// Both drop the scene and whatever is loading for it. `Abort` also lets go of cached content.
    void Abort();
    void Clear();

    /// True when there is no current recipe.
    bool IsMatch(const DanceSceneCreateInfo& info) const { return !createInfo || createInfo->IsMatch(info); }
    bool IsSkipLoad(const DanceSceneCreateInfo& info) const { return createInfo && createInfo->IsMatch(info); }

    bool IsLoaded() const { return isLoaded; }
    /// In seconds. 0 until it is loaded.
    double DanceSceneDuration() const { return duration; }
    const Ref<DanceSceneCreateInfo>& CreateInfo() const { return createInfo; }

    void OnWake() override;
    void OnUpdate() override;

private:
    void Forget();

    Handle<DanceSceneFactory> danceSceneFactory;
    Handle<DanceSceneChangeAvatar> danceSceneChangeAvatar;
    FIELDS(danceSceneFactory, danceSceneChangeAvatar)

    /// A change of dancers that waits for the scene to stand and for the change before it to have loaded.
    struct PendingChange {
        std::vector<DanceChangeInfo> changeInfo;
        int battleMusicId = 0;
    };
    std::deque<PendingChange> pendingChanges;
    bool isLoaded = false;
    double duration = 0;
    Ref<DanceSceneCreateInfo> createInfo;
};

} // namespace Orvel
