/*
 * Runs the mixers and behaviours of one play, and calls their hooks in order. The constructor
 * makes them and gathers the clips' boundaries, Start binds and starts them, and each Evaluate
 * sets local times and weights before it leaves, enters and updates clips. Two flags on each
 * behaviour, inside and running, pair the hooks, so that a pause can be resumed without entering
 * again. Any hook may lead to Stop, so the loops check for it as they go.
 */
#include "engine/timeline/timeline_graph.h"

#include "base/log.h"
#include "base/numbers/numeric.h"

namespace Orvel {
namespace {

constexpr std::string_view Context = "Playing a timeline";
/// What adding up a clip's start and length can be out by.
constexpr double Tolerance = 1e-9;

} // namespace

float ClipBehaviour::Progress() const
{
    // One second into a clip of 4 gives 0.25. A clip of no length gives 0 before its start and 1
    // from then on.
    return Duration() > 0 ? Clamp01(static_cast<float>(time / Duration())) : time >= 0;
}

TimelineGraph::TimelineGraph(TimelineDirector& director) : duration(director.Duration())
{
    if (!director.Asset())
        return;
    for (const Ref<Track>& track : director.Asset()->UnmutedTracks())
        RunGuarded(Context, [&] { AddTrack(director, track); });
    // NextBoundary searches by halves, which needs them in order.
    std::sort(boundaries.begin(), boundaries.end());
}

void TimelineGraph::AddTrack(TimelineDirector& director, const Ref<Track>& track)
{
    const Ref<TrackMixer> mixer = track->CreateMixer(director);
    // These are set after the mixer is made, so its constructor cannot use them, but OnBind can.
    mixer->director = &director;
    mixer->track = track;
    mixer->bindings = director.BindingsOf(*track);
    for (const Ref<Clip>& clip : track->clips) {
        const Ref<ClipBehaviour> behaviour = clip->CreateBehaviour(director);
        behaviour->director = &director;
        behaviour->clip = clip;
        mixer->inputs.push_back(behaviour);
        boundaries.insert(boundaries.end(), {clip->start, clip->End()});
    }
    // Added last, so a track that throws on the way leaves no half-made mixer in the list.
    mixers.push_back(mixer);
}

// With boundaries 0, 1, 1 and 2, the next after 1 is 2, so a shared edge is visited once. A clip
// that runs past a fixed duration is cut off there.
double TimelineGraph::NextBoundary(double after) const
{
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), after);
    return next == boundaries.end() ? duration : std::min(*next, duration);
}

void TimelineGraph::Start()
{
    for (const Ref<TrackMixer>& mixer : mixers) {
        if (isStopped)
            return;
        RunGuarded(Context, [&] {
            mixer->OnBind();
            for (const Ref<ClipBehaviour>& input : mixer->inputs)
                input->OnGraphStart();
            mixer->OnGraphStart();
        });
    }
}

void TimelineGraph::Evaluate(double time, Jump jump)
{
    const bool wentBack = time < lastTime.value_or(time);
    // The first evaluation has no earlier time, so it is never reported as a jump, and neither is
    // a jump to the same time.
    const bool hasJumped = jump != Jump::None && lastTime && time != *lastTime;
    lastTime = time;

    for (const Ref<TrackMixer>& mixer : mixers) {
        if (isStopped)
            return;
        RunGuarded(Context, [&] {
            mixer->time = time;
            for (const Ref<ClipBehaviour>& input : mixer->inputs) {
                // Counted from the clip's start, so negative before it.
                input->time = time - input->clip->start;
                input->weight = WeightAt(*input->clip, time);
                if (hasJumped)
                    input->OnJump(jump, wentBack);
            }
            EvaluateTrack(*mixer);
        });
    }
}

void TimelineGraph::EvaluateTrack(TrackMixer& mixer)
{
    // One clip is left before the next is entered, whichever way time goes.
    for (const Ref<ClipBehaviour>& input : mixer.inputs) {
        if (!input->IsActive() && std::exchange(input->isInside, false))
            Halt(*input);
    }
    // Stopping takes every weight away, so a hook that stops the director is the last to be called.
    for (const Ref<ClipBehaviour>& input : mixer.inputs) {
        // The state is asked again before each hook, since the one before may have stopped the
        // graph. After a pause the clip is still inside, so OnPlay comes without OnEnter.
        if (input->IsActive() && !std::exchange(input->isInside, true))
            input->OnEnter();
        if (input->IsActive() && !std::exchange(input->isRunning, true))
            input->OnPlay();
        if (input->IsActive())
            input->OnFrame();
    }
    if (!isStopped)
        mixer.OnFrame();
}

float TimelineGraph::WeightAt(const Clip& clip, double time) const
{
    // A clip's end is outside it, unless it is an instant or nothing comes after it.
    const double left = clip.End() - time;
    // With clips over 0 to 1 and 1 to 2, time 1 belongs to the second alone. At 2, the end of the
    // timeline, the second still counts.
    const bool includesEnd = clip.duration == 0 || clip.End() >= duration - Tolerance;
    if (time < clip.start || left < (includesEnd ? -Tolerance : Tolerance))
        return 0;
    const double risen = clip.blendIn > 0 ? (time - clip.start) / clip.blendIn : 1;
    const double remaining = clip.blendOut > 0 ? left / clip.blendOut : 1;
    // The smaller ramp wins. For a clip of 2 with a blend in of 0.5 and out of 1, time 0.25 and
    // time 1.5 both give 0.5.
    return Clamp01(static_cast<float>(std::min(risen, remaining)));
}

void TimelineGraph::Rebind(const Track& track)
{
    for (const Ref<TrackMixer>& mixer : mixers) {
        if (mixer->track.Get() == &track) {
            mixer->bindings = mixer->director->BindingsOf(track);
            RunGuarded(Context, [&] { mixer->OnBind(); });
        }
    }
}

void TimelineGraph::Halt(ClipBehaviour& behaviour)
{
    // The flag falls before the hook runs, so each OnPlay is answered by at most one OnPause, even
    // if the hook pauses again.
    if (std::exchange(behaviour.isRunning, false))
        RunGuarded(Context, [&] { behaviour.OnPause(); });
}

void TimelineGraph::Pause()
{
    for (const Ref<TrackMixer>& mixer : mixers) {
        for (const Ref<ClipBehaviour>& input : mixer->inputs)
            Halt(*input);
    }
}

void TimelineGraph::Stop()
{
    // Set first, so that a Start or Evaluate further up the call stack goes on to no other mixer.
    isStopped = true;
    for (const Ref<TrackMixer>& mixer : mixers) {
        for (const Ref<ClipBehaviour>& input : mixer->inputs) {
            input->weight = 0;
            Halt(*input);
            input->DropAll();
        }
        // Comes after the track's clips have been paused, so the mixer's last hook finds none of
        // them running.
        RunGuarded(Context, [&] { mixer->OnGraphStop(); });
        mixer->DropAll();
    }
}

} // namespace Orvel
