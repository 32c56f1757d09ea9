/*
 * Checks the helpers that play timelines and bind them to a scene. Each test writes its objects as
 * markup, then lets time run with Advance or jumps to a moment with Seek. Where order matters, the
 * cues that were reached are compared as a list, and some tests add their own "done" to it so that
 * the completion has its place among them. Bindings and silhouettes are judged by what the objects
 * or the captured screen look like.
 */
#include "engine/render/renderer.h"
#include "stage/timeline/silhouette_track.h"
#include "stage/timeline/timeline_bindings.h"
#include "stage/timeline/tween_animation_extensions.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/timeline_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

class TimelinePlayerTest : public TimelineTest {
public:
    /// A hidden effect whose cue comes at its start.
    Handle<TimelineDirector> Effect(std::string_view cue, double seconds, std::string_view wrapMode = "none")
    {
        return Stage(fmt::format(R"(active="false" wrapMode="{}")", wrapMode),
                     fmt::format(R"(<timeline duration="{}"><cue at="0" id="{}"/></timeline>)", seconds, cue));
    }
};

TEST_F(TimelinePlayerTest, AGroupWaitsForAllOfTheOneBefore)
{
    // At 0.9 "a" is over but "b" runs until 1, so "c" has to wait. At 1.2 it has begun, and by 1.7
    // its half second is over. Holding its last frame does not keep "b" from counting as finished,
    // and the empty group in between is passed through.
    TimelinePlayer::PlayEffects({{Effect("a", 0.5), Effect("b", 1, "hold")}, {}, {Effect("c", 0.5)}},
                                [&] { cues.push_back("done"); });
    Advance(0.9);
    EXPECT_THAT(cues, ElementsAre("a", "b"));
    Advance(0.3);
    EXPECT_THAT(cues, ElementsAre("a", "b", "c"));
    Advance(0.5);
    EXPECT_THAT(cues, ElementsAre("a", "b", "c", "done"));
}

TEST_F(TimelinePlayerTest, AnEffectThatIsDestroyedNeverReportsBack)
{
    const auto effect = Effect("a", 1);
    TimelinePlayer::PlayEffect(effect, [&] { cues.push_back("done"); });
    Advance(0.5);
    // Destroyed halfway through its one second. By 1.5 "done" would long have been due.
    Destroy(effect->GetObject());
    Advance(1);
    EXPECT_THAT(cues, ElementsAre("a"));
}

TEST_F(TimelinePlayerTest, OnlyTheNamedTracksAndGroupsPlay)
{
    const auto director = Stage("", R"(
      <timeline duration="0.1">
        <track name="base"><cue at="0" id="base"/></track>
        <group name="left"><cue at="0" id="left"/></group>
        <group name="right" muted="true"><cue at="0" id="right"/></group>
      </timeline>)");
    // "right" is muted in the timeline itself, yet naming it makes it play. The muting is decided
    // anew by each call: the second names only "left", and neither "base" nor "right" sounds
    // again.
    TimelinePlayer::PlayWithMute(director, {"base", "right"});
    Advance(0.2);
    TimelinePlayer::PlayWithMute(director, {"left"});
    Advance(0.2);
    EXPECT_THAT(cues, ElementsAre("base", "right", "left"));
}

TEST_F(TimelinePlayerTest, AStreamPlaysUntilItIsDisposedOrTheDirectorStops)
{
    const auto director = Stage("", R"(<timeline duration="1"/>)");
    // Disposing stops the director without reporting an end; the callback would fail the test.
    PlayAsStream(director).Subscribe(this, [] { FAIL(); }).Dispose();
    EXPECT_FALSE(director->IsPlaying());

    // The play ends at 1 and the callback starts another, which is about half done at 1.5. The
    // finished stream must not stop it.
    PlayAsStream(director).Subscribe(this, [&] { director->Play(); });
    Advance(1.5);
    EXPECT_TRUE(director->IsPlaying()) << "the second play is not the stream's";
}

TEST_F(TimelinePlayerTest, AControlClipCopiesTheTemplateThatItWasGiven)
{
    const auto director = Stage("", R"(
      <timeline><track name="fx"><control name="burst" target="slot" to="1"/></track></timeline><Node id="slot"/>)");
    // The clip lasts from 0 to 1, so a copy of the template stands in the slot at 0.5, and by 1.5
    // it has been removed again.
    TimelinePlayer::Replace(director, "fx", "burst", EngineObject::CreateTemplate("confetti"), true);
    Advance(0.5);
    EXPECT_TRUE(Node("slot")->Find("confetti")->IsActiveInHierarchy());
    Advance(1);
    EXPECT_EQ(Node("slot")->ChildCount(), 0);
}

