#include "app/boot/app_tasks_supervisor.h"
#include "base/io/files.h"
#include "base/log.h"
#include "common/article/information_properties.h"
#include "common/article/notice_dialog.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "core/tasks/task_queue.h"
#include "engine/render/picture.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "messages/produce_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/announcement.h"
#include "network/apis/player/produce.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/web_api_result.h"
#include "tests/flows/title_opening.h"
#include "tests/support/directories.h"
#include "tests/support/game_flow.h"
#include "town/town_director.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

using testing::HasSubstr;

DateTimeOffset June(int day, int hour, int minute = 0)
{
    return {2030, 6, day, hour, minute, 0, ServerDateTime::ServerTimeZone};
}

class NoticeFlow : public GameFlow {
public:
    ~NoticeFlow() override { WallClock::SetDeviceZone(std::nullopt); }

    /// Any answer tells the client the time, and has it check the day.
    void AnswerAt(DateTimeOffset time)
    {
        server.SetGameTime(time);
        QueueRequest(AnnouncementGetTextRequest());
        game.Settle();
    }

    void SignInAt(DateTimeOffset time)
    {
        TutorialManager::Instance()->SetStep(TutorialStepType::Start);
        AnswerAt(time);
        TutorialManager::Instance()->SetStep(TutorialStepType::End);
        Broker::Publish(ResponseApiMessage{&typeid(PlayerSigninResponse)});
    }

    /// The last batch result shown again with only so many of its pieces dropped, and nothing else.
    /// A bulk run for coins, its report closed, and the rank-up that its two hours bring closed after it.
    void RunABulkProduceAndCloseItsNotices()
    {
        game.StartInTown();
        ProduceStageBulkBattleRequest request;
        request.payment_type = ToInt(ProducePaymentType::coin);
        QueueRequest(request, Forever, [](const auto&) {});
        const auto shown = [] { return ComponentLocator::Get<ResumeResult>()->IsShow(); };
        game.Until(shown, "the batch result").Advance(1.5);
        game.TapEmptySpace();
        ASSERT_FALSE(shown());
        const auto rankUp = ComponentLocator::Get<RankUp>();
        game.Until([&] { return rankUp->IsShow(); }, "the rank-up").Advance(1.5).TapEmptySpace();
        game.Until([&] { return !rankUp->IsShow(); }, "the rank-up gone");
    }

    void ShowTheBatchResultAgainWithDrops(size_t pieces, bool isBulk)
    {
        const auto& result = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
        ASSERT_TRUE(result);
        result->drop_equipments.resize(std::min(pieces, result->drop_equipments.size()));
        result->bonus_equipments.clear();
        result->drop_items.clear();
        result->remake_equipments.clear();
        result->remake_items.clear();
        Broker::Publish(UpdateProduceEntityMessage{.HasBatchBattle = true, .IsBulk = isBulk});
        game.Until([] { return ComponentLocator::Get<ResumeResult>()->IsShow(); }, "the batch result again")
            .Advance(1.5);
    }

    void OpenArticle(std::string markup)
    {
        const auto arguments = New<CommonInformationProperties>();
        arguments->SetDirectBodyText(std::move(markup));
        game.Open(ViewNames::CommonInformationComponent, arguments);
    }

    static Handle<Component> SomeScreen() { return ComponentLocator::GetOrNull<TownDirector>(); }

    /// The sample's banner of the seaside tour, at twice its size: wider than an article draws a picture.
    static std::string SummerTourBanner()
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildDirectory() / "content")) {
            if (!entry.path().filename().string().starts_with("events_7_banner-"))
                continue;
            const Picture banner = Picture::Decode(ReadFile(entry.path())).value();
            Picture doubled(banner.Width() * 2, banner.Height() * 2);
            for (int y = 0; y < doubled.Height(); ++y) {
                for (int x = 0; x < doubled.Width(); ++x)
                    doubled.At(x, y) = banner.At(x / 2, y / 2);
            }
            return doubled.EncodePng();
        }
        throw std::runtime_error("the sample content has no banner of the seaside tour");
    }
};

