#include "base/json/json.h"
#include "common/live_result/live_result_properties.h"
#include "common/notices/rank_up.h"
#include "common/toast/item_toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "tests/support/event_top.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_event_battle.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_properties.h"
#include "view/view.h"

namespace Orvel {
namespace {

// Until the quest road of the events reaches a battle, a result is opened over the top with the answer that the battle
// would have brought.
class EventResultFlow : public GameFlow {
protected:
    void SetUp() override { server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone}); }

    void OpenTop(int raidId, RaidType type, RaidMode mode)
    {
        OpenEventTop(game, raidId, type, mode);
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }

    Ref<GameEventLiveResultProperties> Push(Ref<IGameEventBattleResponse> response)
    {
        const auto result = New<GameEventLiveResultProperties>();
        result->BattleResponse = std::move(response);
        result->SetQuestName("Starfall Stage 3");
        ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, result);
        game.Step();
        return result;
    }

    /// From the ranking event's top by its quest list to the result of the quest in that row, with the battles off.
    void FightARankingQuest(int row)
    {
        OpenEventTop(game, 3, RaidType::ranking_event, RaidMode::single);
        game.Tap("startButton").Tap("rankingEvent.startButton");
        if (game.TopView() == ViewNames::CommonDialog)
            game.Tap("OK");
        game.UntilView(ViewNames::TownGameEventQuestList);
        game.Tap("battlePlayButton");
        game.Tap(fmt::format("gridScroll[{}].questButton", row));
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        game.Tap("okButton").UntilView(ViewNames::TownGameEventLiveResultLayer);
    }

    Handle<TimelineDirector> Timeline(std::string_view id) { return game.Find<TimelineDirector>(id); }

    /// The properties that the result handed back to the top.
    const Properties* Close()
    {
        const Properties* handedBack = nullptr;
        ViewDirector::Current().TopView()->OnResult<GameEventLiveResultProperties>(
            Forever, [&](GameEventLiveResultProperties& result) { handedBack = &result; });
        game.Tap("closeButton");
        return handedBack;
    }

    static Ref<GameEventRankingEventMyRanking> Ranked(int rank, int64_t score, bool isRankedIn = true)
    {
        const auto ranking = New<GameEventRankingEventMyRanking>();
        ranking->is_ranked_in = isRankedIn;
        ranking->rank = rank;
        ranking->score = score;
        return ranking;
    }
};

