/*
 * Opens the unveiling view with a list of avatars, goes through it as a player would, and checks
 * both the views and what the server holds afterwards. Unveil hands the list over; for an upgrade,
 * CloseTheNotice must then run before the presentation's own buttons are used, while a newly
 * opened member has no notice to close. Server documents are edited before StartInTown, so the
 * game starts with the changed data.
 */
#include "base/containers/collections.h"
#include "common/notices/open_unit_avatar.h"
#include "core/objects/component_locator.h"
#include "tests/support/game_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class UnveilFlow : public GameFlow {
public:
    // A pair holds the avatar id and then the unit id: {2042, 204} is sent as avatar_id 2042 and
    // unit_id 204.
    void Unveil(OpenUnitAvatarProperties::Avatars avatars)
    {
        const auto unveiling = New<OpenUnitAvatarProperties>();
        unveiling->SetOpenUnitAvatars(std::move(avatars));
        game.Open(ViewNames::CommonOpenUnitAvatar, unveiling);
    }

    /// Through the presentation and the upgrade notice that follows it.
    void CloseTheNotice()
    {
        // The second wait matters as much as the first: the captions and buttons checked next
        // belong to the presentation under the notice.
        game.UntilView(ViewNames::CommonUpgradeUnitAvatarNotification).Tap("closeButton");
        game.UntilView(ViewNames::CommonOpenUnitAvatar);
    }

    bool CanClose() const { return game.Shows("Tap to close"); }
    bool CanGoOn() const { return game.Shows("Tap to continue"); }
};

TEST_F(UnveilFlow, EachUpgradeIsPresentedInTurnAndOnlyTheLastCanBeClosed)
{
    game.StartInTown();
    Unveil({{2022, 202}, {2032, 203}, {2042, 204}});

    // With three upgrades, rounds 1 and 2 offer to go on and are left by nextButton. Round 3
    // offers to close, and its view is left open for the checks after the loop.
    for (int presentation = 1; presentation <= 3; ++presentation) {
        CloseTheNotice();
        EXPECT_EQ(CanClose(), presentation == 3) << presentation;
        EXPECT_EQ(CanGoOn(), presentation < 3) << presentation;
        if (presentation < 3)
            game.Tap("nextButton");
    }
    // LastBody gives the latest request, so these values have to be those of the third pair.
    const JsonValue last = server.LastBody("/api/unit/avatar/upgrade");
    EXPECT_EQ(last["avatar_id"].Int(), 2042);
    EXPECT_EQ(last["unit_id"].Int(), 204);

    game.Tap("closeButton");
    game.UntilView(ViewNames::TownHome);
    EXPECT_TRUE(ComponentLocator::Get<OpenUnitAvatar>()->IsPause) << "a later unveiling waits for the home";
}

// The new form is worn as its card shows it: its own dress and hair, in place of the clothes she wore before.
TEST_F(UnveilFlow, AnUpgradedMemberWearsTheNewFormsDressAndHair)
{
    game.StartInTown();
    // The document is read again at every call, so the same lambda serves for the state before and
    // after the upgrade. It looks for unit 202 by id and needs that unit to be present.
    const auto worn = [&] {
        const JsonValue units = server.Document("shared/units/sub_units");
        const auto unit = std::ranges::find_if(
            units.Items(), [](const JsonValue& each) { return each["character"]["unit_id"].Int() == 202; });
        const JsonValue& character = (*unit)["character"];
        return std::tuple{character["avatar_id"].Int(), character["costume_id"].Int(), character["hair_id"].Int()};
    };
    ASSERT_EQ(worn(), std::tuple(2021, 21, 2)) << "the sample's Hinata in her own clothes";
    Unveil({{2022, 202}});
    CloseTheNotice();
    // All three ids move, from 2021, 21 and 2 to 2022, 22 and 102, so a new dress with the old
    // hair would fail.
    EXPECT_EQ(worn(), std::tuple(2022, 22, 102));
}

TEST_F(UnveilFlow, AMemberNewToThePlayerIsOpenedWithNoUpgradeNotice)
{
    // Taking out the first unit leaves the player without member 201, which makes the same kind of
    // request an opening instead of an upgrade.
    server.EditDocument("shared/units/sub_units", [](JsonValue& units) { units.Items().erase(units.Items().begin()); });
    server.EditDocument("shared/units/avatars",
                        [](JsonValue& avatars) { (*avatars.FindItem("avatar_id", 2011))["fragment"] = 30; });
    game.StartInTown();
    Unveil({{2011, 201}});

    game.Until([&] { return CanClose(); }, "the close button", 10);
    EXPECT_EQ(game.TopView(), ViewNames::CommonOpenUnitAvatar);
    EXPECT_EQ(server.LastBody("/api/unit/open/unit")["unit_id"].Int(), 201);
}

// The member whose pieces are complete is the one who joins, and she stays: her outfit is open and its pieces spent.
TEST_F(UnveilFlow, TheMemberOpenedIsTheOneAskedForAndSheStays)
{
    server.EditDocument("shared/units/sub_units", [](JsonValue& units) {
        std::erase_if(units.Items(), [](const JsonValue& unit) { return unit["character"]["unit_id"].Int() == 214; });
    });
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        JsonValue& avatar = *avatars.FindItem("avatar_id", 2141);
        // The avatar starts closed with 80 pieces, so the open flag and the count of 0 checked at
        // the end must come from the opening.
        avatar["is_open"] = false;
        avatar["fragment"] = 80;
    });
    game.StartInTown();
    Unveil({{2141, 214}});
    game.Until([&] { return CanClose(); }, "the close button", 10);
    EXPECT_TRUE(game.Shows("Shiori Kanzaki"));

    // The copy is kept in a local because the iterator found next points into it.
    const JsonValue units = server.Document("shared/units/sub_units");
    const auto joined = std::ranges::find_if(
        units.Items(), [](const JsonValue& unit) { return unit["character"]["unit_id"].Int() == 214; });
    ASSERT_NE(joined, units.Items().end()) << "she is the player's now";
    EXPECT_EQ((*joined)["character"]["avatar_id"].Int(), 2141);
    const JsonValue avatar = *server.Document("shared/units/avatars").FindItem("avatar_id", 2141);
    EXPECT_EQ(avatar["is_open"], true);
    EXPECT_EQ(avatar["fragment"].Int(), 0);
}

} // namespace
} // namespace Orvel