TEST_F(NoticeFlow, PassingFiveOClockBringsTheLockedDialogOnceNothingHoldsItBack)
{
    game.StartInTown();
    SignInAt(June(10, 23));
    AnswerAt(June(11, 4, 58));
    EXPECT_FALSE(game.Shows("A new day"));

    Broker::Publish(SuppressCheckNextDayMessage{{SomeScreen(), true}});
    AnswerAt(June(11, 5, 1));
    EXPECT_TRUE(ComponentLocator::Get<GameDateHandler>()->CanOpenNextDayDialog());
    EXPECT_FALSE(game.Shows("A new day"));

    Broker::Publish(SuppressCheckNextDayMessage{{SomeScreen(), false}});
    AnswerAt(June(11, 5, 2));
    game.Back().TapEmptySpace();
    EXPECT_TRUE(game.Shows("A new day"));
    game.Tap("alertButton");
    game.UntilView(ViewNames::TitleTop);
}

TEST_F(NoticeFlow, ARefusalThatBringsTheNewDayLeavesTheScreenToTheNewDaysDialog)
{
    // The answer that refuses the request is the one that finds the new day: the locked box of the day takes the
    // screen and drops every later change, so the refusal's dialog must not be pushed again and again under it.
    game.StartInTown();
    SignInAt(June(10, 23));
    int reopened = 0;
    const LogListener listener([&](LogSeverity, std::string_view message) {
        reopened += message.find("opens again") != std::string_view::npos ? 1 : 0;
    });
    server.FailNext(std::string(AnnouncementGetTextRequest::Path), 400, "Orvel.Mission.NotWithinPeriodError");
    AnswerAt(June(11, 5, 1));
    game.Advance(1);
    EXPECT_TRUE(game.Shows("A new day"));
    EXPECT_FALSE(game.Shows("This mission has ended.")) << "what the new day leads away from is not asked";
    EXPECT_EQ(reopened, 0);
    game.Tap("alertButton");
    game.UntilView(ViewNames::TitleTop);
    EXPECT_FALSE(TaskQueue::Instance()->HasFailureTask()) << "the restart dropped the refused request";
    EXPECT_FALSE(AppTasksSupervisor::Instance()->HasErrorHandling);
}

TEST_F(NoticeFlow, SigningInForgetsYesterdaysChoicesByTheServersDayWhateverTheDevicesZone)
{
    WallClock::SetDeviceZone(TimeSpan(-8, 0, 0));
    game.StartInTown();
    const std::string expired = "skip_lesson_batch_confirm_today_1";
    StoredSettings::SetString(expired, "2030-06-11T04:00:00+09:00");
    StoredSettings::SetString(StoredSettingsKeys::InformationDisableToday, "2030-06-11T06:00:00+09:00");

    SignInAt(June(11, 12));
    EXPECT_FALSE(StoredSettings::HasKey(expired));
    EXPECT_NE(StoredSettings::GetString(StoredSettingsKeys::InformationDisableToday), "");

    SignInAt(June(12, 5, 30));
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::InformationDisableToday, "absent"), "");
}

TEST_F(NoticeFlow, RankUpsWaitWhileSuppressedAndAreNeverLost)
{
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    Broker::Publish(PlayerRankUpSuppressMessage{{SomeScreen(), true}});
    Broker::Publish(PlayerRankUpMessage{3, 4});
    Broker::Publish(PlayerRankUpMessage{4, 5});
    game.Settle();
    EXPECT_FALSE(rankUp->IsShow());

    Broker::Publish(PlayerRankUpSuppressMessage{{SomeScreen(), false}});
    game.Advance(0.3).Press({50, 50}).Release().Advance(1.2);
    ASSERT_TRUE(rankUp->IsShow());
    EXPECT_EQ(game.TextOf("beforeRankText.rankText"), "3");
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "5");
    EXPECT_TRUE(game.Shows("Training"));
    EXPECT_TRUE(game.Shows("Rank 6"));
    SavePicture("RankUp");

    Broker::Publish(PlayerRankUpSuppressMessage{{SomeScreen(), true}});
    Broker::Publish(PlayerRankUpMessage{5, 14});
    game.Settle().Back();
    EXPECT_FALSE(rankUp->IsShow());
    Broker::Publish(PlayerRankUpSuppressMessage{{SomeScreen(), false}});
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5).UntilStill();
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "14");
    EXPECT_TRUE(game.Shows("Events"));
    SavePicture("RankUpMany");
}

