/*
 * Checks who stands on the stage of a live demo and how its song plays. The line-up takes its
 * dancers from a fixed cast, the event deck, the player's deck or the row's member group, in that
 * order of precedence, and dresses them. The model is set up from scene properties and works out
 * the song, the section to loop, the next effect and what the home has already shown. Both
 * fixtures share one set of tables, and the expected values depend on its numbers.
 */
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/media/music.h"
#include "media/live_demo/live_demo_line_up.h"
#include "media/live_demo/live_demo_model.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/message_test.h"

namespace Orvel {
namespace {

using Info = LiveDemoLineUp::AvatarCostumeInfo;

class LiveDemoLineUpTest : public MessageTest {
public:
    LiveDemoLineUpTest()
    {
        // Default costumes and hair differ from the groups' values, so an expected entry shows
        // where each part came from. Event row 1 has a group with gaps and a section of its own,
        // row 2 mixes deck and group, row 3 sets one costume for all, and row 4 names an avatar
        // that does not exist. A 0 means not set.
        LoadMasterData(R"(
            [MainUnitAvatar]
            Id   | DefaultCostumeId | DefaultHairId
            1011 | 1                | 11

            [SubUnitAvatar]
            Id   | DefaultCostumeId | DefaultHairId
            2012 | 3                | 12
            2022 | 3                | 22
            2032 | 4                | 32
            2042 | 4                | 42
            2052 | 5                | 52

            [BattleMusic]
            Id | MaxDanceAvatarNum | StartTime | EndTime
            1  | 5                 | 4         | 30

            [EventLiveDemoMemberGroup]
            Id | AvatarIdCenter | AvatarId2 | AvatarId3 | AvatarId4 | AvatarId5 | CostumeIdCenter | CostumeId2 | CostumeId3 | CostumeId4 | HairId2
            1  | 2012           | 2022      | 0         | 2032      | 0         | 7               | 8          | 0          | 9          | 99
            2  | 2012           | 2022      | 2032      | 2042      | 2052      | 7               | 7          | 7          | 7          | 0
            3  | 2012           | 9999      | 0         | 0         | 0         | 7               | 0          | 0          | 0          | 0

            [EventLiveDemo]
            Id | BattleMusicId | OverrideMemberGroupId | OverrideCostumeId | IsDefaultDeckMember | IsFillingInBlanks | PlayStartSec | PlayEndSec
            1  | 1             | 1                     | 0                 | false               | false             | 20           | 80
            2  | 1             | 2                     | 0                 | true                | true              | 0            | 0
            3  | 1             | 1                     | 6                 | false               | false             | 0            | 0
            4  | 1             | 3                     | 0                 | true                | false             | 0            | 0
        )");
    }

    // The song is row 1 whatever the event id. Id 0 finds no event row and so stands for a song
    // played without one.
    static LiveDemoLineUp LineUp(int eventLiveDemoId, std::vector<CustomLoadAvatarInfo> custom = {},
                                 bool isUseEventDeck = false)
    {
        return LiveDemoLineUp(Table<EventLiveDemoData>().FirstOrDefault(eventLiveDemoId),
                              Table<BattleMusicData>().FirstOrDefault(1), std::move(custom), isUseEventDeck);
    }

