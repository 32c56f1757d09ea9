/*
 * Walks the login bonus view through its chain of pages in one test, and pictures single dialogs
 * from hand-filled properties in the others. The walk needs the town started and the entity's
 * steps initialised before the view opens; after that each page is reached by a button of the page
 * before it. The dialog tests share no state with the walk.
 */
#include "network/entities/rewards/login_bonus_entity.h"
#include "tests/support/every_view.h"
#include "town/login_bonus/login_bonus_properties.h"

namespace Orvel {
namespace {

using namespace LoginBonus;

TEST_F(EveryView, TownLoginBonus)
{
    game.StartInTown();
    EntityRepository::Get<LoginBonusEntity>()->InitializeStep();
    game.Open(ViewNames::TownLoginBonus).Advance(2);
    Look(ViewNames::TownLoginBonus);
    game.Tap("lotteryEffectPlayButton").Advance(2);
    SavePicture("TownLoginBonusLotteryDrawn");
    // Each pair names the object whose nextButton is tapped and the ending of the picture saved
    // afterwards: the first round taps lotteryLoginBonusTop.nextButton and saves
    // TownLoginBonusOneDayCampaign. The order matters, since a button can be tapped only once the
    // tap before it has brought up its page.
    const std::pair<const char*, const char*> walk[] = {{"lotteryLoginBonusTop", "OneDayCampaign"},
                                                        {"oneDayCampaignTop", "MultiDayCampaign"},
                                                        {"multiDayCampaignTop", "Monthly"},
                                                        {"monthlyLoginBonusTop", "Vip"}};
    for (const auto& [shown, next] : walk) {
        // The toasts of what was received pass first.
        game.Tap(fmt::format("{}.nextButton", shown)).Advance(5);
        SavePicture(fmt::format("TownLoginBonus{}", next));
    }
}

TEST_F(EveryView, TownLoginBonusCompensateConfirmDialog)
{
    const auto arguments = New<LoginBonusCompensateConfirmProperties>();
    arguments->SetRewardId(4);
    arguments->SetLoginBonusType(MonthlyLoginBonusType::normal);
    Check(ViewNames::TownLoginBonusCompensateConfirmDialog, arguments);
}

TEST_F(EveryView, TownLoginBonusRewardConfirmDialog)
{
    const auto arguments = New<LoginBonusRewardConfirmProperties>();
    arguments->SetReceivedCount(7);
    Check(ViewNames::TownLoginBonusRewardConfirmDialog, arguments);
}

TEST_F(EveryView, TownLotteryLoginBonusListDialog)
{
    const auto arguments = New<TownLotteryLoginBonusListDialogProperties>();
    arguments->SetLotteryLoginBonusId(1);
    Check(ViewNames::TownLotteryLoginBonusListDialog, arguments);

    // The same properties object is used again, so the id of 1 set above still holds and only the
    // history flag differs.
    arguments->SetIsHistory(true);
    game.Open(ViewNames::TownLotteryLoginBonusListDialog, arguments);
    SavePicture("TownLotteryLoginBonusListDialogHistory");
}

TEST_F(EveryView, TownMonthlyLoginBonusListDialog)
{
    Check(ViewNames::TownMonthlyLoginBonusListDialog);
    game.Open(ViewNames::TownMonthlyLoginBonusListDialog).Tap("Campaigns");
    SavePicture("TownMonthlyLoginBonusListDialogCampaigns");
}

} // namespace
} // namespace Orvel
