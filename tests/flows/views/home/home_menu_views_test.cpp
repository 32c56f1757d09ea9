#include "tests/support/bonus_screens.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownHomeVisualMenu)
{
    game.Open(ViewNames::TownHomeVisualMenu);
    Look(ViewNames::TownHomeVisualMenu);
    for (const std::string tab : {"Stills", "Movies", "Music", "Eyecatch"}) {
        game.Tap(tab);
        SavePicture("TownHomeVisualMenu" + tab);
    }
    Leave();
}

TEST_F(EveryView, TownHomeMenuOption)
{
    game.Open(ViewNames::TownHomeMenuOption);
    Look(ViewNames::TownHomeMenuOption);
    for (const std::string tab : {"Graphics", "Data", "Notifications"}) {
        game.Tap(tab);
        SavePicture("TownHomeMenuOption" + tab);
    }
    Leave();
}

TEST_F(EveryView, TownHomeMenuOthers)
{
    Check(ViewNames::TownHomeMenuOthers);
}

TEST_F(EveryView, TownHomeMenuCoin)
{
    Check(ViewNames::TownHomeMenuCoin);
}

TEST_F(EveryView, TownHomeMenuNote)
{
    Check(ViewNames::TownHomeMenuNote);
}

TEST_F(EveryView, TownBonusShop)
{
    Check(ViewNames::TownBonusShop, SampleBonusShop(game));
}

TEST_F(EveryView, TownDailyChargeBonus)
{
    Check(ViewNames::TownDailyChargeBonus, SampleDailyBonus(game));
}

TEST_F(EveryView, TownDailyChargeBonusEx)
{
    Check(ViewNames::TownDailyChargeBonusEx, SampleDailyBonusEx(game));
}

} // namespace
} // namespace Orvel