    // Gives a braced list its type, so that the deck lambdas can return one without spelling out
    // their return type.
    static std::vector<Info> Deck(std::vector<Info> members) { return members; }
};

TEST_F(LiveDemoLineUpTest, AGroupSkipsItsEmptyPositionsAndFillsInDefaultHair)
{
    LiveDemoLineUp lineUp = LineUp(1);
    const auto infos = lineUp.CreateAvatarCostumeInfo([] { return Deck({{1011, 1, 11}}); });

    // Positions 3 and 5 are empty, so 2032 moves up from position 4 to index 2 but keeps that
    // position's costume 9. Hair comes from the group where it is set, 99 for 2022, and otherwise
    // from the avatar's default. The deck's 1011 stays away because the row does not ask for the
    // deck.
    EXPECT_EQ(infos, (std::vector<Info>{{2012, 7, 12, 0}, {2022, 8, 99, 1}, {2032, 9, 32, 2}}));
    EXPECT_EQ(lineUp.MemberLength(), 3);
}

TEST_F(LiveDemoLineUpTest, ARowDressesEverybodyInItsCostume)
{
    // Row 3 uses the same group as row 1, whose own costumes 7, 8 and 9 all give way to 6.
    LiveDemoLineUp lineUp = LineUp(3);
    const auto infos = lineUp.CreateAvatarCostumeInfo();

    ASSERT_EQ(infos.size(), 3u);
    for (const Info& info : infos)
        EXPECT_EQ(info.CostumeId, 6) << info.AvatarId;
}

TEST_F(LiveDemoLineUpTest, TheDeckDancesAndTheGroupFillsTheStageWithoutRepeatingAnyone)
{
    LiveDemoLineUp lineUp = LineUp(2);
    const auto infos =
        lineUp.CreateAvatarCostumeInfo([] { return Deck({{1011, 1, 11}, {2022, 2, 22}, {2052, 5, 52}}); });

    // Three from the deck leave two of the five places. The group is walked in order: 2012 enters,
    // 2022 is already there, and 2032 takes the last place. 2022 keeps the deck's costume 2 rather
    // than the group's 7.
    EXPECT_EQ(infos, (std::vector<Info>{
                         {1011, 1, 11, 0}, {2022, 2, 22, 1}, {2052, 5, 52, 2}, {2012, 7, 12, 3}, {2032, 7, 32, 4}}))
        << "the song holds five: 2042 stays out, and 2022 and 2052 dance once";
    EXPECT_EQ(lineUp.MemberLength(), 3) << "only those of the source count for the swinging parts";
}

TEST_F(LiveDemoLineUpTest, TheEventDeckDancesWhateverTheRowSays)
{
    LiveDemoLineUp lineUp = LineUp(1, {}, true);
    const auto infos = lineUp.CreateAvatarCostumeInfo([] { return Deck({{1011, 1, 11}}); });

    // Row 1 does not ask for the deck and has a group, yet the flag puts the deck on stage, and
    // nobody from the group joins.
    EXPECT_EQ(infos, (std::vector<Info>{{1011, 1, 11, 0}}));
}

TEST_F(LiveDemoLineUpTest, AnUnknownAvatarEmptiesTheGroupButTheDeckStillDances)
{
    // Declared before the line-up is built, so that the error is caught whichever step looks the
    // avatar up.
    ExpectedErrors unknown("No such avatar ID => 9999");
    LiveDemoLineUp lineUp = LineUp(4);
    const auto infos = lineUp.CreateAvatarCostumeInfo([] { return Deck({{1011, 1, 11}}); });

    EXPECT_EQ(infos, (std::vector<Info>{{1011, 1, 11, 0}}));
    // One bad id discards the whole group, including 2012, which does exist.
    EXPECT_TRUE(lineUp.OverrideAvatars().empty());
}

TEST_F(LiveDemoLineUpTest, AFixedCastTakesEachAvatarOnceAndRenamesTheirBoards)
{
    // The leading number selects the event row, so row 2 uses the second cast and the one for 7 is
    // ignored. Each pair is an avatar and the avatar whose board it shows, with 0 for no change.
    const std::vector<CustomLoadAvatarInfo> custom{
        {7, {{2052, 0}}},
        {2, {{2052, 2042}, {9999, 0}, {2012, 0}, {2052, 0}, {1011, 2022}}},
    };
    // Recording has to start before anything is published. The reference matters too, since a copy
    // taken here would stay empty.
    auto& boards = Record<OverrideAvatarLargeBoardMessage>();
    ExpectedErrors unknown("No such avatar ID => 9999");
    LiveDemoLineUp lineUp = LineUp(2, custom, true);

    ASSERT_TRUE(lineUp.IsEnabledCustomLoadMode());
    const auto infos = lineUp.CreateAvatarCostumeInfo([]() -> std::vector<Info> {
        ADD_FAILURE() << "a fixed cast never asks for the deck";
        return {};
    });
    // The first 2052 wins and 9999 drops out without leaving a gap in the indices. Everyone wears
    // the default costume and hair, and the cast wins over the event deck, which is also switched
    // on.
    EXPECT_EQ(infos, (std::vector<Info>{{2052, 5, 52, 0}, {2012, 3, 12, 1}, {1011, 1, 11, 2}}));
    EXPECT_EQ(lineUp.MemberLength(), 0);

    lineUp.PublishCustomAvatarBoard();
    // 2012 has 0 for its board and sends no message, nor does the repeated 2052.
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].TargetAvatarId, 2052);
    EXPECT_EQ(boards[0].OverrideAvatarId, 2042);
    EXPECT_EQ(boards[1].TargetAvatarId, 1011);
    EXPECT_EQ(boards[1].OverrideAvatarId, 2022);
    EXPECT_EQ(unknown.Count(), 2u);
}

