/*
 * Drives the pickers for emblems, icons, stills and frames by taps, then checks the text shown and
 * the JSON bodies that the test server received. A picker's Set only hands the choice back to the
 * profile, which posts the changed fields in one update when it is closed; a purchase is posted at
 * once from the picker. Some tests first edit the client's entities or the server's coins to reach
 * a state that taps would not give. Cells are addressed by index, so what an index names depends
 * on the sort, the filter and what is owned by then.
 */
#include "base/json/json.h"
#include "masterdata/resource_paths.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/game_flow.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

/// The sample player shows "Rookie Producer" and "Aoi's Biggest Fan", and has also earned "Summer Stage Star"; the
/// limited "Festival Headliner" and "Rin's Partner" she lacks.
class ProfilePickerFlow : public GameFlow {
public:
    // Tests that alter the player's entity do not use this: they start in town, make the edit and
    // then tap through, so that the profile opens on the edited record. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void OpenProfile()
    {
        game.StartInTown();
        game.Tap("playerProfileButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    }

    // False for a target that does not exist as well as for an inactive one, so a check that
    // something is hidden also passes on a mistyped name.
    bool IsShown(std::string_view target)
    {
        const auto object = game.FindOrNull(target);
        return object && object->IsActiveInHierarchy();
    }

    /// The names under the stills, in the picker's order.
    std::vector<std::string> Stills(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(game.TextOf("avatarStillTab.scroll[" + std::to_string(i) + "].labelText"));
        return names;
    }

    /// The emblems' names in the picker's order.
    std::vector<std::string> Emblems(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(game.TextOf("gridScroll[" + std::to_string(i) + "].emblemName"));
        return names;
    }
};

TEST_F(ProfilePickerFlow, EmblemsAreSortedFilteredAndChosenAndTheProfileSendsOnlyWhatChanged)
{
    OpenProfile();
    game.Tap("changeMainProfileEmblemButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileEmblem);
    EXPECT_EQ(Emblems(5), (std::vector<std::string>{"Rookie Producer", "Aoi's Biggest Fan", "Summer Stage Star",
                                                    "Festival Headliner", "Rin's Partner"}));
    EXPECT_EQ(game.TextOf("possessionText"), "Earned 3 / 5");
    // Backing out keeps the record as it was, whatever was tapped.
    game.Tap("gridScroll[2]").Tap("Cancel");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);

    game.Tap("changeSubProfileEmblemButton").Tap("Remove sub");
    game.Tap("filterButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileEmblemFilterDialog);
    game.Tap("Rin Amagase");
    EXPECT_EQ(game.TextOf("possessionText"), "Showing 1 / 5") << "a member's face ticks her";
    // The second tap on Rin unticks her and leaves the event filter alone, which Summer Stage Star
    // and Festival Headliner pass.
    game.Tap("Rin Amagase").Tap("Limited events");
    EXPECT_EQ(game.TextOf("possessionText"), "Showing 2 / 5") << "unowned emblems count too";
    game.Tap("Filter");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileEmblem);
    EXPECT_EQ(Emblems(2), (std::vector<std::string>{"Summer Stage Star", "Festival Headliner"}));
    // The picker counts within the filtered list, where only Summer Stage Star is earned; the
    // filter dialog counted matches against all five.
    EXPECT_EQ(game.TextOf("possessionText"), "Earned 1 / 2");

    game.Tap("sortButton.sortButton").Tap("Name").Tap("Ascending").Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileEmblem);
    EXPECT_TRUE(game.Shows("Name"));
    game.Tap("Main emblem").Tap("gridScroll[0]").Tap("Set");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    // Set closes the picker without a request; the profile holds the edits until it is closed
    // itself.
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());

    game.Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    // Type 30 is the main emblem and 80 the sub. A removed sub is sent as "0" rather than left
    // out, since a field left out means no change.
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [], "update_params": [
        {"type": 30, "value": "4"}, {"type": 80, "value": "0"}]})"));
}

// The update has to come from what the user changed, not from what the picker has marked: if the
// picker fell back to a listed emblem in place of 6, an unwanted type 30 entry would go out.
TEST_F(ProfilePickerFlow, AMainEmblemThatIsNotListedIsKeptWhenOnlyTheSubChanges)
{
    game.StartInTown();
    // The winter emblem has not started, so the picker does not list it.
    EntityRepository::Get<PlayerEntity>()->Player->emblem_id = 6;
    game.Tap("playerProfileButton").Tap("changeSubProfileEmblemButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileEmblem);
    EXPECT_EQ(game.TextOf("possessionText"), "Earned 3 / 5");
    game.Tap("gridScroll[1]").Tap("Set").Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [],
        "update_params": [{"type": 80, "value": "4"}]})"));
}

