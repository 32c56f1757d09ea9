/*
 * Plays a song's title card on a timeline whose cues drive the flying triangles and the loop
 * state. A play call activates the object, requests the title image, picks the tracks and starts
 * the timeline. The second loop cue then marks the card as looping until `ReleaseLoop` publishes
 * the exit message and plays the voice. When the timeline stops, the object hides itself again.
 */
#include "common/widgets/effects/music_title_effect.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/resource_paths.h"
#include "messages/timeline_messages.h"
#include "sound/voice_playback.h"
#include "stage/timeline/timeline_player.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel::Effects {

/// Shards that fly in from beyond the screen's edges to where the layout has them.
class TriangleAnimation final : public Component {
public:
    void Play() { sequence.Restart(); }
    void PlayBackwards() { sequence.PlayBackwards(); }

    void OnWake() override
    {
        sequence = Sequence(this);
        AddSet(grayCanvasGroup, grayTriangles);
        AddSet(blackCanvasGroup, blackTriangles);
        // Kept alive and paused, the one sequence can be restarted and run backwards for each
        // showing. The random starts are therefore rolled once, at waking, and stay the same
        // afterwards.
        sequence.SetAutoKill(false).Pause();
    }

private:
    using Triangles = std::vector<Handle<RectTransform>>;

    void AddSet(const Handle<CanvasGroup>& group, const Triangles& triangles)
    {
        const Vector2 halfScreen = Vector2(Screen::Width(), Screen::Height()) / 2.0f;
        for (const auto& triangle : triangles) {
            const Vector2 home = triangle->AnchoredPosition();
            // Each triangle leaves through the corner on its own side of the centre. On a 1920 by
            // 1080 screen, a home of (-300, 200) with an offset of 50 starts at (-300 - 1010, 200
            // + 590), which is (-1310, 790). `From` makes that the start and the layout's place
            // the end.
            const Vector2 outward(home.x < 0 ? -1 : 1, home.y < 0 ? -1 : 1);
            const float offset = Random::Range(-positionRange, positionRange);
            const float rotation = Random::Range(-rotateRange, rotateRange);
            const float scale = Random::Range(1.0f, scaleRange);
            sequence
                .Join(Tweens::AnchoredMove(this, triangle, home + outward * (halfScreen + offset), duration)
                          .From()
                          .SetEase(moveEase))
                .Join(Tweens::Rotate(this, triangle, Vector3(rotation), duration, Tweens::Turn::Full)
                          .From()
                          .SetEase(moveEase))
                .Join(Tweens::Scale(this, triangle, Vector3(scale), duration).From().SetEase(moveEase));
        }
        sequence.Join(Tweens::Fade(this, group, 0, duration).From().SetEase(Ease::Linear));
    }

    Handle<CanvasGroup> grayCanvasGroup;
    Triangles grayTriangles;
    Handle<CanvasGroup> blackCanvasGroup;
    Triangles blackTriangles;
    float duration = 0.6f;
    float positionRange = 200;
    float rotateRange = 360;
    float scaleRange = 2;
    Ease moveEase = Ease::OutCubic;
    FIELDS(grayCanvasGroup, grayTriangles, blackCanvasGroup, blackTriangles, duration, positionRange, rotateRange,
           scaleRange, moveEase)

    Sequence sequence;
};

REGISTER_COMPONENT(TriangleAnimation);
REGISTER_COMPONENT(MusicTitleEffect);

void MusicTitleEffect::OnWake()
{
    OnCue(playableDirector, startAnimationId).Subscribe(this, [this] { triangleAnimation->Play(); });
    OnCue(playableDirector, backwardsAnimationId).Subscribe(this, [this] { triangleAnimation->PlayBackwards(); });
    // The cue comes round for the second time once the loop has really begun.
    OnCue(playableDirector, loopAnimationId).Subscribe(this, [this] {
        // Only the exact second cue counts, so later ones cannot switch the loop on again after a
        // release.
        if (++loopCueCount == 2)
            SetLooping(true);
    });
    playableDirector->OnStopped().Subscribe(this, [this] { SetActive(false); });
    SetActive(false);
}

void MusicTitleEffect::Play(int musicId, std::vector<int> characterIds)
{
    PlayWithSelectTrackName(musicId, {});
    // This has to follow the call above, which clears the ids.
    useCharacterIds = std::move(characterIds);
}

void MusicTitleEffect::PlayWithSelectTrackName(int musicId, const std::vector<std::string>& selectTrackNames)
{
    SetActive(true);
    musicTitleImage->LoadAssetBundle(ResourcePaths::Format(PathType::MusicTitle, musicId));
    // Holds the switchable tracks that were not chosen. With no selection the default
    // "EVENT_START" is chosen, which leaves "1ST_ANNIVERSARY" here. Root tracks outside
    // `switchTrackNames` never land in this list.
    const auto muted =
        Except(switchTrackNames, selectTrackNames.empty() ? std::vector{defaultActiveTrackName} : selectTrackNames);
    // Reset before the timeline starts, so that the cues of this showing count from zero.
    loopCueCount = 0;
    TimelinePlayer::PlayWithMute(playableDirector,
                                 Except(Select(playableDirector->Asset()->rootTracks, &Track::name), muted));
    SetLooping(false);
    useCharacterIds.clear();
}

void MusicTitleEffect::SetLooping(bool value)
{
    isLooping = value;
    if (!value)
        loopMark.reset();
    else if (!loopMark)
        loopMark.emplace();
}

void MusicTitleEffect::ReleaseLoop()
{
    Broker::Publish(TimeMachineExitMessage{true});
    SetLooping(false);
    // After `PlayWithSelectTrackName` alone the list of ids is empty.
    PlayVoice(VoicePlayType::ProduceBossChallengeStart, useCharacterIds);
}

} // namespace Orvel::Effects
