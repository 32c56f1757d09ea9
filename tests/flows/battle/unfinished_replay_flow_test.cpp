#include "common/downloads/dlc_utility.h"
#include "common/toast/item_toast.h"
#include "core/system/server_date_time.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/download_requirements.h"
#include "messages/overlay_messages.h"
#include "messages/player_messages.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/arena.h"
#include "tests/support/event_top.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "town/battle/battle_messages.h"
#include "town/pvp/pvp_widgets.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <optional>

namespace Orvel {
namespace {

/// A battle that the player has fought, by taps, up to the first blows of its replay.
struct Fought {
    std::string name;
    std::function<void(GameFlow&)> fight;
    /// Where closing its result leads, the replay having been taken up over the home.
    std::string_view closesTo;
    /// Whether the EXP that it brought raised her rank: the rise waits for the replay's end, then as now.
    std::optional<bool> raisesHerRank;
    /// What the event's result shows of what it brought.
    std::vector<std::string> eventResultShows = {};
    /// What the replay is taken up over: the home, or the screen that it was fought from.
    std::vector<std::string> under = {std::string(ViewNames::TownHome)};
    /// Where leaving the event's result leads.
    std::string_view resultLeadsTo = ViewNames::TownHome;
};

// She is a few points short of rank 13, which the EXP of a fight reaches, if it brings any.
constexpr int64_t ShortOfRank13 = 10659;

void FightAnEventQuest(GameFlow& flow)
{
    flow.server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    flow.server.EditDocument("shared/player", [](JsonValue& player) { player["exp"] = ShortOfRank13; });
    // Its last challenge, after which the replay would go down to the event's top, which stands under it no more.
    flow.server.EditDocument("/api/game_event/index", [](JsonValue& index) {
        for (JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 2 && raid["raid_mode"].Int() == static_cast<int>(RaidMode::single))
                raid["challenge_count"]["remaining_count"] = 1;
    });
    flow.game.StartInTown();
    OpenEventTop(flow.game, 2, RaidType::event_raid, RaidMode::single);
    // Opening Act, which the sample's deck wins.
    flow.game.Tap("startButton").Tap("gridScroll[1].questButton").Tap("okButton");
}

void FightARankingQuest(GameFlow& flow)
{
    flow.server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    flow.game.StartInTown();
    OpenEventTop(flow.game, 3, RaidType::ranking_event, RaidMode::single);
    flow.game.Tap("startButton").Tap("rankingEvent.startButton");
    if (flow.game.TopView() == ViewNames::CommonDialog)
        flow.game.Tap("OK");
    // Prism Prelude, the first.
    flow.game.Tap("gridScroll[2].questButton").Tap("okButton");
}

/// Its second floor, "Lights Back On", with the deck that it makes itself.
void FightAnEncoreLive(GameFlow& flow)
{
    flow.server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    flow.game.StartInTown();
    flow.game.Tap("live").Tap("Events");
    flow.game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    SelectEventBanner(flow.game, 7);
    flow.game.Tap("startButton").Tap("Lights Back On");
    if (flow.game.TopView() == ViewNames::TutorialTipsDialog)
        flow.game.Tap("Close");
    flow.game.Tap("autoEditButton").Tap("battleButton");
}

/// The produce runs its own stages meanwhile, whose EXP raises her rank as well.
void FightARivalLive(GameFlow& flow)
{
    flow.game.playsProduce = true;
    flow.game.StartInTown();
    flow.game.Open(ViewNames::TownProduce).Tap("bossButton").Tap("OK");
}

void PrintTo(const Fought& fought, std::ostream* out)
{
    *out << fought.name;
}

std::string NameOf(const testing::TestParamInfo<Fought>& info)
{
    return info.param.name;
}

class ReplayFlow : public GameFlow {
public:
    /// At the highest speed, to its result. The rival's, which has no close until then, is skipped.
    void WatchToTheResult()
    {
        game.Until([&] { return game.FindOrNull("closeButton") || game.FindOrNull("skipButton"); }, "the fight");
        if (game.FindOrNull("skipButton"))
            game.Tap("skipButton");
        else
            game.Tap("speedButton").Tap("speedButton");
        game.Until([&] { return !results.empty(); }, "the result", 120).Advance(2);
    }

