#pragma once

#include "engine/timeline/behaviours.h"

namespace Orvel {

/// The mixers and behaviours of one play of a timeline. Only the director uses it, and holds it during each call,
/// because any hook may have the director discard it.
class TimelineGraph {
public:
    explicit TimelineGraph(TimelineDirector& director);

    double Duration() const { return duration; }
    /// The first start or end of a clip after that time, or else the end of the timeline.
    double NextBoundary(double after) const;

    void Start();
    void Evaluate(double time, Jump jump);
    void Rebind(const Track& track);
    void Pause();
    /// No hook is called after this.
    void Stop();

private:
    void AddTrack(TimelineDirector& director, const Ref<Track>& track);
    void EvaluateTrack(TrackMixer& mixer);
    float WeightAt(const Clip& clip, double time) const;
    static void Halt(ClipBehaviour& behaviour);

    std::vector<Ref<TrackMixer>> mixers;
    std::vector<double> boundaries;
    double duration = 0;
    std::optional<double> lastTime;
    bool isStopped = false;
};

} // namespace Orvel
