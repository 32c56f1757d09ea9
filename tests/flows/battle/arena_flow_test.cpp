#include "common/arguments/battle_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/render/gpu.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/arena.h"
#include "tests/support/shared_process.h"
#include "town/battle/model/avatar.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "town/pvp/pvp_utility.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"

namespace Orvel {
namespace {

class ArenaFlow : public GameFlow {
public:
    void Enter(std::string_view top)
    {
        PrepareArenas(*this, top != ViewNames::TownPvpTop);
        game.Open(top);
    }

    /// At the highest speed, and then leaves.
    void WatchBattle()
    {
        game.UntilView(ViewNames::Battle)
            .Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
        game.Tap("speedButton").Tap("speedButton");
        game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the result", 120);
        game.Tap("closeButton");
    }

    void UntilReward()
    {
        game.Until([&] { return game.Shows("Tap to continue"); }, "the reward");
        game.Advance(1); // its effect plays on to the cue where it waits for a tap
    }
    void LeaveReward() { game.TapEmptySpace(); }

    /// The battle button on the card of the opponent of that name.
    Handle<CommonPushButton> BattleButtonOf(std::string_view name) const
    {
        const Handle<PvpPlayerCell> card = game.Find<Text>(name)->GetComponentInParent<PvpPlayerCell>();
        for (const Handle<CommonPushButton>& button : card->GetComponentsInChildren<CommonPushButton>())
            if (button->ObjectName() == "battleButton")
                return button;
        throw DriverError(fmt::format("{}'s card has no battle button", name));
    }

    void Challenge(std::string_view name)
    {
        game.TapAt(ScreenRect(*BattleButtonOf(name)->GetRectTransform()).Center());
    }

