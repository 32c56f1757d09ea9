#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "devtools/test_views/fake_models.h"
#include "devtools/test_views/movie_player_properties.h"
#include "devtools/test_views/test_demo_view_layer.h"
#include "engine/reactive/broker.h"
#include "engine/scene/time.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/slider.h"
#include "messages/timeline_messages.h"
#include "realtime/zemps_client_controller.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include <chrono>
#include <thread>

namespace Orvel {
namespace {

using Clock = std::chrono::steady_clock;

/// The developers' test screens, each down its main path, opened as the shortcut list opens them.
class TestScreensFlow : public GameFlow {
protected:
    GameDriver& OpenTest(std::string_view view, std::string moviePath = "")
    {
        const auto properties = New<Orvel::Test::MoviePlayerProperties>();
        properties->SetMoviePath(std::move(moviePath));
        properties->SetIsLoopMovie(true);
        return game.Open(view, properties);
    }

    /// The realtime link answers on threads of its own, in real time, while the game's clock runs on.
    void AwaitLink(const std::function<bool()>& condition, std::string_view what)
    {
        for (const auto limit = Clock::now() + std::chrono::seconds(20); !condition();) {
            if (Clock::now() > limit)
                FAIL() << "Waited in vain for " << what;
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(TestScreensFlow, TheSamplesPlayTheirTimelineAndOpenTheNoticeDialog)
{
    OpenTest(ViewNames::TestSamples);
    const auto mark = game.Find("sampleMark")->GetTransform();
    const float resting = mark->LocalPosition().x;
    game.Tap("timelinePlayButton");
    EXPECT_GT(mark->LocalPosition().x, resting + 100) << "the timeline plays from its start";
    game.Tap("tab2");
    EXPECT_EQ(game.Find<CommonPushButtonGroup>("sampleButtonGroup")->SelectButton(),
              game.Find<CommonPushButton>("tab2"));
    game.Tap("selectThird");
    EXPECT_EQ(game.Find<CommonPushButtonGroup>("sampleButtonGroup")->SelectButton(),
              game.Find<CommonPushButton>("tab3"));

    game.Tap("noticeButton");
    EXPECT_TRUE(game.Shows("Starfall Festival"));
    EXPECT_TRUE(game.Shows("Gifts are kept for thirty days."));
    game.Back();
    EXPECT_FALSE(game.Shows("Starfall Festival")) << "the back key closes the notice";
    game.Back();
    EXPECT_NE(game.TopView(), ViewNames::TestSamples);
}

TEST_F(TestScreensFlow, TheSoundTestListsPlaysAndClearsItsChoice)
{
    OpenTest(ViewNames::TestSound).Tap("scroll[0]");
    // The home's own music has no period, and shows none rather than the year 1.
    EXPECT_EQ(game.TextOf("text"), "SwitchBgm.Id[1]\ncommon\n~\n");
    game.Tap("playButton");
    EXPECT_TRUE(ComponentLocator::Get<SoundManager>()->IsBGMPlaying(0));

    // The sound effects come after a change of category, with nothing chosen.
    game.Tap("categoryDropdown").Tap("Se");
    EXPECT_FALSE(game.Shows("SwitchBgm.Id[1]"));
    EXPECT_FALSE(ComponentLocator::Get<SoundManager>()->IsBGMPlaying(0));
    game.Tap("scroll[0]");
    EXPECT_TRUE(game.Shows("SeType["));

    // Each member with lines is offered once, and only her lines show.
    game.Tap("categoryDropdown").Tap("Voice");
    game.Tap("scroll[0]");
    EXPECT_TRUE(game.Shows("Voice.Id["));

    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TestSound));
}

TEST_F(TestScreensFlow, TheMovieListPlaysTheChosenMovieAndPausesOnATap)
{
    OpenTest(ViewNames::TestMovie).Tap("scroll[0]");
    EXPECT_FALSE(game.FindOrNull("scroll")) << "the list hides while a movie plays";

    game.Tap("screenButton");
    EXPECT_TRUE(game.FindOrNull("scroll")) << "a tap pauses and brings the list back";
    game.Tap("screenButton");
    EXPECT_FALSE(game.FindOrNull("scroll"));
    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TestMovie));
}

TEST_F(TestScreensFlow, TheMovieSampleFadesItsMovieInAndStopsItOnASecondPlay)
{
    OpenTest(ViewNames::TestMovieCodecSample, "Movies/Tutorial/Opening.usm")
        .Until([&] { return game.Find<Slider>("progressSlider")->Value() > 0; }, "the movie to play");

    // Seeking starts the movie again from that frame.
    game.Tap("seekSlider");
    game.Tap("playButton");
    const float stopped = game.Find<Slider>("progressSlider")->Value();
    game.Advance(1); // a while in which a movie that still played would move on
    EXPECT_EQ(game.Find<Slider>("progressSlider")->Value(), stopped);
}

TEST_F(TestScreensFlow, TheEffectTestStepsThroughItsNumbersAndRestoresTheFrameRate)
{
    const int before = Time::TargetFrameRate();
    OpenTest(ViewNames::TestEffectView).Tap("dropDown");
    game.Tap("nextSelectButton");
    EXPECT_EQ(game.TextOf("effectPathText"), "Eff_Common_001");
    // From the first, the previous stays there.
    game.Tap("backSelectButton");
    EXPECT_EQ(game.TextOf("effectPathText"), "Eff_Common_001");
    game.Tap("changeFps");
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(game.TextOf("changeFps"), "60fps");

    game.Tap("backButton");
    EXPECT_EQ(Time::TargetFrameRate(), before);
}

TEST_F(TestScreensFlow, TheScenarioTestOpensTheNumberedStory)
{
    OpenTest(ViewNames::TestAdvView).Tap("dropDown").Tap("dropDown").Tap("MainStory");
    game.Type("inputPath", "x").TapEmptySpace();
    EXPECT_EQ(game.TextOf("scenarioPathText"), "Scenarios/MainStory001") << "a number that is none changes nothing";
    game.Type("inputPath", "1").TapEmptySpace();
    EXPECT_EQ(game.TextOf("scenarioPathText"), "Scenarios/MainStory001");

    game.Tap("playButton").UntilView(ViewNames::Scenario);
}

TEST_F(TestScreensFlow, TheTimelineTestAsksTimelinesToSkip)
{
    int skips = 0;
    Broker::Receive<SkipTimelineMessage>().Subscribe(this, [&] { ++skips; });
    OpenTest(ViewNames::TestTimeline).Tap("skipButton");
    EXPECT_EQ(skips, 1);
}

TEST_F(TestScreensFlow, TheDanceDemoRebuildsInFixedModeAndReplaysOnlyAfterAReset)
{
    OpenTest(ViewNames::TestDemoView);
    const auto layer = ComponentLocator::Get<Orvel::Test::TestDemoViewLayer>();
    game.Tap("setFixedAvatarButton");
    EXPECT_EQ(layer->AvatarIds(), std::vector<int>(6, 2011));

    // A replay wants a reset first, and hides the controls until the timeline comes round again.
    game.Tap("playTimelineButton");
    EXPECT_TRUE(game.FindOrNull("setFixedAvatarButton"));
    game.Tap("stopTimelineButton").Tap("playTimelineButton");
    EXPECT_FALSE(game.FindOrNull("setFixedAvatarButton"));
    EXPECT_FALSE(game.FindOrNull("playTimelineButton"));

    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TestDemoView));
}

