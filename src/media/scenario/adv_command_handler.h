#pragma once

#include "engine/scene/lifetime.h"
#include "media/scenario/custom_commands.h"

#include <map>

namespace Orvel {

class CaptureBlur;
class CommandRoot;
class PrefabSpawner;
class ScenarioEngine;
class Telop;

/// Turns the page of a caption by itself in auto and fast mode, as a tap would.
class AdvAutoPlayTimer {
public:
    void ResetWaitingTime() { waitingTimeInput = 0; }
    /// Once a frame.
    void UpdateWaitInput(ScenarioEngine& engine);

    std::function<void()> OnNext;

private:
    float waitingTimeInput = 0;
};

/// Carries out the visual commands of one scenario view: titles, captions, blurred captures, templates and moves.
class AdvCommandHandler : public Lifetime {
public:
    AdvCommandHandler(Handle<ScenarioEngine> engine, Handle<PrefabSpawner> spawner, Handle<CommandRoot> commandRoot);

    void Register();
    void Unregister() { compositeDisposable.DropAll(); }
    void Update(ScenarioEngine& engine) { timer.UpdateWaitInput(engine); }
    AdvAutoPlayTimer& Timer() { return timer; }
    /// Shows or hides the text of every caption, and of those still to come.
    void SetVisible(bool isVisible);
    /// A tap: it finishes the captions that are moving, or else lets a "ShowTelop" go on.
    void OnTapped();

    const std::map<std::string, Handle<Telop>, std::less<>>& Telops() const { return telopLabelDict; }

private:
    template <class T>
    void SpawnCommandPrefab(const std::string& path, Handle<Transform> parent, std::function<void(Handle<T>)> onSpawn);
    Handle<Transform> FindTelopParent(const std::string& windowName) const;
    Handle<Transform> FindGraphicObject(const std::string& path) const;

    void OnTitle(const Ref<AdvCommandTitle>& command);
    void OnCreateTelop(const Ref<AdvCommandCreateTelop>& command);
    void OnCreatePrefab(const Ref<AdvCommandCreatePrefab>& command);
    void OnShowTelop(const Ref<AdvCommandShowTelop>& command);
    void OnCaptureBlur(const Ref<AdvCommandCaptureBlur>& command);
    void OnReparent(const Ref<AdvCommandReparentObject>& command);

    Handle<PrefabSpawner> spawner;
    Handle<CommandRoot> commandRoot;
    Lifetime compositeDisposable;
    std::map<std::string, Handle<Telop>, std::less<>> telopLabelDict;
    Handle<CaptureBlur> captureBlur;
    std::function<void()> onNext;
    Ref<AdvCommandShowTelop> command;
    Handle<ScenarioEngine> engine;
    AdvAutoPlayTimer timer;
    bool visible = true;
};

} // namespace Orvel