TEST_F(EventResultFlow, AWinShowsItsScoreOnlyWithAClearTurnAndClosesAfterItsPause)
{
    OpenTop(2, RaidType::event_raid, RaidMode::multi);
    for (const bool hasClearTurn : {true, false}) {
        const auto pushed = Push(SampleEventBattle::EventRaid(true, hasClearTurn));
        game.Advance(0.7);
        EXPECT_EQ(bool(game.FindOrNull("winScoreRow")), hasClearTurn);
        EXPECT_EQ(bool(game.FindOrNull("winNoScoreRow")), !hasClearTurn);
        EXPECT_FALSE(game.FindOrNull("rankingEventRoot"));
        // The drops in their order, then the score's reward when there is one.
        const auto icons = game.Find("rewardIconRoot")->GetTransform()->Children();
        EXPECT_EQ(std::ssize(icons), hasClearTurn ? 4 : 3) << "with the hidden template";
        EXPECT_EQ(game.TextOf("moneyText"), "3,860");
        EXPECT_EQ(game.TextOf("centerExpText"), "480");

        // Before the pause a close only skips a section.
        game.Tap("closeButton");
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
        EXPECT_GE(Timeline("winDirector")->Time(), 1.9);
        EXPECT_LT(Timeline("winDirector")->Time(), 2.9);
        game.Tap("closeButton");
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
        EXPECT_FALSE(Timeline("winDirector")->IsPlaying()) << "held at its pause";
        EXPECT_EQ(Close(), pushed.Get());
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
}

TEST_F(EventResultFlow, ALossShowsOnlyItsTimelineAndTheFirstCloseEndsIt)
{
    OpenTop(2, RaidType::event_raid, RaidMode::multi);
    Push(SampleEventBattle::EventRaid(false));
    game.Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("rewardIconRoot"));
    game.Tap("closeButton").Step();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_GE(Timeline("loseDirector")->Time(), Timeline("loseDirector")->Duration());
    Close();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

TEST_F(EventResultFlow, TheGuildGaugesDrainOneAfterAnotherWonOrLost)
{
    OpenTop(5, RaidType::guild_event, RaidMode::multi);
    const struct {
        bool isWin;
        int damage, hpMax;
        float gauge, start, end;
        std::string_view tag;
    } cases[] = {
        {true, 85, 100, 0.15f, 0, 0, ""},
        {false, 100, 100, 0, 0, 0, "completeTag"},
        {true, 250, 300, 0, 0, 0.5f, "fantasticTag"},
        {true, 300, 300, 0, 0, 0, "completeTag"},
        // More than the boss has: each gauge once.
        {true, 150, 100, 0, 0, 0, "completeTag"},
    };
    for (const auto& [isWin, damage, hpMax, gauge, start, end, tag] : cases) {
        SCOPED_TRACE(testing::Message() << damage << " of " << hpMax);
        Push(SampleEventBattle::GuildEvent(isWin, damage, hpMax));
        game.Advance(5);
        EXPECT_FLOAT_EQ(game.Find<Slider>("gauge")->Value(), gauge);
        EXPECT_FLOAT_EQ(game.Find<Slider>("specialStartGauge")->Value(), start);
        EXPECT_FLOAT_EQ(game.Find<Slider>("specialEndGauge")->Value(), end);
        EXPECT_EQ(game.TextOf("gaugeText"), std::to_string(damage) + "%");
        EXPECT_EQ(game.TextOf("pointValue"), "2,480 pt");
        EXPECT_EQ(bool(game.FindOrNull("completeTag")), tag == "completeTag");
        EXPECT_EQ(bool(game.FindOrNull("fantasticTag")), tag == "fantasticTag");
        Close();
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    }
}

TEST_F(EventResultFlow, ATapDuringTheDrainShowsTheGuildResultAtItsEnd)
{
    OpenTop(5, RaidType::guild_event, RaidMode::multi);
    Push(SampleEventBattle::GuildEvent(true, 250, 300));
    game.Advance(1.2);
    EXPECT_NE(game.TextOf("pointValue"), "2,480 pt");
    game.Tap("closeButton");
    EXPECT_FLOAT_EQ(game.Find<Slider>("specialEndGauge")->Value(), 0.5f);
    EXPECT_FLOAT_EQ(game.Find<Slider>("specialStartGauge")->Value(), 0);
    EXPECT_EQ(game.TextOf("pointValue"), "2,480 pt");
    EXPECT_TRUE(game.FindOrNull("fantasticTag"));
    Close();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The ranking event offers a present chance, which this battle is taken to have brought.
class RankingEventResultFlow : public EventResultFlow {
protected:
    void SetUp() override
    {
        EventResultFlow::SetUp();
        server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
            index["present_chance"] = JsonValue::Parse(
                R"({"expire_at": "$now+30m", "is_appearance_present_chance": true, "present_bonus_group_id": 1})");
        });
        OpenTop(3, RaidType::ranking_event, RaidMode::multi);
        game.Tap("startButton");
        const auto entity = EntityRepository::Get<GameEventEntity>();
        entity->PrevOverallMyRanking = Ranked(230, 1425);
        entity->OverallMyRanking = Ranked(214, 3200);
        entity->PrevBestCharacterMyRanking = Ranked(0, 0, false);
        entity->BestCharacterMyRanking = Ranked(31, 3200);
        entity->Find(3, RaidType::ranking_event, RaidMode::multi)->IsPresentChanceAppear = true;
    }
};