    /// A new player's first visit to that arena's top. Award Live's opens its tips over it; Versus Live's come with the
    /// Live tab's guide, which this road leaves out.
    void EnterAsANewcomer(std::string_view top)
    {
        SignUpSkippingTheTutorial(game, "Yuna", 1);
        PassTheWelcome(game);
        QueueRequest(PvpRequest());
        QueueRequest(PvpExRequest());
        game.Settle();
        game.Open(top);
        if (top == ViewNames::TownPvpExTop)
            game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close").UntilView(top);
    }
};

const CasesPerProcess arenaFlowCases("ArenaFlow", 4, "most cases watch a whole battle");

TEST_F(ArenaFlow, AWonChallengeIsWatchedRewardedAndMovesTheRanking)
{
    Enter(ViewNames::TownPvpTop);
    game.Tap("battleButton");
    EXPECT_EQ(server.LastBody("/api/pvp/battle").ToJson(),
              JsonValue::Parse(R"({"target_player_id":"rival-4","target_ranking":110,"target_world_id":2})").ToJson());

    // A few seconds into the battle, when its log has lines and the units stand in their places.
    game.UntilView(ViewNames::Battle).Advance(5).Tap("logOpenButton");
    EXPECT_TRUE(game.FindOrNull("detailLogList"));
    SavePicture("PvpBattleMessageLog");
    game.Back();
    const auto unit = game.Find("leftAvatarScroll")->GetComponentsInChildren<Battle::AvatarThumbnail>().at(0);
    game.TapAt(Vector2(unit->GetTransform()->Position()));
    EXPECT_TRUE(game.FindOrNull("avatarStatusDialog"));
    SavePicture("PvpBattleStatusDialog");
    game.Back();
    EXPECT_FALSE(game.FindOrNull("avatarStatusDialog"));
    WatchBattle();

    UntilReward();
    EXPECT_EQ(game.TextOf("beforeRankingText"), "#128");
    EXPECT_EQ(game.TextOf("afterRankingText"), "#110");
    SavePicture("PvpReward");

    game.Tap("resultDetailButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    game.Tap("closeButton");
    UntilReward();
    // The back key goes on as a tap does, and the arena under the reward stays.
    game.Back().Settle();
    EXPECT_FALSE(game.Shows("VICTORY!"));
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
    EXPECT_EQ(game.TextOf("playerRanking.rankingText"), "110");
    EXPECT_TRUE(game.Shows("4 left"));
}

// The idle produce goes on under the arena, and a rise it brings (most often shown as a battle ends) reads on the
// arena's status as it does on the header, not the rank she had when the arena appeared.
TEST_F(ArenaFlow, ARiseWhileSheIsInTheArenaReadsOnItsStatus)
{
    Enter(ViewNames::TownPvpTop);
    EXPECT_EQ(game.TextOf("playerStatus.playerRankText"), "Rank 12");

    PlayerEntity& player = *EntityRepository::Get<PlayerEntity>();
    player.UpdateRankExp(player.Player->exp, 10700); // rank 13 from 10,660
    game.Settle();
    EXPECT_EQ(player.Player->rank, 13);
    EXPECT_EQ(game.TextOf("playerStatus.playerRankText"), "Rank 13");
}

// The exchange opens on the menu that takes the arena's medals, and what a trade there takes reads on the arena when
// the exchange closes.
TEST_F(ArenaFlow, TheExchangeOpensOnTheArenaMedalsAndTheArenaShowsWhatATradeTook)
{
    Enter(ViewNames::TownPvpTop);
    EXPECT_EQ(game.TextOf("pvpPointText"), "240");
    game.Tap("shopButton").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Shows("Trade medals for the pieces of a member's costume."));
    EXPECT_TRUE(game.Shows("Mio's Perfect Harmony pieces")) << "30 of the arena's medals";
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    game.Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Back().UntilView(ViewNames::TownShopTop).Back().UntilView(ViewNames::TownPvpTop);
    EXPECT_EQ(game.TextOf("pvpPointText"), "210");
}

// Award Live pays the same medals as Versus Live, so its exchange opens where they are spent too.
TEST_F(ArenaFlow, TheAwardLivesExchangeOpensWhereItsMedalsAreSpent)
{
    Enter(ViewNames::TownPvpExTop);
    game.Tap("shopButton").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Shows("Trade medals for the pieces of a member's costume."));
    EXPECT_TRUE(game.Shows("Mio's Perfect Harmony pieces"));
}

// The same trade made in the exchange of the menu, which the arena does not open, reads on the arena as well.
TEST_F(ArenaFlow, ATradeInTheMenusExchangeReadsOnTheArena)
{
    Enter(ViewNames::TownPvpTop);
    game.Tap("menu").Settle().Tap("exchange").UntilView(ViewNames::TownShopTop);
    game.Tap("sideMenu.scroll[2]").Settle();
    ASSERT_TRUE(game.Shows("Trade medals for the pieces of a member's costume."));
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    game.Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Back().UntilView(ViewNames::TownShopTop).Back();
    game.Until([&] { return game.TopView() == ViewNames::TownPvpTop; }, "the arena");
    EXPECT_EQ(game.TextOf("pvpPointText"), "210");
}

TEST_F(ArenaFlow, AChallengeOnARankThatHasMovedIsRefusedAndTheRivalsAreShownAgain)
{
    Enter(ViewNames::TownPvpTop);
    // Another player's win has moved the rival at #110 down the ladder to #125.
    server.EditShared([](JsonValue& shared) {
        for (JsonValue& row : shared["versus_ladders"]["1"].Items())
            if (row["ranking"].Int() == 110)
                row["ranking"] = 125;
    });
    game.Tap("battleButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("The ranking has moved"));
    game.Tap("Close");

    EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
    EXPECT_TRUE(game.Shows("125"));
    EXPECT_FALSE(game.Shows("110"));
    EXPECT_TRUE(game.Shows("5 left"));
}

TEST_F(ArenaFlow, TheHistoryReplaysADefenceFromTheDefendersSide)
{
    server.EditDocument("/api/pvp/history", [](JsonValue& answer) { answer["pvp_histories"].Items().resize(1); });
    Enter(ViewNames::TownPvpTop);
    game.Tap("historyButton").Tap("replayButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_FALSE(ViewDirector::Current().TopView()->Properties.As<PvpBattleProperties>()->IsPlayerAttack());
    // Her units stand on her side, under "YOU", and those of Haruki, who attacked her, on the other.
    game.Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
    const std::string herName = EntityRepository::Get<PlayerEntity>()->Player->name;
    for (const auto& [side, owner] :
         {std::pair{"leftAvatarScroll", herName}, std::pair{"rightAvatarScroll", std::string("Haruki")}}) {
        const auto units = game.Find(side)->GetComponentsInChildren<Battle::AvatarThumbnail>();
        ASSERT_FALSE(units.empty()) << side;
        for (const auto& unit : units)
            EXPECT_EQ(unit->GetAvatar()->UserInfo->owner_name, owner) << side;
    }
    WatchBattle();
    game.UntilView(ViewNames::TownPvpHistoryDialog);
}

TEST_F(ArenaFlow, AnUnwatchedLossGoesStraightToItsRewardAndTheNextChallengeMustBeBought)
{
    server.EditDocument("shared/pvp/challenge", [](JsonValue& counts) { counts["remaining_challenge_count"] = 1; });
    Enter(ViewNames::TownPvpTop);
    // A card left from an earlier list fights no one: the list now holds a player of that id in another world.
    PvpEntity& arena = *EntityRepository::Get<PvpEntity>();
    const std::vector<Ref<PvpRankingPlayer>> shown = arena.OpponentPlayers;
    std::vector<Ref<PvpRankingPlayer>> moved;
    for (const Ref<PvpRankingPlayer>& opponent : shown) {
        moved.push_back(New<PvpRankingPlayer>(*opponent));
        if (opponent->player_id == "rival-3")
            moved.back()->world_id = 2;
    }
    arena.UpdateOpponentPlayers(moved);
    Challenge("Subaru");
    game.Tap("battlePlayButton");
    EXPECT_TRUE(server.Requests("/api/pvp/battle").empty()) << "That id is another player's in that world.";

    arena.UpdateOpponentPlayers(shown);
    Challenge("Subaru");
    EXPECT_EQ(server.LastBody("/api/pvp/battle")["target_player_id"].String(), "rival-3");
    UntilReward();
    EXPECT_TRUE(game.Shows("So close..."));
    LeaveReward();
    game.Tap("battleButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonAddCountUsingCoinDialog);
    EXPECT_EQ(server.Requests("/api/pvp/battle").size(), 1u);
}

// The medals that a battle brings are hers once its result gives them: through the fade into the battle, the battle
// and the reward, the arena's count stays at what she held, and it reads the prize once the reward is left.
TEST_F(ArenaFlow, TheMedalCountTakesTheBattlesPrizeOnlyOnceTheResultGivesIt)
{
    Enter(ViewNames::TownPvpTop);
    const Handle<Text> count = game.Find<Text>("pvpPointText");
    const std::string held = count->GetText();
    game.Tap("battleButton");
    ASSERT_EQ(server.Requests("/api/pvp/battle").size(), 1u);
    EXPECT_EQ(count->GetText(), held) << "as the battle's answer comes";
    game.UntilView(ViewNames::Battle);
    EXPECT_EQ(count->GetText(), held) << "in the fade into the battle";
    WatchBattle();
    UntilReward();
    EXPECT_EQ(count->GetText(), held) << "while the reward tells the prize";
    LeaveReward();
    game.Settle();
    const auto number = [](std::string text) {
        std::erase(text, ',');
        return std::stoll(text);
    };
    const int64_t holds = ToPossession(ItemType::medal, ToValue(CommonSettingType::pvp_point_id));
    EXPECT_GT(holds, number(held)) << "the battle brought medals";
    EXPECT_EQ(number(game.TextOf("pvpPointText")), holds);
}

// Another challenge while the reward still waits for its tap: one picture of the screen lies under the reward, not one
// for every challenge.
TEST_F(ArenaFlow, AChallengeOverAWaitingRewardKeepsOnePictureUnderIt)
{
    Enter(ViewNames::TownPvpTop);
    game.Tap("battlePlayButton");
    Challenge("Subaru");
    UntilReward();
    // The reward covers the cards: these presses come past it.
    for (int challenge = 1; challenge < 3; ++challenge) {
        BattleButtonOf("Subaru")->OnClickUp().Invoke();
        UntilReward();
    }
    EXPECT_EQ(server.Requests("/api/pvp/battle").size(), 3u);
    const auto under = game.Find("blurTransform");
    EXPECT_EQ(under->GetComponentsInChildren<ScreenTransition>().size(), 1u);
    LeaveReward();
    EXPECT_EQ(under->GetTransform()->ChildCount(), 0);
}

TEST_F(ArenaFlow, ADismissedSyncNoticeStaysAwayAndASyncCoolsDown)
{
    server.EditDocument("shared/pvp/decks", [](JsonValue& decks) { decks["last_sync_at"] = "$now-6d"; });
    Enter(ViewNames::TownPvpTop);
    EXPECT_TRUE(game.Shows("Your unit has grown"));
    game.Tap("backButton").Back();
    game.Open(ViewNames::TownPvpExTop);
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpExTop);
    EXPECT_TRUE(game.FindOrNull("goSyncBadge"));

    game.Tap("syncButton");
    EXPECT_FALSE(game.FindOrNull("goSyncBadge"));
    EXPECT_TRUE(game.Shows("Ready in"));
    game.Advance(30);
    EXPECT_FALSE(game.Shows("Ready in"));
}

// Whether she registers from the notice or from its button, the next back key takes her off the arena.
TEST_F(ArenaFlow, TheFirstBackKeyAfterARegistrationLeavesTheArena)
{
    server.EditDocument("shared/pvp/decks", [](JsonValue& decks) { decks["last_sync_at"] = "$now-6d"; });
    Enter(ViewNames::TownPvpTop);
    ASSERT_TRUE(game.Shows("Your unit has grown"));
    game.Tap("primaryButton");
    game.Until([&] { return game.Shows("Ready in"); }, "the registration");
    game.Back().Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownPvpTop) << "registered from the notice";

    game.Open(ViewNames::TownPvpTop);
    game.Until([&] { return !game.Shows("Ready in"); }, "the cool-down", 40);
    game.Tap("syncButton");
    game.Until([&] { return game.Shows("Ready in"); }, "the registration");
    game.Back().Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownPvpTop) << "registered by its button";
}

// The arena tells the power of the unit registered there, by its name: once she registers it again, that is the power
// of her Versus Live unit as every other screen reckons it, and the unit is not the one that her produce plays.
TEST_F(ArenaFlow, ARegisteredUnitReadsWithItsNameAndItsPowerAsTheDecksReckonIt)
{
    Enter(ViewNames::TownPvpTop);
    game.Tap("syncButton");
    game.Until([&] { return game.Shows("Ready in"); }, "the registration");

    // Each deck's members as they stand in it, as the unit screens ask for them.
    const auto decks = EntityRepository::Get<DeckEntity>();
    bool isListed = false;
    decks->RequestDeckList(Forever, [&] { isListed = true; }, true);
    game.Until([&] { return isListed; }, "the decks");
    const Ref<Deck> unit = decks->GetDeck(GameMode::pvp_attack);
    std::string power = game.TextOf("playerStatus.deckPowerText");
    std::erase(power, ',');
    EXPECT_EQ(power, std::to_string(unit->TotalBattlePoint()));
    EXPECT_EQ(game.TextOf("playerStatus.deckNameText"), unit->DeckName());
    EXPECT_NE(unit->DeckName(), decks->GetDeck(GameMode::stage)->DeckName()) << "the header's power is another unit's";
}

TEST_F(ArenaFlow, TheAwardLiveScoresAWinAndThenItsTermEnds)
{
    Enter(ViewNames::TownPvpExTop);
    game.Tap("battleButton");
    WatchBattle();
    game.UntilView(ViewNames::CommonLiveResult);
    game.Advance(3).Tap("liveDetailButton"); // after the result's entrance, before which it takes no tap
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveResult);
    game.Tap("nextButton");
    UntilReward();
    EXPECT_EQ(game.TextOf("afterRankingText"), "#23");
    EXPECT_EQ(game.TextOf("changeRankingPointText"), "+33 pt") << "what the battle earned, not the points that he has";
    SavePicture("PvpExReward");
    LeaveReward();
    EXPECT_EQ(game.TextOf("playerStatus.pointText"), "813") << "780, 30 for the win and 3 for his run of 3";