// However many ranks a rise crosses, what it opened stands whole on the screen: the grid shows two whole rows above the
// hint to close, and scrolls to the rows beyond them; at the rank's limit its notice leaves room for them too. A drag
// on the grid scrolls it, and a tap on a reward closes the rank-up as a tap anywhere else does.
TEST_F(NoticeFlow, ARankUpShowsEachRewardWholeAndScrollsToThoseBeyondTwoRows)
{
    struct Case {
        int from, to, rewards;
    };
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y && b.Min().y < a.Max().y;
    };
    const auto contains = [](const Rect& outer, const Rect& inner) {
        return outer.Min().x <= inner.Min().x + 0.5f && inner.Max().x <= outer.Max().x + 0.5f &&
               outer.Min().y <= inner.Min().y + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
    };
    // A newcomer's first bulk run; the sample player's; and one to the rank's limit, 25 before her first evolution,
    // with its notice.
    for (const Case rise : {Case{2, 10, 10}, Case{5, 14, 9}, Case{1, 25, 15}}) {
        SCOPED_TRACE(fmt::format("{} to {}", rise.from, rise.to));
        Broker::Publish(PlayerRankUpMessage{rise.from, rise.to});
        game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5).UntilStill();
        const Rect view = ScreenRect(*game.Find<RectTransform>("gridScroll.viewport"));
        const Rect hint = ScreenRect(*game.Find<RectTransform>("RankUp.showObject.closeButton.effect"));
        EXPECT_FALSE(overlaps(view, hint)) << "the grid runs into the hint to close";
        const Rect heading = ScreenRect(*game.Find<RectTransform>("heading"));
        EXPECT_TRUE(contains(ScreenRect(*game.Find<RectTransform>("RankUp.showObject")), heading))
            << "the heading is pushed off the screen";
        EXPECT_EQ(game.Shows("Clear stage 3 and evolve on your profile to rise further."), rise.to == 25)
            << "the notice of the limit";
        if (rise.to == 25)
            EXPECT_FALSE(overlaps(ScreenRect(*game.Find<RectTransform>("limitRankRoot")), heading));

        // The rewards on the screen, each of them whole.
        const auto shown = [&] {
            std::set<int> indices;
            for (const auto& cell : game.Find("gridScroll")->GetComponentsInChildren<InfiniteGridCell>()) {
                const Rect place = ScreenRect(*cell->GetRectTransform());
                if (!overlaps(view, place))
                    continue;
                EXPECT_TRUE(contains(view, place)) << "reward " << cell->Index() << " is cut";
                indices.insert(cell->Index());
            }
            return indices;
        };
        EXPECT_EQ(shown().size(), std::min(rise.rewards, 10)) << "two rows at once";
        if (rise.rewards > 10) {
            game.Advance(1.3).Drag("gridScroll", {0, view.height * 2}).UntilStill();
            EXPECT_TRUE(shown().contains(rise.rewards - 1)) << "the last, once scrolled to the end";
            ASSERT_TRUE(rankUp->IsShow()) << "a drag scrolls, and does not close it";
        }
        if (rise.to == 25)
            SavePicture("RankUpToTheLimit");
        // A tap on a reward closes it, as a tap anywhere does.
        const auto reward = game.Find("gridScroll")->GetComponentInChildren<InfiniteGridCell>();
        game.Advance(1.3).TapAt(ScreenRect(*reward->GetRectTransform()).Center());
        EXPECT_FALSE(rankUp->IsShow());
        game.Until([&] { return !rankUp->IsShow(); }, "the rank-up gone", 1.5);
    }
}

// A rise that comes while one is on the screen, as a produce live's right after the pause that let a bulk run's rise
// show, joins it: she reads one rank-up from the first rank to the last, with what each rank between opened.
TEST_F(NoticeFlow, ARiseThatComesWhileOneIsShownJoinsIt)
{
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    Broker::Publish(PlayerRankUpMessage{2, 10});
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5).Advance(0.1);
    Broker::Publish(PlayerRankUpMessage{10, 11});
    game.Advance(1.3);
    EXPECT_EQ(game.TextOf("beforeRankText.rankText"), "2");
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "11");
    EXPECT_TRUE(game.Shows("Training")) << "opened at rank 4";
    game.Tap("RankUp.showObject.closeButton");
    EXPECT_FALSE(rankUp->IsShow());
    EXPECT_FALSE(rankUp->IsStandbyShow());
}

