/*
 * Checks the member list that the archive shows as a carousel, the rank titles on its cards and
 * the rule that shows the alumni menu. The tests build rank records by hand, pass them to
 * ListArchiveCharacters and read back the order, the indexes and the card texts. The list also
 * depends on state outside its arguments: the loaded master data, the signed-in player and the
 * badges already marked as seen. A test therefore puts these in place before it asks for the list.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/archive_character_model.h"
#include "core/objects/component_locator.h"
#include "network/apis/player/appearance_records.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAreArray;

// The sample's step 1 of each member asks for nothing, and step 2 for 4 stars and a power of 5,000.
Ref<CharacterPlayerCharacterRank> Rank(int characterId, bool canRankUp = false)
{
    const auto rank = New<CharacterPlayerCharacterRank>();
    rank->character_id = characterId;
    rank->character_rank_id = 1;
    // Step ids in the sample are the member's id followed by the step's number, so member 2 stands
    // on step 21.
    rank->current_condition_id = characterId * 10 + 1;
    // The power of 6,000 already covers step 2, so the stars alone decide: 5 reach the 4 that are
    // asked for and 2 do not.
    rank->total_star_level = canRankUp ? 5 : 2;
    rank->max_character_total_battle_point = 6000;
    return rank;
}

class ArchiveCarousel : public ApiTest {
public:
    std::vector<int> Listed(const std::vector<Ref<CharacterPlayerCharacterRank>>& ranks, int centerId, bool isFocus)
    {
        return Select(ListArchiveCharacters(ranks, centerId, isFocus),
                      [](const auto& model) { return model->CharacterId(); });
    }

    /// Nothing that she owns is new any more.
    static void SeenAllOf(int characterId)
    {
        // The pointer is dropped at once, so the tests count on the seen state outliving this call
        // and being found by later listings.
        ComponentLocator::Create<ArchiveBadgeManager>()->UpdateCharacterContentCountBadge(characterId);
    }
};

TEST_F(ArchiveCarousel, StartsOnTheCentreOrWhileFocusingOnTheFirstMemberWithABadge)
{
    SignInSamplePlayer();
    // On a new device all that a member owns is new. Hinata has seen hers, but can rank up.
    for (const int id : {1, 2})
        SeenAllOf(id);
    // Members 2, 3 and 4 carry a badge here: 2 can rank up, while 3 and 4 still have unseen
    // things. Member 1 has none.
    const std::vector ranks = {Rank(1), Rank(2, true), Rank(3), Rank(4)};

    struct Case {
        int centerId;
        bool isFocus;
        std::vector<int> listed;
    };
    // The list is a ring turned to its starting member, so 1, 2, 3, 4 started at 3 reads 3, 4, 1,
    // 2. While focusing, the first badge is sought in the order of the ranks and not from the
    // centre onwards: centre 3 has a badge of her own, yet the list starts on 2.
    const Case cases[] = {
        {1, true, {2, 3, 4, 1}},
        {3, true, {2, 3, 4, 1}},
        {3, false, {3, 4, 1, 2}},
        {1, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centerId << (c.isFocus ? " focusing" : ""));
        EXPECT_THAT(Listed(ranks, c.centerId, c.isFocus), ElementsAreArray(c.listed));
    }

    for (const int id : {3, 4})
        SeenAllOf(id);
    // Both sources of a badge have to go: Hinata's record falls to 2 stars here, and 3 and 4 were
    // marked as seen just above.
    const std::vector quiet = {Rank(1), Rank(2), Rank(3), Rank(4)};
    EXPECT_THAT(Listed(quiet, 3, true), ElementsAreArray({3, 4, 1, 2})) << "With no badge anywhere, the centre leads";
}

TEST_F(ArchiveCarousel, LeavesOutClosedArchivesAndGraduatesButCountsTheirPlaces)
{
    // Hinata is left out by her OgFlag and Sakura by an opening date still ahead. Yuzu's date has
    // passed, and Aoi's blank one counts as open.
    LoadSampleMasterData(R"(
        [Character]
        Id | Name            | Phonetic        | Generation | OpenArchiveAt       | OgFlag
        1  | Aoi Kirisawa    | aoi kirisawa    | 1          |                     | false
        2  | Hinata Morizono | hinata morizono | 1          |                     | true
        3  | Sakura Tokiwa   | sakura tokiwa   | 1          | 2099-01-01 00:00:00 | false
        4  | Yuzu Hanamori   | yuzu hanamori   | 1          | 2020-01-01 00:00:00 | false)");
    SignInSamplePlayer();

    const auto models = ListArchiveCharacters({Rank(1), Rank(2), Rank(3), Rank(4)}, 4, false);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0]->CharacterId(), 4);
    // Index is the place in the ranks passed in, counted from 0 before anyone is dropped. Yuzu is
    // fourth there and keeps 3, although she leads a list of two.
    EXPECT_EQ(models[0]->Index, 3);
    EXPECT_EQ(models[1]->CharacterId(), 1);
    EXPECT_EQ(models[1]->Index, 0);
}

TEST_F(ArchiveCarousel, ACardShowsHerPhotoAndHerRankInTwoParts)
{
    SignInSamplePlayer();
    const auto aoi = First(ListArchiveCharacters({Rank(1)}, 1, false));
    EXPECT_EQ(aoi->Name, "Aoi Kirisawa");
    EXPECT_EQ(aoi->Title, "Acquaintance");
    EXPECT_EQ(aoi->ImageDlcPath(), "Archive/Photos/1_1");
    EXPECT_EQ(aoi->MovieRawAssetPath(), "Movies/Archive/1_1.usm");

    struct Case {
        std::string_view title, letters, digits;
    };
    // Letters and Digits each pick out their own kind of character and drop the rest, so "-A 3+"
    // loses its signs and its space. A title that lacks one kind gives an empty string for that
    // part.
    const Case cases[] = {{"B2", "B", "2"}, {"SS10", "SS", "10"}, {"12", "", "12"}, {"Colleague", "Colleague", ""},
                          {"", "", ""},     {"-A 3+", "A", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ArchiveRankTitle::Letters(c.title), c.letters);
        EXPECT_EQ(ArchiveRankTitle::Digits(c.title), c.digits);
    }
    EXPECT_EQ(ArchiveRankTitle::Of(5), "Partner for Life");
    EXPECT_EQ(ArchiveRankTitle::Of(99), "Acquaintance") << "A rank that is not in the table reads as the first";
}

TEST_F(ArchiveCarousel, TheAlumniMenuIsShownForAMemberOfThePastStillInTheGroup)
{
    SignInSamplePlayer();
    EXPECT_TRUE(IsOgMenuShown()) << "Shiori left after the player began, and her avatar is open";

    struct Case {
        std::string_view graduateDate;
        bool isShown;
    };
    const Case cases[] = {
        {"", true},
        {"2099-01-01 00:00:00", true},
        // She left before the player began, so her avatars are not the player's to look back on.
        {"2020-01-01 00:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graduateDate);
        // The date fills the last cell of Hinata's row. The player stays signed in through the
        // rounds, so IsOgMenuShown has to follow the newly loaded table and not an earlier answer.
        LoadSampleMasterData(fmt::format(R"(
            [Character]
            Id | Name          | Phonetic      | Generation | OgFlag | GraduateDate
            1  | Aoi Kirisawa  | aoi kirisawa  | 1          | false  |
            2  | Hinata Morizono | hinata morizono | 1        | true   | {})",
                                         c.graduateDate));
        EXPECT_EQ(IsOgMenuShown(), c.isShown);
    }
}

} // namespace
} // namespace Orvel