    server.EditDocument("/api/pvp_ex/index", [](JsonValue& answer) { answer["is_in_term"] = false; });
    game.Tap("battleButton");
    EXPECT_TRUE(game.Shows("The hall is closed"));
    EXPECT_FALSE(game.FindOrNull("battleButton"));
}

// A lost Award Live still brings points, and points that take her past another producer raise her: the reward tells the
// loss, and the place that she reached takes the colour of a rise, as a win's does.
TEST_F(ArenaFlow, AnAwardLiveLossWhosePointsRaiseHerShowsTheRiseAsARise)
{
    server.EditDocument("shared/pvp/decks", [](JsonValue& decks) { decks["attack_deck_total_battle_point"] = 1; });
    // 790 points stand her at #24, 5 below the next producer's place.
    server.EditDocument("/api/pvp_ex/index", [](JsonValue& page) { page["pvp_ex_player"]["point"] = 790; });
    Enter(ViewNames::TownPvpExTop);
    game.Tap("battleButton");
    WatchBattle();
    game.UntilView(ViewNames::CommonLiveResult);
    game.Advance(3).Tap("nextButton");
    UntilReward();
    EXPECT_TRUE(game.Shows("So close..."));
    EXPECT_EQ(game.TextOf("changeRankingPointText"), "+5 pt");
    const auto place = [&](const char* name) { return std::stoi(game.TextOf(name).substr(1)); };
    EXPECT_EQ(place("beforeRankingText"), 24);
    EXPECT_EQ(place("afterRankingText"), 23) << "her 5 points take her past the producer at #23";
    constexpr Color Rise = Color::FromBytes(0x6B, 0xE8, 0xCF);
    EXPECT_EQ(game.Find<UILocalizationText>("afterRankingText")->GetColor(), Rise);
    SavePicture("PvpExRewardLossThatRaises");
    LeaveReward();
    EXPECT_EQ(game.TextOf("playerStatus.pointText"), "795");
}

