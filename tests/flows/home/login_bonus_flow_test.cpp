#include "base/text/format.h"
#include "common/toast/item_toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/timeline_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/received_items_message.h"
#include "network/apis/rewards/login_bonus.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "sound/sound_manager.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "tests/support/shared_process.h"
#include "town/login_bonus/login_bonus_compensation.h"
#include "town/login_bonus/login_bonus_models.h"
#include "town/login_bonus/login_bonus_sequence.h"
#include "town/login_bonus/login_bonus_tops.h"
#include "town/login_bonus/login_bonus_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

class LoginBonusFlow : public GameFlow {
public:
    static bool IsVoicePlaying()
    {
        const auto sound = ComponentLocator::Get<SoundManager>();
        for (int channel = 0; channel < SoundManager::MaxVoice; ++channel) {
            if (sound->IsVoicePlaying(channel))
                return true;
        }
        return false;
    }

    /// Taps the toasts of what was received away, each as soon as it has come in.
    void SkipToasts()
    {
        while (game.Advance(0.6).FindOrNull("ItemToast.backgroundButton"))
            game.Tap("ItemToast.backgroundButton");
    }

    /// Arrives at the home as the sample player whose sign-in of the day lists no thank-you present (campaign 2), which
    /// the home then asks for, on a device that has seen the home's stories; with `isEventRunning`, the home's one
    /// story runs still, and the home begins with it.
    void ArriveWithoutTheThankYouPresentInTheSignIn(bool isEventRunning = false)
    {
        server.EditDocument("shared/signin/shop", [](JsonValue& signIn) {
            std::erase_if(signIn["campaign_login_bonus"].Items(),
                          [](const JsonValue& campaign) { return campaign["campaign_login_bonus_id"].Int() == 2; });
        });
        game.StartAtCaution();
        LoadSampleMasterData(fmt::format(R"(
            [EventAdv]
            with StartAt = 2020-01-01 00:00:00
            Id | HomeMovieId | HomeAvatarAppealMovieId | TipsId | TransitionType | Param1 | Param2 | Priority | EndAt
            1  | 0           | 0                       | 1      | raid_event     | event_raid | 2  | 10       | {0})",
                                         isEventRunning ? "2099-12-31 23:59:59" : "2020-01-31 23:59:59"));
        game.ArriveInTown();
    }

    /// Goes through the day's bonuses by the back key until they are gone; answers whether the thank-you present's 300
    /// coins were among them.
    bool LeaveTheBonuses()
    {
        bool sawThankYou = false;
        for (int presses = 0; presses < 40 && game.Stands(ViewNames::TownLoginBonus); ++presses) {
            sawThankYou = sawThankYou || game.FindOrNull("×300");
            game.Back().Advance(1.5);
        }
        return sawThankYou;
    }

    /// Asks to make up a day of the monthly bonus, and answers the error's name, or "" for none.
    std::string Compensate(int day)
    {
        LoginBonusCompensateRequest request;
        request.monthly_login_bonus_type = ToInt(MonthlyLoginBonusType::normal);
        request.target_day = day;
        std::string refusal;
        QueueRequest(request, Forever, {}, [&](const Row<ErrorData>& error) { refusal = error->Name; });
        game.Settle();
        return refusal;
    }
};

const CasesPerProcess loginBonusFlowCases("LoginBonusFlow", 3, "each case plays a month of bonuses through");