// The frame that first draws the rank-up takes seconds, as one that loads or captures the screen may on a slow device:
// the tap that she made meanwhile, at the screen that she still saw, leaves it standing, and it closes to a tap once it
// has stood on the screen for its while.
TEST_F(NoticeFlow, ATapMadeBeforeTheRankUpCouldBeSeenLeavesItStanding)
{
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    Broker::Publish(PlayerRankUpMessage{3, 4});
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5);
    Engine::Step(4);
    game.Tap("RankUp.showObject.closeButton");
    EXPECT_TRUE(rankUp->IsShow()) << "closed before it could be seen";
    game.Advance(1.3).Tap("RankUp.showObject.closeButton");
    EXPECT_FALSE(rankUp->IsShow());
}

// What a rank-up says it opened goes by the name that the live tab gives it, and an arena that its card opens is headed
// so: at rank 8 Versus Live, at rank 11 the events (headed by the event's own name), at rank 20 Award Live (which the
// sample player, at rank 12, has not reached, so that its card stays shut).
TEST_F(NoticeFlow, ARankUpNamesWhatItOpensAsTheLiveTabDoes)
{
    struct Case {
        int from, to;
        std::string_view name, view;
        bool isHeaded = false;
    };
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    for (const Case& unlock : {Case{7, 8, "Versus Live", ViewNames::TownPvpTop, true},
                               Case{10, 11, "Events", ViewNames::TownGameEventTop}, Case{19, 20, "Award Live", ""}}) {
        SCOPED_TRACE(unlock.name);
        Broker::Publish(PlayerRankUpMessage{unlock.from, unlock.to});
        game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 1.5).UntilStill();
        EXPECT_TRUE(game.Shows(unlock.name));
        game.Back();
        game.Until([&] { return !rankUp->IsShow(); }, "the rank-up gone", 1.5);
        game.Tap("live");
        ASSERT_TRUE(game.Shows(unlock.name)) << "the live tab's card";
        if (unlock.view.empty())
            continue;
        game.Tap(unlock.name);
        if (game.TopView() == ViewNames::TutorialTipsDialog)
            game.Tap("Close");
        game.UntilView(unlock.view).UntilStill();
        EXPECT_TRUE(!unlock.isHeaded || game.Shows(unlock.name)) << "its header";
        game.Back().UntilView(ViewNames::TownHome);
    }
}

// An answer that raises her rank may come as she goes back to the title, before the town has gone. The rank-up does not
// stand over the screen on its way out, where nobody sees it and nothing would show it again, and the town asks nothing
// of a session that is over: the rise waits on the device for her next home, and the News before it closes to a tap.
TEST_F(NoticeFlow, ARiseThatComesAsSheGoesBackToTheTitleWaitsForHerNextHome)
{
    game.StartInTown();
    game.Tap("More").Tap("Back to title");
    Lifetime leaving;
    int frames = 0;
    bool wasShownLeaving = false;
    Broker::Receive<ResetApplicationMessage>().Subscribe(leaving, [&] {
        EveryFrame(leaving, FramePhase::Update, [&] {
            if (++frames == 2)
                Broker::Publish(PlayerRankUpMessage{12, 13});
            const auto rankUp = ComponentLocator::GetOrNull<RankUp>();
            wasShownLeaving = wasShownLeaving || (rankUp && rankUp->IsShow());
        });
    });
    game.Tap("OK");
    game.Until([&] { return game.Scene() == "Title"; }, "the way back to the title");
    EXPECT_FALSE(wasShownLeaving) << "over the screen on its way out";
    leaving.DropAll();

    game.Until(IsTitleOpeningOver, "the title's opening", 30).Tap("tapScreen");
    game.Until(
        [&] {
            if (game.TopView() == ViewNames::TownInformationLoginInfo)
                game.Back();
            return game.TopView() == ViewNames::TownInformationTop;
        },
        "the News", 60);
    game.UntilStill().Tap("closeButton");
    EXPECT_NE(game.TopView(), ViewNames::TownInformationTop) << "the News's close";
    game.PassStartUp();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up", 3);
    EXPECT_EQ(game.TextOf("beforeRankText.rankText"), "12");
    EXPECT_EQ(game.TextOf("afterRankText.rankText"), "13");
}

