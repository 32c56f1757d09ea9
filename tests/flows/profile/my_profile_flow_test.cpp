/*
 * Drives the player's own profile from the town home and checks what the server receives against
 * what the screen and the entities then show. Comment and display setting edits are gathered and
 * sent in one update at the close, while a new name is paid for and sent at once from its own
 * dialog. Many tests therefore look at the requests to the update path around the close. The
 * evolution and centre tests also follow the change through the screens it passes.
 */
#include "base/json/json.h"
#include "base/text/format.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "engine/input/input.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The sample player, who leads with Aoi and shows every achievement, opens her profile from the home's header.
class MyProfileFlow : public GameFlow {
public:
    // An ASSERT that fails here returns from this helper alone, and the test that called it runs
    // on, so the first failure reported is the one to read.
    void OpenProfile()
    {
        game.StartInTown();
        game.Tap("playerProfileButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    }

    /// Types a name and ends the edit as the keyboard's return key does.
    void TypeName(std::string_view name)
    {
        game.Type("playerName", name);
        game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
        game.Settle();
    }

    static Ref<PlayerPlayer> Player() { return EntityRepository::Get<PlayerEntity>()->Player; }
    // Overwrites the entity's existing Coin in place, so the entity has to be there before this is
    // called.
    static void HoldCoins(int coins) { *EntityRepository::Get<PlayerEntity>()->Coin = Coin{0, coins, 0}; }
};

// The expected list is ordered: the hidden ranking, type 100, comes before the comment, type 20,
// although the comment was typed first. The comment's plain spaces become no-break spaces (U+00A0)
// in both the request and the entity, so a comparison with the typed text would fail.
TEST_F(MyProfileFlow, TheChangesOfAVisitAreSentInOneUpdateAsItCloses)
{
    OpenProfile();
    game.Type("playerComment", "See you at the live");
    game.Tap("displaySettingButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownProfileDisplaySettingDialog);
    game.Tap("pvpRankingSetting.hide").Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty()) << "nothing is sent before the screen closes";

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    ASSERT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(R"({"current_item_info": [], "update_params": [
        {"type": 100, "value": "False"}, {"type": 20, "value": "See\u00A0you\u00A0at\u00A0the\u00A0live"}]})"));
    EXPECT_EQ(Player()->description, "See\u00A0you\u00A0at\u00A0the\u00A0live");
    EXPECT_FALSE(Player()->profile_display_setting->is_pvp_ranking_display);
}

// Three spaces count as no comment, so the old one returns to the field, and Cancel drops the
// hidden guild raid setting. With neither edit left, the close has nothing to send.
TEST_F(MyProfileFlow, AHiddenValueThatIsCancelledAndABlankCommentSendNothing)
{
    OpenProfile();
    game.Type("playerComment", "   ").Tap("displaySettingButton");
    game.Tap("guildRaidSetting.hide").Tap("Cancel");
    EXPECT_EQ(game.TextOf("playerComment"), "Taking all twelve to Prism Dome!");

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());
}

