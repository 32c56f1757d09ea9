#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

class Canvas;
class PrefabSpawner;
class TimelineDirector;

/// The parent of screen effects, which are templates of the content with a timeline each. It destroys its oldest child,
/// one a frame, while it has too many.
class EffectContainer : public Component {
public:
    /// When its timeline stops, an effect is hidden and kept for the next spawn of its path, or else destroyed.
    NESTED_ENUM(HandleType, OneshotToggle, OneshotKill);
    using Callback = std::function<void(Handle<TimelineDirector>)>;

    struct ChildInfo {
        std::string Path;
        Handle<Orvel::TimelineDirector> TimelineDirector;
        Subscription stoppedHandler;
    };

    /// `onFinish` gets the effect's director once it is there, or an empty one for a template that has none.
    void Spawn(const std::string& path, HandleType handleType, bool isPlay, Owner owner = Forever,
               Callback onFinish = {});
    /// Plays an effect once, and lasts as long as its timeline.
    Routine WaitForSpawnAndPlay(std::string path, Callback onSpawn = {});

    /// The first effect of that path.
    void Kill(const std::string& path);
    void InactiveAll();
    void ClearAll();

    int LimitChildCount() const { return limitChild; }
    /// In the order spawned. Effects that were destroyed may still be listed.
    const std::vector<ChildInfo>& ChildEffectList() const { return childEffectList; }

    void OnUpdate() override;

private:
    void Prepare(ChildInfo& child, HandleType handleType);
    void Present(size_t index, HandleType handleType, bool isPlay, const Callback& onFinish);
    void OnStopped(Handle<TimelineDirector> director, HandleType handleType);

    OptionalHandle<Canvas> targetCanvas;
    /// That of this object, made if need be, unless the layout names another.
    OptionalHandle<PrefabSpawner> prefabSpawner;
    int32_t limitChild = 1;
    FIELDS(targetCanvas, prefabSpawner, limitChild)

    std::vector<ChildInfo> childEffectList;
};

} // namespace Orvel