TEST_F(RankingEventResultFlow, ItCountsTheBattlesPointsShowsTheMovesAndHoldsForTheRewardsToast)
{
    Push(SampleEventBattle::RankingEvent(true));
    game.Advance(3.1);
    // Once the ranks stand, the rewards that the points reached are announced, and the timeline waits for them.
    EXPECT_TRUE(IsShowingItemToast());
    EXPECT_FALSE(Timeline("winDirector")->IsPlaying()) << "held for the toast";
    EXPECT_EQ(game.TextOf("clearPointCountUp"), "1,000 pt");
    EXPECT_EQ(game.TextOf("scorePointCountUp"), "420 pt");
    EXPECT_EQ(game.TextOf("totalGainPointCountUp"), "1,775 pt");
    EXPECT_EQ(game.TextOf("totalRankText"), "Rank 214");
    EXPECT_EQ(game.TextOf("totalRankDiffText"), "+16");
    EXPECT_TRUE(game.FindOrNull("totalRankUp") && !game.FindOrNull("totalRankStay"));
    // Not ranked before: no direction.
    EXPECT_EQ(game.TextOf("bestRankDiffText"), "Same");
    EXPECT_TRUE(game.FindOrNull("bestRankStay"));
    EXPECT_EQ(game.TextOf("totalScoreCountUp"), "3,200 pt");
    EXPECT_EQ(game.TextOf("nextRewardPointText"), "1,300 pt to go");
    EXPECT_TRUE(game.Shows("Memoria bonus +15%") && game.Shows("Present bonus +10%"));

    // The timeline ends as the toast goes, and the present chance comes a second after that.
    game.Until([] { return !IsShowingItemToast(); }, "the toast to go").Advance(0.5);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    game.Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance);
    game.Back().Advance(3); // longer than the chance took to come the first time
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer) << "once";
    Close();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// A ranking that leaves her out after the battle, as her favourite's final ranking does short of its entry points,
// tells no rank, not "Rank 0".
TEST_F(RankingEventResultFlow, ARankingThatLeavesHerOutTellsNoRank)
{
    EntityRepository::Get<GameEventEntity>()->BestCharacterMyRanking = Ranked(0, 3200, false);
    Push(SampleEventBattle::RankingEvent(false));
    game.Advance(3.1);
    EXPECT_EQ(game.TextOf("bestRankText"), "Rank --");
    EXPECT_EQ(game.TextOf("bestRankDiffText"), "Same");
    EXPECT_EQ(game.TextOf("totalRankText"), "Rank 214");
}

TEST_F(RankingEventResultFlow, SkippingBeforeThePauseJumpsOnlyOverTheCurrentSection)
{
    Push(SampleEventBattle::RankingEvent(false));
    game.Advance(0.9);
    game.Tap("closeButton");
    EXPECT_GE(Timeline("winDirector")->Time(), 1.9);
    EXPECT_LT(Timeline("winDirector")->Time(), 2.6);
    EXPECT_NE(game.TextOf("totalGainPointCountUp"), "1,775 pt") << "still counting";
    game.Advance(0.8);
    EXPECT_EQ(game.TextOf("totalGainPointCountUp"), "1,775 pt");
}

// Once its ranks and its next reward stand, a ranking battle's result has nothing more to play: the first tap leaves.
TEST_F(EventResultFlow, AWonRankingResultClosesOnTheFirstTapOnceItsRanksStand)
{
    OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    const auto pushed = Push(SampleEventBattle::RankingEvent(false));
    game.Advance(3.1);
    EXPECT_TRUE(game.FindOrNull("totalRankText") && game.FindOrNull("nextRewardPointText")) << "in sight";
    EXPECT_FALSE(Timeline("winDirector")->IsPlaying());
    EXPECT_EQ(Close(), pushed.Get());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// Over the quest road, with the battle not played: the stand-in's answer moves the own ranking past the overall rung of
// 4,500 points, and the last challenge brings a present chance.
TEST_F(EventResultFlow, ARankingBattleFromTheQuestListShowsWhereItTookThePlayer)
{
    server.EditDocument("/api/game_event/index", [](JsonValue& index) {
        for (JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 3 && raid["raid_mode"].Int() == static_cast<int>(RaidMode::single))
                raid["challenge_count"]["remaining_count"] = 1;
    });
    server.EditDocument("/api/game_event/ranking_event/index",
                        [](JsonValue& index) { index["my_overall_ranking"]["score"] = 4400; });
    game.StartInTown();
    FightARankingQuest(2);

    game.Advance(3.2);
    EXPECT_EQ(game.TextOf("totalRankText"), "Rank 128") << "the place that 4,560 points earn among the others";
    EXPECT_EQ(game.TextOf("totalRankDiffText"), "+86");
    EXPECT_EQ(game.TextOf("clearPointCountUp"), "100 pt");
    EXPECT_EQ(game.TextOf("clearTurnText"), "Cleared in 4 turns");
    EXPECT_EQ(game.TextOf("scorePointCountUp"), "60 pt") << "grade A, for the four turns";
    EXPECT_EQ(game.TextOf("totalGainPointCountUp"), "160 pt");
    EXPECT_EQ(game.TextOf("totalScoreCountUp"), "4,560 pt");
    SavePicture("LiveResultOfARankingQuest");

    // The rung's coins are announced once the ranks stand, while the timeline waits.
    EXPECT_TRUE(IsShowingItemToast());
    EXPECT_FALSE(Timeline("winDirector")->IsPlaying());
    game.Until([] { return !IsShowingItemToast(); }, "the toast to go").Advance(1.5);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance) << "a second after the result has stood";
}

