#include "tests/flows/event/event_top_flow.h"
#include "tests/support/faults.h"

#include "common/arguments/battle_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "core/system/server_date_time.h"
#include "engine/timeline/timeline_director.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/player/item_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "town/event/ranking/game_event_ranking_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "ui/effects/separation_transition.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// The ranking event is in its qualifiers, with Aoi Kirisawa the favourite, not yet confirmed.
class RankingEventFlow : public EventTopFlow {
protected:
    void SetUp() override
    {
        At(12);
        OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    }

    /// Until the favourite has been wiped in and her effect has played.
    void OpenThePanel()
    {
        game.Tap("startButton")
            .Until(
                [&] {
                    const auto node = EngineObject::Find("avatarLargeDirector");
                    const auto effect = node ? node->GetComponentInChildren<TimelineDirector>() : nullptr;
                    return effect && effect->Time() >= effect->Duration();
                },
                "the favourite's effect");
    }
    void StartFromThePanel() { game.Tap("rankingEvent.startButton"); }
    bool IsPanelOpen() const { return game.FindOrNull("rankingEvent.closeButton") != nullptr; }

    /// As the member select dialog answers.
    void PickMember(int characterId)
    {
        const auto chosen = New<CommonMemberSelectDialogExitProperties>();
        chosen->SetSelectCharacterId(characterId);
        ViewDirector::Current().Pop(chosen);
        game.Settle();
    }
};

TEST_F(RankingEventFlow, StartOpensOnlyThePanelAndTheBackKeyClosesIt)
{
    OpenThePanel();
    EXPECT_TRUE(IsPanelOpen());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/index").size(), 1u);
    EXPECT_TRUE(game.Shows("Rank 214"));

    game.Back();
    EXPECT_FALSE(IsPanelOpen());
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// A place of four figures is grouped on the panel as the live's result and the ranking list write it; her place among
// her favourite's fans counts those of the producers above her who chose the same member.
TEST_F(RankingEventFlow, ThePanelGroupsAPlaceOfFourFigures)
{
    server.EditDocument("/api/game_event/ranking_event/index",
                        [](JsonValue& index) { index["my_overall_ranking"]["rank"] = 1195; });
    OpenThePanel();
    EXPECT_TRUE(game.Shows("Rank 1,195"));
    EXPECT_TRUE(game.Shows("Rank 184"));
}

// Without points she has no place, overall nor among her favourite's fans.
TEST_F(RankingEventFlow, ThePanelShowsNoPlaceBeforeHerFirstPoints)
{
    server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
        index["my_overall_ranking"] = JsonValue::Parse(R"({"is_ranked_in": false, "rank": 0, "score": 0})");
    });
    OpenThePanel();
    EXPECT_TRUE(game.Shows("Rank --"));
    EXPECT_FALSE(game.Shows("Rank 33"));
}

// The top, the panel and the quest list count the challenges that this mode of the event has left.
TEST_F(RankingEventFlow, EveryScreenCountsTheChallengesThatTheModeHasLeft)
{
    EXPECT_TRUE(game.Shows("1 left"));
    OpenThePanel();
    EXPECT_TRUE(game.Shows("1 left"));
    EXPECT_FALSE(game.Shows("3 left"));
    StartFromThePanel();
    if (game.TopView() == ViewNames::CommonDialog)
        game.Tap("OK");
    game.UntilView(ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("challengeCount"), "1");
    // Its quests are its own, not the festival's.
    EXPECT_EQ(game.TextOf("gridScroll[0].questName"), "Crown Showdown");
    EXPECT_EQ(game.TextOf("gridScroll[2].questName"), "Prism Prelude");
}

