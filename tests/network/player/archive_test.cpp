/*
 * Responses are fed to the player APIs as JSON, and the tests then read the archive and home photo
 * entities back from the repository. Signing in fills the entities before a test body starts, and
 * some tests swap in small master data tables so that ownership, order and dates can be worked out
 * by hand. Recorded messages show what a response announces, so a recorder has to exist before the
 * response is applied.
 */
#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/media/sounds.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/item.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_collections.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {

namespace {

// The constructor signs in before the test body, so tables loaded in a body come after that first
// sign-in. Archive() asks the repository at each call instead of keeping a reference across
// responses.
class ArchiveApi : public ApiTest {
protected:
    ArchiveApi() { SignInSamplePlayer(); }

    static Ref<ArchiveEntity> Archive() { return EntityRepository::Get<ArchiveEntity>(); }
};

// Movie 3 has not started, and movie 12 has started but is not owned. The count {2, 3} for target
// 1 is owned against started: movies 1 and 2 out of 1, 2 and 12, whatever their type.
TEST_F(ArchiveApi, ListsAndCountsHoldOnlyWhatIsOwnedAndHasStarted)
{
    LoadSampleMasterData(R"(
        [Movie]
        Id | MovieType | TargetId | StartAt
        1  | character | 1        | 2020-01-01 00:00:00
        2  | center    | 1        | 2020-01-01 00:00:00
        3  | character | 1        | 2099-01-01 00:00:00
        4  | character | 2        | 2020-01-01 00:00:00
        5  | other     | 0        | 2020-01-01 00:00:00
        12 | character | 1        | 2020-01-01 00:00:00
    )");
    // The fixture signed in before these rows existed, so the player signs in again to have the
    // archive built against them.
    SignInSamplePlayer();

    EXPECT_EQ(Select(*Archive()->GetPosseissionMovies(MovieType::character, 1), &MovieData::Id), std::vector{1});
    EXPECT_EQ(Select(Archive()->GetPossessionMoviesAll(0), &MovieData::Id), (std::vector{1, 2, 4, 5}));
    EXPECT_EQ(Archive()->GetMovieCount(false, 1), (ArchiveCount{2, 3}));
    EXPECT_EQ(Archive()->GetMovieCount(true), (ArchiveCount{1, 1}));
    EXPECT_EQ(Archive()->GetVoiceCount(false, 3), (ArchiveCount{3, 12}));
    EXPECT_EQ(Select(Archive()->GetPossessionStillsAll(2), &PhotoData::Id), (std::vector{2, 13, 30}));
    EXPECT_EQ(Archive()->GetPossessionStills(PhotoType::Avatar, 99), Rows<PhotoData>());

    // Movie 2 is a center movie that the player owns, and the full list above includes it, but
    // asking for that type by target reports this error and gives a false result. The expectation
    // must be in place before the call.
    const ExpectedErrors badType("center : no such type");
    EXPECT_FALSE(Archive()->GetPosseissionMovies(MovieType::center, 1));
}

// The three stored badge values are nonzero and the home badge is still off, so the badge message
// recorded later comes from the opened box.
TEST_F(ArchiveApi, ANewMovieLightsTheHomeBadgeOnce)
{
    StoredSettings::SetInt(StoredSettingsKeys::HomeBgmBadge(), 3);
    StoredSettings::SetInt(StoredSettingsKeys::HomeVisualMenuEyecatchTabBadge(), 2);
    StoredSettings::SetInt(StoredSettingsKeys::HomeVisualMenuMovieTabBadge(), 4);
    EXPECT_FALSE(Archive()->IsHomeBadgeOn());
    const auto& badges = Record<ShowBadgeForHome>();
    const auto& additions = Record<UpdateArchiveContentMessage>();

    // The same type and id are sent twice, yet one badge message and one archive update are
    // expected, so a duplicate is not announced again.
    Apply<ItemOpenBoxResponse>(R"({"updated_items": [{"type": 220, "id": 9}, {"type": 220, "id": 9}]})");

    EXPECT_EQ(Select(badges, &ShowBadgeForHome::IsEnabled), std::vector{true});
    EXPECT_EQ(additions.size(), 1u);
}

// With both photo lists empty, member 7 still has photo 7 as number 1 and counts as owning it, but
// has no photo menu. Id 99 gives 0, which shows that the default is not just the argument handed
// back.
TEST_F(ArchiveApi, WithoutPhotoIdsEachMemberHasHerDefault)
{
    ApplySample<PlayerInitializeRequest>(R"({"archive_photo_ids": [], "player_setted_archive_photos": []})");

    EXPECT_EQ(Archive()->GetSelectPhotoId(7), 7);
    EXPECT_EQ(Archive()->GetSelectPhotoNumber(7), 1);
    EXPECT_TRUE(Archive()->IsPossessionPhotoSelelct(7));
    EXPECT_FALSE(Archive()->CanSelectPhotoMenu(7));
    EXPECT_EQ(Archive()->GetSelectPhotoId(99), 0);
}

// Members dated 2099 come before those who graduated in 2022 and 2024. Among the former,
// generation 1 precedes 2, and "bb" precedes "Zz", which needs a comparison that ignores case: 5,
// 4, 3. The graduates follow as 2, 1, so ascending generation does not hold for them.
TEST_F(ArchiveApi, MembersAreOrderedByStandingGenerationAndReading)
{
    LoadSampleMasterData(R"(
        [Character]
        Id | Phonetic | Generation | GraduateDate
        1  | aa       | 1          | 2024-01-01 00:00:00
        2  | aa       | 2          | 2022-01-01 00:00:00
        3  | aa       | 2          | 2099-01-01 00:00:00
        4  | Zz       | 1          | 2099-01-01 00:00:00
        5  | bb       | 1          | 2099-01-01 00:00:00
    )");
    EXPECT_FALSE(Archive()->GetCharacterRank(1));

    // Ranks arrive in the exact reverse of the expected order, so a list left unsorted would fail.
    // Before this response the rank lookup is false.
    Apply<ArchiveIndexResponse>(
        R"({"player_character_ranks": [{"character_id": 1}, {"character_id": 2}, {"character_id": 3}, {"character_id": 4}, {"character_id": 5}]})");

    EXPECT_EQ(Select(Archive()->OrderCharacterRanks, &CharacterPlayerCharacterRank::character_id),
              (std::vector{5, 4, 3, 2, 1}));
}

// Both limits are inclusive: 4 stars with 5000 points passes, while 3 stars or 4999 points fails.
// Condition 0 is ready with nothing earned, and 15 is never ready, however high the totals,
// because no condition follows it.
TEST_F(ArchiveApi, ARankUpNeedsBothPartsOfTheNextCondition)
{
    // Aoi's second condition asks for 4 stars and 5,000 points, and her fifth is the last.
    const std::tuple<int, int, int, bool> cases[] = {
        {0, 0, 0, true}, {11, 4, 5000, true}, {11, 3, 5000, false}, {11, 4, 4999, false}, {15, 99, 999999, false}};
    for (const auto& [condition, stars, points, isReady] : cases) {
        CharacterPlayerCharacterRank rank;
        rank.character_id = 1;
        rank.current_condition_id = condition;
        rank.total_star_level = stars;
        rank.max_character_total_battle_point = points;
        EXPECT_EQ(rank.IsRankUp(), isReady) << condition << " " << stars << " " << points;
    }
}

// Id 2 appears under two item types, so an id alone does not identify a gallery. The 220 entry
// with id 2 goes to the eyecatch list, leaving 2 and 3 in the ordinary one.
TEST_F(ArchiveApi, TheHomeGalleryKeepsEyecatchMoviesApart)
{
    Apply<PlayerPhotoChangeResponse>(
        R"({"unit_avatar_id": 2011, "galleries": [{"id": 2, "item_type": 240}, {"id": 2, "item_type": 220}, {"id": 3, "item_type": 220}]})");

    const auto home = EntityRepository::Get<PlayerHomePhotoEntity>();
    EXPECT_EQ(Select(home->Galleries(), &PlayerGallery::id), (std::vector{2, 3}));
    EXPECT_EQ(Select(home->EyecatchGalleries(), &PlayerGallery::item_type), std::vector{220});
    EXPECT_FALSE(home->Setting()->is_main_unit);
}

// A choice made on 1 June predates season 3, which starts on 10 June, so 3 plays. A choice on 11
// June is newer and wins: 2 plays, or the undated default 1 when the chosen id is 0. Row 4 starts
// after both choice dates and is expected to play in none of the cases.
TEST_F(ArchiveApi, ASeasonalSongWinsUntilThePlayerChoosesAgain)
{
    LoadSampleMasterData(R"(
        [SwitchBgm]
        Id | IsDefaultHomeBgm
        1  | true
        2  | false
        [SwitchBgm]
        Id | IsDefaultHomeBgm | StartAt             | EndAt
        3  | true             | 2025-06-10 00:00:00 | 2025-06-20 00:00:00
        4  | true             | 2025-06-12 00:00:00 | 2025-06-13 00:00:00
    )");
    const std::tuple<int, const char*, int> cases[] = {
        {2, "2025-06-01", 3}, {2, "2025-06-11", 2}, {0, "2025-06-11", 1}};
    for (const auto& [chosen, chosenAt, playing] : cases) {
        // Doubled braces become literal JSON braces in fmt, leaving two placeholders for the id
        // and the date. The cases share one sign-in, so each response has to replace the previous
        // choice.
        Apply<PlayerPhotoChangeResponse>(fmt::format(
            R"({{"unit_avatar_id": 1011, "switch_bgm_id": {}, "bgm_updated_at": "{}"}})", chosen, chosenAt));
        EXPECT_EQ(EntityRepository::Get<PlayerHomePhotoEntity>()->Setting()->GetCurrentSwitchBgm()->Id, playing);
    }
}

} // namespace

} // namespace Orvel
