#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/archive_character_model.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "masterdata/tables/media/photos.h"
#include "tests/flows/mission/member_mission_road.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_properties.h"
#include "town/archive/og_stills.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/member/member_top_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class ArchiveOgStillsFlow : public GameFlow {
public:
    static constexpr int Shiori = 14;

    void SetUp() override { game.StartInTown(); }

    static Rows<CharacterData> Members(std::initializer_list<int> ids)
    {
        Rows<CharacterData> members;
        for (const int id : ids)
            members.push_back(Table<CharacterData>().FirstOrDefault(id));
        return members;
    }
};

// The rules do not ask who the members are: Akane's four avatar stills stand in for a former member's.
TEST_F(ArchiveOgStillsFlow, AMembersStillsAreGroupedInRowsOfThreeAndTheFirstOwnedIsPicked)
{
    const auto rows = Archive::CreateOgRows(Members({8}), 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Akane Hibino");
    EXPECT_FALSE(rows[0].IsChunk);
    EXPECT_TRUE(rows[1].IsChunk);
    EXPECT_EQ(rows[0].Stills.size(), 3u);
    EXPECT_EQ(rows[1].Stills.size(), 1u);
    EXPECT_EQ(rows[1].Stills[0].Still->Number, "10") << "numbers sort as text";
    // She is no former member, so the album counts none of them as owned.
    EXPECT_EQ(Archive::InitialOgSelection(rows, 8), 15) << "nothing owned: the very first";
    EXPECT_EQ(Archive::InitialOgSelection({}, 8), std::nullopt);

    auto owned = rows;
    owned[0].Stills[1].IsPossession = true;
    owned[1].Stills[0].IsPossession = true;
    EXPECT_EQ(Archive::InitialOgSelection(owned, 8), 16);
    EXPECT_EQ(Archive::InitialOgSelection(owned, 0), 16);

    // Only her first row counts: with nothing owned there, the list starts at its top, not at her later owned still.
    owned[0].Stills[1].IsPossession = false;
    owned.insert(owned.begin(), {false, "Aoi Kirisawa", {rows[0].Stills[2]}, 1});
    EXPECT_EQ(Archive::InitialOgSelection(owned, 8), 17);
    EXPECT_EQ(Archive::InitialOgSelection(owned, 0), 18) << "without a row of hers, the first owned of all rows";
    EXPECT_TRUE(Archive::CreateOgRows(Members({1}), 3).empty()) << "Aoi has no avatar stills";
}

// Shiori graduated after the player began and her avatar is open: she is the album's one member. She has four
// avatar stills, of which the player owns the first, the second and the fourth.
TEST_F(ArchiveOgStillsFlow, TheGraduateWhoReturnsHasHerStillsInTheAlbumFromTheArchiveAndFromHerMemberPage)
{
    const auto targets = Archive::OgTargets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->Id, Shiori);
    EXPECT_TRUE(IsOgMenuShown());
    const auto rows = Archive::CreateOgRows(targets, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Shiori Kanzaki");
    EXPECT_EQ(Select(rows[0].Stills, [](const auto& still) { return still.IsPossession; }),
              (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(rows[1].Stills[0].IsPossession);

    game.Open(ViewNames::TownArchive);
    game.Tap("ogButton").UntilView(ViewNames::TownArchiveOgDialog);
    EXPECT_TRUE(game.Shows("Collected 3 / 4"));
    EXPECT_TRUE(game.Shows("Last Rehearsal")) << "opened with no member, the first owned still";
    game.Tap("No. 03");
    EXPECT_TRUE(game.Shows("Dressing Room"));
    EXPECT_FALSE(game.Find<CommonPushButton>("zoomButton")->IsInteractable());
    game.Tap("No. 04");
    EXPECT_TRUE(game.Find<CommonPushButton>("zoomButton")->IsInteractable());
    EXPECT_FALSE(ComponentLocator::Get<ArchiveBadgeManager>()->IsStillBadgeInfoList(27)) << "seen";
    game.Tap("zoomButton").UntilView(ViewNames::TownArchiveStillFullScreen);
    const auto viewer = ViewDirector::Current().TopView()->Properties.As<TownArchiveStillFullScreenProperties>();
    EXPECT_EQ(viewer->SelectId(), 27);
    EXPECT_EQ(viewer->Models().size(), 3u) << "the owned stills only";
}

TEST_F(ArchiveOgStillsFlow, HerMemberTopOpensTheAlbumOnHer)
{
    game.Tap("footerButtons.member").Tap("Members");
    game.UntilView(ViewNames::TownMember);
    GoByTheMemberMissionTo(game, 214);
    game.Settle();
    ASSERT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMemberProperties>()->UnitId(), 214);
    SavePicture("TownMember-Guest");

    game.Tap("memoryButton").UntilView(ViewNames::TownArchiveOgDialog);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownArchiveOgDialogProperties>()->CharacterId(), Shiori);
    EXPECT_TRUE(server.Requests("/api/archive/index").empty()) << "her album needs no archive page";
    EXPECT_TRUE(game.Shows("Last Rehearsal"));
}

} // namespace
} // namespace Orvel