TEST_F(LoginBonusFlow, TheDaysGrantsArePlayedThroughAndAMissedDayIsMadeUp)
{
    using namespace ViewNames;
    const auto& toasts = Record<ReceivedItemsMessage>();
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    const auto entity = EntityRepository::Get<LoginBonusEntity>();
    const auto monthly = entity->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);

    // The box's prizes, ranks alone; then the box: taps are blocked from the opening until its result, which shows
    // today's rank.
    game.Tap("bonusListButton").UntilView(TownLotteryLoginBonusListDialog);
    EXPECT_FALSE(game.FindOrNull("dialog.tabGroup"));
    EXPECT_TRUE(game.FindOrNull("rewardListTab.scroll[2]"));
    game.Back().UntilView(TownLoginBonus);
    EXPECT_FALSE(game.FindOrNull("rank3"));
    game.Tap("lotteryEffectPlayButton");
    EXPECT_FALSE(ComponentLocator::Get<TapBlocker>()->IsBlocking());
    EXPECT_TRUE(game.FindOrNull("rank3")) << "today's draw is of the third rank";
    EXPECT_FALSE(game.FindOrNull("rank1"));
    game.Tap("lotteryLoginBonusTop.nextButton");

    game.Advance(1); // a login voice would have begun by now
    EXPECT_FALSE(IsVoicePlaying()) << "these two campaigns have no login voice";
    // Each campaign's page is titled with its own name, not with one title for them all.
    EXPECT_EQ(game.TextOf("oneDayCampaignTop.nameText"), "Thank-You Present");
    // The page's voice and its rewards come a second after it: the settle after a tap may outrun that, and so the
    // page is watched from the release on.
    game.Press(game.PointOn("oneDayCampaignTop.nextButton")).Release();
    game.Until([&] { return game.FindOrNull("multiDayCampaignTop.nameText") != nullptr; }, "the multi-day campaign");
    EXPECT_EQ(game.TextOf("multiDayCampaignTop.nameText"), "Encore Festival");
    EXPECT_TRUE(toasts.empty());
    game.Until(IsVoicePlaying, "the multi-day campaign's login voice", 5);
    game.Until([&] { return !toasts.empty(); }, "the day's rewards");
    game.Settle();
    ASSERT_EQ(toasts.size(), 1u) << "the day's rewards, after a moment";
    SkipToasts();
    game.Tap("multiDayCampaignTop.nextButton").Advance(1.5);
    SkipToasts();

    // Today makes seven days received, which has a reward of its own. Day 7 was missed; the VIP level lets one day a
    // month be made up.
    EXPECT_EQ(toasts.size(), 3u);
    SkipToasts();
    EXPECT_EQ(game.TextOf("compensatedCountText"), "1 / 1");
    EXPECT_TRUE(game.FindOrNull("compensateBadge"));
    game.Tap("before2.compensateButton").UntilView(TownLoginBonusCompensateConfirmDialog).Tap("dialog.primaryButton");
    game.UntilView(TownLoginBonus);
    EXPECT_THAT(monthly->received_days, ElementsAre(1, 2, 3, 5, 6, 7, 8, 9));
    EXPECT_EQ(toasts.size(), 4u) << "the day made up";
    SkipToasts();
    EXPECT_EQ(game.TextOf("receivedCountText"), "Received on 8 of 30 days");
    EXPECT_EQ(game.TextOf("compensatedCountText"), "0 / 1");
    EXPECT_FALSE(game.FindOrNull("before2.compensateButton"));
    EXPECT_FALSE(game.FindOrNull("compensateBadge")) << "nothing more can be made up this month";

    // None left: the list's day 4 still offers it, but the confirmation only says so.
    game.Tap("bonusListButton").UntilView(TownMonthlyLoginBonusListDialog);
    EXPECT_EQ(game.TextOf("receivedCountText"), "Received on 8 of 30 days");
    game.Tap("monthlyLoginBonusListTab.scroll[3].compensateButton")
        .UntilView(TownLoginBonusCompensateConfirmDialog)
        .Tap("dialog.primaryButton");
    EXPECT_EQ(game.TopView(), TownLoginBonusCompensateConfirmDialog);
    EXPECT_EQ(server.Requests("/api/login_bonus/compensate").size(), 1u);
    game.Back().UntilView(TownMonthlyLoginBonusListDialog).Back().UntilView(TownLoginBonus);

    // The centre thanks the player a moment after, for as long as her voice lasts: watched from the release on.
    game.Press(game.PointOn("monthlyLoginBonusTop.nextButton")).Release();
    game.Until(IsVoicePlaying, "the centre's thanks", 5).Settle();
    game.Tap("vipLoginBonusTop.closeButton");
    EXPECT_FALSE(game.Stands(TownLoginBonus));
    game.PassStartUp();
    EXPECT_EQ(entity->CurrentStep, LoginBonusStep::None);
    EXPECT_FALSE(monthly->is_received) << "what was shown is not shown again";
}

