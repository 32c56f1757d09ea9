#pragma once

#include "engine/reactive/stream.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel {

/// Plays timelines as effects. A director has finished when it stops or, if it holds or loops, once its duration has
/// passed. `onDone` belongs to the first director, and is dropped when that is destroyed.
namespace TimelinePlayer {

using Directors = std::vector<Handle<TimelineDirector>>;

/// Shows the director and its parent, and plays it from the start unless it starts by itself.
void PlayEffect(Handle<TimelineDirector> director, bool isRebuild = false);
void PlayEffect(Handle<TimelineDirector> director, std::function<void()> onDone, bool isRebuild = false);
/// All together.
void PlayEffects(Directors directors, std::function<void()> onDone = {}, bool isRebuild = false);
/// The groups one after another.
void PlayEffects(std::vector<Directors> groups, std::function<void()> onDone = {}, bool isRebuild = false);

/// Plays only the root tracks and groups that are named. The others stay muted, in the shared asset.
void PlayWithMute(Handle<TimelineDirector> director, const std::vector<std::string>& trackNames,
                  std::function<void()> onDone = {}, bool isRebuild = false);
void MuteTracks(const std::vector<Ref<Track>>& tracks, bool isMuted);

/// Changes the template that a control clip makes a copy of.
void Replace(Handle<TimelineDirector> director, std::string_view trackName, std::string_view clipName,
             Handle<EngineObject> prefab, bool isPlay = false, bool isRebuild = false);

/// Calls back at each stop, and once when the director's duration has passed.
void RevertTimeline(Handle<TimelineDirector> director, std::function<void()> onRevert);

} // namespace TimelinePlayer

using DirectorStream = Stream<Handle<TimelineDirector>>;

DirectorStream PlayedAsObservable(Handle<TimelineDirector> director);
DirectorStream PausedAsObservable(Handle<TimelineDirector> director);
DirectorStream StoppedAsObservable(Handle<TimelineDirector> director);
/// One value when the director's duration has passed since the subscription, on the clock that it plays by (real time
/// for one that plays unscaled), whatever the director does meanwhile.
DirectorStream ReachedAsObservable(Handle<TimelineDirector> director);
/// Subscribing plays it afresh, and disposing stops it. One value when it stops.
DirectorStream PlayAsStream(Handle<TimelineDirector> director);

} // namespace Orvel
