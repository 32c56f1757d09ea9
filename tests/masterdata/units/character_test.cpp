/*
 * Checks how a character's dates are read: graduation as server time, a birthday in the offset of
 * the time passed in, and validity by the release of her avatars.
 */
#include "masterdata/units/character.h"

#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {

TEST(Character, GraduatesAtAnInstantOfServerTime)
{
    // The clock is given in server time, and 21:00 there is 12:00 UTC. The device's zero offset
    // must not shift the graduation.
    FixedTime time("2024-03-31 21:00:00", TimeSpan::Zero());
    const CharacterData member;
    const CharacterData graduate{.GraduateDate = DateTime(2024, 3, 31, 21, 0, 0)};
    const auto graduation = DateTimeOffset::Parse("2024-03-31T12:00:00Z");

    // At the very second of graduation she still counts as a member, and sorts like one who has no
    // graduation date.
    EXPECT_TRUE(graduate.IsJoin());
    EXPECT_EQ(graduate.GraduateAtForSort(), member.GraduateAtForSort());

    time.Advance(TimeSpan(0, 0, 1));
    EXPECT_FALSE(graduate.IsJoin());
    EXPECT_TRUE(member.IsJoin());
    EXPECT_EQ(graduate.GraduateAtForSort(), graduation);
    EXPECT_LT(graduate.GraduateAtForSort(), member.GraduateAtForSort());

    EXPECT_TRUE(graduate.IsBrowse(graduation.AddSeconds(-1)));
    // IsBrowse excludes the instant itself, unlike IsJoin above.
    EXPECT_FALSE(graduate.IsBrowse(graduation));
    EXPECT_TRUE(member.IsBrowse(graduation));
}

TEST(Character, BirthdayIsReadOnTheCallersCalendar)
{
    const CharacterData member{.Birthdate = DateTime(2000, 2, 29)};

    // This instant is already 1 March in server time, but the date is taken as written, with its
    // own offset.
    EXPECT_TRUE(member.IsBirthDay(DateTimeOffset::Parse("2024-02-29T23:00:00Z")));
    // A birthday on 29 February does not move to the 28th in a common year.
    EXPECT_FALSE(member.IsBirthDay(DateTimeOffset::Parse("2023-02-28T12:00:00+09:00")));
    EXPECT_FALSE(member.IsBirthDay(DateTimeOffset::Parse("2024-03-29T12:00:00+09:00")));
}

TEST(Character, IsValidOnceAnAvatarOfHersIsReleased)
{
    FixedTime time("2024-04-01 00:00");
    LoadMasterData(R"(
        [Character]
        Id
        for n in 1..3: {n}
        [SubUnit]
        Id | CharacterId
        for n in 1..3: {200 + n} | {n}
        [SubUnitAvatar]
        WearableSubUnitId | StartAt
        201 | 2024-05-01
        201 | 2024-04-01
        202 | 2024-05-01
    )");
    const Table<CharacterData> members;

    // One of her two avatars starts at this very moment, and one is enough. Character 2 must wait
    // until May, and character 3 has a sub unit without any avatar.
    EXPECT_TRUE(members.FirstOrDefault(1)->IsValid());
    EXPECT_FALSE(members.FirstOrDefault(2)->IsValid());
    EXPECT_FALSE(members.FirstOrDefault(3)->IsValid());
    time.Set("2024-05-01 00:00");
    // The answer follows the clock on a later read, so the earlier false is not kept.
    EXPECT_TRUE(members.FirstOrDefault(2)->IsValid());
}

TEST(Character, AnAlumnaHasHerOwnGenerationLabel)
{
    LoadSampleMasterData();

    EXPECT_EQ(CharacterData{.Generation = 2}.GetGenerationName(), "2nd Generation");
    EXPECT_EQ((CharacterData{.Generation = 2, .OgFlag = true}.GetGenerationName()), "Alumna");
}

} // namespace Orvel
