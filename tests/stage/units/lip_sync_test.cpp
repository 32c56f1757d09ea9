/*
 * Follows lip sync from text tables to the messages that move a mouth. The first tests decode
 * tables into positions, each with its frames in time, and look frames up by millisecond. The
 * playback tests then run a vocal player, a timeline clip and manual lip sync, and record what
 * they publish on the avatars' broker. The messages are the result here; no face is involved.
 */
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/face/lip_sync_data.h"
#include "stage/units/face/lip_sync_track.h"
#include "tests/support/timeline_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

// A full line has 11 fields. Position 0 keeps its frames at 100 and 300 ms, position 2 keeps the
// one at 250 ms.
constexpr std::string_view Song = R"(// position, ms, width, height, tongue, a, i, u, e, o, volume
0,100,0.5,0.5,0,1,0,0,0,0,0.8

0,200,0.5,0.5,0,0,0,0,0,0,0.1
2,250,0.5,0.5,0,0,0,0,1,0,0.6
0,300,0.5,0.5,0,0,0,1,0,0,0.7
0,short,1
0,400,0.5,0.5,0,0,0,0,1,0,0.7,extra
)";

TEST(LipSyncData, FramesFoldUAndEIntoIAndO)
{
    const LipSyncFrameData u(0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_THAT(u.I(), FloatEq(0));
    EXPECT_THAT(u.O(), FloatEq(0.625f));
    const LipSyncFrameData e(0, 0, 0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_THAT(e.I(), FloatEq(1.0f));
    EXPECT_THAT(e.O(), FloatEq(0.625f));
    // Only the vowels count. Width, height, tongue and volume are all 1, but with no vowel the
    // frame is still ignored.
    EXPECT_TRUE(LipSyncFrameData(0, 1, 1, 1, 0, 0, 0, 0, 0, 1).IsIgnoreFrame());
    EXPECT_EQ(u.ToString(), "Ms:0 Width:0 Height:0 Tongue:0 A:0 I:0 U:1 E:0 O:0.625 Vol:0");
}

TEST(LipSyncData, ATableKeepsTheSungFramesOfEachPosition)
{
    const auto asset = LipSyncDataAsset::Decode(Song);
    ASSERT_EQ(asset->LipSyncPositionData.size(), 2u);
    const LipSyncPartData& first = asset->LipSyncPositionData[0].lipSyncPartData;
    // The silent frame, the comment, the empty line and the lines of other lengths are gone.
    EXPECT_EQ(first.DataList().size(), 2u);
    EXPECT_EQ(asset->LipSyncPositionData[1].positionIndex, 2);

    // The lookup takes the first frame at or after the time, so 150 ms gives the frame at 300.
    // Past the last frame it stays on that one.
    const struct {
        int32_t milliSecond;
        int32_t frame;
    } cases[] = {{100, 100}, {150, 300}, {300, 300}, {5000, 300}, {0, 100}};
    for (const auto& time : cases)
        EXPECT_EQ(first.LipSyncDataByTime(time.milliSecond).MilliSecond(), time.frame) << time.milliSecond;
    // The index is not held back as the frame is: past the end it equals the number of frames,
    // here 2.
    EXPECT_EQ(first.LipSyncIndexByTime(5000), 2u);

    // In this form a header in brackets gives the position, and the first field of each line, "x",
    // is not read as one. Positions keep the order of the file, 3 before 1.
    const auto sections =
        LipSyncDataAsset::Decode("[3]\nx,10,0,0,0,1,0,0,0,0,0\n[1]\n// comment\nx,20,0,0,0,1,0,0,0,0,0\n");
    ASSERT_EQ(sections->LipSyncPositionData.size(), 2u);
    EXPECT_EQ(sections->LipSyncPositionData[0].positionIndex, 3);
    EXPECT_EQ(sections->LipSyncPositionData[1].lipSyncPartData.DataList().front().MilliSecond(), 20);

    // With false, silent frames are kept as well, so the first line counts although it has no
    // vowel.
    LipSyncPartData all;
    EXPECT_EQ(all.Parse("x,1,0,0,0,0,0,0,0,0,0\nx,2,0,0,0,1,0,0,0,0,0", false).DataList().size(), 2u);
}

TEST(LipSyncData, ATableWithAPositionOnEachLineReadsInOnePass)
{
    // Short lines, so that the time goes to finding each line's position: searched for, these took over two minutes
    // in the tests' build; looked up, they take a few seconds.
    constexpr int Positions = 100'000;
    std::string table;
    for (int position = 0; position < Positions; ++position)
        table += fmt::format("{},\n", position);
    // The last position returns with the only complete line, so the decoder must find an entry it
    // has already made. The short lines leave their positions in the result too, just without
    // frames.
    table += fmt::format("{},7,0,0,0,1,0,0,0,0,0\n", Positions - 1);
    const auto start = std::chrono::steady_clock::now();
    const auto asset = LipSyncDataAsset::Decode(table);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));

    ASSERT_EQ(asset->LipSyncPositionData.size(), size_t{Positions});
    EXPECT_EQ(asset->LipSyncPositionData.back().positionIndex, Positions - 1);
    EXPECT_EQ(asset->LipSyncPositionData.back().lipSyncPartData.DataList().front().MilliSecond(), 7);
}

