/*
 * Walks through the login bonus screens, both as the start-up shows them and as they are opened
 * from the list of campaigns. The first test goes through the whole sequence of grants in order
 * and then measures the last one, while the others open one dialog each with the arguments it
 * needs.
 */
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/every_view.h"
#include "town/login_bonus/login_bonus_properties.h"

namespace Orvel::LoginBonus {
namespace {

TEST_F(EveryView, TownLoginBonus)
{
    game.ArriveInTown();
    // The start-up is passed only as far as the login bonus, which is then waited for, as it is
    // the start-up and not the test that opens it.
    game.PassStartUp(ViewNames::TownLoginBonus).UntilView(ViewNames::TownLoginBonus);
    Look(ViewNames::TownLoginBonus);
    game.Tap("lotteryEffectPlayButton");
    SavePicture("TownLoginBonusLotteryDrawn");
    // Each pair holds the grant now showing, whose next button is tapped, and the picture name of
    // the one that follows. The first pass taps lotteryLoginBonusTop.nextButton and saves
    // TownLoginBonusOneDayCampaign. The order must be that of the sequence, or the button would
    // not be there to tap.
    const std::pair<const char*, const char*> walk[] = {{"lotteryLoginBonusTop", "OneDayCampaign"},
                                                        {"oneDayCampaignTop", "MultiDayCampaign"},
                                                        {"multiDayCampaignTop", "Monthly"},
                                                        {"monthlyLoginBonusTop", "Vip"}};
    for (const auto& [shown, next] : walk) {
        // The next grant comes in after a pause of its own.
        game.Tap(fmt::format("{}.nextButton", shown)).Advance(2);
        // The toasts of what was received are tapped away first.
        while (game.FindOrNull("ItemToast.backgroundButton"))
            game.Tap("ItemToast.backgroundButton");
        SavePicture(fmt::format("TownLoginBonus{}", next));
    }
    // The level stands on the middle of its frame, inside the inner ring, which is 148 of the frame's 256 across.
    const auto frame = game.Find("vipLoginBonusTop.frameImage")->GetRectTransform();
    const auto level = game.Find<Text>("vipLoginBonusTop.vipRankText");
    // For a frame 128 wide the limit is 128 * 148 / 256 = 74.
    EXPECT_LE(level->Layout().size.x, frame->Size().x * 148 / 256) << level->GetText();
    EXPECT_NEAR(ScreenRect(*level->GetRectTransform()).Center().x, ScreenRect(*frame).Center().x, 1);
    ExpectCutAtTheKnees("vipLoginBonusTop.avatarLargeMask");
    // The last grant's close button ends the sequence, and the back key does as it does.
    Leave();
}

TEST_F(EveryView, TownLoginBonusStill)
{
    // The grant is added to the server's answer before the game opens anything, so that the
    // sign-in already holds it.
    server.EditDocument("shared/signin/shop", [](JsonValue& signIn) {
        signIn["campaign_login_bonus"].Items().push_back(
            JsonValue::Parse(R"({"campaign_login_bonus_id": 3, "day": 1})"));
    });
    game.Open(ViewNames::TownMonthlyLoginBonusListDialog).Tap("Campaigns").Tap("Cover Shoot Celebration");
    game.UntilView(ViewNames::TownLoginBonus);
    Look(ViewNames::TownLoginBonus);
    Leave();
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

    // The same arguments are used again, so lottery 1 stays chosen and only the history flag
    // differs.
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
} // namespace Orvel::LoginBonus