/// The card shown alone has no close control: the back key brings its parts back, as a tap anywhere does, and then
/// closes the profile.
TEST_F(MyProfileFlow, TheBackKeyBringsBackTheCardShownAloneAndThenClosesTheProfile)
{
    OpenProfile();
    game.Tap("hideButton");
    ASSERT_FALSE(game.FindOrNull("Tap to close"));

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_TRUE(game.FindOrNull("Tap to close")) << "the back key left the card alone";
    EXPECT_TRUE(game.FindOrNull("hideButton"));

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// The members' total counts those whom she may browse: Shiori, who graduated at the end of May, is in it for the
// sample player, who started before that, and not for one who started after, as a newcomer does.
TEST_F(MyProfileFlow, TheMembersTotalCountsAMemberWhoGraduatedAfterSheStarted)
{
    OpenProfile();
    EXPECT_EQ(game.TextOf("totalMemberText"), "15/27");
}

TEST_F(MyProfileFlow, TheMembersTotalLeavesOutAMemberWhoGraduatedBeforeSheStarted)
{
    // The edit has to come before OpenProfile, which starts the game and with it the reading of
    // the player.
    server.EditDocument("shared/initialize/player", [](JsonValue& player) { player["player_start_at"] = "$today-1d"; });
    OpenProfile();
    EXPECT_THAT(game.TextOf("totalMemberText"), testing::EndsWith("/26"));
}

TEST_F(MyProfileFlow, ACommentOfFourLinesLosesItsEndUntilItTakesThree)
{
    OpenProfile();
    game.Type("playerComment", "Hello\nfrom\nthe\ndome").Tap("displaySettingButton").Back();
    EXPECT_EQ(game.TextOf("playerComment"), "Hello\nfrom\nthe");
}

// The two edits fare differently when the update is refused: the comment goes back to its old text
// and is dropped, while the hidden produce stage setting stays pending. The profile stays open, so
// the second close sends that setting alone, as type 120.
TEST_F(MyProfileFlow, AFailedUpdateRestoresTheCommentAndKeepsTheRestForTheNextClose)
{
    OpenProfile();
    game.Type("playerComment", "Hello").Tap("displaySettingButton");
    game.Tap("produceStageSetting.hide").Tap("OK");
    server.FailNext(std::string(ProfileUpdatePath), 400, "Orvel.Player.SameNameError");
    game.Tap("Tap to close");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_EQ(game.TextOf("playerComment"), "Taking all twelve to Prism Dome!");

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(server.LastBody(ProfileUpdatePath)["update_params"],
              JsonValue::Parse(R"([{"type": 120, "value": "False"}])"));
}

TEST_F(MyProfileFlow, TheSameNameOrABlankOneOpensNoNameChange)
{
    OpenProfile();
    // The last entry is the ideographic space, U+3000, which a check for ASCII spaces alone would
    // let through as a name. All three run on one open profile, so each must leave it ready for
    // the next.
    for (const std::string_view name : {"Producer", "   ", "\u3000"}) {
        TypeName(name);
        EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile) << name;
        EXPECT_EQ(game.TextOf("playerName"), "Producer") << name;
    }
}

// Each picker, backed out of with the back key, leaves the profile as it was.
TEST_F(MyProfileFlow, EachPickerOpensByItsOwnName)
{
    OpenProfile();
    // Both emblem buttons lead to the same view, so these rows show that each opens a picker, not
    // which emblem it will change.
    const std::pair<std::string_view, std::string_view> pickers[] = {
        {"changeAvatarLargeButton", ViewNames::TownSelectProfileStillDialog},
        {"changeProfileThumbnailButton", ViewNames::TownSelectProfileThumbnail},
        {"changeMainProfileEmblemButton", ViewNames::TownSelectProfileEmblem},
        {"changeSubProfileEmblemButton", ViewNames::TownSelectProfileEmblem},
    };
    for (const auto& [button, view] : pickers) {
        game.Tap(button);
        EXPECT_EQ(game.TopView(), view) << button;
        game.Back();
        EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile) << button;
    }
    game.Tap("Tap to close");
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());
}

TEST_F(MyProfileFlow, ANewNameIsPaidForAtOnceAndClosingThenSendsNothingMore)
{
    OpenProfile();
    const int coins = EntityRepository::Get<PlayerEntity>()->Coin->Total();
    TypeName("Aoi's fan");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfileChangeName);
    EXPECT_TRUE(game.Shows("Change your name for 100 coins?"));

    // The dialog's own field decides the name: "Hinata fan" replaces the "Aoi's fan" typed on the
    // profile.
    game.Type("confirmNameInputField", "Hinata fan").Tap("Change");
    // The doubled braces are Format's escapes for single ones, and {0} takes the coins. The
    // quantity is the whole amount held before paying, not the price: with 500 coins the body says
    // 500 and the entity ends at 400.
    EXPECT_EQ(server.LastBody(ProfileUpdatePath), JsonValue::Parse(Format(R"({{
        "current_item_info": [{{"id": 0, "quantity": {0}, "type": 101}}],
        "update_params": [{{"type": 10, "value": "Hinata fan"}}]}})",
                                                                          coins)));
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_EQ(Player()->name, "Hinata fan");
    EXPECT_EQ(game.TextOf("playerName"), "Hinata fan");
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Coin->Total(), coins - 100);

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(server.Requests(ProfileUpdatePath).size(), 1u);
}

// With a price of 100, 99 is the largest amount that cannot pay, so this holds the boundary. The
// shortage shows without an update being sent, and the way back leads through the name dialog,
// whose Cancel restores the old name.
TEST_F(MyProfileFlow, OneCoinShortAsksForThatCoinAndSendsNothing)
{
    OpenProfile();
    HoldCoins(99);
    TypeName("Aoi's fan");
    game.Tap("Change");
    EXPECT_EQ(game.TopView(), ViewNames::CommonShortageDialog);
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty());

    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfileChangeName);
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_EQ(game.TextOf("playerName"), "Producer");
}