// The swap tests bring the test avatar, a member's own, into the running dance in the test costume and take her out
// again; each arrival is loaded with her model, and nothing is logged on the way.
TEST_F(TestScreensFlow, TheDanceDemoSwapsItsTestAvatarInAndBackInOrderAndAlternately)
{
    constexpr int Guest = Orvel::Test::TestDemoViewLayer::CheckTargetAvatarIds[0];
    OpenTest(ViewNames::TestDemoView);
    const auto layer = ComponentLocator::Get<Orvel::Test::TestDemoViewLayer>();
    const std::vector<int> own = layer->AvatarIds();
    ASSERT_GE(own.size(), 6u);
    const auto dancers = [] {
        std::vector<int> ids;
        for (const auto& dancer : ComponentLocator::Get<DanceSceneManager>()->CreateInfo()->AvatarCostumeInfoList)
            ids.push_back(dancer.AvatarId);
        return ids;
    };
    // How many of the guest dance, each with her face and the test costume on.
    const auto guestsOnStage = [] {
        int count = 0;
        for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll()) {
            if (avatar->AvatarId != Guest)
                continue;
            EXPECT_EQ(avatar->CostumeId, Orvel::Test::FakeModels::TestCostumeId);
            EXPECT_TRUE(avatar->FaceParts && avatar->CostumeParts) << "her model is loaded";
            ++count;
        }
        return count;
    };

    // In order: six presses bring her into positions 0 to 5 one by one, six more give each back.
    for (int step = 0; step < 12; ++step) {
        game.Tap("In order");
        const int position = step % 6;
        EXPECT_EQ(dancers()[static_cast<size_t>(position)], step < 6 ? Guest : own[static_cast<size_t>(position)]);
        EXPECT_EQ(guestsOnStage(), step < 6 ? step + 1 : 11 - step) << "after press " << step + 1;
    }
    EXPECT_EQ(dancers(), own);

    // Alternately: the swap buttons start switched on, so the first press switches one off and gives back what is
    // not out, which changes nothing; the next takes her into the first four positions at once, the third gives back.
    const size_t dancing = ComponentLocator::Get<AvatarPool>()->RentAll().size();
    game.Tap("Alternate 4");
    EXPECT_EQ(dancers(), own);
    EXPECT_EQ(ComponentLocator::Get<AvatarPool>()->RentAll().size(), dancing);
    game.Tap("Alternate 4");
    std::vector<int> swapped = own;
    std::fill_n(swapped.begin(), 4, Guest);
    EXPECT_EQ(dancers(), swapped);
    EXPECT_EQ(guestsOnStage(), 4);
    game.Tap("Alternate 4");
    EXPECT_EQ(dancers(), own);
    EXPECT_EQ(guestsOnStage(), 0);

    // All six at once, then the in-order cycle after a rebuild starts at position 0 again.
    game.Tap("Alternate 6").Tap("Alternate 6");
    EXPECT_EQ(guestsOnStage(), 6);
    SavePicture("TestDemoView-SwappedIn");
    game.Tap("Rebuild");
    EXPECT_EQ(dancers(), own);
    game.Tap("In order");
    EXPECT_EQ(dancers()[0], Guest);
    EXPECT_EQ(guestsOnStage(), 1);
}