// Once the box is open and its draw shows, its prizes can be looked at; the box stays open, and a tap where it stood
// opens nothing again.
TEST_F(LoginBonusFlow, AnOpenedBoxShowsItsPrizesAndIsNotOpenedAgain)
{
    using namespace ViewNames;
    const auto& cues = Record<UITimelineMessage>();
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    const Vector2 box = game.PointOn("lotteryEffectPlayButton");
    game.Tap("lotteryEffectPlayButton").Advance(2);
    ASSERT_TRUE(game.FindOrNull("rank3"));
    const size_t cuesAfterTheDraw = cues.size();
    game.Tap("bonusListButton").UntilView(TownLotteryLoginBonusListDialog, 3);
    game.Back().UntilView(TownLoginBonus);

    const auto player = game.Find<LoginBonus::LotteryLoginBonusEffectPlayer>("lotteryLoginBonusEffectPlayer");
    game.TapAt(box).Step();
    EXPECT_FALSE(player->IsPlaying()) << "the box is not opened again";
    game.Advance(2);
    EXPECT_EQ(cues.size(), cuesAfterTheDraw) << "no second draw is shown";
    EXPECT_TRUE(game.FindOrNull("rank3")) << "the draw stays shown";
    EXPECT_FALSE(ComponentLocator::Get<TapBlocker>()->IsBlocking());
}

// The back key goes on as each top's "Next" does, and closes the sequence after the last.
TEST_F(LoginBonusFlow, TheBackKeyGoesOnThroughTheDaysGrants)
{
    using namespace ViewNames;
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    game.Tap("lotteryEffectPlayButton");
    const std::vector<std::string> tops = {"oneDayCampaignTop", "multiDayCampaignTop", "monthlyLoginBonusTop",
                                           "vipLoginBonusTop"};
    for (const std::string& top : tops) {
        game.Back().Advance(1.5);
        SkipToasts();
        EXPECT_TRUE(game.FindOrNull(top)) << "the back key goes on to " << top;
    }
    game.Back();
    EXPECT_FALSE(game.Stands(TownLoginBonus));
}

// On a busy device the frames take half a second each, longer than the game's clock steps (1/30 s). The monthly and VIP
// tops go on once they have been seen for their second, and not after the thirty frames that the game's clock takes.
TEST_F(LoginBonusFlow, OnSlowFramesATopGoesOnOnceItHasBeenSeenForItsWhile)
{
    using namespace ViewNames;
    const auto& toasts = Record<ReceivedItemsMessage>();
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    game.Tap("lotteryEffectPlayButton");
    for (int top = 0; top < 2; ++top) {
        game.Back().Advance(1.5);
        SkipToasts();
    }
    const size_t before = toasts.size();
    {
        const GameDriver::SlowFrames slow(0.5);
        game.Back();
        ASSERT_TRUE(game.FindOrNull("monthlyLoginBonusTop"));
        game.Advance(1.5);
        EXPECT_GT(toasts.size(), before) << "the day's reward comes, and the button opens, a second after the top";
    }
    SkipToasts();
    const GameDriver::SlowFrames slow(0.5);
    game.Tap("monthlyLoginBonusTop.nextButton");
    ASSERT_TRUE(game.FindOrNull("vipLoginBonusTop"));
    game.Advance(1.5).Tap("vipLoginBonusTop.closeButton");
    EXPECT_FALSE(game.Stands(TownLoginBonus)) << "the VIP top's button is open a second after it";
}

// The back key takes each toast of what a top gave before it goes on, as a tap on the toast does: the monthly top's
// attendance reward is still shown, over the monthly top, and nothing it gave lies over the VIP top.
TEST_F(LoginBonusFlow, TheBackKeyEndsATopsToastsBeforeItGoesOn)
{
    using namespace ViewNames;
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    game.Tap("lotteryEffectPlayButton");
    std::vector<std::string> shownOverMonthly;
    for (int presses = 0; presses < 40 && game.Stands(TownLoginBonus); ++presses) {
        game.Back();
        for (int moment = 0; moment < 3 && game.Stands(TownLoginBonus); ++moment) {
            game.Advance(0.5);
            const bool isToastShown = IsShowingItemToast() && game.FindOrNull("ItemToast.goSingle.title");
            if (game.FindOrNull("vipLoginBonusTop"))
                ASSERT_FALSE(IsShowingItemToast()) << "a toast of the monthly top over the VIP top";
            else if (game.FindOrNull("monthlyLoginBonusTop") && isToastShown &&
                     (shownOverMonthly.empty() || shownOverMonthly.back() != game.TextOf("ItemToast.goSingle.title")))
                shownOverMonthly.push_back(game.TextOf("ItemToast.goSingle.title"));
        }
    }
    EXPECT_FALSE(game.Stands(TownLoginBonus));
    EXPECT_THAT(shownOverMonthly,
                ElementsAre(LocalizationText::Get(LoginBonus::Constants::ReceiveMessageLocalization),
                            LocalizationText::Get(LoginBonus::Constants::CountBonusReceiveMessageLocalization)))
        << "today's reward, then the seventh day's";
}

