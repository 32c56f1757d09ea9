/*
 * Checks how a member's or avatar's id leads to a voice file and a cue. The id gives a voice set,
 * the set's rows for a situation are filtered by their conditions, and one of the remaining lines
 * is drawn at random. Home greetings add date periods, daily windows and priorities to that
 * choice. The tests fix the clock and the random source, both shared state, so that each draw can
 * be predicted.
 */
#include "masterdata/units/voice_extensions.h"
#include "network/entities/player/archive_voices.h"

#include "base/numbers/random.h"
#include "masterdata/units/character.h"
#include "masterdata/units/se_type_extensions.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

using testing::ElementsAre;
using enum VoicePlayType;

/// Member 1 has voice set 1. Her avatars have set 2, and one of them shares her id.
constexpr std::string_view Voices = R"(
    [ResourcePaths]
    Key   | Path
    Voice | voices/{0}
    [Character]
    Id | VoiceSettingId
    1  | 1
    [SubUnit]
    Id  | CharacterId
    201 | 1
    [SubUnitAvatar]
    Id | WearableSubUnitId | VoiceSettingId
    1  | 201               | 2
    20 | 201               | 2
    30 | 201               | 3
    [VoiceSetting]
    Id | SoundVoiceId
    for n in 1..3: {n} | {10 + n}
    [SoundVoice]
    Id | FileName
    11 | member
    12 | avatar
    [Voice]
    Id | CueName
    for n in 1..6: {n} | line{n}
    [VoiceCondition]
    Id | VoiceConditionType    | Param1
    1  | MatchCharacterRank    | 3
    2  | MatchBattleSkillVoice | 0
    [PlayVoiceSetting]
    VoiceSettingId | VoicePlayType      | VoiceConditionId | Voice1Id | Voice2Id | Voice5Id
    1              | CharacterRankup    | 0                | 1        | -1       | 1
    1              | CharacterRankup    | 1                | 2        | 99       | 0
    1              | ProduceSkill       | 2                | 3        | 0        | 0
    1              | None               | 0                | 3        | 0        | 0
    1              | MemberTopAvatarTap | 0                | 6        | 0        | 0
    2              | MemberTopAvatarTap | 0                | 4        | 5        | 0
    2              | PvpWin             | 0                | 4        | 0        | 0
)";

/// What `choose` answers at evenly spaced points of the random range.
std::vector<std::string> Draws(int count, const std::function<std::string()>& choose)
{
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i) {
        // Each draw sits in the middle of its slice: a count of 4 gives 0.125, 0.375, 0.625 and
        // 0.875. The number stays the same for the whole call of choose, however often it asks.
        // Capturing by value keeps the source independent of the loop variable.
        Random::SetSource([=] { return (i + 0.5) / count; });
        drawn.push_back(choose());
    }
    // The random source is shared, so it is cleared here; otherwise later code would go on drawing
    // the last fixed number.
    Random::SetSource({});
    return drawn;
}

} // namespace

TEST(Voice, ASetOffersTheLinesWhoseConditionsHold)
{
    LoadMasterData(Voices);
    const auto set = GetCharacterVoiceSetting(1);

    EXPECT_THAT(set->GetVoiceIds(CharacterRankup, {4}), ElementsAre(1, 1));
    EXPECT_THAT(set->GetVoiceIds(CharacterRankup, {3}), ElementsAre(1, 1, 2, 99));
    // The rank may also come as text. Id 99 passes as an id, but it has no Voice row and so yields
    // no cue name.
    EXPECT_THAT(set->GetVoiceCueNames(CharacterRankup, {"3"}), ElementsAre("line1", "line1", "line2"));
    // The battle skill condition has 0 as its parameter: it holds when no argument is given and
    // fails for 1.
    EXPECT_THAT(set->GetVoiceIds(ProduceSkill), ElementsAre(3));
    EXPECT_THAT(set->GetVoiceIds(ProduceSkill, {1}), ElementsAre());
}

TEST(Voice, AMalformedConditionIsLoggedAndFails)
{
    // The expectations must exist before the calls that log. They stand in the order of the five
    // calls below, one error for each.
    ExpectedErrors noRank(" is null.");
    ExpectedErrors badRank("currentRankObject three");
    ExpectedErrors badGroup("groupingIdObject three");
    ExpectedErrors badTarget("x is not a valid number");
    ExpectedErrors badTime("noon or 13:00 is not a valid time");

    EXPECT_FALSE(VoiceSettingData::MatchCharacterRank("0", {}));
    EXPECT_FALSE(VoiceSettingData::MatchCharacterRank("3", {"three"}));
    EXPECT_FALSE(VoiceSettingData::MatchBattleSkill("3", {"three"}));
    EXPECT_FALSE(VoiceSettingData::MatchBattleSkill("x", {}));
    EXPECT_FALSE(VoiceSettingData::CheckDateTime("noon", "13:00"));
}

TEST(Voice, DailyWindowsAreInServerTimeAndMayPassMidnight)
{
    struct Case {
        std::string_view start, end, now;
        bool isWithin;
    };
    // Both ends belong to the window: 09:00:00 and 05:00:00 are inside, 17:00:01 is not. An end
    // before its start wraps past midnight, and equal ends cover the whole day. In the last case
    // the dates run backwards, but only the times of day count, so noon lies within 09:00 to
    // 17:00.
    const Case cases[] = {
        {"09:00", "17:00", "09:00:00", true},
        {"09:00", "17:00", "17:00:01", false},
        {"22:00", "05:00", "23:30:00", true},
        {"22:00", "05:00", "05:00:00", true},
        {"22:00", "05:00", "12:00:00", false},
        {"10:00", "10:00", "03:00:00", true},
        {"2020-01-01 09:00", "2019-01-01 17:00", "12:00:00", true},
    };
    for (const Case& c : cases) {
        FixedTime time("2024-04-01 " + std::string(c.now), TimeSpan::Zero());
        EXPECT_EQ(VoiceSettingData::CheckDateTime(c.start, c.end), c.isWithin) << c.start << " at " << c.now;
    }
}

