/*
 * Opens the limited bonus board on different tabs and takes its pictures. The tab is chosen
 * through the properties before the view opens, and the tests that wait out the close hold do so
 * just before leaving.
 */
#include "tests/support/every_view.h"
#include "town/limited_bonus/limited_bonus_properties.h"

namespace Orvel {
namespace {

/// The board takes no close for a set time after it opens.
constexpr double CloseHoldSeconds = 1.3;

TEST_F(EveryView, TownLimitedBonus)
{
    game.StartInTown();
    const auto arguments = New<LimitedBonusProperties>();
    arguments->SetTabType(LimitedBonusTabType::PvpEx);
    game.Open(ViewNames::TownLimitedBonus, arguments);
    Look(ViewNames::TownLimitedBonus);
    game.Advance(CloseHoldSeconds);
    Leave();
}

TEST_F(EveryView, TownLimitedBonusMember)
{
    game.StartInTown();
    // No tab is set here, so the board opens on the properties' own default.
    game.Open(ViewNames::TownLimitedBonus, New<LimitedBonusProperties>());
    Look(ViewNames::TownLimitedBonus);
    game.Tap("dimensionalChangeButton");
    SavePicture("TownLimitedBonusMember-3D");
    game.Advance(CloseHoldSeconds);
    Leave();
}

TEST_F(EveryView, TownLimitedBonusMemoria)
{
    game.StartInTown();
    const auto arguments = New<LimitedBonusProperties>();
    arguments->SetTabType(LimitedBonusTabType::Memoria);
    game.Open(ViewNames::TownLimitedBonus, arguments);
    // A date that was never set would be written as year 1, beginning "0001/". The texts are
    // searched while the board stands, and a failure prints the text at fault.
    for (const std::string& text : game.VisibleTexts())
        EXPECT_EQ(text.find("0001/"), std::string::npos) << "an undated skill tells no period: " << text;
    Look(ViewNames::TownLimitedBonus);
    game.Advance(CloseHoldSeconds);
    Leave();
}

TEST_F(EveryView, TownLimitedBonusGuildRaid)
{
    game.StartInTown();
    const auto arguments = New<LimitedBonusProperties>();
    arguments->SetTabType(LimitedBonusTabType::GuildRaid);
    game.Open(ViewNames::TownLimitedBonus, arguments);
    Look(ViewNames::TownLimitedBonus);
    // The details must be open before the wheel can turn their grid.
    game.Tap("memoriaDetailButton").Wheel("memoriaGridScroll", -10);
    SavePicture("TownLimitedBonusGuildRaid-Memoria");
    Leave();
}

} // namespace
} // namespace Orvel
