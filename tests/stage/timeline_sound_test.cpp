/*
 * Builds timelines from markup, plays them in the active scene and compares them with what the
 * sound manager reports. Director wraps the timeline's XML in an object and hands back its
 * TimelineDirector, which a test then plays and advances by hand.
 */
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/scene.h"
#include "engine/timeline/timeline_director.h"
#include "sound/sound_manager.h"
#include "tests/sound/sound_test.h"

namespace Orvel {
namespace {

/// Timelines that play sounds, or follow the music.
class TimelineSoundTest : public SoundTest {
public:
    static Handle<TimelineDirector> Director(std::string_view timeline)
    {
        const Handle<EngineObject> root = Layouts::Build(
            Markup::Parse(fmt::format(R"(<Object script="TimelineDirector">{}</Object>)", timeline), "test.xml"),
            "Test");
        root->MoveToScene(Scenes::Active());
        return root->GetComponent<TimelineDirector>();
    }
};

TEST_F(TimelineSoundTest, ASoundInARepeatedSectionIsHeardOnTheFirstPassAlone)
{
    const auto director =
        Director(R"(<timeline duration="2"><loop from="0" to="0.3"/><sound at="0.1" cueName="tick"/></timeline>)");
    director->Play();
    // Each pass lasts 0.3 s, so 0.85 s goes by the sound at 0.1, 0.4 and 0.7, and two of those
    // three must stay silent.
    Advance(0.85);
    EXPECT_TRUE(manager->IsSEPlaying(0));
    EXPECT_FALSE(manager->IsSEPlaying(1)) << "the passes after the first are silent";
}

TEST_F(TimelineSoundTest, ASyncClipBringsATimelineThatDriftsBackToTheMusic)
{
    manager->PlayBGM({.File = "ramp", .StartTime = 1});
    const auto director = Director(R"(<timeline duration="8"><bgmSync from="0" to="8"/></timeline>)");
    director->Play();
    Advance(0.5);
    const double music = static_cast<double>(manager->GetBGMSequencePositionTime()) / 1000;
    EXPECT_NEAR(director->Time(), music, 0.05) << "a second apart at the start, and so moved";

    // The jump leaves the timeline several seconds ahead of the music, so the clip has to correct
    // a drift in mid-play too, not just at its start.
    director->SetTime(5);
    Advance(0.1);
    EXPECT_NEAR(director->Time(), static_cast<double>(manager->GetBGMSequencePositionTime()) / 1000, 0.05);
}

} // namespace
} // namespace Orvel