// A newcomer has not entered Versus Live either: her first battle enters her at the foot of its ranking, below every
// place that it lists, and her win over Mei, the last of it, takes his place.
TEST_F(ArenaFlow, ANewcomerHasNoVersusLivePlaceUntilHerFirstBattle)
{
    EnterAsANewcomer(ViewNames::TownPvpTop);
    EXPECT_FALSE(game.FindOrNull("playerRanking.rankingText"));
    EXPECT_TRUE(game.Shows("Not entered"));

    Challenge("Mei");
    ASSERT_EQ(server.LastBody("/api/pvp/battle")["target_ranking"].Int(), 163);
    WatchBattle();
    UntilReward();
    EXPECT_EQ(game.TextOf("beforeOutOfRankingText"), "Not entered");
    EXPECT_EQ(game.TextOf("afterRankingText"), "#163");
    LeaveReward();
    EXPECT_EQ(game.TextOf("playerRanking.rankingText"), "163");
    EXPECT_FALSE(game.Shows("Not entered"));
}

// A newcomer has no place in Award Live and no points before her first battle, which enters her at the foot of its
// ranking, below the house's producers.
TEST_F(ArenaFlow, ANewcomerHasNoAwardLivePlaceUntilHerFirstBattle)
{
    EnterAsANewcomer(ViewNames::TownPvpExTop);
    EXPECT_FALSE(game.FindOrNull("playerRanking.rankingText"));
    EXPECT_TRUE(game.Shows("Not entered"));
    EXPECT_EQ(game.TextOf("playerStatus.pointText"), "-");

    // The server takes her battle once her rank opens the Award Live.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    game.Tap("battleButton");
    WatchBattle();
    game.UntilView(ViewNames::CommonLiveResult).Advance(3).Tap("nextButton");
    UntilReward();
    EXPECT_EQ(game.TextOf("beforeRankingText"), "#40");
    const std::string after = game.TextOf("afterRankingText");
    LeaveReward();
    EXPECT_EQ("#" + game.TextOf("playerRanking.rankingText"), after);
    EXPECT_NE(game.TextOf("playerStatus.pointText"), "-");
}