// Each top keeps its idol clear: the fortune's period, and a campaign's period and rewards, stand in the left two
// thirds of its picture, whose right third is its idol's, with every day of its calendar inside their well; the VIP
// top's idol stands below its header.
TEST_F(LoginBonusFlow, EachTopKeepsItsIdolClear)
{
    using namespace ViewNames;
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    const auto rect = [&](const std::string& path) { return ScreenRect(*game.Find(path)->GetRectTransform()); };
    const Rect fortune = rect("lotteryLoginBonusTop.panel");
    EXPECT_LE(rect("lotteryLoginBonusTop.termText").Max().x, fortune.Min().x + fortune.width * 2 / 3);
    game.Tap("lotteryEffectPlayButton");
    for (const std::string top : {"oneDayCampaignTop", "multiDayCampaignTop"}) {
        game.Back().Advance(1.5);
        SkipToasts();
        const Rect panel = rect(top + ".panel");
        const Rect well = rect(top + ".rewardsWell");
        EXPECT_LE(well.Max().x, panel.Min().x + panel.width * 2 / 3) << top;
        EXPECT_LE(rect(top + ".periodText").Max().x, panel.Min().x + panel.width * 2 / 3) << top;
    }
    const Rect well = rect("multiDayCampaignTop.rewardsWell");
    for (int day = 0; day < 5; ++day) {
        const Rect cell = rect(fmt::format("multiDayCampaignTop.scroll[{}]", day));
        EXPECT_GE(cell.Min().x, well.Min().x) << "day " << day + 1;
        EXPECT_LE(cell.Max().x, well.Max().x) << "day " << day + 1;
    }
    game.Back().Advance(1.5);
    SkipToasts();
    game.Back().Advance(1.5);
    SkipToasts();
    ASSERT_TRUE(game.FindOrNull("vipLoginBonusTop"));
    EXPECT_LE(rect("vipLoginBonusTop.avatarLargeMask").Max().y, rect("vipLoginBonusTop.header").Min().y + 1);
}

// A newcomer meets her week for beginners in the start-up of her first day, and its next day on the game day after:
// its calendar marks the days received, and a week without a period shows no empty pill for one.
TEST_F(LoginBonusFlow, ANewcomersWeekForBeginnersComesDayByDayInHerStartUp)
{
    using namespace ViewNames;
    const auto received = [&] {
        game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
        for (int presses = 0; presses < 20 && game.Stands(TownLoginBonus); ++presses) {
            if (game.FindOrNull("multiDayCampaignTop") && game.TextOf("multiDayCampaignTop.nameText") == "Welcome Week")
                break;
            game.Back().Advance(1.5);
        }
        EXPECT_EQ(game.TextOf("multiDayCampaignTop.nameText"), "Welcome Week");
        for (const auto& text :
             game.Find("multiDayCampaignTop")->GetComponentsInChildren<UILocalizationText>(Inactive::Include))
            if (text->ObjectName() == "periodText")
                EXPECT_FALSE(text->GetTransform()->Parent()->IsActiveInHierarchy()) << "the period's pill";
        // Every day that shows stands whole in the strip, five of the seven at once.
        std::vector<std::string> days;
        const Rect strip = ScreenRect(*game.Find("multiDayCampaignTop.scroll")->GetRectTransform());
        int whole = 0;
        for (const auto& cell :
             game.Find("multiDayCampaignTop.scroll")->GetComponentsInChildren<LoginBonus::LoginBonusRewardCell>()) {
            const Rect day = ScreenRect(*cell->GetRectTransform());
            if (!cell->GetObject()->IsActiveInHierarchy() || !day.Overlaps(strip))
                continue;
            EXPECT_TRUE(day.x >= strip.x - 0.5f && day.Max().x <= strip.Max().x + 0.5f)
                << "a day cut at the strip's edge, from " << day.x << " to " << day.Max().x << " in " << strip.x
                << " to " << strip.Max().x;
            ++whole;
            const std::string path = fmt::format("multiDayCampaignTop.scroll[{}]", cell->Index());
            if (game.FindOrNull(path + ".goGetMark"))
                days.push_back(game.TextOf(path + ".dayText"));
        }
        EXPECT_EQ(whole, 5);
        return days;
    };
    SignUpSkippingTheTutorial(game, "Mio", 0);
    EXPECT_THAT(received(), ElementsAre("Day 1"));

    server.SetGameTime({2030, 6, 6, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.Launch();
    game.ArriveInTown();
    EXPECT_THAT(received(), testing::Contains("Day 2"));
}

TEST_F(LoginBonusFlow, AMissedDayIsMadeUpOnceAndTheMonthsLimitHolds)
{
    game.StartInTown();
    const auto monthly = EntityRepository::Get<LoginBonusEntity>()->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
    const int64_t money = server.Document("shared/player")["money"].Long();

    EXPECT_EQ(Compensate(9), "Orvel.LoginBonus.CompensateTargetDayError") << "today is no missed day";
    EXPECT_EQ(Compensate(8), "Orvel.LoginBonus.CompensateAlreadyReceivedError");
    EXPECT_EQ(Compensate(7), "");
    EXPECT_THAT(monthly->received_days, ElementsAre(1, 2, 3, 5, 6, 7, 8, 9));
    EXPECT_EQ(monthly->compensated_count, 1);
    // The answer tells of no item, so the 3,000 of day 7 wait in the present box.
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), money);
    const JsonValue made = server.Document("shared/presents/no_deadline")["presents"].At(0);
    EXPECT_EQ(made["message"].String(), "Daily Attendance, day 7, made up.");
    EXPECT_EQ(made["item_quantity"].Long(), 3000);

    EXPECT_EQ(Compensate(4), "Orvel.LoginBonus.CompensateLimitOverError") << "VIP level 2 makes up one day a month";
    EXPECT_EQ(monthly->compensated_count, 1);
}