TEST_F(NoticeFlow, ABatchResultGoesBeforeTheRankUp)
{
    game.StartInTown();
    ProduceStageBulkBattleRequest request;
    // For coins: the sample player holds no passport that gives her a free run.
    request.payment_type = ToInt(ProducePaymentType::coin);
    int battles = 0;
    QueueRequest(request, Forever, [&](const auto& response) {
        battles = response->batch_battle_result->battle_count;
        Broker::Publish(PlayerRankUpMessage{12, 13});
    });
    game.Until([] { return ComponentLocator::Get<ResumeResult>()->IsShow(); }, "the batch result");
    game.Advance(1.5); // a while in which a rank-up that did not wait its turn would show
    ASSERT_GT(battles, 0);
    EXPECT_EQ(game.TextOf("battles.value"), std::to_string(battles)) << "the lives that the two hours held";
    EXPECT_FALSE(ComponentLocator::Get<RankUp>()->IsShow());
    SavePicture("ResumeResult");

    game.TapEmptySpace();
    EXPECT_FALSE(ComponentLocator::Get<ResumeResult>()->IsShow());
    EXPECT_TRUE(ComponentLocator::Get<RankUp>()->IsShow());
}

// "Tap to close" holds over the whole report: a tap on its figures, or in its drops' box down to the panel's lower
// edge, closes it as a tap beside it does. A drag on the drops scrolls them and a tap on a drop names it, and both
// leave the report standing.
TEST_F(NoticeFlow, ATapAnywhereOnTheBatchResultClosesItAndADragOnItsDropsDoesNot)
{
    game.StartInTown();
    ProduceStageBulkBattleRequest request;
    request.payment_type = ToInt(ProducePaymentType::coin);
    QueueRequest(request, Forever, [](const auto&) {});
    const auto report = ComponentLocator::Get<ResumeResult>();
    const auto shown = [&] { return report->IsShow(); };
    game.Until(shown, "the batch result").Advance(1.5);
    ASSERT_FALSE(EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult->drop_equipments.empty());

    game.Tap("rewardScroll[0]");
    EXPECT_TRUE(game.FindOrNull("CommonTooltip.backgroundButton")) << "the drop's balloon";
    game.TapEmptySpace();
    EXPECT_TRUE(shown()) << "a tap on a drop, or on its balloon, closed the report";
    game.Drag("rewardScroll", {0, 120}).UntilStill();
    EXPECT_TRUE(shown()) << "a drag on the drops closed the report";

    const auto drops = [&] { return ScreenRect(*game.Find("rewardScroll")->GetRectTransform()); };
    const std::vector<std::pair<std::string, std::function<Vector2()>>> places = {
        {"a figure", [&] { return ScreenRect(*game.Find("wins")->GetRectTransform()).Center(); }},
        {"the drops' box beside them", [&] { return Vector2{drops().Max().x - 20, drops().Center().y}; }},
        {"the drops' lower edge", [&] { return Vector2{drops().Center().x, drops().Min().y + 6}; }},
    };
    for (const auto& [place, point] : places) {
        SCOPED_TRACE(place);
        // One drop, that leaves the rest of the box empty.
        if (!shown())
            ShowTheBatchResultAgainWithDrops(1, false);
        game.TapAt(point());
        EXPECT_FALSE(shown()) << "a tap on " << place << " left the report standing";
        // The run's rise comes after its report, once.
        const auto rankUp = ComponentLocator::Get<RankUp>();
        game.Advance(1);
        if (rankUp->IsShow())
            game.Advance(1.5).TapEmptySpace().Until([&] { return !rankUp->IsShow(); }, "the rank-up gone");
    }
}

// A batch that dropped nothing says so where its drops would stand, rather than leave an empty box.
TEST_F(NoticeFlow, ABatchResultWithoutDropsSaysThatNoneFell)
{
    ASSERT_NO_FATAL_FAILURE(RunABulkProduceAndCloseItsNotices());
    ShowTheBatchResultAgainWithDrops(0, true);
    EXPECT_TRUE(game.Shows(LocalizationText::Get("ResumeResult-NoDropTitle")));
    EXPECT_TRUE(game.Shows(LocalizationText::Get("ResumeResult-NoDropMessage")));
    SavePicture("ResumeResult-NoDrops");
}

