/*
 * Starts directors singly or in groups, tells when they finish, and offers their events as
 * streams. Calls that take a callback end up in PlayInTurn, which listens for the end of one
 * group, starts it through the plain PlayEffect, and calls itself with the groups that remain.
 * Muting and prefab changes are made on the director's asset before it is played.
 */
#include "stage/timeline/timeline_player.h"

#include "base/containers/collections.h"
#include "engine/timeline/control_track.h"

namespace Orvel {
namespace {

// The event is fetched when somebody subscribes, not when the stream is made. It carries no value,
// so the director is sent instead.
DirectorStream EventAsObservable(Handle<TimelineDirector> director, const Event<>& (TimelineDirector::*event)() const)
{
    return Streams::Create<Handle<TimelineDirector>>(
        [director, event](auto out) { (*director.*event)().Subscribe(out, [out, director] { out.Next(director); }); });
}

// Only wrap mode None is waited on for a stop; other modes finish after one duration, so a looping
// director of 4 seconds counts as finished after 4 although it plays on. First() completes the
// stream, which WhenAll needs.
Stream<> Finished(Handle<TimelineDirector> director)
{
    const bool stopsByItself = director->wrapMode == DirectorWrapMode::None;
    return (stopsByItself ? StoppedAsObservable(director) : ReachedAsObservable(director)).First().AsSignal();
}

/// Plays the first group, and the rest once that has finished.
void PlayInTurn(Handle<EngineObject> owner, std::vector<TimelinePlayer::Directors> groups, std::function<void()> onDone,
                bool isRebuild)
{
    // Reached after the last group, and also at once when there was nothing to play, so the
    // callback runs either way.
    if (groups.empty()) {
        if (onDone)
            onDone();
        return;
    }
    // Subscribed before the group is started below, so that a director that stops at once is not
    // missed.
    Streams::WhenAll(Select(groups.front(), &Finished)).Subscribe(owner, [=] {
        PlayInTurn(owner, Skip(groups, 1), onDone, isRebuild);
    });
    for (const Handle<TimelineDirector>& director : groups.front())
        TimelinePlayer::PlayEffect(director, isRebuild);
}

} // namespace

void TimelinePlayer::PlayEffect(Handle<TimelineDirector> director, bool isRebuild)
{
    if (const Handle<Transform> parent = director->GetTransform()->Parent())
        parent->SetActive(true);
    director->SetActive(true);
    if (isRebuild)
        director->RebuildGraph();
    // Such a director gets neither the rewind nor Play() from here; being made active is what is
    // left to start it.
    if (director->playOnAwake)
        return;
    director->SetTime(0);
    director->Play();
}

void TimelinePlayer::PlayEffect(Handle<TimelineDirector> director, std::function<void()> onDone, bool isRebuild)
{
    PlayEffects(Directors{director}, std::move(onDone), isRebuild);
}

void TimelinePlayer::PlayEffects(Directors directors, std::function<void()> onDone, bool isRebuild)
{
    PlayEffects(std::vector<Directors>{std::move(directors)}, std::move(onDone), isRebuild);
}

void TimelinePlayer::PlayEffects(std::vector<Directors> groups, std::function<void()> onDone, bool isRebuild)
{
    // Empty groups must go before the next line takes the first director of the first group. With
    // A, nothing and B, B follows A directly.
    std::erase(groups, Directors());
    const Handle<EngineObject> owner = groups.empty() ? nullptr : groups.front().front()->GetObject();
    PlayInTurn(owner, std::move(groups), std::move(onDone), isRebuild);
}

void TimelinePlayer::PlayWithMute(Handle<TimelineDirector> director, const std::vector<std::string>& trackNames,
                                  std::function<void()> onDone, bool isRebuild)
{
    for (const Ref<Track>& track : director->Asset()->rootTracks) {
        // The names are those that stay unmuted, and they are compared with root tracks only. The
        // children of a group take the group's state, whatever their own names are.
        track->muted = !Contains(trackNames, track->name);
        if (track->IsGroup())
            MuteTracks(track->children, track->muted);
    }
    PlayEffect(director, std::move(onDone), isRebuild || director->playOnAwake);
}

void TimelinePlayer::MuteTracks(const std::vector<Ref<Track>>& tracks, bool isMuted)
{
    for (const Ref<Track>& track : tracks)
        track->muted = isMuted;
}

void TimelinePlayer::Replace(Handle<TimelineDirector> director, std::string_view trackName, std::string_view clipName,
                             Handle<EngineObject> prefab, bool isPlay, bool isRebuild)
{
    const Ref<Track> track = director->Asset()->FindTrack(trackName);
    // If no control clip is found, no prefab changes, yet the director is still played when isPlay
    // is set.
    if (const auto clip = track ? FindEquals(track->clips, &Clip::displayName, clipName).As<ControlClip>() : nullptr)
        clip->prefab = prefab;
    if (isPlay)
        PlayEffect(director, isRebuild || director->playOnAwake);
}

void TimelinePlayer::RevertTimeline(Handle<TimelineDirector> director, std::function<void()> onRevert)
{
    // Subscribe as the play begins, because the reached stream counts the duration from the
    // subscription.
    StoppedAsObservable(director).Merge(ReachedAsObservable(director)).Subscribe(director->GetObject(), onRevert);
}

DirectorStream PlayedAsObservable(Handle<TimelineDirector> director)
{
    return EventAsObservable(director, &TimelineDirector::OnPlayed);
}

DirectorStream PausedAsObservable(Handle<TimelineDirector> director)
{
    return EventAsObservable(director, &TimelineDirector::OnPaused);
}

DirectorStream StoppedAsObservable(Handle<TimelineDirector> director)
{
    return EventAsObservable(director, &TimelineDirector::OnStopped);
}

DirectorStream ReachedAsObservable(Handle<TimelineDirector> director)
{
    // The timer does not look at the director's own time: subscribing 1 second into a play of 4
    // reports at 5.
    return Streams::Create<Handle<TimelineDirector>>([director](auto out) {
        // Counted on the clock that the director plays by, so that its end comes where its last frame stands.
        const TimeMode clock =
            director->updateMode == DirectorUpdateMode::UnscaledGameTime ? TimeMode::Real : TimeMode::Scaled;
        RunAfter(
            out, director->Duration(),
            [out, director] {
                out.Next(director);
                out.Complete();
            },
            clock);
    });
}

// Nothing plays until somebody subscribes, and each subscription starts the director anew.
DirectorStream PlayAsStream(Handle<TimelineDirector> director)
{
    return Streams::Create<Handle<TimelineDirector>>([director](auto out) {
        // This stop comes before the watch below exists, so it is not taken for the end of the new
        // play.
        if (director->IsPlaying())
            director->Stop();
        director->Play();

        // Whoever hears of the stop may play it again, and that play is not this stream's to end.
        const auto hasStopped = std::make_shared<bool>(false);
        const Subscription watch = director->OnStopped().Subscribe(out, [=] {
            // The flag is set before the listener is told, so a replay started from inside Next()
            // is already out of this stream's hands.
            if (std::exchange(*hasStopped, true))
                return;
            out.Next(director);
            out.Complete();
        });
        Owner(out).OnGone([=] {
            // Disposed first, so that the stop below is not reported to a subscriber that has
            // gone. The director is tested as well, since it may be gone too.
            watch.Dispose();
            if (!*hasStopped && director && director->IsPlaying())
                director->Stop();
        });
    });
}

} // namespace Orvel