// A room's win scores its points as a battle alone does: the clear's share of its level-3 quest and the grade of the
// turns that the house owner's live lasts against its opponents.
TEST_F(RankingEventFlow, ARoomsWinScoresItsPointsInTheRankings)
{
    OpenThePanel();
    StartFromThePanel();
    if (game.TopView() == ViewNames::CommonDialog)
        game.Tap("OK");
    game.UntilView(ViewNames::TownGameEventQuestList);
    if (GameEventBattlePlaySettings::IsOn())
        game.Tap("battlePlayButton");
    game.Tap("gridScroll[0].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    game.Tap("quickJoinButton");
    game.Until([&] { return game.TopView() == ViewNames::TownGameEventLiveResultLayer; }, "the room's battle", 30);
    game.Until([&] { return game.Shows("360 pt"); }, "the points to count up");
    EXPECT_TRUE(game.Shows("360 pt"));
    EXPECT_EQ(EntityRepository::Get<GameEventEntity>()->OverallMyRanking->score, 3200 + 360);
    EXPECT_EQ(game.TextOf("totalRankText"), "Rank 188") << "the place that 3,560 points earn among the others";
    EXPECT_EQ(game.TextOf("totalRankDiffText"), "+26");
    EXPECT_EQ(game.TextOf("bestRankDiffText"), "+4") << "four of the producers that she passed chose her favourite";
}

// Its last challenge spent, the quest list goes, and the panel that it leads back to shows what the room's win made,
// after a battle alone has had the panel read the ranking once already.
TEST_F(RankingEventFlow, ThePanelShowsTheRankThatARoomsWinMade)
{
    const auto playFromTheList = [&](bool inARoom, int row) {
        if (GameEventBattlePlaySettings::IsOn())
            game.Tap("battlePlayButton");
        game.Tap(fmt::format("gridScroll[{}].questButton", row));
        game.Tap(inARoom ? "quickJoinButton" : "okButton");
        game.Until([&] { return game.TopView() == ViewNames::TownGameEventLiveResultLayer; }, "the battle", 30);
        game.Until([&] { return bool(game.FindOrNull("totalRankText")); }, "the result's ranks");
        const std::string rank = game.TextOf("totalRankText");
        for (int tap = 0; tap < 10 && game.TopView() == ViewNames::TownGameEventLiveResultLayer; ++tap) {
            game.Until([&] { return !IsTapBlocked() && bool(game.FindOrNull("closeButton")); }, "the result's close",
                       30);
            game.Tap("closeButton").Settle();
            if (game.TopView() == ViewNames::TownGameEventPresentChance)
                game.Back().Settle();
        }
        return rank;
    };
    Select(1);
    OpenThePanel();
    StartFromThePanel();
    if (game.TopView() == ViewNames::CommonDialog)
        game.Tap("OK");
    game.UntilView(ViewNames::TownGameEventQuestList);
    EXPECT_EQ(playFromTheList(false, 2), "Rank 201");
    // A battle alone leaves its preparation standing.
    if (game.TopView() == ViewNames::TownGameEventCorpsChoice)
        game.Back().UntilView(ViewNames::TownGameEventQuestList);
    game.Tap("Back").UntilView(ViewNames::TownGameEventTop).Settle();
    ASSERT_TRUE(game.Shows("Rank 201")) << "214 before its level-1 quest";
    game.Back();
    Select(0);
    OpenThePanel();
    StartFromThePanel();
    game.UntilView(ViewNames::TownGameEventQuestList);
    const std::string rank = playFromTheList(true, 0);
    game.UntilView(ViewNames::TownGameEventTop).Settle();
    ASSERT_TRUE(IsPanelOpen());
    EXPECT_TRUE(game.Shows("0 left"));
    EXPECT_TRUE(game.Shows(rank)) << "The room's win has moved her on";
    EXPECT_FALSE(game.Shows("Rank 201"));
}

// A played battle comes back to the top, which reads the ranking again before the result opens: the result still
// shows the move that this battle made. The room's first battle follows the favourite's fix; the second, alone, follows
// the first.
TEST_F(RankingEventFlow, APlayedBattlesResultShowsTheMoveThatItMade)
{
    const auto playFromTheList = [&](bool inARoom, int row) {
        if (!GameEventBattlePlaySettings::IsOn())
            game.Tap("battlePlayButton");
        game.Tap(fmt::format("gridScroll[{}].questButton", row));
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
        game.Tap(inARoom ? "quickJoinButton" : "okButton");
        game.UntilView(ViewNames::Battle, 30).Until([&] { return bool(game.FindOrNull("speedButton")); }, "speed");
        game.Tap("speedButton").Tap("speedButton");
        game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's end", 120).Settle();
        game.Tap("closeButton").UntilView(ViewNames::TownGameEventLiveResultLayer, 30).Advance(3.2);
    };
    const auto shownRanks = [&] {
        return std::vector<std::string>{game.TextOf("totalRankText"), game.TextOf("totalRankDiffText"),
                                        game.TextOf("bestRankText"), game.TextOf("bestRankDiffText")};
    };
    using Ranks = std::vector<std::string>;

    OpenThePanel();
    StartFromThePanel();
    game.Tap("OK").UntilView(ViewNames::TownGameEventQuestList);
    playFromTheList(true, 0);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/index").size(), 2u) << "the top read it again";
    EXPECT_EQ(shownRanks(), (Ranks{"Rank 188", "+26", "Rank 29", "+4"})) << "214 and 33 before, level 3 won";

    // Each tap first skips what the result still plays; a present chance that it offers is left.
    for (int tap = 0; tap < 10 && game.TopView() != ViewNames::TownGameEventTop; ++tap) {
        game.Until([] { return !IsTapBlocked(); }, "the result to take taps", 30);
        if (game.TopView() == ViewNames::TownGameEventPresentChance)
            game.Back();
        else
            game.Tap("closeButton");
        game.Settle();
    }
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    game.Back();
    Select(1);
    OpenThePanel();
    StartFromThePanel();
    game.UntilView(ViewNames::TownGameEventQuestList);
    playFromTheList(false, 2);
    EXPECT_EQ(shownRanks(), (Ranks{"Rank 176", "+12", "Rank 27", "+2"})) << "its level-1 quest won";
}

TEST_F(RankingEventFlow, ConfirmingTheFavouriteFixesItAndOpensTheQuestList)
{
    OpenThePanel();
    StartFromThePanel();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your Favourite"));
    SavePicture("RankingEventRecommendConfirm");
    game.Tap("OK");
    const JsonValue sent = server.LastBody("/api/game_event/ranking_event/fix_best_character");
    EXPECT_EQ(sent["ranking_event_id"].Int(), 3);
    EXPECT_EQ(sent["fix_best_character_id"].Int(), 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    // Back on the top the panel asks again, and the next start needs no confirmation.
    game.Back();
    EXPECT_TRUE(IsPanelOpen());
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/index").size(), 2u);
    StartFromThePanel();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/fix_best_character").size(), 1u);
}

TEST_F(RankingEventFlow, ChoosingAnotherFavouriteChangesItAndTheSameOneSendsNothing)
{
    OpenThePanel();
    StartFromThePanel();
    game.Tap("Change");
    ASSERT_EQ(game.TopView(), ViewNames::CommonMemberSelectDialog);
    PickMember(1);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/change_best_character").empty());

    game.Tap("rankingEvent.changeRecommendButton");
    PickMember(2);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/change_best_character")["to_best_character_id"].Int(), 2);
    EXPECT_TRUE(game.Shows("Rank 19")) << "her place among the new favourite's fans";
    StartFromThePanel();
    EXPECT_TRUE(game.Shows("You are cheering for Hinata Morizono."));
}

// The favourite is wiped in, then its effect plays; again each time that the panel opens.
TEST_F(RankingEventFlow, TheFavouriteComesInWithItsEffect)
{
    OpenThePanel();
    const auto transition = game.Find<SeparationTransition>("avatarLargeSparationTransition");
    const auto effect = game.Find<TimelineDirector>("avatarLargeDirector");
    EXPECT_FALSE(transition->IsPlaying());
    EXPECT_GE(effect->Time(), effect->Duration());

    Lifetime watch;
    int plays = 0;
    bool isAfterTheWipe = true;
    effect->OnPlayed().Subscribe(watch, [&] {
        ++plays;
        isAfterTheWipe = isAfterTheWipe && !transition->IsPlaying();
    });
    game.Back();
    ASSERT_FALSE(IsPanelOpen());
    OpenThePanel();
    game.Settle();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(isAfterTheWipe);
}

// Each tab asks once; another member's fans are asked for again, and the player is not among them.
TEST_F(RankingEventFlow, TheRankingScreenAsksEachTabOnceAndAgainForAnotherMember)
{
    const auto asked = [&](std::string_view ranking) {
        return server.Requests(std::string("/api/game_event/ranking_event/") + std::string(ranking)).size();
    };
    OpenThePanel();
    game.Tap("totalMyRanking.rankingButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    EXPECT_EQ(asked("overall_ranking"), 1u);
    EXPECT_EQ(asked("best_character_ranking"), 0u);
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Rank 214");
    EXPECT_TRUE(game.FindOrNull("totalRankingScroll[0]"));

    game.Tap("recommendTab");
    EXPECT_EQ(asked("best_character_ranking"), 1u);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/best_character_ranking")["best_character_id"].Int(), 1);
    EXPECT_TRUE(game.Shows("Fans of Aoi Kirisawa"));
    game.Tap("totalTab").Tap("recommendTab");
    EXPECT_EQ(asked("overall_ranking"), 1u);
    EXPECT_EQ(asked("best_character_ranking"), 1u);

    game.Tap("recommendFilterButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonMemberSelectDialog);
    PickMember(1);
    EXPECT_EQ(asked("best_character_ranking"), 1u) << "the member shown already";
    game.Tap("recommendFilterButton");
    PickMember(2);
    EXPECT_EQ(asked("best_character_ranking"), 2u);
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/best_character_ranking")["best_character_id"].Int(), 2);
    EXPECT_TRUE(game.Shows("Fans of Hinata Morizono"));
    EXPECT_EQ(game.TextOf("recommendCharacterMyRankCell.rankingText"), "Not ranked");
    SavePicture("TownGameEventRankingOfAnotherMember");
}

// Before the qualifiers nothing is asked; while the ranking is counted its rows stay hidden.
TEST_F(RankingEventFlow, TheRankingScreenShowsNoRowsBeforeTheTermOrWhileCounting)
{
    const auto open = [&](GameEventRanking::Period period) {
        const auto ranking = New<GameEventRankingProperties>();
        ranking->SetRankingEventId(3);
        ranking->SetPeriod(period);
        ranking->SetSelectRecommendId(1);
        ranking->OverallMyRanking = New<GameEventRankingEventMyRanking>();
        ranking->OverallMyRanking->is_ranked_in = true;
        ranking->OverallMyRanking->rank = 214;
        ranking->OverallMyRanking->score = 3200;
        ranking->OverallMyRanking->RankingStatus = RankingStatus::aggregated;
        game.Open(ViewNames::TownGameEventRanking, ranking);
    };
    open(GameEventRanking::Period::QualifyingPrevious);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/overall_ranking").empty());
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Not ranked");
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingPointText"), "3,200 pt");
    EXPECT_TRUE(game.Shows("The ranking opens with the qualifying term."));
    game.Tap("closeButton");

    server.EditDocument("/api/game_event/ranking_event/overall_ranking",
                        [](JsonValue& answer) { answer["status"] = 2; });
    open(GameEventRanking::Period::Qualifying);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/overall_ranking").size(), 1u);
    EXPECT_FALSE(game.FindOrNull("totalRankingRoot"));
    EXPECT_TRUE(game.Shows("The ranking is being counted. Please check again later."));
    EXPECT_EQ(game.TextOf("totalMyRankCell.rankingText"), "Not ranked");
}

// A refused ranking says why; the screen stays, and the tab is asked again when it is chosen again.
TEST_F(RankingEventFlow, ARankingRefusedByTheServerSaysWhyAndIsAskedAgainLater)
{
    OpenThePanel();
    game.Tap("totalMyRanking.rankingButton");
    server.FailNext("/api/game_event/ranking_event/best_character_ranking", 400, "Orvel.GameEvent.RaidNotActiveError");
    game.Tap("recommendTab");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This event is not running."));
    game.Tap("Close");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    game.Tap("totalTab").Tap("recommendTab");
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/best_character_ranking").size(), 2u);
    EXPECT_TRUE(game.FindOrNull("recommendRankingScroll[0]"));
}

// The rewards of the term under way show who holds each band's last place; the other term's do not.
TEST_F(RankingEventFlow, TheRankingRewardsShowTheirTermsAndTheCurrentHolders)
{
    OpenThePanel();
    game.Tap("rankingEvent.rankingRewardButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventRanking);
    EXPECT_EQ(server.Requests("/api/game_event/ranking_event/best_character_ranking").size(), 1u);
    EXPECT_TRUE(game.Shows("Ranks 1 to 10"));
    EXPECT_TRUE(game.FindOrNull("recommendRewardList.scroll[0].currentPointRoot"));
    // The points of her favourite's tenth and hundredth fans, where the overall ranking places them.
    EXPECT_EQ(game.TextOf("recommendRewardList.scroll[0].currentPointValueText"), "7,838 pt");
    EXPECT_EQ(game.TextOf("recommendRewardList.scroll[1].currentPointValueText"), "1,316 pt");
    // The overall ranking's first place holds what its ranking shows.
    game.Tap("totalTab");
    EXPECT_TRUE(game.Shows("48,000 pt"));
    EXPECT_FALSE(game.Shows("No points yet"));
    game.Tap("recommendTab");
    game.Tap("Final");
    EXPECT_FALSE(game.FindOrNull("recommendRewardList.scroll[0].currentPointRoot"));
    EXPECT_TRUE(game.Shows("Signed instant photo")) << "the final term's prize";
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

TEST_F(RankingEventFlow, AFixRefusedForItsPeriodSaysSoAndItsCloseReloadsTheTop)
{
    OpenThePanel();
    server.FailNext("/api/game_event/ranking_event/fix_best_character", 400,
                    "Orvel.GameEvent.NotBestCharacterFixablePeriodError");
    StartFromThePanel();
    game.Tap("OK");
    EXPECT_TRUE(game.Shows("The qualifiers are over, so your favourite can no longer be confirmed for them."));
    const size_t before = IndexRequests();
    game.Tap("Close");
    EXPECT_FALSE(IsPanelOpen());
    EXPECT_EQ(IndexRequests(), before + 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

// The panel reads the rankings again after a battle; refused, it says why, and the battle's result opens all the same.
TEST_F(RankingEventFlow, ARankingRefusedAfterABattleStillOpensItsResult)
{
    OpenThePanel();
    StartFromThePanel();
    game.Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    server.FailNext("/api/game_event/ranking_event/index", 400, "Orvel.GameEvent.RaidNotActiveError");
    const auto battle = New<PopRaidBattleProperties>();
    battle->BattleResponse = New<GameEventChallengeBattleResponse>();
    battle->RightPlayerName = "Crown Showdown";
    ViewDirector::Current().PopTo(ViewNames::TownGameEventTop, false, battle);
    game.Settle();
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This event is not running."));
    const size_t before = IndexRequests();
    game.Tap("Close").Settle();
    EXPECT_FALSE(IsPanelOpen());
    EXPECT_EQ(IndexRequests(), before + 1) << "the top is read again";
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<GameEventLiveResultProperties>()->QuestName(),
              "Crown Showdown");
}

// The ranking event offers a present chance for half an hour.
class PresentChanceFlow : public EventTopFlow {
protected:
    void SetUp() override
    {
        At(12);
        server.EditDocument("/api/game_event/ranking_event/index", [](JsonValue& index) {
            index["present_chance"] = JsonValue::Parse(
                R"({"expire_at": "$now+30m", "is_appearance_present_chance": true, "present_bonus_group_id": 1})");
        });
        OpenTop(3, RaidType::ranking_event, RaidMode::multi);
        game.Tap("startButton");
        game.Tap("presentSelectButton");
    }
};

TEST_F(PresentChanceFlow, CoinsBuyTheBonusAfterTheirConfirmation)
{
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance);
    SavePicture("PresentChanceSelector");
    const auto coins = [&] {
        const JsonValue held = server.Document("shared/coin");
        return held["free_coin"].Long() + held["common_coin"].Long() + held["paid_coin"].Long();
    };
    const int64_t coinsBefore = coins();
    game.Tap("coinButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonCoinConfirmDialog);
    game.Tap("OK");
    EXPECT_EQ(server.LastBody("/api/game_event/ranking_event/present_chance/select_bonus")["present_bonus_id"].Int(),
              2);
    EXPECT_TRUE(game.Shows("Present Bonus On!"));
    EXPECT_EQ(coinsBefore - coins(), 30) << "the bonus's price";
    // The bonus is kept for its two battles.
    const JsonValue chance = server.Document("/api/game_event/ranking_event/index")["present_chance"];
    EXPECT_EQ(chance["is_active_bonus"], true);
    EXPECT_EQ(chance["present_bonus_id"].Int(), 2);
    EXPECT_EQ(chance["remaining_count"].Int(), 2);
    SavePicture("PresentChanceResult");
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventTop);
}

TEST_F(PresentChanceFlow, TooFewItemsLeadToTheShop)
{
    EntityRepository::Set(New<ConsumableItemEntity>(std::vector<Ref<ItemPlayerConsumableItem>>{}));
    game.Tap("itemButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownShopTop);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/present_chance/select_bonus").empty());
}

// The shop that too few items lead to sells them: back on the chance, the item's price reads as one she can pay.
TEST_F(PresentChanceFlow, ItemsBoughtInTheShopThatItLeadsToAreCountedOnHerReturn)
{
    EntityRepository::Set(New<ConsumableItemEntity>(std::vector<Ref<ItemPlayerConsumableItem>>{}));
    game.Back();
    game.UntilView(ViewNames::TownGameEventTop).Tap("presentSelectButton");
    const auto priceColour = [&] { return game.Find<UILocalizationText>("itemButton.consumeValueText")->GetColor(); };
    const Color shortColour = priceColour();
    EXPECT_NE(shortColour, game.Find<UILocalizationText>("coinButton.consumeValueText")->GetColor())
        << "she has too few items and coins enough";

    game.Tap("itemButton").UntilView(ViewNames::TownShopTop);
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    game.Tap("countSlider.plusButton");
    game.Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog);
    game.Tap("Close");
    game.Back();
    game.UntilView(ViewNames::TownGameEventPresentChance);
    ASSERT_GE(ToPossession(ItemType::consumable_item, 10), 2);
    EXPECT_NE(priceColour(), shortColour) << "the price still reads as short";
    game.Tap("itemButton");
    EXPECT_TRUE(game.Shows("Present Bonus On!"));
    EXPECT_FALSE(server.Requests("/api/game_event/ranking_event/present_chance/select_bonus").empty());
}

TEST_F(PresentChanceFlow, TooLittleMoneyIsToldAndNothingIsBought)
{
    EntityRepository::Get<PlayerEntity>()->Player->money = 4999;
    game.Tap("moneyButton");
    EXPECT_TRUE(game.Toasted("You don't have enough gold."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventPresentChance);
    EXPECT_TRUE(server.Requests("/api/game_event/ranking_event/present_chance/select_bonus").empty());
}

// Between the terms on the server's clock, though still in the qualifiers by a device's clock at UTC: the qualifying
// ranking is not yet aggregated, so the favourite cannot be changed.
class RankingEventBetweenTerms : public EventTopFlow {
protected:
    void SetUp() override
    {
        WallClock::SetDeviceZone(TimeSpan());
        server.SetGameTime({2030, 6, 11, 0, 30, 0, ServerDateTime::ServerTimeZone});
    }
    void TearDown() override { WallClock::SetDeviceZone(std::nullopt); }
};

TEST_F(RankingEventBetweenTerms, TheTermsAreReadOnTheServersClock)
{
    OpenTop(3, RaidType::ranking_event, RaidMode::multi);
    game.Tap("startButton");
    ASSERT_TRUE(game.FindOrNull("rankingEvent.closeButton"));
    EXPECT_FALSE(game.FindOrNull("changeRecommendButton"));
}

} // namespace
} // namespace Orvel