// A full inventory that sold every piece says so, also where the items that the lives dropped stand in the box; an
// inventory with room, whose items stand alone, says nothing of a sale.
TEST_F(NoticeFlow, ABatchResultThatSoldEveryPieceSaysSoBelowTheItemsThatFell)
{
    ASSERT_NO_FATAL_FAILURE(RunABulkProduceAndCloseItsNotices());
    const auto shown = [] { return ComponentLocator::Get<ResumeResult>()->IsShow(); };
    const auto& result = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->drop_items.empty()) << "the two hours dropped no item";
    const auto equipment = EntityRepository::Get<PlayerEquipmentEntity>();
    const int held = Count(InInventory(equipment->Equipments()));
    const auto showAgain = [&](int maxCount, int soldCount) {
        result->drop_equipments.clear();
        result->bonus_equipments.clear();
        result->remake_equipments.clear();
        result->remake_items.clear();
        result->disposal_response_info = New<EquipmentDisposalResponseInfo>();
        result->disposal_response_info->sold_count = soldCount;
        equipment->UpdateMaxCount(maxCount, 0);
        Broker::Publish(UpdateProduceEntityMessage{.HasBatchBattle = true, .IsBulk = true});
        game.Until(shown, "the batch result again").Advance(1.5);
    };
    const std::string sale = LocalizationText::Get("ResumeResult-AutoSaleTitle");

    showAgain(held + 10, 0);
    EXPECT_TRUE(game.Find("rewardScroll")->IsActiveInHierarchy());
    EXPECT_FALSE(game.Shows(sale)) << "a sale told with room in the inventory";
    game.TapEmptySpace().Until([&] { return !shown(); }, "the report gone");

    showAgain(held, 3);
    EXPECT_TRUE(game.Find("rewardScroll")->IsActiveInHierarchy()) << "the items that fell are no longer listed";
    EXPECT_TRUE(game.Shows(sale));
    EXPECT_TRUE(game.Shows(LocalizationText::Get("ResumeResult-AutoSaleMessage")));
    const Rect item = ScreenRect(*game.Find("rewardScroll[0]")->GetRectTransform());
    const Rect box = ScreenRect(*game.Find("rewardScroll")->GetRectTransform());
    for (const char* line : {"alertTitle", "alertMessage"}) {
        SCOPED_TRACE(line);
        const Rect text = ScreenRect(*game.Find(line)->GetRectTransform());
        const bool overlaps = text.Min().x < item.Max().x && item.Min().x < text.Max().x &&
                              text.Min().y < item.Max().y && item.Min().y < text.Max().y;
        EXPECT_FALSE(overlaps) << "the notice stands over the items";
        EXPECT_TRUE(box.Min().y <= text.Min().y && text.Max().y <= box.Max().y) << "the notice leaves the box";
    }
    SavePicture("ResumeResult-SoldBesideItems");
}

TEST_F(NoticeFlow, TheWalletCountsToANewAmountAndHides)
{
    game.StartInTown();
    // Over a dialog that pays in coins, as the bar is met, rather than over the home's own wallet.
    game.Open(ViewNames::TownGuildCreate);
    const auto player = EntityRepository::Get<PlayerEntity>();
    player->UpdateGemBeforeAfter(player->Player->gem, 907);
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {{ItemType::money}, {ItemType::paid_coin}, {ItemType::gem}},
                                    .IsEnabledBgImage = true,
                                    .IsSpecialCommercialCode = true});
    game.Settle();
    EXPECT_TRUE(game.Shows("907"));
    EXPECT_TRUE(game.Shows("Terms of sale"));
    SavePicture("WalletBar");

    player->UpdateGemBeforeAfter(907, 123);
    player->NotifyUpdate();
    game.Advance(0.3); // the bar shows nothing until it is asked to
    EXPECT_FALSE(game.Shows("907") || game.Shows("123"));
    Broker::Publish(ActiveWalletBar{});
    const double askedAt = Time::Now();
    game.Until([&] { return game.Shows("123"); }, "the new amount", 0.8);
    game.Until([&] { return !game.Shows("123"); }, "the bar to hide", askedAt + 1.8 - Time::Now());
}