    /// Each tap first skips what an event's result still plays.
    void LeaveTheEventsResult(std::string_view result)
    {
        for (int tap = 0; tap < 5 && game.TopView() == result; ++tap) {
            game.Until([] { return !IsTapBlocked(); }, "the result to take taps", 30);
            // What its points brought, which a tap moves on.
            for (int toast = 0; toast < 3 && IsShowingItemToast(); ++toast)
                game.TapEmptySpace();
            game.Tap("closeButton").Settle();
        }
    }

    const std::vector<Battle::ShowBattleResult>& results = Record<Battle::ShowBattleResult>();
    const std::vector<ShowPlayerRankUpMessage>& risesShown = Record<ShowPlayerRankUpMessage>();
};

class UnfinishedReplayFlow : public ReplayFlow, public testing::WithParamInterface<Fought> {};

class UnfinishedArenaReplayFlow : public ReplayFlow {
public:
    /// Challenges the first rival of the arena of that top, kills the client in the middle of the replay and starts it
    /// again, and watches the replay that it takes up to its close.
    void ChallengeStopAndTakeUp(std::string_view top)
    {
        PrepareArenas(*this);
        game.Open(top).Tap("battleButton");
        game.UntilView(ViewNames::Battle).Advance(10);
        ASSERT_TRUE(results.empty()) << "stopped in the middle";
        game.Launch().StartInTown();
        game.UntilView(ViewNames::Battle);
        EXPECT_EQ(game.Stack(), (std::vector<std::string>{std::string(ViewNames::TownHome), std::string(top),
                                                          std::string(ViewNames::Battle)}))
            << "over the arena where it was fought";
        takenUpRivalRank = game.TextOf("enemyRankText");
        WatchToTheResult();
        game.Tap("closeButton");
    }

    void UntilReward()
    {
        game.Until([&] { return game.Shows("Tap to continue"); }, "the reward");
        game.Advance(1); // its effect plays on to the cue where it waits for a tap
    }

    /// The rank on the arena's card of the rival of that name.
    std::string RankOnCardOf(std::string_view name) const
    {
        const Handle<PvpPlayerCell> card = game.Find<Text>(name)->GetComponentInParent<PvpPlayerCell>();
        for (const Handle<Text>& text : card->GetComponentsInChildren<Text>())
            if (text->ObjectName() == "playerRankText")
                return text->GetText();
        throw DriverError(fmt::format("{}'s card shows no rank", name));
    }

