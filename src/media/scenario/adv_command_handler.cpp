/*
 * Carries out scenario commands that arrive as broker messages. A handler does its work and then
 * calls the command's Next() to let the scene go on, and a failed lookup or load calls it too, so
 * that the scene does not hang. Showing a telop differs: its Next() is kept in onNext until
 * OnTapped runs, from a tap or from the auto-play timer. Telops are shared through telopLabelDict,
 * so one must be created under a label before a command can show it by that label.
 */
#include "media/scenario/adv_command_handler.h"

#include "base/log.h"
#include "core/objects/prefab_spawner.h"
#include "engine/reactive/broker.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "media/scenario/presenters.h"
#include "media/scenario/scenario_messages.h"

namespace Orvel {

// Runs once per frame of waiting, and its branches are tried in order. Auto-page moves on when no
// voice plays and the wait is used up; skipping moves on at every call. Otherwise time is added,
// except while auto-page waits for a voice: with a wait of 2 s and a voice that plays for the
// first 3 s, the page turns after about 5 s.
void AdvAutoPlayTimer::UpdateWaitInput(ScenarioEngine& engine)
{
    const ScenarioConfig& config = engine.Config();
    if (config.IsAutoPage && !engine.IsPlayingVoice() && waitingTimeInput >= config.AutoPageWaitTime) {
        // Reset before the callback, so the next wait starts from zero even if OnNext only ends an
        // animation.
        waitingTimeInput = 0;
        if (OnNext)
            OnNext();
    } else if (engine.Page().IsSkipping()) {
        if (config.VoiceStopType == ScenarioVoiceStopType::OnClick)
            engine.StopVoice();
        if (OnNext)
            OnNext();
    } else if (!(config.IsAutoPage && engine.IsPlayingVoice())) {
        waitingTimeInput += Time::Delta();
    }
}

AdvCommandHandler::AdvCommandHandler(Handle<ScenarioEngine> engine, Handle<PrefabSpawner> spawner,
                                     Handle<CommandRoot> commandRoot)
    : spawner(spawner), commandRoot(commandRoot), engine(engine)
{
    // Auto-play takes the same path as a tap, so it too may first end a running animation and need
    // another round to move on.
    timer.OnNext = [this] { OnTapped(); };
}

void AdvCommandHandler::Register()
{
    // The subscriptions and the spawns below share this lifetime, since their callbacks capture
    // this.
    Lifetime& owner = compositeDisposable;
    Broker::Receive<Ref<AdvCommandTitle>>().Subscribe(owner, [this](const auto& command) { OnTitle(command); });
    Broker::Receive<Ref<AdvCommandCreateTelop>>().Subscribe(owner,
                                                            [this](const auto& command) { OnCreateTelop(command); });
    Broker::Receive<Ref<AdvCommandCreatePrefab>>().Subscribe(owner,
                                                             [this](const auto& command) { OnCreatePrefab(command); });
    Broker::Receive<Ref<AdvCommandShowTelop>>().Subscribe(owner, [this](const auto& command) { OnShowTelop(command); });
    Broker::Receive<Ref<AdvCommandCaptureBlur>>().Subscribe(owner,
                                                            [this](const auto& command) { OnCaptureBlur(command); });
    Broker::Receive<Ref<AdvCommandReparentObject>>().Subscribe(owner,
                                                               [this](const auto& command) { OnReparent(command); });
    Broker::Receive<AdvTapped>().Subscribe(owner, [this] { OnTapped(); });
}

void AdvCommandHandler::SetVisible(bool isVisible)
{
    // Remembered as well as applied, because a telop still being spawned is not in the dictionary
    // yet; OnCreateTelop applies it on arrival.
    visible = isVisible;
    for (const auto& [label, telop] : telopLabelDict)
        if (telop)
            telop->SetEnabled(isVisible);
}

void AdvCommandHandler::OnTapped()
{
    // One tap does one thing: if any telop is still animating, all of them are brought to their
    // end and the command stays. Only a tap that finds none playing moves on.
    bool wasPlaying = false;
    for (const auto& [label, telop] : telopLabelDict) {
        if (telop && telop->IsPlayingAnimation()) {
            telop->SetPlayAnimation(false);
            wasPlaying = true;
        }
    }
    if (wasPlaying)
        return;
    // Emptied before the call, so a second tap cannot advance the same command twice, and an
    // onNext set during the call is not wiped afterwards.
    if (const auto next = std::exchange(onNext, {}))
        next();
}

// Spawns under the handler's lifetime and shows the command root before handing the object over.
// The handle may be null when the prefab did not load, so onSpawn has to check it before use. If
// the root is gone by then, onSpawn is not called.
template <class T>
void AdvCommandHandler::SpawnCommandPrefab(const std::string& path, Handle<Transform> parent,
                                           std::function<void(Handle<T>)> onSpawn)
{
    spawner->Spawn<T>(path, parent, compositeDisposable, [this, onSpawn = std::move(onSpawn)](Handle<T> spawned) {
        if (!commandRoot)
            return;
        commandRoot->Show();
        onSpawn(spawned);
    });
}

Handle<Transform> AdvCommandHandler::FindTelopParent(const std::string& windowName) const
{
    for (const Handle<ScenarioMessageWindow>& window : engine->MessageWindowManager()->Windows())
        if (window->GetObject()->Name() == windowName)
            return window->GetTransform();
    // With no window of that name, the telop goes under the command root.
    return commandRoot->GetTransform();
}

Handle<Transform> AdvCommandHandler::FindGraphicObject(const std::string& path) const
{
    if (const Handle<Transform> found = engine->GraphicManager()->GetTransform()->Find(path))
        return found;
    LogError("The ReplaceObjects command found no object {}.", path);
    return {};
}

void AdvCommandHandler::OnTitle(const Ref<AdvCommandTitle>& title)
{
    SpawnCommandPrefab<Title>(title->Path, commandRoot->GetTransform(), [title](Handle<Title> spawned) {
        // A template that does not load must not hold the scene.
        if (!spawned)
            return title->Next();
        spawned->Set(title->Text, title->WaitDuration, [title] { title->Next(); });
    });
}

void AdvCommandHandler::OnCreateTelop(const Ref<AdvCommandCreateTelop>& telop)
{
    const Handle<Transform> parent = FindTelopParent(telop->ParentWindowName);
    // A label whose telop still lives is reused: moved to its new parent and set up again, without
    // a spawn. A dead handle counts as absent, and the new telop overwrites its entry.
    if (const auto known = telopLabelDict.find(telop->ObjectLabel); known != telopLabelDict.end() && known->second) {
        known->second->GetTransform()->SetParent(parent);
        known->second->Setup(*telop);
        return telop->Next();
    }
    SpawnCommandPrefab<Telop>(telop->Path, parent, [this, telop](Handle<Telop> spawned) {
        if (spawned) {
            telopLabelDict[telop->ObjectLabel] = spawned;
            spawned->Setup(*telop);
            spawned->SetEnabled(visible);
        }
        telop->Next();
    });
}

void AdvCommandHandler::OnCreatePrefab(const Ref<AdvCommandCreatePrefab>& prefab)
{
    // The object itself is not needed here, so Next() is called whether or not it loaded.
    SpawnCommandPrefab<Transform>(prefab->Path, commandRoot->GetTransform(),
                                  [prefab](Handle<Transform>) { prefab->Next(); });
}

void AdvCommandHandler::OnShowTelop(const Ref<AdvCommandShowTelop>& show)
{
    if (!show->IsAll() && !telopLabelDict.contains(show->ObjectLabel)) {
        LogError("ShowTelop Command object label:{} not found!", show->ObjectLabel);
        // Left waiting, the scene would stay where it is.
        return show->Next();
    }
    // The auto-play wait counts from this command, not from time gathered before it.
    timer.ResetWaitingTime();
    command = show;
    engine->Page().Status = ScenarioPageStatus::None;
    // Set before anything plays, so a tap finds it even when the animation ends at once.
    onNext = [show] { show->Next(); };

    // Called when the animation ends, by which time the engine may be gone; hence the captured
    // handle and its check.
    const auto done = [engine = engine] {
        if (engine)
            engine->Page().Status = ScenarioPageStatus::WaitInputInPage;
    };
    if (show->IsAll()) {
        bool isFirst = true;
        for (const auto& [label, telop] : telopLabelDict) {
            if (!telop)
                continue;
            // Only the first living telop reports back, so the page status is set once however
            // many play.
            telop->PlayTelop(*show, isFirst ? std::function<void()>(done) : nullptr);
            isFirst = false;
        }
    } else if (const Handle<Telop> telop = telopLabelDict.at(show->ObjectLabel)) {
        telop->PlayTelop(*show, done);
    }
}

void AdvCommandHandler::OnCaptureBlur(const Ref<AdvCommandCaptureBlur>& capture)
{
    const Handle<Transform> parent = FindGraphicObject(capture->ParentGraphicLayerName);
    if (!parent) {
        LogError("The CaptureBlur command found no parent object {}.", capture->ParentGraphicLayerName);
        return capture->Next();
    }
    spawner->Spawn<CaptureBlur>(capture->Path, parent, compositeDisposable,
                                [this, capture](Handle<CaptureBlur> spawned) {
                                    if (!spawned)
                                        return capture->Next();
                                    captureBlur = spawned;
                                    spawned->GetObject()->SetName(capture->ObjectLabel);
                                    spawned->GetTransform()->SetLocalScale(Vector3(capture->Scale));
                                    // The scene goes on once the capture is done and does not wait
                                    // for the fade. The object may have been destroyed meanwhile,
                                    // but Next() is still called.
                                    spawned->Capture([spawned, capture] {
                                        if (spawned)
                                            spawned->FadeIn(capture->ToAlpha, capture->FadeTime);
                                        capture->Next();
                                    });
                                });
}

void AdvCommandHandler::OnReparent(const Ref<AdvCommandReparentObject>& reparent)
{
    const Handle<Transform> target = FindGraphicObject(reparent->TargetObjectPath);
    if (!target) {
        LogError("The ReplaceObjects command found no {}", reparent->TargetObjectPath);
        return reparent->Next();
    }
    const Handle<Transform> parent = FindGraphicObject(reparent->NewParentPath);
    if (!parent) {
        LogError("The ReplaceObjects command found no {}", reparent->NewParentPath);
        return reparent->Next();
    }
    // The world placement is kept, so the object does not jump on screen. The sibling index counts
    // among the new parent's children, so it must be set after the move.
    target->SetParent(parent, Keep::World);
    target->SetSiblingIndex(reparent->SiblingIndex);
    reparent->Next();
}

} // namespace Orvel
