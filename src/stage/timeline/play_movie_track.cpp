/*
 * Drives a stage's screen from the movie clips of a timeline track. Each frame the mixer walks the
 * behaviours in track order and moves them through None, Prepared and Playing by their activity
 * and weight; the behaviours only carry out the calls. The order of the inputs matters, because a
 * clip that starts also prepares its neighbour.
 */
#include "stage/timeline/play_movie_track.h"

#include "stage/stages/stage_screen.h"

namespace Orvel {
namespace {

NAMED_ENUM(ClipState, None, Prepared, Playing);

class PlayMovieBehaviour final : public ClipBehaviour {
public:
    PlayMovieBehaviour(const PlayMovieClip& clip, Handle<StageScreenRenderMovie> screen) : clip(clip), screen(screen) {}

    bool IsValid() const { return static_cast<bool>(screen); }

    void Prepare()
    {
        screen->LoadMovieIfNeededAndPrepare(clip.moviePath);
        state = ClipState::Prepared;
    }

    void Play()
    {
        screen->LoadMovieIfNeededAndPlay(clip.moviePath, clip.startFrame);
        state = ClipState::Playing;
    }

    void Stop()
    {
        state = ClipState::None;
        screen->StopMovie();
        screen->Clear();
    }

    // Held by reference, so the clip must outlive its behaviour.
    const PlayMovieClip& clip;
    Handle<StageScreenRenderMovie> screen;
    ClipState state = ClipState::None;
};

/// A clip is played only once it has been prepared: the first by the mixer, each other as the one before it starts.
class PlayMovieMixerBehaviour final : public TrackMixer {
public:
    void OnFrame() override
    {
        const auto& inputs = Inputs();
        for (size_t i = 0; i < inputs.size(); ++i) {
            auto& input = dynamic_cast<PlayMovieBehaviour&>(*inputs[i]);
            if (!input.IsValid())
                continue;
            if (i == 0 && input.state == ClipState::None)
                input.Prepare();
            if (input.IsActive() && input.state == ClipState::Prepared) {
                input.Play();
                if (i + 1 < inputs.size()) {
                    auto& next = dynamic_cast<PlayMovieBehaviour&>(*inputs[i + 1]);
                    if (next.IsValid())
                        next.Prepare();
                }
            }
            // Any weight below 0.000001 counts as zero. Clips that are merely prepared are left
            // alone, so they do not clear a screen that another clip may be using.
            if (input.Weight() < 1e-6f && input.state == ClipState::Playing)
                input.Stop();
        }
    }
};

} // namespace

Ref<ClipBehaviour> PlayMovieClip::CreateBehaviour(TimelineDirector& director)
{
    // An unresolved reference leaves the behaviour without a screen, and the mixer then passes
    // over it.
    const Handle<SceneMember> bound = director.Resolve(stageScreenRenderMovie);
    return New<PlayMovieBehaviour>(*this, bound ? bound->GetComponent<StageScreenRenderMovie>() : nullptr);
}

Ref<TrackMixer> PlayMovieTrack::CreateMixer(TimelineDirector&)
{
    return New<PlayMovieMixerBehaviour>();
}

REGISTER_CLIP("movie", PlayMovieClip, PlayMovieTrack);

} // namespace Orvel