TEST_F(MyProfileFlow, EvolvingBeforeTheRankLimitOnlySaysWhatItTakes)
{
    OpenProfile();
    game.UntilStill();
    // The lock names the limit itself, 25, while the toast below names the first rank beyond it,
    // 25 + 1 = 26.
    EXPECT_EQ(game.TextOf("evolutionLock.unlockTargetText"), "Rank 25") << "the evolution opens at her rank limit";
    game.Tap("evolutionButton");
    EXPECT_TRUE(game.Toasted("To reach rank 26, clear produce stage 3 and evolve."));
    EXPECT_TRUE(server.Requests("/api/player/evolution").empty());
}

// OpenProfile does not fit here, as the rank must rise in town before the profile opens. The limit
// then goes from 25 to 50, and the EXP held back under the old one raises the rank again.
TEST_F(MyProfileFlow, AtTheRankLimitTheEvolutionIsPerformedAndRaisesTheLimit)
{
    game.StartInTown();
    // Enough for the next rank, which the limit holds back.
    Player()->UpdateExp(58'500);
    EXPECT_EQ(Player()->rank, 25);
    game.UntilView(ViewNames::TownHome).UntilStill(); // the rank-up plays its entrance, before which it takes no close
    game.Tap("closeButton");
    game.Tap("playerProfileButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_TRUE(game.FindOrNull("evolutionBadge"));
    EXPECT_FALSE(game.FindOrNull("evolutionLock"));
    SavePicture("TownMyProfileEvolutionReady");

    game.Tap("evolutionButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownProfileEvolution);
    EXPECT_EQ(Player()->EvolutionCount(), 1);
    // The wait covers both rank texts and the closing line, as reading one before the performance
    // has shown it would find nothing.
    game.Until(
        [&] {
            return game.FindOrNull("beforeMaxRankText") && game.FindOrNull("afterMaxRankText") &&
                   game.Shows("Let's aim even higher, Producer!");
        },
        "the evolution's result in full");
    EXPECT_EQ(game.TextOf("beforeMaxRankText"), "25");
    EXPECT_EQ(game.TextOf("afterMaxRankText"), "50");
    EXPECT_TRUE(game.Shows("Produce stage 3 cleared")) << "the condition of the evolution from none";
    EXPECT_TRUE(game.Shows("Let's aim even higher, Producer!"));

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile);
    // The next evolution opens at the limit that this one gave, the one that its performance named. The rise that her
    // banked EXP makes under the new limit is told first.
    game.UntilStill();
    ASSERT_TRUE(game.FindOrNull("RankUp.showObject.closeButton"));
    game.Tap("RankUp.showObject.closeButton").UntilStill();
    ASSERT_TRUE(game.FindOrNull("evolutionLock"));
    EXPECT_EQ(game.TextOf("evolutionLock.unlockTargetText"), "Rank 50");
    game.Tap("evolutionButton");
    EXPECT_TRUE(game.Toasted("To reach rank 51, clear produce stage 6 and evolve."));
}

TEST_F(MyProfileFlow, ANewCentreReturnsToTheProfileAndTheHomeShowsHer)
{
    game.StartInTown();
    EXPECT_TRUE(game.FindOrNull("playerBadge")) << "no still or frame has been seen yet";
    const std::string powerBefore = game.TextOf("totalPower");
    game.Tap("playerProfileButton");
    // This reference is taken before the change and read after it, so the check on the centre also
    // needs the decks to be updated in place, not swapped for a new entity.
    const auto decks = EntityRepository::Get<DeckEntity>();
    game.Tap("changeCenterButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonCenterMemberSelect);
    game.Tap("rightButton").Tap("Choose her").Tap("Decide");
    ASSERT_EQ(game.TopView(), ViewNames::TownProfileCenterChangeConfirm);
    game.Tap("OK").Tap("Not now");

    ASSERT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_EQ(decks->CenterUnitId(), 102);
    EXPECT_EQ(Player()->profile_avatar->avatar_id, 1021);

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_TRUE(server.Requests(ProfileUpdatePath).empty()) << "the change gave the profile her picture already";
    EXPECT_NE(game.TextOf("totalPower"), powerBefore);
}

} // namespace
} // namespace Orvel