TEST(Voice, AGreetingsPeriodIsInTheDevicesZone)
{
    const VoiceHomeData greeting{.StartAt = DateTime(2024, 4, 1), .EndAt = DateTime(2024, 4, 2)};
    // The fixed text is nine hours ahead of a device at offset zero. 08:59:59 on 1 April is
    // therefore still 23:59:59 on 31 March there, one second before the start.
    FixedTime time("2024-04-01 08:59:59", TimeSpan::Zero());

    EXPECT_FALSE(greeting.IsWithinLimited());
    time.Set("2024-04-02 09:00:00");
    // On the device it is now midnight on 2 April, exactly EndAt, and the end still counts.
    EXPECT_TRUE(greeting.IsWithinLimited());
    // A greeting without a start is not a limited one, even if its end lies ahead.
    EXPECT_FALSE(VoiceHomeData{.EndAt = DateTime(2099, 1, 1)}.IsWithinLimited());
}

TEST(Voice, FileAndCueFallBackOnTheAvatarSeparately)
{
    LoadMasterData(Voices);

    // Set 1 has a file but no PvpWin row, so the cue comes from set 2 of the avatar with the same
    // id, while the file stays the member's.
    const VoiceCue mixed = ChooseVoice(PvpWin, 1).value();
    EXPECT_EQ(mixed.file, "voices/member");
    EXPECT_EQ(mixed.cueName, "line4");
    EXPECT_EQ(ChooseVoice(PvpWin, 20).value().file, "voices/avatar");

    EXPECT_FALSE(ChooseVoice(PvpLose, 1));
    // None is refused although set 1 has a row for it.
    EXPECT_FALSE(ChooseVoice(None, 1));
    EXPECT_FALSE(ChooseVoice(PvpWin, 77));

    // Avatar 30 has set 3, which points to sound 13, and SoundVoice has no such row.
    ExpectedErrors noFile("Id[13]");
    EXPECT_EQ(GetAvatarVoiceFileName(30), "");
}

TEST(Voice, ATapLeavesOutTheMembersLinesThatAreNotCollected)
{
    LoadMasterData(Voices);

    // The member's set offers line6 for this tap, but it is not collected and never comes up. The
    // avatar's two lines share the four draws evenly.
    EXPECT_THAT(Draws(4, [] { return GetTapAvatarVoiceCueName(20, MemberTopAvatarTap); }),
                ElementsAre("line4", "line4", "line5", "line5"));
    EXPECT_EQ(GetTapAvatarVoiceCueName(77, MemberTopAvatarTap), "");
}

TEST(Voice, SeasonalGreetingsComeFirstOnlyAtLogin)
{
    LoadMasterData(std::string(Voices) + R"(
        [VoiceHome]
        CueName    | StartAt    | EndAt      | StartTime | EndTime | Priority
        spring_{0} | 2024-04-01 | 2024-05-31 |           |         | 0
        dawn       | 2024-04-01 | 2024-05-31 | 05:00     | 09:00   | 0
        hello      |            |            |           |         | 9
        night      |            |            | 22:00     | 04:00   | 0
        holiday    | 2024-05-01 | 2024-05-05 |           |         | 5
        festival   | 2024-05-01 | 2024-05-05 |           |         | 5
    )");
    const auto greetings = [](int count, bool isLogin) {
        return Draws(count, [=] { return ChooseHomeVoice(20, isLogin).value().cueName; });
    };

    FixedTime time("2024-04-10 06:00");
    // Outside login the undated hello competes with the dated rows. The {0} in the spring cue
    // becomes 12, the SoundVoiceId of avatar 20's set.
    EXPECT_THAT(greetings(4, false), ElementsAre("hello", "dawn", "spring_12", "dawn"));
    EXPECT_THAT(greetings(2, true), ElementsAre("spring_12", "dawn"));
    time.Set("2024-05-02 06:00");
    // Spring and dawn are still running, but priority 5 beats their 0. Festival ties with holiday
    // and stands later in the table, so it is not drawn. Hello's 9 does not help it, because
    // running dated rows come first at login.
    EXPECT_THAT(greetings(2, true), ElementsAre("holiday", "holiday"));
    time.Set("2024-07-01 23:00");
    // No dated row is running in July, so login falls back on the undated ones; 23:00 lies in
    // night's window, which passes midnight.
    EXPECT_THAT(greetings(2, true), ElementsAre("hello", "night"));

    // Loading the base tables alone takes the greetings away, and the choice comes back empty.
    LoadMasterData(Voices);
    EXPECT_FALSE(ChooseHomeVoice(20, true));
}

TEST(Voice, EverySampleMemberSpeaksInEverySituation)
{
    LoadSampleMasterData();

    // The sample's member who has graduated has no voice of her own.
    for (const CharacterData& member : Table<CharacterData>()) {
        if (!DateTimeUtils::IsDefault(member.GraduateDate))
            continue;
        for (const VoicePlayType situation : EnumValues<VoicePlayType>())
            EXPECT_EQ(ChooseVoice(situation, member.Id).has_value(), situation != None) << ToString(situation);
    }
}

TEST(Voice, ASoundEffectWithNoRowHasNoCue)
{
    LoadMasterData("[SoundSe]\nKey | Name\n1 | click");

    EXPECT_EQ(ToCueName(SeType{1}), "click");
    EXPECT_EQ(ToCueName(SeType{2}), "");
}

} // namespace Orvel