TEST_F(ProfilePickerFlow, AnIconIsBoughtAndChosenWithAFrame)
{
    OpenProfile();
    game.Tap("changeProfileThumbnailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileThumbnail);
    EXPECT_EQ(game.TextOf("possessionText"), "Owned 8 / 12");
    game.Tap("filterButton").Wheel("Aoi Kirisawa", -10);
    game.Tap("Mio Shirasagi").Tap("Filter");
    EXPECT_EQ(game.TextOf("possessionText"), "Owned 0 / 2") << "the chosen icon leads though the filter drops it";

    // The chosen icon holds index 0, so index 1 is the first that the filter let through. It is
    // not owned, so the tap asks for a purchase instead of choosing it.
    game.Tap("gridScroll[1]");
    ASSERT_EQ(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);
    game.Tap("Buy");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileThumbnail);
    ASSERT_EQ(server.Requests("/api/player/profile_icon/buy").size(), 1u);
    EXPECT_EQ(game.TextOf("possessionText"), "Owned 1 / 2");

    // The same cell can be chosen now that the icon is owned. After the tab change gridScroll[1]
    // means a frame, hence two entries in the update: icon 9 as type 40 and frame 2 as type 50.
    game.Tap("gridScroll[1]").Tap("Frame").Tap("gridScroll[1]").Tap("Set");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    game.Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [], "update_params": [
        {"type": 40, "value": "9"}, {"type": 50, "value": "2"}]})"));
}

// The home's header shows her own icon in the frame that she wears, as her profile does, and follows a new choice.
TEST_F(ProfilePickerFlow, TheHomeHeaderShowsTheFrameThatSheChoseAsHerProfileDoes)
{
    game.StartInTown();
    const auto frameOf = [this](std::string_view thumbnail) -> std::string {
        // A missing frame gives a text that matches no resource path, so the comparison fails with
        // a readable message instead of reading through null.
        const auto frame = game.FindOrNull(std::string(thumbnail) + ".playerIconFrame");
        return frame ? frame->GetComponentInChildren<UITextureLoader>()->CurrentCallPath() : "no frame shown";
    };
    EXPECT_EQ(frameOf("playerProfileButton.profileThumbnail"), ResourcePaths::Format(PathType::ProfileFrame, 1));
    game.Tap("playerProfileButton").Tap("changeProfileThumbnailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileThumbnail);
    game.Tap("Frame").Tap("gridScroll[1]").Tap("Set");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_EQ(frameOf("playerProfile.profileThumbnail"), ResourcePaths::Format(PathType::ProfileFrame, 2));
    game.Tap("Tap to close");
    ASSERT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(frameOf("playerProfileButton.profileThumbnail"), ResourcePaths::Format(PathType::ProfileFrame, 2));
}

TEST_F(ProfilePickerFlow, AnIconAndFrameThatAreNotOwnedStayWhenTheFrameAloneChanges)
{
    game.StartInTown();
    // Mio's icon is for sale, so it is not among the owned icons that the picker can choose.
    EntityRepository::Get<PlayerEntity>()->Player->profile_icon_id = 9;
    game.Tap("playerProfileButton").Tap("changeProfileThumbnailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileThumbnail);
    game.Tap("Frame").Tap("gridScroll[1]").Tap("Set").Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    // There is no type 40 entry: icon 9 cannot be chosen in the picker, yet setting a frame must
    // not replace it with another icon.
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [],
        "update_params": [{"type": 50, "value": "2"}]})"));
}

constexpr std::string_view StillBuyPath = "/api/player/profile_avatar/buy";
constexpr std::string_view FrameBuyPath = "/api/player/profile_frame/buy";