TEST_F(TestScreensFlow, TheRealtimeTestSendsFromSenderToReceiverAndRemembersItsSettings)
{
    StandIn::RealtimeServer& realtime = servers.realtime;
    // The stand-in's API server is also the realtime test screens' token service.
    const std::string tokens = fmt::format("https://localhost:{}", server.Port());

    OpenTest(ViewNames::TestZem).Tap("Settings");
    game.Type("settingsServerAddressInput", "127.0.0.1")
        .Type("settingsServerPortInput", std::to_string(realtime.Port()))
        .Type("settingsTokenServerUrlInput", tokens)
        .Type("settingsKeepAliveInput", "20000")
        .Type("settingsTopicInput", "test_room")
        .TapEmptySpace();

    game.Tap("Receiver").Tap("receiverConnectButton");
    AwaitLink([&] { return game.Shows("Connection: connected"); }, "the receiver's connection");
    game.Tap("Sender").Tap("senderConnectButton");
    AwaitLink([&] { return game.Find<CommonPushButton>("senderSendButton")->IsInteractable(); },
              "the sender's connection");
    game.Type("senderMessageInput", "Hello there").Type("senderLvInput", "7").TapEmptySpace().Tap("senderSendButton");

    game.Tap("Receiver");
    AwaitLink([&] { return game.TextOf("receiverMessage") == "Hello there"; }, "the message");
    EXPECT_EQ(game.TextOf("receiverLv"), "7");

    // What is remembered leads back to the token server, and holds no token.
    const std::string stored = StoredSettings::GetString("TestZemLayer.ConnectSettings");
    EXPECT_NE(stored.find(tokens), std::string::npos) << stored;

    game.Launch().StartInTown();
    OpenTest(ViewNames::TestZem).Tap("Settings");
    EXPECT_EQ(game.TextOf("settingsServerPortInput"), std::to_string(realtime.Port()));
    EXPECT_EQ(game.TextOf("settingsTokenServerUrlInput"), tokens);
    EXPECT_EQ(game.TextOf("settingsTopicInput"), "test_room");
}

