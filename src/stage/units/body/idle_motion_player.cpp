/*
 * Plays an avatar's idle motions one after another, with a connect motion between them. `Setup`
 * clones a reference for each motion name from a template, loads body and costume timelines into
 * them, and then calls back; `Play` and `EnqueueManualMotion` have motions to work with only after
 * that. Automatic play runs a coroutine that alternates the connect motion with a random pick, and
 * ends a motion by publishing a message and waiting for its stop count to change.
 * `compositeDisposable` holds the loads, `idleMotionDisposable` the running cycle.
 */
#include "stage/units/body/idle_motion_player.h"

#include "base/numbers/random.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/animation/animator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "stage/timeline/timeline_bindings.h"
#include "stage/timeline/timeline_loader.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/loading/parts_references.h"
#include "stage/units/loading/unit_load_info.h"

namespace Orvel {
namespace {

Handle<TimelineDirector> MakeDirector(std::string name, Handle<Transform> parent)
{
    const auto director = EngineObject::Create(std::move(name), parent)->AddComponent<TimelineDirector>();
    return director;
}

// Parts that the avatar lacks are passed over, so a model without a face animator still gets its
// other tracks bound.
void BindAvatar(const Handle<TimelineDirector>& director, const Handle<Avatar>& avatar)
{
    if (avatar->FaceAnimator)
        BindTrackTimeline::Bind(director, BindInfo(std::string(AvatarTimelineTrackNames::EyeTrackName),
                                                   avatar->FaceAnimator->GetTransform()));
    if (avatar->RootAnimator())
        BindTrackTimeline::Bind(director, BindInfo(std::string(AvatarTimelineTrackNames::PositionTrackName),
                                                   avatar->RootAnimator(), false));
    if (const auto costume = avatar->CostumePartsReference(); costume && costume->Animator())
        BindTrackTimeline::Bind(
            director, BindInfo(std::string(AvatarTimelineTrackNames::ReactionTrack), costume->Animator(), false));
}

void BindCostume(const Handle<TimelineDirector>& director, const Handle<Avatar>& avatar)
{
    if (const auto costume = avatar->CostumePartsReference(); costume && costume->CostumeAnimator())
        BindTrackTimeline::Bind(
            director, BindInfo(std::string(AvatarTimelineTrackNames::CostumeTrack), costume->CostumeAnimator(), false));
}

} // namespace

REGISTER_COMPONENT(IdleMotionReference);
REGISTER_COMPONENT(IdleMotionPlayer);

void IdleMotionReference::OnWake()
{
    if (idleMotionTimeline)
        stopped = idleMotionTimeline->OnStopped().Subscribe(this, [this] { OnStop(); });
    Measure();
}

// Takes the latest clip end on the reaction track: clips ending at 2 and 3.5 seconds give 3.5.
// Without a timeline or that track it is 0. Timelines are loaded after the reference is made, so
// the player measures again once the loads are done.
void IdleMotionReference::Measure()
{
    IdleMotionEndTime = 0;
    if (!idleMotionTimeline || !idleMotionTimeline->Asset())
        return;
    const Ref<Track> reaction = idleMotionTimeline->Asset()->FindTrack(AvatarTimelineTrackNames::ReactionTrack);
    if (!reaction)
        return;
    for (const Ref<Clip>& clip : reaction->clips)
        IdleMotionEndTime = std::max(IdleMotionEndTime, clip->End());
}

void IdleMotionReference::OnDestroy()
{
    stopped.Dispose();
}

void IdleMotionReference::Clear()
{
    stopped.Dispose();
}

void IdleMotionReference::SetData(int loopCount, bool isDefault, bool ignoreRandomPlay)
{
    LoopCount = loopCount;
    IsDefault = isDefault;
    IsIgnoreRandomPlay = ignoreRandomPlay;
}

// A motion that is already playing isn't restarted. The object is switched on first, because
// `OnStop` leaves it switched off.
void IdleMotionReference::Play()
{
    if (idleMotionTimeline && idleMotionTimeline->IsPlaying())
        return;
    SetActive(true);
    if (idleMotionTimeline)
        idleMotionTimeline->Play();
    if (costumeMotionTimeline && costumeMotionTimeline->Asset())
        costumeMotionTimeline->Play();
}

void IdleMotionReference::Stop()
{
    if (idleMotionTimeline)
        idleMotionTimeline->Stop();
    if (costumeMotionTimeline)
        costumeMotionTimeline->Stop();
}

// The count only goes up, so a waiter that noted it beforehand can tell that a stop has happened
// since, even if the motion was started again.
void IdleMotionReference::OnStop()
{
    ++stops;
    SetActive(false);
}

void IdleMotionReference::SetDirectors(Handle<TimelineDirector> idle, Handle<TimelineDirector> costume)
{
    idleMotionTimeline = idle;
    costumeMotionTimeline = costume;
}

Handle<TimelineLoader> IdleMotionPlayer::TimelineLoader()
{
    return ComponentLocator::Get<Orvel::TimelineLoader>();
}

void IdleMotionPlayer::OnWake()
{
    connectMotionTimelineName = ResourcePaths::Get(PathType::ConnectMotionTimelineName);
    if (templateTimelineDirector)
        return;
    // A player that the content made without a template gets a plain one: a motion with its two directors.
    const auto reference = EngineObject::CreateTemplate("IdleMotion")->AddComponent<IdleMotionReference>();
    reference->SetDirectors(MakeDirector("IdleMotionTimeline", reference->GetTransform()),
                            MakeDirector("CostumeMotionTimeline", reference->GetTransform()));
    templateTimelineDirector = reference;
    ownTemplate = reference->GetObject();
}

void IdleMotionPlayer::OnDestroy()
{
    Clear();
    idleMotionDisposable.DropAll();
    Destroy(ownTemplate);
}

// An avatar without motion data gets an empty list, and so just the connect motion.
void IdleMotionPlayer::Setup(Handle<Avatar> avatar, std::function<void()> callback)
{
    const auto motions = UnitAvatar::GetAvatarOutGameMotionData(avatar->AvatarId);
    Setup(avatar, motions ? Motions(motions->begin(), motions->end()) : Motions{}, std::move(callback));
}

// `Clear` comes first and drops the loads of an earlier setup, so that their completion can't run
// against the new references.
void IdleMotionPlayer::Setup(Handle<Avatar> avatar, Motions motions, std::function<void()> callback)
{
    Clear();
    onFinish = std::move(callback);
    CloneTimelineDirector(motions);
    Create(avatar, motions);
}

// The name serves twice: as the key that `Play` looks up, and as the object name that
// `EnqueueManualMotion` compares.
Handle<IdleMotionReference> IdleMotionPlayer::MakeReference(const std::string& name)
{
    const Handle<IdleMotionReference> copy = Instantiate(templateTimelineDirector, GetTransform());
    copy->GetObject()->SetName(name);
    playMotions[name] = copy;
    return copy;
}

void IdleMotionPlayer::CloneTimelineDirector(const Motions& motions)
{
    // Motions that share a resource name share one reference, with the settings of the first.
    for (const auto& motion : motions) {
        const std::string name = motion->GetResourceName();
        if (playMotions.contains(name))
            continue;
        MakeReference(name)->SetData(motion->GetLoopCount(), motion->GetIsDefault(), motion->GetIgnoreRandomPlay());
    }
    if (!playMotions.contains(connectMotionTimelineName))
        MakeReference(connectMotionTimelineName)->SetData(0, false, false);
}

// Makes two loads for each motion and two for the connect motion, so three motions make eight. The
// list is captured by value, since the loads may finish after this call has returned.
void IdleMotionPlayer::Create(Handle<Avatar> avatar, const Motions& motions)
{
    std::vector<Routine> loads;
    loads.push_back(LoadIdleMotionTask(avatar, connectMotionTimelineName));
    loads.push_back(LoadCostumeMotionTask(avatar, connectMotionTimelineName));
    for (const auto& motion : motions) {
        loads.push_back(LoadIdleMotionTask(avatar, motion->GetResourceName()));
        loads.push_back(LoadCostumeMotionTask(avatar, motion->GetResourceName()));
    }
    CoroutineRunner::Run(std::move(loads), compositeDisposable, [this, motions] { OnCompleteLoadAll(motions); });
}

Routine IdleMotionPlayer::LoadIdleMotionTask(Handle<Avatar> avatar, std::string name)
{
    co_await LoadMotionTimeline(avatar, name, AvatarIdleTimelineInfo(name).Path, false);
}

Routine IdleMotionPlayer::LoadCostumeMotionTask(Handle<Avatar> avatar, std::string name)
{
    const auto costume = avatar ? avatar->CostumePartsReference() : nullptr;
    const CostumeIdleTimelineInfo info(costume ? costume->CostumeBoneType() : CostumeBoneType::Pants, name);
    // Trousers have no costume motion.
    if (info.IsValid())
        co_await LoadMotionTimeline(avatar, name, info.Path, true);
}

// Turns the loader's callbacks into something a routine can await. Both callbacks set `isDone`, so
// either one ends the wait. They write to a local of this coroutine, which is why the load is tied
// to `compositeDisposable`, the lifetime that the routine itself runs under.
Routine IdleMotionPlayer::LoadMotionTimeline(Handle<Avatar> avatar, std::string name, std::string path, bool isCostume)
{
    bool isDone = false;
    const auto arrived = [this, avatar, name, isCostume, &isDone](const Ref<TimelineAsset>& timeline) {
        isDone = true;
        // The avatar or the reference may have gone while the timeline was loading. `isDone` is
        // already set here, so the wait ends even then.
        const auto found = playMotions.find(name);
        if (!avatar || found == playMotions.end() || !found->second)
            return;
        const Handle<TimelineDirector> director =
            isCostume ? found->second->CostumeMotionTimeline() : found->second->IdleMotionTimeline();
        director->SetAsset(timeline);
        director->GetObject()->SetName(name);
        if (isCostume)
            BindCostume(director, avatar);
        else
            BindAvatar(director, avatar);
    };
    TimelineLoader()->Load(std::move(path), compositeDisposable, arrived, [&isDone] { isDone = true; });
    co_await WaitUntil([&isDone] { return isDone; });
}

// The first motion marked as default is taken, or the connect motion if there is none. The connect
// motion can still be asked for by name but is kept out of the random picks, as are those marked
// `IsIgnoreRandomPlay`.
void IdleMotionPlayer::OnCompleteLoadAll(const Motions& motions)
{
    connectMotion = playMotions[connectMotionTimelineName];
    defaultMotion = connectMotion;
    for (const auto& motion : motions) {
        if (motion->GetIsDefault()) {
            defaultMotion = playMotions[motion->GetResourceName()];
            break;
        }
    }
    currentMotion = defaultMotion;
    manualPlayMotions.clear();
    currentPlayMotions.clear();
    for (const auto& [name, reference] : playMotions) {
        reference->Measure();
        reference->SetActive(false);
        manualPlayMotions.push_back(reference);
        if (reference != connectMotion && !reference->IsIgnoreRandomPlay)
            currentPlayMotions.push_back(reference);
    }
    // Called through a copy, because the callback may run `Setup` again and replace `onFinish`.
    if (const auto callback = onFinish)
        callback();
}

// Automatic play ignores `motionName`. When the connect motion is itself the default, the cycle
// gets no first motion, as it opens with the connect motion anyway. In manual play, an empty or
// unknown name leaves the current motion as it is.
void IdleMotionPlayer::Play(bool isAutoPlay, const std::string& motionName)
{
    Broker::Publish(EnableIkColliderAnimationMessage{});
    if (isAutoPlay) {
        if (!defaultMotion)
            return;
        defaultMotion->Play();
        // A default of its own plays once to its end, then the cycle begins.
        StartCycle(defaultMotion == connectMotion ? nullptr : defaultMotion, false);
        return;
    }
    const auto named = playMotions.find(motionName);
    if (motionName.empty() || named == playMotions.end())
        return;
    if (currentMotion)
        currentMotion->Stop();
    currentMotion = named->second;
    currentMotion->Play();
}

void IdleMotionPlayer::StartCycle(Handle<IdleMotionReference> first, bool afterItsLoops)
{
    idleMotionDisposable.DropAll();
    RunRoutine(idleMotionDisposable, Cycle(std::move(first), afterItsLoops));
}

// Each round plays the connect motion for its measured length, releases it, then plays a picked
// motion until its loops are done. `CanVoicePlay` is raised for the connect part and lowered once
// the cycle moves on.
Routine IdleMotionPlayer::Cycle(Handle<IdleMotionReference> first, bool afterItsLoops)
{
    if (first)
        co_await (afterItsLoops ? ReleaseAfterItsLoops(first) : Release(first));
    for (;;) {
        if (connectMotion)
            connectMotion->Play();
        CanVoicePlay = true;
        co_await WaitSeconds(connectMotion ? connectMotion->IdleMotionEndTime : 0);
        if (IsVoicePlaying) {
            // Her line is not over: the connect motion starts again and the cycle waits for it.
            StopMotions();
            continue;
        }
        CanVoicePlay = false;
        if (connectMotion)
            co_await Release(connectMotion);
        PlayIdleMotion();
        co_await ReleaseAfterItsLoops(currentMotion);
    }
}

// The count is read before the message goes out, since the message may stop the motion at once; a
// count read afterwards would already include that stop, and the wait might never end. From a
// count of 4 it waits for any other value. A motion that is destroyed ends the wait as well.
Routine IdleMotionPlayer::Release(Handle<IdleMotionReference> motion)
{
    const int stops = motion ? motion->Stops() : 0;
    Broker::Publish(timeMachineExitMessage);
    if (motion)
        co_await WaitUntil([motion, stops] { return !motion || motion->Stops() != stops; });
}

// A loop count of 0 releases at once. With 2, counts of 1 and 2 pass by and 3 releases the motion.
Routine IdleMotionPlayer::ReleaseAfterItsLoops(Handle<IdleMotionReference> motion)
{
    if (motion && motion->LoopCount != 0) {
        // Each loop-counted motion waits for its own count.
        const int loops = motion->LoopCount;
        bool isRepeated = false;
        const Lifetime counting;
        // The flag stays set once raised, so a lower count arriving before the next check doesn't
        // undo it. Messages aren't matched to a motion: any count above `loops` will do.
        Broker::Receive<TimeMachineCountMessage>().Subscribe(
            counting,
            [&isRepeated, loops](const TimeMachineCountMessage& message) { isRepeated |= message.Count > loops; });
        co_await WaitUntil([&isRepeated] { return isRepeated; });
    }
    co_await Release(motion);
}

void IdleMotionPlayer::PlayIdleMotion()
{
    if (!currentPlayMotions.empty()) {
        // The index has to stay below the size, so this relies on `Range` leaving out its upper
        // bound. The same motion may come up twice running.
        const int32_t index = Random::Range(0, static_cast<int32_t>(currentPlayMotions.size()));
        currentMotion = currentPlayMotions[static_cast<size_t>(index)];
    }
    // With no motion to pick, the one before plays again.
    if (currentMotion)
        currentMotion->Play();
}

// An unknown name replays the motion that was current before. The cycle takes over once the chosen
// motion has done its loops.
void IdleMotionPlayer::EnqueueManualMotion(const std::string& motionName)
{
    Stop();
    if (currentMotion)
        currentMotion->Stop();
    for (const Handle<IdleMotionReference>& reference : manualPlayMotions) {
        if (reference && reference->ObjectName() == motionName) {
            currentMotion = reference;
            break;
        }
    }
    if (currentMotion)
        currentMotion->Play();
    StartCycle(currentMotion, true);
}

// The cycle goes first: stopping the motions can raise their stop counts, which a live cycle would
// take as its cue to go on to the next one.
void IdleMotionPlayer::Stop()
{
    idleMotionDisposable.DropAll();
    StopMotions();
}

// Leaves the cycle running, since `Cycle` itself calls this while a voice line is still playing.
void IdleMotionPlayer::StopMotions()
{
    for (const auto& [name, reference] : playMotions) {
        if (reference)
            reference->Stop();
    }
    Broker::Publish(DisableIkColliderAnimationMessage{});
}

void IdleMotionPlayer::Clear()
{
    for (auto& [name, reference] : playMotions) {
        if (reference) {
            // The stop subscription is dropped before the object goes, so that its destruction
            // can't call `OnStop`.
            reference->Clear();
            Destroy(reference->GetObject());
        }
    }
    playMotions.clear();
    compositeDisposable.DropAll();
    idleMotionDisposable.DropAll();
    defaultMotion = currentMotion = connectMotion = nullptr;
    currentPlayMotions.clear();
    manualPlayMotions.clear();
    // Its own loads went with `compositeDisposable`, and its timelines with the references. Clearing the shared loader
    // would drop the loads of every other caller too, which would then wait for ever.
}

} // namespace Orvel