// The month that the top and the list name runs thirty days, as its daily rewards do, in the months after the sample's
// too.
TEST_F(LoginBonusFlow, EachMonthOfTheCalendarRunsThirtyDays)
{
    game.StartInTown();
    for (const char* day : {"2030-06-05 12:00", "2030-06-28 12:00", "2030-09-01 12:00", "2031-03-01 12:00"}) {
        SCOPED_TRACE(day);
        const FixedTime time(day);
        const auto month = LoginBonus::MonthlyLoginBonusInPeriod();
        ASSERT_TRUE(month);
        EXPECT_DOUBLE_EQ((month->EndAt - month->StartAt + TimeSpan(0, 0, 1)).TotalDays(), 30.0);
        EXPECT_EQ(month->StartAt.Hour(), 5) << "a month begins with the game's day";
    }
}

TEST_F(LoginBonusFlow, TheListShowsACampaignAgainAndALotterysDraws)
{
    using namespace ViewNames;
    game.StartInTown();
    const auto entity = EntityRepository::Get<LoginBonusEntity>();
    EXPECT_TRUE(entity->IsGlobalMenuBadgeOn());
    game.Open(TownMonthlyLoginBonusListDialog);
    EXPECT_FALSE(entity->IsGlobalMenuBadgeOn()) << "the visit is noted until the limit changes";

    game.Tap("helpButton").UntilView(CommonHelpDialog).Tap("Login bonuses");
    EXPECT_TRUE(game.FindOrNull("Making up missed days")) << "the help of this list";
    game.Back().UntilView(TownMonthlyLoginBonusListDialog);

    game.Tap("Campaigns").Tap("Encore Festival").UntilView(TownLoginBonus);
    game.Tap("multiDayCampaignTop.closeButton");
    EXPECT_EQ(game.Settle().TopView(), TownMonthlyLoginBonusListDialog) << "only the campaign shown again goes";
    EXPECT_EQ(entity->CurrentStep, LoginBonusStep::None);

    game.Tap("Daily Fortune").UntilView(TownLotteryLoginBonusListDialog);
    EXPECT_EQ(game.TextOf("historyTab.scroll[0].rankName"), "Rank 3") << "today's draw first";
    EXPECT_EQ(game.TextOf("historyTab.scroll[1].rankName"), "Rank 2");
}