TEST_F(TestScreensFlow, TheGuildWarLinkTestJoinsItsTopicsAndAnnouncesItselfInTheLobby)
{
    // The stand-in's own "/api/gvg/get_server" leads to its guild war's realtime server.
    StandIn::RealtimeServer& realtime = servers.realtime;
    const std::string lobby = "/client->server/battle_groups/1/lobby";
    const auto listener = New<ZempsClientController>("lobby");
    std::vector<std::string> announcements;
    Broker::Receive<ZempsReceivedPayload>().Subscribe(this, [&](const ZempsReceivedPayload& message) {
        if (message.Client == listener.Get() && message.SectionType == 32769)
            announcements.emplace_back(message.Payload);
    });
    listener->Connect({"127.0.0.1", realtime.Port(), realtime.IssueToken(), 20000, {lobby}});
    AwaitLink(
        [&] {
            listener->Update();
            return listener->CurrentConnectState() == ConnectState::Connected;
        },
        "the lobby's listener");

    OpenTest(ViewNames::TestGvgZemConnect).Tap("connectButton");
    AwaitLink(
        [&] {
            listener->Update();
            return !announcements.empty();
        },
        "the announcement");
    EXPECT_NE(announcements[0].find(R"("player_id")"), std::string::npos) << announcements[0];
    EXPECT_TRUE(game.Shows("Connection: connected"));
    EXPECT_FALSE(game.Find<CommonPushButton>("connectButton")->IsInteractable());

    game.Tap("disconnectButton");
    AwaitLink([&] { return game.Shows("Connection: not connected"); }, "the disconnection");
    EXPECT_TRUE(game.Find<CommonPushButton>("connectButton")->IsInteractable());
    listener->Disconnect();
}

TEST_F(TestScreensFlow, TheRealtimeTestLeavesOutSettingsAndPayloadsThatItCannotRead)
{
    // Damaged remembered settings open the screen as on a first visit, with the layout's own values.
    StoredSettings::SetString("TestZemLayer.ConnectSettings", R"({"zempsAddr": "10.1.2.3", "zempsPort": )");
    OpenTest(ViewNames::TestZem).Tap("Settings");
    EXPECT_EQ(game.TextOf("settingsServerPortInput"), "9000");
    EXPECT_NE(game.TextOf("settingsServerAddressInput"), "10.1.2.3");

    StandIn::RealtimeServer& realtime = servers.realtime;
    game.Type("settingsServerAddressInput", "127.0.0.1")
        .Type("settingsServerPortInput", std::to_string(realtime.Port()))
        .Type("settingsTokenServerUrlInput", fmt::format("https://localhost:{}", server.Port()))
        .Type("settingsKeepAliveInput", "20000")
        .Type("settingsTopicInput", "test_room")
        .TapEmptySpace();
    game.Tap("Receiver").Tap("receiverConnectButton");
    AwaitLink([&] { return game.Shows("Connection: connected"); }, "the receiver's connection");

    // Anyone on the topic may publish bytes that are no test record: the receiver says so and goes on.
    const auto stranger = New<ZempsClientController>("stranger");
    stranger->Connect({"127.0.0.1", realtime.Port(), realtime.IssueToken(), 20000, {"test_room"}});
    AwaitLink(
        [&] {
            stranger->Update();
            return stranger->CurrentConnectState() == ConnectState::Connected;
        },
        "the stranger's connection");
    const ExpectedErrors error("The received payload is not a test record");
    stranger->Publish("lv=7");
    AwaitLink(
        [&] {
            stranger->Update();
            return error.Count() > 0;
        },
        "the stranger's payload");
    EXPECT_EQ(game.TextOf("receiverMessage"), "");
    EXPECT_TRUE(game.Find<CommonPushButton>("receiverDisconnectButton")->IsInteractable());
    stranger->Disconnect();
}

TEST_F(TestScreensFlow, TheRealtimeTestRefusesAPortThatIsNoNumber)
{
    OpenTest(ViewNames::TestZem).Tap("Settings").Type("settingsServerPortInput", "port").TapEmptySpace();
    const ExpectedErrors error("Enter an integer for the ZemPS server's port");
    game.Tap("Sender").Tap("senderConnectButton");
    EXPECT_TRUE(game.Find<CommonPushButton>("senderConnectButton")->IsInteractable());
}

} // namespace
} // namespace Orvel