TEST_F(NoticeFlow, AnArticleShowsItsPartsAndOpensOnlyWebLinks)
{
    const std::string pictureUrl =
        fmt::format("https://production-dlc.localhost:{}/203006_banner.png", servers.content.Port());
    servers.content.ReplyNext("/203006_banner.png", 200, SummerTourBanner());
    OpenArticle(
        R"(<img src=")" + pictureUrl +
        R"("><h2>The Seaside Summer Tour is on!</h2>)"
        R"(<a href="https://example.com/news">Read the tour's story</a><a href="httpx://evil">Tour mirror</a>)"
        R"(<a href="/TownHome">Back to the home</a>)"
        R"(<div class="frame-black"><h2 class="headline-s">How to take part</h2><hr>)"
        R"(<ul><li><p>Clear any live while the tour is on.</p><ul><li><p>Each day's first clear counts.</p></li></ul>)"
        R"(</li></ul><table><tr><th rowspan="2">Rewards</th><td bgcolor="#FF4F98">Day 1: 100 Coins</td></tr>)"
        R"(<tr><td>Day 2: 200 Coins</td></tr></table></div>)");
    SavePicture("Article");
    EXPECT_EQ(game.Find("imageLoader")->GetRectTransform()->Size(), Vector2(840, 280));
    // The frame stands below the banner: further down the page.
    game.Wheel("dialogContents", -10);
    EXPECT_TRUE(game.Shows("Each day's first clear counts."));
    game.Wheel("dialogContents", 10);

    game.Tap("Tour mirror").Tap("Read the tour's story");
    const std::string opened = ReadFile(Platform::RecordFile());
    EXPECT_THAT(opened, HasSubstr("browser.Open https://example.com/news"));
    EXPECT_THAT(opened, Not(HasSubstr("evil")));

    game.Tap("Back to the home");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(NoticeFlow, BottomlessMarkupStillOpensAndCloses)
{
    std::string markup;
    for (int i = 0; i < 20'000; ++i)
        markup += "<div><ul><li>";
    OpenArticle(R"(<p>Top</p><table><tr><td colspan="2000000000" rowspan="-1">a</td></tr></table><table></table>)" +
                markup + "<span <b");
    EXPECT_TRUE(game.Shows("Top"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(NoticeFlow, EachTabIsFetchedOnce)
{
    const auto arguments = New<CommonInformationUseTabProperties>();
    arguments->SetTabTitles({"Details", "Rates"});
    arguments->SetTypes({InformationType::DirectBodyText, InformationType::BodyTextId});
    arguments->SetContentValues({"<p>Ten draws</p>", "rates_1"});
    game.Open(ViewNames::CommonInformationComponent, arguments).Tap("Rates").Tap("Details");
    EXPECT_TRUE(game.Shows("Ten draws"));

    game.Tap("Rates");
    EXPECT_TRUE(game.Shows("Each draw is separate"));
    EXPECT_EQ(server.Requests("/api/announcement/get_text").size(), 1u);
}

TEST_F(NoticeFlow, TheNoticeDialogHandsBackTheLinkThatEndedIt)
{
    game.StartInTown();
    std::vector<std::string> answers;
    const std::string markup =
        "<tag1><h1>Festival</h1>\n<line1><table><tr><td>Day</td><td>Coins</td></tr><tr><td>1</td><td>100</td></tr>"
        "<tr><td>2</td><td>200</td></tr></table><div class=\"container\">Coins from the festival are kept for a "
        "month.</div><a href=\"/Shop\">Shop now</a>";
    for (const char* target : {"Shop now", "noticeCloseButton"}) {
        RunRoutine(Forever, ExecuteNoticeDialog(markup, [&](const std::string& url) { answers.push_back(url); }));
        game.Settle();
        SavePicture("NoticeDialog");
        game.Tap(target);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"/Shop", ""}));
    EXPECT_FALSE(game.Shows("Festival"));
}

// The card is as tall as a short notice needs, with no empty room under its text; a long one stands no taller than
// the page's most, which then scrolls.
TEST_F(NoticeFlow, TheNoticeCardFitsAShortNoticeAndScrollsALongOne)
{
    game.StartInTown();
    struct Sizes {
        float card, page, content;
    };
    const auto show = [&](const std::string& markup) {
        RunRoutine(Forever, ExecuteNoticeDialog(markup, {}));
        game.Settle();
        const auto height = [&](std::string_view node) { return game.Find(node)->GetRectTransform()->Size().y; };
        const Sizes sizes{height("card"), height("page"), height("page.content")};
        game.Tap("noticeCloseButton");
        return sizes;
    };
    std::string longMarkup = "<h1>Festival</h1>\n";
    for (int day = 1; day <= 30; ++day)
        longMarkup += fmt::format("<p>Day {}: coins from the festival's stage.</p>", day);

    const Sizes small = show("<h1>Festival</h1>\n<p>Doors open at noon.</p>");
    const Sizes large = show(longMarkup);
    EXPECT_FLOAT_EQ(small.page, small.content);
    EXPECT_LT(small.card, 0.5f * large.card);
    EXPECT_GT(large.content, large.page);
    EXPECT_LE(large.card, 1000);
}

} // namespace
} // namespace Orvel