/// The player shows Aoi's centre look. She has bought two stills and the starry frame, two stills are free, and the
/// unit-colour frame, drawn for the member shown, is for sale.
TEST_F(ProfilePickerFlow, AStillAndAFrameAreSortedFilteredBoughtAndChosen)
{
    OpenProfile();
    game.Tap("changeAvatarLargeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 5 / 15");
    // The five owned (the centre look, two bought and two free) fill indexes 0 to 4, and those for
    // sale start at 5. Members run alphabetically, so Akane comes before Aoi among those for sale.
    EXPECT_EQ(Stills(7), (std::vector<std::string>{"[New Center] Aoi Kirisawa", "[Morning Reader] Aoi Kirisawa",
                                                   "[Early Jogger] Hinata Morizono", "[Ribbon Shopping] Sakura Tokiwa",
                                                   "[Snack Time] Yuzu Hanamori", "[Extra Practice] Akane Hibino",
                                                   "[Clear Horizon] Aoi Kirisawa"}))
        << "the chosen one, then what she owns, then what is for sale, each by member";

    game.Tap("avatarStillTab.sortButton.sortButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillSortDialog);
    game.Tap("Rarity").Tap("Descending").Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    EXPECT_TRUE(game.Shows("Rarity"));
    // The sort works inside the groups: owned stills keep indexes 0 to 4, so the rarest for sale
    // moves from 6 to 5 and no further.
    EXPECT_EQ(Stills(7)[5], "[Clear Horizon] Aoi Kirisawa") << "the rarest for sale leads what is for sale";

    game.Tap("filterButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillFilterDialog);
    game.Tap("Aoi Kirisawa");
    EXPECT_EQ(game.TextOf("possessionText"), "Showing 3 / 15");
    game.Tap("Filter");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    // Aoi has three stills: the centre look and Morning Reader, both owned, and Clear Horizon, for
    // sale at index 2, which the next taps use.
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 2 / 3");

    // A still for sale is never chosen by a tap.
    game.Tap("avatarStillTab.scroll[2]").Tap("Cancel");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    EXPECT_TRUE(server.Requests(StillBuyPath).empty());
    EXPECT_TRUE(IsShown("avatarStillTab.scroll[0].goSelect"));
    EXPECT_FALSE(IsShown("avatarStillTab.scroll[2].goSelect"));

    // No icon shares the still's id, so the question names the avatar.
    game.Tap("avatarStillTab.scroll[2]");
    ASSERT_EQ(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);
    EXPECT_TRUE(game.Shows("Buy [Clear Horizon] Aoi Kirisawa for 200 coins?"));
    game.Tap("Buy");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    ASSERT_EQ(server.Requests(StillBuyPath).size(), 1u);
    EXPECT_EQ(server.LastBody(StillBuyPath)["unit_avatar_id"], JsonValue(2012));
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 3 / 3");
    // The chosen still leads the list, so the purchase moves it from index 2 to 0, and no further
    // tap is needed to choose it.
    EXPECT_EQ(Stills(1)[0], "[Clear Horizon] Aoi Kirisawa") << "what was bought is chosen";

    game.Tap("Frame");
    EXPECT_EQ(game.TextOf("frameTab.possessionText"), "Owned 2 / 3");
    // The two owned frames fill indexes 0 and 1, so index 2 is the unit-colour frame, whose id 3
    // the buy request carries.
    game.Tap("frameTab.scroll[2]");
    ASSERT_EQ(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);
    game.Tap("Buy");
    ASSERT_EQ(server.Requests(FrameBuyPath).size(), 1u);
    EXPECT_EQ(server.LastBody(FrameBuyPath)["profile_frame_id"], JsonValue(3));
    EXPECT_EQ(game.TextOf("frameTab.possessionText"), "Owned 3 / 3");
    // Choosing the unit-colour frame says what it does, each time.
    game.Tap("frameTab.scroll[1]").Tap("frameTab.scroll[0]");
    // Once bought, the unit-colour frame is at index 0. The tap on index 1 moves the choice away
    // first, so that the tap on index 0 is a fresh choice and brings the toast; it also leaves
    // frame 3 chosen for Set.
    EXPECT_TRUE(game.Toasted("This frame changes with the member you show."));
    game.Screenshot("build/screens/TownSelectProfileStillDialog-Frame.png");

    game.Tap("Set");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());
    game.Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    // Type 70 holds the still's avatar id and type 90 the frame's id, the same 2012 and 3 that the
    // buy requests carried.
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [], "update_params": [
        {"type": 60, "value": "False"}, {"type": 70, "value": "2012"}, {"type": 90, "value": "3"}]})"));

    // What was bought stays bought.
    game.Launch().StartInTown();
    game.Tap("playerProfileButton").Tap("changeAvatarLargeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    // A total of 3 instead of 15 shows that the filter on Aoi outlives the launch too; without it
    // the text would read 6 of 15.
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 3 / 3");
}