TEST_F(TimelinePlayerTest, TracksAndClipsAreBoundByName)
{
    const auto director = Stage("", R"(
      <timeline duration="2">
        <track name="Dancer"><animate position="0: 0, 2: 2 0 0"><part path="arm" scale="0: 1, 2: 3"/></animate></track>
        <track name="Lamp"><show to="0.5"/></track>
        <track name="Lamp"><silhouette/></track>
        <track><control name="Smoke" from="1"/></track>
      </timeline>)");
    const auto scene = Show(R"(
      <Node><Object id="model" script="Animator" y="7"><Object id="arm"/></Object>
        <Object id="Lamp"/><Object id="Smoke" active="false"/></Node>)");
    Bindings bindings;
    // Lamp and Smoke are found by their names through Setup. The dancer is added by hand because
    // her object is called "model" and not "Dancer".
    bindings.Setup(std::array{scene->GetTransform()}, false);
    bindings.bindInfos.emplace_back("Dancer", Node("model")->GetComponent<Animator>(), true);
    {
        // The second Lamp track is a silhouette, which cannot be bound this way and is reported,
        // while the first one is bound all the same. The block ends the expectation, so it does
        // not cover the clips bound next.
        const ExpectedErrors unsupported("Track type not implemented");
        BindTrackTimeline::Bind(std::array{director}, bindings.bindInfos);
    }
    BindClipTimeline::Bind(director, bindings.bindInfos);

    Seek(director, 1);
    // Halfway through, the track gives x 1 and the model keeps her own y of 7. The arm, going from
    // 1 to 3, is at 2.
    EXPECT_EQ(Node("model")->LocalPosition(), Vector3(1, 7, 0));
    EXPECT_EQ(Node("arm")->LocalScale().x, 2);
    EXPECT_FALSE(Node("Lamp")->IsActiveSelf());
    EXPECT_TRUE(Node("Smoke")->IsActiveSelf());

    Node("model")->GetComponent<Animator>()->SetEnabled(false);
    Seek(director, 2);
    // The arm would be at 3 by now, but a disabled Animator is no longer moved by its track.
    EXPECT_EQ(Node("arm")->LocalScale().x, 2);

    const ExpectedErrors nothing("What to bind is null or empty.");
    // The entries above all went into `bindInfos`, so this list is still empty, which is reported
    // as an error.
    BindClipTimeline::Bind(std::array{director}, bindings.bindClipInfos);
}

TEST_F(TimelinePlayerTest, ASilhouetteTakesTheColourThatAListenerGivesItsClip)
{
    const auto director = Stage("", R"(
      <timeline duration="3">
        <silhouette target="member" to="1" fromColor="#f00" toColor="#f00"/>
        <silhouette target="member" from="2" silhouetteState="Disable"/>
      </timeline>
      <RawImage id="member" script="SilhouetteEffect"/>)");
    Broker::Receive<SilhouetteEffectPlayMessage>().Subscribe(this, [](const SilhouetteEffectPlayMessage& message) {
        // The clip is written as red throughout, so blue near its end can come only from this
        // listener. At 2.5 the Disable clip is running and the image shows its plain white.
        message.Playable->ForEachInput([](auto& input) { input.settings.ToColor = Color::Blue(); });
    });
    for (const auto& [time, color] : {std::pair{0.0, Color::Red()}, {0.999, Color::Blue()}, {2.5, Color::White()}}) {
        Seek(director, time);
        const Pixel middle = Renderer::CaptureScreen().At(960, 540);
        EXPECT_THAT(Color::FromBytes(middle.r, middle.g, middle.b), IsColor(color)) << time;
    }
}

TEST_F(TimelinePlayerTest, ATweenAnimationReportsItsCompletion)
{
    const auto animation = Show(R"(<Node script="TweenAnimation" from="0" to="1"/>)")->GetComponent<TweenAnimation>();
    int completions = 0;
    PlayAsObservable(animation).Subscribe(this, [&] { ++completions; });
    Advance(1);
    // The restarted animation runs to its end as well, but its subscription is already disposed,
    // so the count stays at the 1 of the first play.
    RestartAsObservable(animation).Subscribe(this, [&] { ++completions; }).Dispose();
    Advance(1);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace Orvel
