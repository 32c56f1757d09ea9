/*
 * Checks the order in which an IdleMotionPlayer plays its timelines and when it lets a voice play.
 * Each test timeline sends a cue with its own name, and the fixture collects those cues, so the
 * list shows which motions ran and in what order. SetUp publishes the timelines and creates the
 * loader, Ready waits until the player has its motions, and the tests then play and advance time.
 */
#include "core/objects/component_locator.h"
#include "masterdata/units/unit_interfaces.h"
#include "messages/timeline_messages.h"
#include "stage/timeline/timeline_loader.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/body/idle_motion_player.h"
#include "tests/content/content_flow.h"
#include "tests/support/master_data.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

/// A connect motion whose voice window lasts 0.3 s, and two short idle motions; "shy" is never picked at random.
class IdleMotionFlow : public ContentFlow {
public:
    void SetUp() override
    {
        // The motion's name is put in place of {0}, so the connect motion "greeting" is found at
        // Motions/Idle/greeting.
        LoadMasterData(R"(
            [ResourcePaths]
            Key | Path
            IdleMotionTimeline | Motions/Idle/{0}
            ConnectMotionTimelineName | greeting
        )");
        // The cue on ReactionTrack at 0.3 s ends the voice window, while the motion itself goes on
        // to 0.5 s. The other two motions send their cue at 0, so it marks their start.
        WriteAsset(
            "bundles/Motions/Idle/greeting.xml",
            R"(<timeline duration="0.5"><track name="ReactionTrack"><cue at="0.3" id="greeting"/></track></timeline>)");
        WriteAsset("bundles/Motions/Idle/wave.xml", R"(<timeline duration="0.4"><cue at="0" id="wave"/></timeline>)");
        WriteAsset("bundles/Motions/Idle/shy.xml", R"(<timeline duration="0.4"><cue at="0" id="shy"/></timeline>)");
        Publish();
        ComponentLocator::Create<TimelineLoader>();
        // The list gathers cues from every timeline that plays, so a motion that should be silent
        // shows up as well.
        Broker::Receive<UITimelineMessage>().Subscribe(
            this, [this](const UITimelineMessage& message) { cues.push_back(message.MessageId); });
    }

    // Inside the fixture this name hides the engine's own Row, which is why Motion has to write
    // Orvel::Row.
    struct Row : IAvatarOutGameMotionData {
        Row(std::string name, bool isDefault, bool ignoreRandomPlay)
            : name(std::move(name)), isDefault(isDefault), ignoreRandomPlay(ignoreRandomPlay)
        {
        }

        std::string name;
        bool isDefault = false;
        bool ignoreRandomPlay = false;

        int GetLoopCount() const override { return 0; }
        std::string GetResourceName() const override { return name; }
        bool GetIsDefault() const override { return isDefault; }
        bool GetIgnoreRandomPlay() const override { return ignoreRandomPlay; }
    };

    static Orvel::Row<IAvatarOutGameMotionData> Motion(std::string name, bool isDefault, bool ignoreRandomPlay = false)
    {
        return New<Row>(std::move(name), isDefault, ignoreRandomPlay);
    }

    // Setup loads the timelines over several frames and then calls back. The flag is a local
    // captured by reference, so the wait must finish before returning.
    void Ready(IdleMotionPlayer::Motions motions)
    {
        bool isReady = false;
        player->Setup(avatar, std::move(motions), [&] { isReady = true; });
        RunUntil([&] { return isReady; });
    }

    Handle<Avatar> avatar = EngineObject::Create("Avatar")->AddComponent<Avatar>();
    Handle<IdleMotionPlayer> player = EngineObject::Create("Player")->AddComponent<IdleMotionPlayer>();
    std::vector<std::string> cues;
};

TEST_F(IdleMotionFlow, WithoutADefaultTheCycleStartsAtTheConnectMotion)
{
    Ready({Motion("wave", false)});
    // A loaded motion waits as an inactive object until its turn comes.
    EXPECT_FALSE(player->PlayMotions().at("wave")->IsActiveSelf());
    EXPECT_DOUBLE_EQ(player->ConnectMotion()->IdleMotionEndTime, 0.3);

    player->Play(true);
    EXPECT_TRUE(player->CanVoicePlay);
    // At 0.4 s the voice window, which ended at 0.3 s, is closed, though the connect motion still
    // runs to 0.5 s.
    Advance(0.4);
    EXPECT_FALSE(player->CanVoicePlay);
    // Now at 1.0 s: greeting ran to 0.5 s, wave to 0.9 s, and greeting has begun again. Its window
    // is open, but its cue at 0.3 s has not come yet.
    Advance(0.6);
    EXPECT_THAT(cues, ElementsAre("greeting", "wave"));
    EXPECT_TRUE(player->CanVoicePlay);
    // At 1.3 s the second greeting has passed its cue, which came at about 1.2 s.
    Advance(0.3);
    EXPECT_THAT(cues, ElementsAre("greeting", "wave", "greeting"));
}

TEST_F(IdleMotionFlow, AVoiceHoldsTheConnectMotionUntilItEnds)
{
    Ready({Motion("wave", false)});
    player->Play(true);
    player->IsVoicePlaying = true;
    // One second is twice the length of the connect motion, so without the voice "wave" would have
    // started. Each is used because the held motion may send its cue more than once.
    Advance(1);
    EXPECT_TRUE(player->CanVoicePlay);
    EXPECT_EQ(player->CurrentMotion(), player->ConnectMotion());
    EXPECT_THAT(cues, testing::Each("greeting"));

    player->IsVoicePlaying = false;
    Advance(1);
    EXPECT_THAT(cues, testing::Contains("wave"));
}

TEST_F(IdleMotionFlow, AMotionLeftOutOfTheDrawPlaysOnlyWhenAsked)
{
    // "shy" is both the default and left out of the random draw. Being the default gives it the
    // first turn, and after that it must not be drawn.
    Ready({Motion("shy", true, true), Motion("wave", false)});
    player->Play(true);
    Advance(3);
    // The default comes first and once; the cycle then draws only "wave".
    EXPECT_EQ(cues.front(), "shy");
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "shy"), 1);

    // Asking by name gets round the draw, and the cue is there one frame later.
    player->EnqueueManualMotion("shy");
    Step();
    EXPECT_EQ(cues.back(), "shy");
    player->Stop();
    const size_t stopped = cues.size();
    // One second is longer than any of these motions, so a cycle that was still running would have
    // added a cue.
    Advance(1);
    EXPECT_EQ(cues.size(), stopped);
}

TEST_F(IdleMotionFlow, ClearingAPlayerLeavesOtherLoadsOfTimelinesAlone)
{
    bool isLoaded = false;
    // The test itself is named as the owner of this load. Clearing the player may drop only its
    // own requests, and if it dropped this one too, the callback awaited below would never come.
    IdleMotionPlayer::TimelineLoader()->Load("Motions/Idle/wave", this, [&](const auto&) { isLoaded = true; });
    player->Clear();
    RunUntil([&] { return isLoaded; });
}

} // namespace
} // namespace Orvel