// Client and server disagree here on purpose: the client believes in 10,000 coins, the server
// holds 100, and the still at index 6, Clear Horizon, costs 200. The client lets the purchase
// through and the server has to refuse it.
TEST_F(ProfilePickerFlow, AStillThatTheCoinsNoLongerPayForIsRefusedAndStaysForSale)
{
    OpenProfile();
    game.Tap("changeAvatarLargeButton");
    // Spent on another device since the client last heard.
    server.EditDocument("shared/coin", [](JsonValue& coins) {
        coins["free_coin"] = 0;
        coins["paid_coin"] = 100;
    });
    game.Tap("avatarStillTab.scroll[6]");
    ASSERT_EQ(game.TopView(), ViewNames::CommonConsumptionConfirmDialog);
    game.Tap("Buy");
    EXPECT_TRUE(game.Shows("You don't have enough of that item."));
    ASSERT_EQ(server.Requests(StillBuyPath).size(), 1u);
    EXPECT_EQ(server.LastBody(StillBuyPath)["current_item_info"], JsonValue::Parse(R"([
        {"id": 0, "quantity": 10000, "type": 101}])"))
        << "it says what the client believes";
    // Only the two stills bought beforehand are there: 2012 must not enter the client's record
    // when the server refuses.
    EXPECT_TRUE(EntityRepository::Get<PlayerProfileEntity>()->ActivatedSubUnitAvatarIds ==
                (std::vector<int>{2011, 2021}));
    game.Tap("primaryButton");
    game.Launch().StartInTown();
    game.Tap("playerProfileButton").Tap("changeAvatarLargeButton");
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 5 / 15");
}

TEST_F(ProfilePickerFlow, BackingOutOfTheStillPickerChangesNothingButWhatWasSeen)
{
    OpenProfile();
    game.Tap("changeAvatarLargeButton");
    EXPECT_TRUE(IsShown("avatarStillTab.scroll[0].goBadge"));
    EXPECT_TRUE(IsShown("frameTabBadge"));
    game.Tap("filterButton").Tap("Aoi Kirisawa").Tap("Cancel");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    EXPECT_EQ(game.TextOf("avatarStillTab.possessionText"), "Owned 5 / 15");
    game.Tap("filterButton");
    // Without a tick everything passes the filter; had Aoi's tick been kept, this would read 3 of
    // 15.
    EXPECT_EQ(game.TextOf("possessionText"), "Showing 15 / 15") << "the tick was dropped";
    game.Back();

    game.Tap("avatarStillTab.scroll[1]").Tap("Frame").Tap("frameTab.scroll[1]");
    // Opening the tab clears the tab's own badge at once, while the badges on the frames last
    // until the next visit.
    EXPECT_FALSE(IsShown("frameTabBadge"));
    EXPECT_TRUE(IsShown("frameTab.scroll[0].goBadge")) << "new for the rest of the visit";
    game.Tap("Cancel");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    game.Tap("Tap to close");
    // A still and a frame were tapped, but Cancel discarded both, so the profile finds nothing
    // changed and posts nothing.
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());

    game.Tap("playerProfileButton").Tap("changeAvatarLargeButton");
    // The first visit ended with Cancel, yet what it showed counts as seen, so the badges are gone
    // on the second.
    EXPECT_FALSE(IsShown("avatarStillTab.scroll[0].goBadge"));
    EXPECT_FALSE(IsShown("frameTabBadge"));
}

TEST_F(ProfilePickerFlow, AStillThatIsNotListedStaysWhenTheFrameAloneChanges)
{
    game.StartInTown();
    // Aoi's second centre look has not been opened, so the picker does not list it.
    EntityRepository::Get<PlayerEntity>()->Player->profile_avatar->avatar_id = 1012;
    game.Tap("playerProfileButton").Tap("changeAvatarLargeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownSelectProfileStillDialog);
    game.Tap("Frame").Tap("frameTab.scroll[1]").Tap("Set").Tap("Tap to close");
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    // No type 70 entry goes out: avatar 1012 has no cell, and a change of frame must not swap it
    // for a still that has one.
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [],
        "update_params": [{"type": 90, "value": "2"}]})"));
}

} // namespace
} // namespace Orvel