// A campaign shown again from the list over the sign-in's own sequence closes alone: the sequence beneath stays where
// it was.
TEST_F(LoginBonusFlow, ACampaignShownAgainOverTheSequenceLeavesItWhereItWas)
{
    using namespace ViewNames;
    game.ArriveInTown();
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    game.Tap("lotteryEffectPlayButton");
    for (const char* top : {"lotteryLoginBonusTop", "oneDayCampaignTop", "multiDayCampaignTop"}) {
        game.Tap(Format("{0}.nextButton", top)).Advance(1.5);
        SkipToasts();
    }
    ASSERT_TRUE(game.FindOrNull("monthlyLoginBonusTop"));

    game.Tap("bonusListButton").UntilView(TownMonthlyLoginBonusListDialog);
    game.Tap("Campaigns").Tap("Encore Festival").UntilView(TownLoginBonus);
    game.Tap("multiDayCampaignTop.closeButton");
    EXPECT_EQ(game.Settle().TopView(), TownMonthlyLoginBonusListDialog);
    game.Back().UntilView(TownLoginBonus);
    EXPECT_TRUE(game.FindOrNull("monthlyLoginBonusTop")) << "still on the monthly bonus";
    EXPECT_FALSE(game.FindOrNull("vipLoginBonusTop"));
}

// A still's page names its campaign, its day and the photo that it gives; without the photo's row it names no photo,
// and neither that nor a day without its reward holds the player up.
TEST_F(LoginBonusFlow, AStillWithoutItsPictureAndADayWithoutItsRewardHoldNothingUp)
{
    using namespace ViewNames;
    server.EditDocument("shared/signin/shop", [](JsonValue& signIn) {
        signIn["campaign_login_bonus"].Items().push_back(
            JsonValue::Parse(R"({"campaign_login_bonus_id": 3, "day": 1})"));
    });
    game.StartInTown();
    game.Open(TownMonthlyLoginBonusListDialog).Tap("Campaigns").Tap("Cover Shoot Celebration");
    game.UntilView(TownLoginBonus);
    EXPECT_EQ(game.TextOf("stillLoginBonusTop.nameText"), "Cover Shoot Celebration");
    EXPECT_EQ(game.TextOf("stillLoginBonusTop.numberText"), "Day 1");
    EXPECT_EQ(game.TextOf("stillLoginBonusTop.photoText"), "A new photo for your archive: Cover Stars");
    // Shown again from the list, its page leaves room below it for the hint that closes it, as the other tops do.
    const auto rect = [&](const std::string& path) { return ScreenRect(*game.Find(path)->GetRectTransform()); };
    EXPECT_GE(rect("stillLoginBonusTop.panel").Min().y, rect("stillLoginBonusTop.effect").Max().y);
    game.Tap("stillLoginBonusTop.closeButton");
    EXPECT_EQ(game.Settle().TopView(), TownMonthlyLoginBonusListDialog);
    game.Back().Settle();

    LoadSampleMasterData(R"(
        [Photo]
        Id | Number | ResourceId | Name | Description)");
    {
        const ExpectedErrors missing("13");
        game.Open(TownMonthlyLoginBonusListDialog).Tap("Campaigns").Tap("Cover Shoot Celebration");
        game.UntilView(TownLoginBonus);
        EXPECT_FALSE(game.FindOrNull("stillLoginBonusTop.photoText")) << "no photo to name";
        game.Tap("stillLoginBonusTop.closeButton");
        EXPECT_EQ(game.Settle().TopView(), TownMonthlyLoginBonusListDialog);
    }

    const ExpectedErrors unknown("999");
    LoginBonus::ConfirmCompensation(Forever, MonthlyLoginBonusType::normal, 999);
    game.UntilView(TownLoginBonusCompensateConfirmDialog).Tap("dialog.primaryButton");
    EXPECT_EQ(game.Settle().TopView(), TownMonthlyLoginBonusListDialog);
    EXPECT_TRUE(server.Requests("/api/login_bonus/compensate").empty()) << "there is no day to make up";
}

TEST_F(LoginBonusFlow, AStillCampaignWithoutAStillForTheDayIsPassedBy)
{
    server.EditDocument("shared/signin/shop", [](JsonValue& signIn) {
        signIn["lottery_login_bonus"].At(0)["is_received"] = false;
        signIn["campaign_login_bonus"] =
            JsonValue::Parse(R"([{"campaign_login_bonus_id": 3, "day": 2, "is_received": true},
                                 {"campaign_login_bonus_id": 1, "day": 3, "is_received": true},
                                 {"campaign_login_bonus_id": 2, "day": 1, "is_received": false}])");
    });
    const ExpectedErrors noStill("set day 2's reward");
    game.ArriveInTown();
    game.PassStartUp(ViewNames::TownLoginBonus).UntilView(ViewNames::TownLoginBonus);
    EXPECT_TRUE(game.FindOrNull("multiDayCampaignTop"));
    EXPECT_FALSE(game.FindOrNull("stillLoginBonusTop"));
}