TEST_F(ArenaFlow, TheAwardLiveReplaysADefenceAndClosesWhenItsTermIsOver)
{
    constexpr int DefenseWin = 3;
    server.EditDocument("/api/pvp_ex/history", [](JsonValue& answer) {
        answer["pvp_ex_histories"].Items().front()["battle_result_type"] = DefenseWin;
    });
    Enter(ViewNames::TownPvpExTop);
    game.Tap("historyButton").Tap("replayButton");
    game.UntilView(ViewNames::Battle);
    EXPECT_FALSE(ViewDirector::Current().TopView()->Properties.As<PvpExBattleProperties>()->IsAttack());
    WatchBattle();
    game.UntilView(ViewNames::TownPvpExHistory).Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpExTop);

    // The daily challenges were due to be refilled before the term closed at three; the server alone can say what
    // has become of a battle now.
    server.SetGameTime({2030, 6, 11, 4, 0, 0, ServerDateTime::ServerTimeZone});
    server.EditDocument("/api/pvp_ex/index", [](JsonValue& answer) { answer["is_in_term"] = false; });
    game.Tap("battleButton");
    EXPECT_EQ(server.Requests("/api/pvp_ex/battle").size(), 1u);
    EXPECT_TRUE(game.Toasted("Award Live is closed at this hour."));
    EXPECT_FALSE(game.Shows("Your challenges have been refilled."));
    EXPECT_TRUE(game.Shows("The hall is closed"));
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpExTop);
}