TEST_F(LiveDemoLineUpTest, ASongAloneGivesAnEmptyStage)
{
    // With no event row there is no id for a cast to match.
    EXPECT_FALSE(LineUp(0, {{1, {{2012, 0}}}}).IsEnabledCustomLoadMode());
    EXPECT_TRUE(LineUp(0).CreateAvatarCostumeInfo().empty());
}

// Derives from the line-up fixture for the sake of its tables.
class LiveDemoModelTest : public LiveDemoLineUpTest {
public:
    // Goes through the same steps for each test: fill in the properties, then set up the model
    // from them. A song id of 0 leaves the choice to the event row.
    static LiveDemoModel Model(int eventLiveDemoId, int battleMusicId = 0, bool isUseEventDeck = false,
                               bool isHomeAdv = false)
    {
        LiveDemoSceneProperties properties;
        properties.SetEventLiveDemoId(eventLiveDemoId);
        properties.SetBattleMusicId(battleMusicId);
        properties.SetIsUseEventDeck(isUseEventDeck);
        properties.SetIsHomeAdv(isHomeAdv);
        LiveDemoModel model;
        model.SetUp(properties);
        return model;
    }
};

TEST_F(LiveDemoModelTest, TheSongLoopsTheRowsSectionOrItsOwnUnlessTheEventDeckPlaysItWhole)
{
    struct Case {
        int eventLiveDemoId;
        int battleMusicId;
        bool isUseEventDeck;
        bool isCustom;
        float start, end;
    };
    // Row 1 has its own section, 20 to 80. Row 2 has zeros there and falls back on the song's 4 to
    // 30, as does a song without a row. The event deck turns the section off, unless the custom
    // flag brings the row's section back.
    for (const Case& c : {
             Case{1, 0, false, false, 20, 80},
             Case{2, 0, false, false, 4, 30},
             Case{0, 1, false, false, 4, 30},
             Case{1, 0, true, false, 0, 0},
             Case{1, 0, true, true, 20, 80},
         }) {
        const LiveDemoModel model = Model(c.eventLiveDemoId, c.battleMusicId, c.isUseEventDeck);
        EXPECT_EQ(model.BattleMusicId(), 1);
        EXPECT_EQ(model.StartTimeSec(c.isCustom), c.start) << c.eventLiveDemoId << " " << c.isUseEventDeck;
        EXPECT_EQ(model.EndTimeSec(c.isCustom), c.end) << c.eventLiveDemoId << " " << c.isUseEventDeck;
        // An end of 0 means the song plays through once.
        EXPECT_EQ(model.IsRepeat(c.isCustom), c.end != 0);
    }
}

TEST_F(LiveDemoModelTest, EffectsPlayInTableOrderEachOnItsOwnEvent)
{
    // Effect 2 belongs to another song but shares message b, so a lookup by message alone would
    // return X in place of B.
    LoadMasterData(R"(
        [BattleMusic]
        Id
        1

        [LiveDemoUIEffects]
        Id | BattleMusicId | Path | MessageId
        1  | 1             | A    | a
        2  | 2             | X    | b
        3  | 1             | B    | b
        4  | 1             | C    | c
    )");
    LiveDemoModel model = Model(0, 1);

    EXPECT_FALSE(model.IsNextEffect("b")) << "b waits for a";
    ASSERT_TRUE(model.IsNextEffect("a"));
    EXPECT_EQ(model.TakeNextEffect(), "A");
    ASSERT_TRUE(model.IsNextEffect("b"));
    EXPECT_EQ(model.TakeNextEffect(), "B");
    // Taking an effect does not check a message; it returns the next one and moves on. C is the
    // last for this song, so A follows again.
    EXPECT_EQ(model.TakeNextEffect(), "C");
    EXPECT_TRUE(model.IsNextEffect("a")) << "they wrap round";
}

TEST_F(LiveDemoModelTest, TheHomeRemembersEachDemoOnce)
{
    // The flag is shared by the whole program, so its old value is kept and put back at the end. A
    // fatal assertion in between would return early and leave it changed.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::ReadEventLiveDemo(), std::vector<int>{1});
    Model(1, 0, false, true);
    Model(2, 0, false, true);
    Model(3);
    // Row 1 was stored beforehand and is not added again, row 2 is new, and row 3 was not played
    // from the home.
    EXPECT_EQ(StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ReadEventLiveDemo()), (std::vector<int>{1, 2}));
    Environment::Current.Initialized = wasInitialized;
}

} // namespace
} // namespace Orvel