// A campaign that the sign-in left out comes with the answer that the home asks for on its way in, while its start-up
// steps are still to show the day's bonuses: they show it with the rest, once.
TEST_F(LoginBonusFlow, ACampaignAskedForOnTheWayInIsShownWithTheDaysOthersOnce)
{
    using namespace ViewNames;
    ArriveWithoutTheThankYouPresentInTheSignIn();
    game.Until([&] { return game.Stands(TownInformationLoginInfo); }, "the day's pictures");
    game.Advance(2).Settle();
    EXPECT_EQ(server.Requests("/api/login_bonus/campaign/reward").size(), 1u);
    EXPECT_FALSE(game.Stands(TownLoginBonus)) << "the bonuses wait for their step";
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    EXPECT_TRUE(LeaveTheBonuses()) << "the thank-you present among them";
    game.Advance(3).Settle();
    EXPECT_FALSE(game.Stands(TownLoginBonus)) << "the day's bonuses were all seen in the one sequence";
}

// As on a new account's first home after her tutorial: the home begins with an event, and her sign-in listed none of
// the campaigns and fortunes running. The start-up's bonus step asks for them itself, where they came only once she
// had left the home and come back, in a second sequence.
TEST_F(LoginBonusFlow, WhenTheHomeBeginsWithAnEventTheCampaignsLeftOutOfTheSignInComeWithTheDaysOthers)
{
    using namespace ViewNames;
    ArriveWithoutTheThankYouPresentInTheSignIn(true);
    game.PassStartUp(TownLoginBonus).UntilView(TownLoginBonus);
    EXPECT_EQ(server.Requests("/api/login_bonus/campaign/reward").size(), 1u);
    EXPECT_TRUE(LeaveTheBonuses()) << "the thank-you present among them";
    game.Advance(3).Settle();
    EXPECT_FALSE(game.Stands(TownLoginBonus)) << "the day's bonuses were all seen in the one sequence";
}

TEST_F(LoginBonusFlow, ACampaignThatBeganAfterTheSignInIsShownAloneOnTheWayHome)
{
    using namespace ViewNames;
    game.StartInTown();
    LoadSampleMasterData(R"(
        [CampaignLoginBonus]
        with StartAt = 2020-01-01 00:00:00
        with EndAt = 2099-12-31 23:59:59
        Id | Name                    | Priority | ResourceId | ThumbnailId | LoginBonusType
        1  | Encore Festival         | 3        | 2          | 2           | normal
        2  | Thank-You Present       | 2        | 2          | 2           | normal
        3  | Cover Shoot Celebration | 1        | 3          | 3           | still
        4  | Midsummer Night         | 4        | 1          | 1           | normal
        [CampaignLoginBonusReward]
        Id | CampaignLoginBonusId | Day | ItemType  | ItemId | ItemQuantity
        for n in 1..5: {n} | 1 | {n} | medal | 3 | {10 * n}
        6  | 2                    | 1   | free_coin | 0      | 300
        7  | 3                    | 1   | still     | 13     | 1
        8  | 4                    | 1   | free_coin | 0      | 500)");
    server.Serve("/api/login_bonus/campaign/reward", [](StandIn::Call&) {
        return JsonValue::Parse(
            R"({"campaign_login_bonus": [{"campaign_login_bonus_id": 4, "day": 1, "is_received": true}],
                                    "lottery_login_bonus": []})");
    });

    game.Open(TownMonthlyLoginBonusListDialog).Back().UntilView(TownLoginBonus);
    EXPECT_TRUE(game.FindOrNull("×500")) << "the late campaign's reward";
    game.Tap("oneDayCampaignTop.closeButton");
    EXPECT_EQ(game.Settle().TopView(), TownHome) << "the day's earlier grants were seen on arrival";
    EXPECT_EQ(EntityRepository::Get<LoginBonusEntity>()->CurrentStep, LoginBonusStep::None);
}

} // namespace
} // namespace Orvel