TEST_F(EventResultFlow, TheDetailOpensOnlyOnceTheResultStandsAndItComesBackWhereItWas)
{
    OpenTop(2, RaidType::event_raid, RaidMode::multi);
    const auto pushed = Push(SampleEventBattle::EventRaid(true));
    game.Advance(0.8);
    game.Tap("resultDetailButton").Step();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);

    game.Advance(3);
    const double heldAt = Timeline("winDirector")->Time();
    game.Tap("resultDetailButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    const auto detail = ViewDirector::Current().TopView()->Properties.As<CommonLiveResultDetailProperties>();
    EXPECT_EQ(detail->BattleResult(), pushed->BattleResponse.As<IBattleResult>());
    EXPECT_EQ(detail->RightPlayerName(), "Starfall Stage 3");
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_DOUBLE_EQ(Timeline("winDirector")->Time(), heldAt);
    EXPECT_FALSE(Timeline("winDirector")->IsPlaying());
    Close();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// A ranking battle raises her rank; the event's own screens hold its notice back, and it shows once she has left
// them, whichever way she leaves.
class EventRankUpFlow : public EventResultFlow {
protected:
    void RankUpOnTheQuestList()
    {
        game.StartInTown();
        player = EntityRepository::Get<PlayerEntity>()->Player;
        const int rankBefore = player->rank;
        const int64_t justShort = player->NextRankTotalExp - 1;
        server.EditDocument("shared/player", [&](JsonValue& profile) { profile["exp"] = justShort; });
        player->UpdateExp(justShort); // as signing in would tell it: an answer moves the held figure by its change
        FightARankingQuest(0);
        ASSERT_GT(player->rank, rankBefore);

        rankUp = ComponentLocator::Get<RankUp>();
        for (int i = 0; i < 40 && game.TopView() != ViewNames::TownGameEventQuestList; ++i) {
            EXPECT_FALSE(rankUp->IsShow()) << "over " << game.TopView();
            game.Advance(1.0);
            if (game.TopView() == ViewNames::TownGameEventLiveResultLayer)
                game.Tap("closeButton");
            else if (game.TopView() != ViewNames::TownGameEventQuestList)
                game.Back();
        }
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
        game.Advance(1.0);
        EXPECT_FALSE(rankUp->IsShow()) << "on the quest list";
    }

    void ExpectTheRankUpAtTheHome()
    {
        ASSERT_EQ(game.TopView(), ViewNames::TownHome);
        game.Until([&] { return rankUp->IsShow(); }, "the rank-up at the home");
        EXPECT_EQ(game.TextOf("afterRankText.rankText"), std::to_string(player->rank));
    }

    Ref<PlayerPlayer> player;
    Handle<RankUp> rankUp;
};

TEST_F(EventRankUpFlow, BackOneScreenAtATime)
{
    RankUpOnTheQuestList();
    for (int i = 0; i < 4 && game.TopView() != ViewNames::TownHome; ++i) {
        game.Back().Advance(1.5);
        if (game.TopView() != ViewNames::TownHome)
            EXPECT_FALSE(rankUp->IsShow()) << "over " << game.TopView();
    }
    ExpectTheRankUpAtTheHome();
}

// The menu takes her home from the lottery opened over the event's, and the event's screens go with it at once.
TEST_F(EventRankUpFlow, HomeByTheMenuFromALotteryOverTheEvent)
{
    RankUpOnTheQuestList();
    game.Back().UntilView(ViewNames::TownGameEventTop).Advance(1.0);
    game.Tap("Lottery").Settle().Advance(1.0);
    ASSERT_NE(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_FALSE(rankUp->IsShow());
    game.Tap("menu").Tap("footerButtons.home").UntilView(ViewNames::TownHome);
    ExpectTheRankUpAtTheHome();
}

} // namespace
} // namespace Orvel