class LipSyncPlayback : public TimelineTest {
public:
    // Returns a reference to a list that the subscription's lambda keeps alive through the shared
    // pointer, so a test sees messages that arrive later. The names also go into one common list,
    // which shows the order across message types.
    template <class Message>
    std::vector<Message>& Record()
    {
        const auto messages = std::make_shared<std::vector<Message>>();
        AvatarContext::Broker().Receive<Message>().Subscribe(this, [this, messages](const Message& message) {
            messages->push_back(message);
            order.push_back(TypeName(typeid(Message)));
        });
        return *messages;
    }

    std::vector<std::string> order;
};

TEST_F(LipSyncPlayback, APlayerSendsTheVowelsOfTheFrameAtItsTime)
{
    const auto& mouths = Record<MouthBlendMessage>();
    const auto player = Spawn<LipSyncVocalPlayer>();
    // No channel is given, so the time comes from SetManualTime, and until that is called nothing
    // is sent.
    player->Play(LipSyncPlayerBase::InvalidChannel,
                 New<LipSyncData>(LipSyncDataAsset::Decode(Song)->LipSyncPositionData));
    Step();
    EXPECT_TRUE(mouths.empty());

    // Just started: nothing yet.
    player->SetManualTime(0);
    Step();
    EXPECT_TRUE(mouths.empty());

    player->SetManualTime(250);
    Step();
    ASSERT_EQ(mouths.size(), 2u);
    EXPECT_EQ(mouths[0].Position, 0);
    EXPECT_THAT(mouths[0].WeightO, FloatEq(0.625f));
    EXPECT_TRUE(mouths[0].ShoutA && mouths[0].ShoutO);
    EXPECT_EQ(mouths[1].Position, 2);
    EXPECT_THAT(mouths[1].WeightI, FloatEq(1.0f));
}

TEST_F(LipSyncPlayback, AClipClosesTheMouthSingsTheVowelAndClosesAgain)
{
    const auto& closes = Record<MouthCloseMessage>();
    const auto& vowels = Record<LipSyncTrackMessage>();
    // The clip starts at 0.5 s with a close of 0.25 s, the vowel follows at 0.75 s for 0.25 s, and
    // the last close begins at 1.0 s. The checks at 0.6 and 1.2 s fall between these steps.
    const auto director = Stage("", R"(
      <timeline duration="2">
        <lipSync from="0.5" to="1.5" vowelType="ShoutO" position="3" vowelDuration="0.25" firstCloseMouthRate="1.5"
                 firstCloseMouthRateDuration="0.25" lastCloseMouthRate="0.2"/>
      </timeline>)");
    director->Play();
    Advance(0.6);
    EXPECT_THAT(order, ElementsAre("MouthCloseMessage"));
    Advance(0.6);
    EXPECT_THAT(order, ElementsAre("MouthCloseMessage", "LipSyncTrackMessage", "MouthCloseMessage"));

    // The clip asks for a rate of 1.5, and the message carries it limited to 1.
    EXPECT_THAT(closes[0].RatioFromPrevParameter, FloatEq(1));
    EXPECT_THAT(closes[0].SmoothTime, FloatEq(0.25f));
    EXPECT_EQ(vowels[0].FacialId, "LipSync_shoutO");
    EXPECT_EQ(vowels[0].Position, 3);
    EXPECT_THAT(closes[1].RatioFromPrevParameter, FloatEq(0.2f));
    // The last close has no duration of its own; it takes what is left of the clip, 1.5 - 1.0 =
    // 0.5 s.
    EXPECT_THAT(closes[1].SmoothTime, FloatEq(0.5f));
}

TEST_F(LipSyncPlayback, StoppingManualLipSyncGivesBackTheLastExpression)
{
    const auto& faces = Record<FacialActionMessage>();
    const auto& closes = Record<MouthCloseMessage>();
    const auto lipSync = Spawn<ManualLipSync>();
    lipSync->Setup(4);
    AvatarContext::Broker().Publish(FacialActionMessage{"Smile", 4, 0.3f, true});
    // This one is for position 1 and comes last, so it shows that only expressions for the
    // position given to Setup are remembered.
    AvatarContext::Broker().Publish(FacialActionMessage{"Sad", 1, 0.3f, false});
    lipSync->Stop();

    ASSERT_EQ(closes.size(), 1u);
    EXPECT_THAT(closes[0].RatioFromPrevParameter, FloatEq(1));
    EXPECT_EQ(closes[0].SmoothTime, 0);
    // The list also holds the two messages published by the test itself, so the one sent by Stop
    // is the last. It repeats the expression and its highlight flag, but with a smooth time of 0.1
    // in place of 0.3.
    EXPECT_EQ(faces.back().FacialId, "Smile");
    EXPECT_EQ(faces.back().Position, 4);
    EXPECT_THAT(faces.back().SmoothTime, FloatEq(0.1f));
    EXPECT_TRUE(faces.back().IsLimitHighlight);
}

} // namespace
} // namespace Orvel
