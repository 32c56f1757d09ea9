/*
 * Keeps the clock and state of one playing timeline, and decides when its graph is built,
 * evaluated and discarded. While it plays, a callback in each frame passes the elapsed time to
 * Advance, which walks from one clip boundary to the next and has EvaluateOnce apply each stop.
 * Setting the time only marks it stale, and the next evaluation applies it. Hooks and listeners
 * may call back in at nearly any point, so flags change before calls go out, and local references
 * keep the graph alive during them.
 */
#include "engine/timeline/timeline_director.h"

#include "base/containers/collections.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/timeline/timeline_graph.h"

namespace Orvel {
namespace {

/// Ends the frame of a timeline that keeps jumping without getting anywhere.
constexpr int MaxStepsAtOnce = 1000;

/// A component is also disabled on the way to being destroyed, and then nothing has hidden it.
bool WasHidden(const Component& component)
{
    // The walk starts at the component's own node, so hiding either its object or one above it
    // counts.
    for (Handle<Transform> node = component.GetTransform(); node; node = node->Parent()) {
        if (!node->IsActiveSelf())
            return true;
    }
    return !component.IsEnabled();
}

} // namespace

REGISTER_COMPONENT(TimelineDirector);
REGISTER_METHOD(TimelineDirector, Play);
REGISTER_METHOD(TimelineDirector, Pause);
REGISTER_METHOD(TimelineDirector, Stop);

void TimelineDirector::OnEnable()
{
    if (playOnAwake)
        Play();
}

void TimelineDirector::OnDisable()
{
    // One that is destroyed has not finished, and says nothing.
    isStarted = isStarted && WasHidden(*this);
    Stop();
}

void TimelineDirector::SetAsset(Ref<TimelineAsset> asset)
{
    timeline.asset = std::move(asset);
    DiscardGraph();
}

double TimelineDirector::Duration() const
{
    // A built graph keeps the duration it was made with, so a change to the asset's length counts
    // from the next build.
    return graph ? graph->Duration() : timeline.asset ? timeline.asset->Duration() : 0;
}

void TimelineDirector::Play()
{
    // A second call while playing changes nothing and raises no event.
    if (std::exchange(isPlaying, true))
        return;
    isStarted = true;
    isStale = true;
    // The delta of the starting frame covers time before the start, so Tick passes 0 in that
    // frame.
    frameStarted = Time::FrameCount();
    EveryFrame(ticking, FramePhase::Animation, [this] { Tick(); });
    // One that starts late in a frame must not be drawn once as the layout left it.
    EveryFrame(ticking, FramePhase::Cameras, [this] {
        if (isStale && updateMode != DirectorUpdateMode::Manual && IsActiveAndEnabled())
            Evaluate();
    });
    // After a pause the graph is still there, and its behaviours go on. After a stop this makes
    // new ones.
    BuildGraph();
    onPlayed.Invoke();
}

void TimelineDirector::Pause()
{
    if (!std::exchange(isPlaying, false))
        return;
    ticking.DropAll();
    // During an evaluation the graph is not paused here, as its hooks are still running.
    // EvaluateOnce does it once they return.
    if (const Ref<TimelineGraph> paused = graph; paused && !isEvaluating)
        paused->Pause();
    onPaused.Invoke();
}

void TimelineDirector::Stop()
{
    // The event is raised last, when time, graph and flags are already reset, so a listener may
    // call Play again.
    const bool wasStarted = std::exchange(isStarted, false);
    isPlaying = isRepeating = false;
    ticking.DropAll();
    time.reset();
    DiscardGraph();
    if (wasStarted)
        onStopped.Invoke();
}

void TimelineDirector::SetTime(double seconds)
{
    MoveTo(seconds, Jump::Sought);
}

void TimelineDirector::JumpTo(double seconds)
{
    MoveTo(seconds, Jump::Steered);
}

void TimelineDirector::MoveTo(double seconds, Jump how)
{
    // From 4, JumpTo(1) sets the flag, and a later JumpTo(6) keeps it. SetTime clears it, and
    // ordinary playing leaves it alone.
    if (how != Jump::None)
        isRepeating = how == Jump::Steered && (isRepeating || seconds < Time());
    time = seconds;
    jump = how;
    isStale = true;
}

void TimelineDirector::RebuildGraph()
{
    DiscardGraph();
    BuildGraph();
}

void TimelineDirector::BuildGraph()
{
    if (graph)
        return;
    const auto built = New<TimelineGraph>(*this);
    // Stored before Start, so that a start hook which stops the director finds this graph to
    // discard.
    graph = built;
    built->Start();
}

void TimelineDirector::DiscardGraph()
{
    isStale = true;
    // The member is emptied before the stop hooks run, so a hook that discards again finds
    // nothing, and no graph is stopped twice.
    if (const Ref<TimelineGraph> discarded = std::exchange(graph, nullptr))
        discarded->Stop();
}

void TimelineDirector::Tick()
{
    if (updateMode == DirectorUpdateMode::Manual || !IsActiveAndEnabled())
        return;
    const float delta = updateMode == DirectorUpdateMode::GameTime ? Time::Delta() : Time::UnscaledDelta();
    Advance(Time::FrameCount() == frameStarted ? 0 : delta * speed);
}

void TimelineDirector::Evaluate()
{
    // Called from a hook, this only leaves the mark, and the loop already running takes another
    // step.
    isStale = true;
    if (isEvaluating)
        return;
    BuildGraph();
    const Ref<TimelineGraph> current = graph;
    // Repeats while hooks move the time, and ends when one of them discards or replaces the graph.
    for (int step = 0; step < MaxStepsAtOnce && isStale && graph && graph == current; ++step)
        EvaluateOnce();
}

// Each pass does one thing: apply a stale time, step forward, or deal with the end. With clips
// over 0 to 1 and 1 to 2, advancing 0.3 from 0.9 stops at 1 with 0.2 left, applies that, then
// stops at 1.2 and applies it.
void TimelineDirector::Advance(double seconds)
{
    if (!isPlaying || isEvaluating)
        return;
    BuildGraph();
    // What holds at the end is still evaluated in every frame.
    isStale = isStale || Time() >= Duration();

    const Ref<TimelineGraph> current = graph;
    for (int step = 0; step < MaxStepsAtOnce && isPlaying && graph == current; ++step) {
        const bool isAtEnd = Time() >= Duration();
        if (isStale)
            EvaluateOnce();
        else if (!isAtEnd && seconds > 0)
            seconds = StepForward(seconds);
        else if (isAtEnd && wrapMode == DirectorWrapMode::None)
            return Stop();
        else if (isAtEnd && wrapMode == DirectorWrapMode::Loop && Duration() > 0)
            SetTime(0);
        else
            return;
    }
}

double TimelineDirector::StepForward(double seconds)
{
    // Advance calls this only before the end and with nothing stale, so the boundary lies ahead
    // and no pending jump is overwritten.
    const double boundary = graph->NextBoundary(Time());
    const double left = seconds - (boundary - Time());
    MoveTo(left >= 0 ? boundary : Time() + seconds, Jump::None);
    return left;
}

void TimelineDirector::EvaluateOnce()
{
    const Ref<TimelineGraph> current = graph;
    if (const double end = current->Duration(); Time() > end)
        time = wrapMode == DirectorWrapMode::Loop && end > 0 ? std::fmod(Time(), end) : end;

    const bool wasPlaying = isPlaying;
    // Cleared before the hooks run, so that one which moves the time marks it stale again and gets
    // another step.
    isStale = false;
    isEvaluating = true;
    current->Evaluate(Time(), std::exchange(jump, Jump::None));
    isEvaluating = false;
    if (wasPlaying && !isPlaying)
        current->Pause();
}

std::vector<Handle<SceneMember>> TimelineDirector::BindingsOf(const Track& track) const
{
    // An explicit binding wins over the track's target, even when its object is empty.
    for (const BoundTimeline::TrackBinding& binding : timeline.bindings) {
        if (binding.track.Get() == &track)
            return {binding.object};
    }
    return ResolveAll(track.target);
}

void TimelineDirector::SetBinding(const Ref<Track>& track, Handle<SceneMember> object)
{
    std::erase_if(timeline.bindings, [&](const auto& binding) { return binding.track == track; });
    timeline.bindings.push_back({track, object});
    // A live graph takes the new binding at once, without being rebuilt.
    if (const Ref<TimelineGraph> current = graph)
        current->Rebind(*track);
}

Handle<SceneMember> TimelineDirector::Resolve(const ObjectReference& reference) const
{
    return FirstOrDefault(ResolveAll(reference.name));
}

std::vector<Handle<SceneMember>> TimelineDirector::ResolveAll(const std::string& name) const
{
    if (name.empty())
        return {};
    // Names that were set come first, so even "." can be redirected.
    for (const BoundTimeline::Reference& reference : timeline.references) {
        if (reference.name == name)
            return reference.objects;
    }
    if (name == ".")
        return {GetObject()};

    std::vector<Handle<SceneMember>> named;
    for (const Handle<Transform>& node : GetComponentsInChildren<Transform>(Inactive::Include)) {
        if (node->ObjectName() == name)
            named.push_back(node->GetObject());
    }
    return named;
}

void TimelineDirector::SetReference(const std::string& name, Handle<SceneMember> object)
{
    std::erase_if(timeline.references, [&](const auto& reference) { return reference.name == name; });
    timeline.references.push_back({name, {object}});
}

} // namespace Orvel