    /// What the header of the replay taken up gave its rival.
    std::string takenUpRivalRank;
};

const CasesPerProcess unfinishedReplayCases("Fights/UnfinishedReplayFlow", 1, "each case watches a battle twice");
const CasesPerProcess unfinishedArenaReplayCases("UnfinishedArenaReplayFlow", 1, "each case watches a battle twice");
const CasesPerProcess unwatchedRaidBattleCases("UnwatchedRaidBattleFlow", 1, "it starts the client three times");

// The server has fought it and she has earned what it brought; her client stops in the middle of the replay, as a
// killed one does. The next start takes the replay up again over the home: she sees its result, what it brought and
// the rise in rank that waited for its end, once.
TEST_P(UnfinishedReplayFlow, AReplayLeftInItsMiddleIsTakenUpAgainOnTheNextStartAndThenForgotten)
{
    const Fought& fought = GetParam();
    fought.fight(*this);
    game.UntilView(ViewNames::Battle).Advance(10);
    ASSERT_TRUE(results.empty()) << "stopped in the middle";

    game.Launch().StartInTown();
    game.UntilView(ViewNames::Battle);
    const size_t risesBefore = risesShown.size();
    std::vector<std::string> stack = fought.under;
    stack.emplace_back(ViewNames::Battle);
    EXPECT_EQ(game.Stack(), stack) << "the replay, over the screen it stands on";
    WatchToTheResult();
    EXPECT_TRUE(game.Shows("LIVE SUCCESS!"));
    EXPECT_EQ(risesShown.size(), risesBefore) << "no rise over the replay";

    game.Tap("closeButton").Settle();
    if (game.TopView() != fought.closesTo)
        game.UntilView(fought.closesTo, 5); // the encore's map opens its result a moment after the replay
    EXPECT_EQ(game.TopView(), fought.closesTo);
    if (fought.closesTo == ViewNames::TownGameEventLiveResultLayer ||
        fought.closesTo == ViewNames::TownGameEventEncoreEventLiveResult) {
        game.Advance(3);
        for (const std::string& text : fought.eventResultShows)
            EXPECT_TRUE(game.Shows(text)) << text;
        EXPECT_EQ(risesShown.size(), risesBefore) << "a rise waits for the event's result, as on its screens";
        LeaveTheEventsResult(fought.closesTo);
        EXPECT_EQ(game.TopView(), fought.resultLeadsTo);
    }
    if (fought.raisesHerRank) {
        game.Advance(2);
        EXPECT_EQ(risesShown.size(), risesBefore + (*fought.raisesHerRank ? 1 : 0));
    }

    // Seen to its end, it is not taken up again.
    game.Launch().StartInTown();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
}

INSTANTIATE_TEST_SUITE_P(
    Fights, UnfinishedReplayFlow,
    testing::Values(
        // The gold among its drops.
        Fought{
            "EventQuest", FightAnEventQuest, ViewNames::TownGameEventLiveResultLayer, true, {"EVENT CLEAR!", "×1,050"}},
        // 214th before it, and after its first level's win at the place that her points then earn among the others.
        Fought{"RankingQuest",
               FightARankingQuest,
               ViewNames::TownGameEventLiveResultLayer,
               std::nullopt,
               {"EVENT CLEAR!", "Rank 201"}},
        Fought{"RivalLive", FightARivalLive, ViewNames::TownProduce, std::nullopt},
        // On the map, whose result follows it as after any floor: the gold among its drops, and what is left to her
        // next total-point reward after the points that it brought.
        Fought{"EncoreLive",
               FightAnEncoreLive,
               ViewNames::TownGameEventEncoreEventLiveResult,
               std::nullopt,
               {"Floor cleared!", "×660", "130 pt to go"},
               {std::string(ViewNames::TownHome), std::string(ViewNames::TownGameEventEncoreEventMap)},
               ViewNames::TownGameEventEncoreEventMap}),
    NameOf);

// An arena's challenge is taken up on the arena's top, where it was fought: its close leads on to the reward that it
// brought, the medals and the move in the ranking, and then to the arena as it stands after it, as when it was watched
// to its end the first time.
TEST_F(UnfinishedArenaReplayFlow, AVersusLiveIsTakenUpOnTheArenaAndEndsWithItsReward)
{
    ChallengeStopAndTakeUp(ViewNames::TownPvpTop); // Tomoe's, at #110

    UntilReward();
    EXPECT_EQ(game.TextOf("beforeRankingText"), "#128");
    EXPECT_EQ(game.TextOf("afterRankingText"), "#110");
    EXPECT_TRUE(game.Shows("×30")) << "the medals that the win brought";
    game.Tap("resultDetailButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    EXPECT_TRUE(game.Shows("Tomoe")) << "her opponent, kept with the replay";
    game.Tap("closeButton");
    UntilReward();
    game.TapEmptySpace().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
    EXPECT_EQ(game.TextOf("playerRanking.rankingText"), "110");
    EXPECT_TRUE(game.Shows("4 left"));
    // The rivals are those that the battle left, as after one watched at once: Tomoe at the place that she left her,
    // at the rank that the replay's header gave her.
    EXPECT_EQ(takenUpRivalRank, "Rank 12");
    ASSERT_TRUE(game.Shows("Tomoe")) << "the rival that she fought";
    EXPECT_EQ(RankOnCardOf("Tomoe"), takenUpRivalRank);
    EXPECT_TRUE(game.Shows("#128"));
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);

    game.Launch().StartInTown();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
}

// The arena asks first for the stage of its song when the device has lost it, and agreeing is the only way on; a client
// stopped over that question has not shown the replay, and the start after it takes the replay up again.
TEST_F(UnfinishedArenaReplayFlow, AVersusLiveStoppedOverTheArenasDownloadIsTakenUpOnTheStartAfter)
{
    PrepareArenas(*this);
    game.Open(ViewNames::TownPvpTop).Tap("battleButton");
    game.UntilView(ViewNames::Battle).Advance(10);
    ASSERT_TRUE(results.empty()) << "stopped in the middle";
    DlcUtility::SetIsSkipConfirmed(false);
    const int song = ToValue(CommonSettingType::pvp_music_id);
    for (const Ref<DownloadInformation>& bundle : ToPossessedBundleInformation(ItemType::music, song))
        std::filesystem::remove(bundle->DeviceDataPath);
    ASSERT_FALSE(ToDownloadInfoList(ItemType::music, song).empty()) << "the arena's song is to be downloaded";

    for (const char* start : {"the start that the question stops", "the start after it"}) {
        SCOPED_TRACE(start);
        game.Launch().StartInTown();
        game.Until([&] { return game.Shows("This song needs"); }, "the arena's question");
        EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
        game.Back();
        EXPECT_TRUE(game.Shows("This song needs")) << "the question takes no refusal";
    }
    // Under the question waits the report of the produce's live that the relaunch cut short.
    game.Tap("OK").CloseReportOfALiveCutShort();
    game.UntilView(ViewNames::Battle);
    WatchToTheResult();
    game.Tap("closeButton");
    UntilReward();
    EXPECT_EQ(game.TextOf("afterRankingText"), "#110");
    EXPECT_TRUE(ToDownloadInfoList(ItemType::music, song).empty());
}

// Award Live's result faces her with her opponent before its reward tells the points that the battle earned.
TEST_F(UnfinishedArenaReplayFlow, AnAwardLiveIsTakenUpOnItsTopAndEndsWithItsResultAndReward)
{
    ChallengeStopAndTakeUp(ViewNames::TownPvpExTop);

    game.UntilView(ViewNames::CommonLiveResult).Advance(3).Tap("nextButton");
    UntilReward();
    EXPECT_EQ(game.TextOf("afterRankingText"), "#23");
    EXPECT_EQ(game.TextOf("changeRankingPointText"), "+33 pt");
    game.TapEmptySpace().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpExTop);
    EXPECT_EQ(game.TextOf("playerStatus.pointText"), "813");
}

class UnwatchedRaidBattleFlow : public GameFlow {
public:
    UnwatchedRaidBattleFlow()
    {
        // The final places of the last day and week have been seen.
        server.EditDocument("/api/guild_raid/status",
                            [](JsonValue& status) { status["info"]["is_show_ranking_reward_dialog"] = false; });
    }
};

// A raid battle is the server's at once; its client stops while the hits are still being shown. The next start shows
// her its score, what her members did and the boxes that they won, once.
TEST_F(UnwatchedRaidBattleFlow, AScoreLeftUnseenIsShownOnTheNextStartAndThenForgotten)
{
    game.Open(ViewNames::TownGuildRaid).Tap("runButton").Advance(2);
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildRaid) << "stopped before the score";

    game.Launch().StartInTown();
    EXPECT_EQ(game.Stack(),
              (std::vector<std::string>{std::string(ViewNames::TownHome), std::string(ViewNames::TownGuildRaidScore)}));
    game.Advance(2);
    EXPECT_TRUE(game.Shows("274,921")) << "the battle's total";
    game.Tap("closeButton").Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);

    game.Launch().StartInTown();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
}

} // namespace
} // namespace Orvel