TEST_F(ArenaFlow, EachWeeksRankingIsAskedForOnce)
{
    Enter(ViewNames::TownPvpExTop);
    game.Tap("rankingButton").Tap("Last week").Tap("This week").Tap("Last week");
    EXPECT_EQ(server.Requests("/api/pvp_ex/ranking").size(), 2u);
    EXPECT_TRUE(server.LastBody("/api/pvp_ex/ranking")["is_last_week"].Bool());
    EXPECT_TRUE(game.Shows("Minato"));
}

TEST(ArenaRules, ThePlayersBandFollowsTheKindOfRanking)
{
    Rows<IPvpRewardGroup> bands;
    for (const auto& [from, to] : {std::pair(1, 1), {2, 10}, {101, InfiniteRankingRange}}) {
        const auto band = New<PvpRankingRewardGroupData>();
        band->FromRanking = from;
        band->ToRanking = to;
        bands.push_back(band);
    }
    using enum PvpRankingType;
    const std::tuple<PvpRankingType, int, std::optional<int>> cases[] = {
        {ranked, 10, 1}, {ranked, 150, 2}, {ranked, 50, {}}, {unranked, 0, 2}, {unparticipated, 1, {}}};
    for (const auto& [type, ranking, expected] : cases) {
        PvpPvpPlayer player;
        player.ranking_type = ToInt(type);
        player.ranking = ranking;
        EXPECT_EQ(PvpUtility::GetRewardScrollIndex(bands, player), expected) << ranking;
    }
}

TEST(ArenaRules, ComboBonusesBecomeRangesOfWins)
{
    Rows<PvpExComboBonusData> bonuses;
    for (const auto& [wins, points] : {std::pair(5, 20), {3, 10}}) {
        const auto bonus = New<PvpExComboBonusData>();
        bonus->WinCount = wins;
        bonus->Point = points;
        bonuses.push_back(bonus);
    }
    EXPECT_EQ(PvpUtility::ToWinCountsParameters(bonuses),
              (std::vector<WinCountParameter>{{1, 2, 0}, {3, 4, 10}, {5, 0, 20}}));
}

// The status dialog's blurred backdrop draws the field with its models and the canvases of its camera. Once the battle
// has ended and its screen is gone, what was sent to the GPU for it goes too: a second battle starts from the same
// count, and the memory that the first one held is not kept for good.
TEST_F(ArenaFlow, WhatABattleSentToTheGpuGoesWithItsScreen)
{
    Enter(ViewNames::TownPvpTop);
    game.Settle();
    const int before = GpuObject::LiveCount();
    game.Tap("battleButton");
    game.UntilView(ViewNames::Battle).Advance(5);
    const auto unit = game.Find("leftAvatarScroll")->GetComponentsInChildren<Battle::AvatarThumbnail>().at(0);
    game.TapAt(Vector2(unit->GetTransform()->Position()));
    ASSERT_TRUE(game.FindOrNull("avatarStatusDialog"));
    EXPECT_GT(GpuObject::LiveCount(), before);
    game.Back();
    WatchBattle();
    UntilReward();
    LeaveReward();
    game.Settle().Advance(GpuObject::FramesKeptUnused() + GpuObject::FramesBetweenLooks());
    EXPECT_EQ(game.TopView(), ViewNames::TownPvpTop);
    EXPECT_EQ(GpuObject::LiveCount(), before);
}

} // namespace
} // namespace Orvel
