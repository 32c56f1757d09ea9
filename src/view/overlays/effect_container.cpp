/*
 * Spawns timeline effects under this object and tracks them in a list. A spawn either reuses a
 * listed effect or asks the prefab spawner for a new one; both ways meet in `Present`, which hooks
 * the stop event, rewinds, plays if asked and reports back. The stop event then hides or destroys
 * the effect. Children can be destroyed without leaving the list, so a listed director must be
 * checked before use.
 */
#include "view/overlays/effect_container.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/objects/object_extensions.h"
#include "core/objects/prefab_spawner.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "view/ui_screen.h"

namespace Orvel {
namespace {

Handle<Camera> UiCamera()
{
    const auto screen = ComponentLocator::GetOrNull<UIScreen>();
    return screen ? screen->ScreenCamera() : nullptr;
}

} // namespace

REGISTER_COMPONENT(EffectContainer);

void EffectContainer::Spawn(const std::string& path, HandleType handleType, bool isPlay, Owner owner, Callback onFinish)
{
    if (targetCanvas)
        targetCanvas->SetWorldCamera(UiCamera());
    // Wrapped before either path below, so the owner's guard covers a reused effect as well as a
    // new one.
    if (onFinish)
        onFinish = owner.Guard(std::move(onFinish));

    // The handle type is part of the loop condition, so a `OneshotKill` spawn skips the search and
    // makes a new effect. A reused one starts again from 0 even if it is still playing.
    for (size_t index = 0; handleType == HandleType::OneshotToggle && index < childEffectList.size(); ++index) {
        if (childEffectList[index].Path == path && childEffectList[index].TimelineDirector)
            return Present(index, handleType, isPlay, onFinish);
    }

    if (!prefabSpawner)
        prefabSpawner = GetOrAddComponent<PrefabSpawner>();
    // The captures are copies, since the director may arrive after this call has returned.
    prefabSpawner->Spawn<TimelineDirector>(path, GetTransform(), this, [=, this](Handle<TimelineDirector> director) {
        childEffectList.push_back({path, director});
        Present(childEffectList.size() - 1, handleType, isPlay, onFinish);
    });
}

void EffectContainer::Present(size_t index, HandleType handleType, bool isPlay, const Callback& onFinish)
{
    const Handle<TimelineDirector> director = childEffectList[index].TimelineDirector;
    if (director) {
        // Comes before the play, so that a hidden effect is active again and its stop is already
        // being listened for.
        Prepare(childEffectList[index], handleType);
        director->SetTime(0);
        if (isPlay)
            director->Play();
    } else {
        LogError("Invalid component.\n {}", childEffectList[index].Path);
    }
    // Called on failure too, with an empty director, so a caller that waits for the callback is
    // released.
    if (onFinish)
        onFinish(director);
}

void EffectContainer::Prepare(ChildInfo& child, HandleType handleType)
{
    const Handle<TimelineDirector> director = child.TimelineDirector;
    if (director->wrapMode != DirectorWrapMode::None) {
        LogWarning("Not supported is stopped event handle. => {0}\n {1}: => WrapMode.{2}", ToString(handleType),
                   director->ObjectName(), ToString(director->wrapMode));
    }
    if (handleType != HandleType::OneshotToggle && handleType != HandleType::OneshotKill)
        return LogError("Invalid HandleType.\n {0}", static_cast<int>(handleType));

    // A reused effect may still hold the handler of its last run, which would otherwise act on the
    // stop along with the new one.
    child.stoppedHandler.Dispose();
    child.stoppedHandler = director->OnStopped().Subscribe(this, [=, this] { OnStopped(director, handleType); });
    if (handleType == HandleType::OneshotToggle)
        director->SetActive(true);
}

// Both parameters are copies, so they outlast the handler that is disposed of here and the list
// entry that is erased.
void EffectContainer::OnStopped(Handle<TimelineDirector> director, HandleType handleType)
{
    const auto child = std::find_if(childEffectList.begin(), childEffectList.end(),
                                    [&](const ChildInfo& other) { return other.TimelineDirector == director; });
    // One that is not listed is being destroyed already.
    if (child == childEffectList.end())
        return;
    child->stoppedHandler.Dispose();
    if (handleType == HandleType::OneshotToggle) {
        director->SetActive(false);
    } else {
        // Unlisted before it is destroyed, so that a stop raised by the destruction finds no entry
        // and ends early.
        childEffectList.erase(child);
        DestroyObject(director);
    }
}

Routine EffectContainer::WaitForSpawnAndPlay(std::string path, Callback onSpawn)
{
    // The callback below refers to locals of this routine. Passing `waiting` as the owner ties it
    // to their lifetime, in case the routine is dropped before the effect arrives.
    const Lifetime waiting;
    std::optional<double> duration;
    Spawn(path, HandleType::OneshotKill, true, waiting, [&](Handle<TimelineDirector> director) {
        // An empty director counts as 0 seconds, which still differs from no value, the sign that
        // the spawn is pending.
        duration = director ? director->Duration() : 0;
        if (onSpawn)
            onSpawn(director);
    });
    co_await WaitUntil([&] { return duration.has_value(); });
    co_await WaitSeconds(*duration);
}

void EffectContainer::Kill(const std::string& path)
{
    const auto child = std::find_if(childEffectList.begin(), childEffectList.end(),
                                    [&](const ChildInfo& other) { return other.Path == path; });
    if (child == childEffectList.end())
        return;
    const Handle<TimelineDirector> director = child->TimelineDirector;
    childEffectList.erase(child);
    if (director)
        DestroyObject(director);
}

void EffectContainer::InactiveAll()
{
    // Goes by the children, not the list, and the list stays, so a later `OneshotToggle` spawn can
    // show a hidden effect again.
    for (const Handle<Transform>& child : GetTransform()->Children())
        child->SetActive(false);
}

void EffectContainer::ClearAll()
{
    childEffectList.clear();
    for (const Handle<Transform>& child : GetTransform()->Children())
        DestroyObject(child);
}

void EffectContainer::OnUpdate()
{
    // A negative limit counts as 0, where even a single child is destroyed.
    if (GetTransform()->ChildCount() > std::max(limitChild, 0))
        DestroyObject(GetTransform()->Child(0));
}

} // namespace Orvel
