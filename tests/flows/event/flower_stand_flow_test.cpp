#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entity_repository.h"
#include "tests/support/flower_stands.h"
#include "tests/support/game_flow.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

constexpr std::string_view Overview = "/api/flower_stand/overview";
constexpr std::string_view Enhance = "/api/flower_stand/enhance";

/// The guild's flower stands, reached from the guild's own screen: stand 1 is open, stand 2 opens at stand 1's level 4.
class FlowerStandFlow : public GameFlow {
public:
    FlowerStandFlow() { server.SetDocument("shared/guild/news", "{}"); }

    /// Changes the stands' page: its count and reset are hers, and its stands those of her guild, which all its members
    /// share.
    void EditStands(const std::function<void(JsonValue& overview)>& edit)
    {
        JsonValue page;
        server.EditDocument(Overview, [&](JsonValue& overview) { page = overview; });
        EditFlowerStands(server, SampleGuild, [&](JsonValue& stands) { page["flower_stands"] = stands; });
        edit(page);
        EditFlowerStands(server, SampleGuild, [&](JsonValue& stands) { stands = page["flower_stands"]; });
        page.Remove("flower_stands");
        server.EditDocument(Overview, [&](JsonValue& overview) {
            for (const auto& [key, value] : page.Members())
                overview[key] = value;
        });
    }

    static constexpr int SampleGuild = 1;

    /// From the guild's screen. The sample player has led her guild for long.
    void OpenStands()
    {
        game.Open(ViewNames::TownGuildTop).Tap("flowerStandButton").UntilView(ViewNames::TownFlowerStandTop);
    }

    void OpenGrow()
    {
        OpenStands();
        game.Tap("stand1.thumbnailButton").UntilView(ViewNames::TownFlowerStandGrow);
    }

    size_t Offerings() const { return server.Requests(Enhance).size(); }

    /// The gains of an offering are told over the screen, and a screen's notices come one at a time.
    void UntilToldAndGone()
    {
        game.Until([] { return !IsShowingItemToast() && !IsShowingToast(); }, "the notices' end");
    }
};

TEST_F(FlowerStandFlow, OfferingsRaiseTheStandUntilTheDayIsDone)
{
    EditStands([](JsonValue& overview) {
        overview["remaining_enhance_count"] = 3;
        overview["flower_stands"].Items()[0]["exp"] = 1450;
    });
    OpenGrow();
    EXPECT_TRUE(game.Shows("Offerings left today 3 / 10"));

    game.Tap("growItemsGridScroll[0].button");
    EXPECT_EQ(server.LastBody(Enhance), JsonValue::Parse(R"({"enhance_item_id": 11, "flower_stand_id": 1})"))
        << "gold is offered at once";
    EXPECT_TRUE(game.Shows("Offerings left today 2 / 10"));
    UntilToldAndGone();

    game.Tap("growItemsGridScroll[2].button").UntilView(ViewNames::CommonCoinConfirmDialog);
    EXPECT_TRUE(game.Shows("Offer 50 coins to the flower stand?"));
    game.Tap("backButton").UntilView(ViewNames::TownFlowerStandGrow);
    EXPECT_EQ(Offerings(), 1u) << "declined";

    // 1,560 passes the third level: the gauge fills once the gains have been told, with taps held meanwhile.
    game.Tap("growItemsGridScroll[2].button").UntilView(ViewNames::CommonCoinConfirmDialog).Tap("primaryButton");
    bool wasHeldAfterTheToast = false;
    game.Until(
        [&] {
            wasHeldAfterTheToast =
                wasHeldAfterTheToast || (!IsShowingItemToast() && ComponentLocator::Get<TapBlocker>()->IsBlocking());
            return game.TopView() == ViewNames::TownFlowerStandLevelUp;
        },
        "the level-up notice");
    EXPECT_EQ(server.LastBody(Enhance)["enhance_item_id"].Int(), 13);
    EXPECT_TRUE(wasHeldAfterTheToast);
    game.Settle();
    EXPECT_TRUE(game.Shows("Welcome Stand"));
    EXPECT_EQ(game.TextOf("details.beforeText"), "Lv. 2");
    EXPECT_EQ(game.TextOf("details.afterText"), "Lv. 3");
    EXPECT_FALSE(EntityRepository::Get<GuildFlowerStandEntity>()->IsLevelUp()) << "the notice took the news";
    game.Tap("closeButton").UntilView(ViewNames::TownFlowerStandGrow);
    EXPECT_EQ(game.TextOf("currentLevelText"), "3");
    EXPECT_TRUE(game.Shows("Opens the flower stand Grand Stand")) << "the next level is the fourth";

    game.Tap("growItemsGridScroll[0].button");
    EXPECT_TRUE(game.Shows("Offerings left today 0 / 10"));
    UntilToldAndGone();
    game.Tap("growItemsGridScroll[0].overlayButton");
    EXPECT_TRUE(game.Toasted("You have made all of today's offerings."));
    EXPECT_EQ(Offerings(), 3u);

    const size_t overviews = server.Requests(Overview).size();
    game.TapEmptySpace().UntilView(ViewNames::TownFlowerStandTop);
    EXPECT_EQ(server.Requests(Overview).size(), overviews + 1) << "the top reads the stands again";
    EXPECT_TRUE(game.Shows("Offerings left today 0 / 10"));
}

// A member of long standing is not welcomed to her own guild; the count resets at the next change of day, and an
// offering counts on the guild's screen too. The next game day brings the day's offerings back.
TEST_F(FlowerStandFlow, TheDaysOfferingsAgreeEverywhereAndComeBackTheNextDay)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.Open(ViewNames::TownGuildTop);
    EXPECT_TRUE(game.Shows("Offerings left today 1/10"));
    EXPECT_EQ(game.TextOf("flowerStandBalloonText"), "Boost them!");
    game.Tap("flowerStandButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownFlowerStandTop) << "no welcome for the guild's leader";
    EXPECT_TRUE(game.Shows("Resets in 17:00:00") || game.Shows("Resets in 16:59:5"));
    game.Tap("stand1.thumbnailButton").UntilView(ViewNames::TownFlowerStandGrow);
    game.Tap("growItemsGridScroll[0].button");
    EXPECT_TRUE(game.Shows("Offerings left today 0 / 10"));
    EXPECT_EQ(server.Document("/api/guild/info")["flower_stand_remaining_enhance_count"].Int(), 0);
    // The back key ends the toast of what the offering gave first, as a tap on it does.
    ASSERT_TRUE(IsShowingItemToast()) << "what the offering gave";
    game.Advance(0.5).Back().Advance(0.5);
    EXPECT_FALSE(IsShowingItemToast());
    EXPECT_EQ(game.TopView(), ViewNames::TownFlowerStandGrow);
    // Back on the guild's screen, its balloon calls for no offering that she cannot make.
    game.Back().UntilView(ViewNames::TownFlowerStandTop);
    game.Back().UntilView(ViewNames::TownGuildTop);
    EXPECT_TRUE(game.Shows("Offerings left today 0/10"));
    EXPECT_EQ(game.TextOf("flowerStandBalloonText"), "Back tomorrow!");

    // The next morning, which brings the day's guild login bonus first.
    server.SetGameTime({2030, 6, 6, 5, 0, 1, ServerDateTime::ServerTimeZone});
    game.Launch().StartInTown();
    // The produce played on through the night: the report of its lives comes first, then the rank that they raised.
    const auto report = ComponentLocator::Get<ResumeResult>();
    game.Until([&] { return report->IsShow(); }, "the night's report").Advance(1.3);
    game.Tap("ResumeResult.showObject.closeButton");
    const auto rankUp = ComponentLocator::Get<RankUp>();
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up").Advance(1.3).Tap("closeButton");
    game.Open(ViewNames::TownGuildTop).UntilView(ViewNames::TownGuildLoginBonus);
    EXPECT_TRUE(game.Shows("+120"));
    game.Back().UntilView(ViewNames::TownGuildTop);
    game.Tap("flowerStandButton").UntilView(ViewNames::TownFlowerStandTop);
    EXPECT_TRUE(game.Shows("Offerings left today 10 / 10"));
    EXPECT_EQ(server.Document("/api/guild/info")["flower_stand_remaining_enhance_count"].Int(), 10);
}

// A member who joined today is told that her offerings start tomorrow, once.
TEST_F(FlowerStandFlow, AMemberWhoJoinedTodayIsToldHerOfferingsStartTomorrow)
{
    server.SetDocument("shared/guild/joined_on", R"({"day": "2030-06-05"})");
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.Open(ViewNames::TownGuildTop).Tap("flowerStandButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("from tomorrow"));
    game.Tap("backButton").UntilView(ViewNames::TownFlowerStandTop);
}

TEST_F(FlowerStandFlow, WhatCannotBeOfferedIsToldAndSendsNothingEvenAtTheTop)
{
    EditStands([](JsonValue& overview) {
        overview["flower_stands"].Items()[0]["exp"] = 5000;
        overview["reset_enhance_count_at"] = "$now+30h";
    });
    server.SetDocument("shared/coin", R"({"common_coin": 0, "free_coin": 20, "paid_coin": 0})");
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { items.FindItem("item_id", JsonValue(21))->operator[]("quantity") = 0; });
    OpenGrow();
    EXPECT_TRUE(game.Shows("This stand is at its top level."));
    EXPECT_FALSE(game.Shows("At the next level"));
    EXPECT_TRUE(game.Shows("Resets in 05:59:")) << "the hours within the day";

    game.Tap("growItemsGridScroll[2].overlayButton").UntilView(ViewNames::CommonShortageDialog);
    EXPECT_TRUE(game.Shows("30")) << "the coins missing";
    game.Back().UntilView(ViewNames::TownFlowerStandGrow);
    game.Tap("growItemsGridScroll[1].overlayButton");
    EXPECT_TRUE(game.Toasted("You don't have enough of that item."));
    UntilToldAndGone();

    // Paging wraps both ways, and the locked stand is paged through too.
    game.Tap("rightArrowButton");
    EXPECT_EQ(game.TextOf("flowerStandNameText"), "Grand Stand");
    game.Tap("growItemsGridScroll[0].overlayButton");
    EXPECT_TRUE(game.Toasted("This flower stand is not open yet."));
    game.Tap("rightArrowButton");
    EXPECT_EQ(game.TextOf("flowerStandNameText"), "Welcome Stand");
    game.Tap("leftArrowButton");
    EXPECT_EQ(game.TextOf("flowerStandNameText"), "Grand Stand");
    EXPECT_EQ(Offerings(), 0u);
}

TEST_F(FlowerStandFlow, TheServersRefusalsAreToldAndTheStandsReadAfreshOnTheWayBack)
{
    OpenGrow();
    // Meanwhile the server has closed the stand, and then another device made the day's last offering.
    EditStands([](JsonValue& overview) { overview["flower_stands"].Items()[0]["is_locked"] = true; });
    game.Tap("growItemsGridScroll[0].button").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That flower stand is not open yet."));
    game.Tap("primaryButton").UntilView(ViewNames::TownFlowerStandGrow);

    EditStands([](JsonValue& overview) {
        overview["flower_stands"].Items()[0]["is_locked"] = false;
        overview["remaining_enhance_count"] = 0;
    });
    game.Tap("growItemsGridScroll[0].button").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You have made all of today's offerings."));
    game.Tap("primaryButton").UntilView(ViewNames::TownFlowerStandGrow);
    EXPECT_TRUE(game.Shows("Offerings left today 1 / 10")) << "the screen keeps what it had";
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), 250000) << "nothing was spent";

    EditStands([](JsonValue& overview) { overview["reset_enhance_count_at"] = "$now-1h"; });
    game.TapEmptySpace().UntilView(ViewNames::TownFlowerStandTop);
    EXPECT_TRUE(game.Shows("Offerings left today 0 / 10"));
    EXPECT_TRUE(game.Shows("Resets in 00:00:00")) << "a reset that has passed";
}

TEST_F(FlowerStandFlow, TheChartsAndTheGuildsEffects)
{
    EditStands([](JsonValue& overview) { overview["flower_stands"].Items()[0]["exp"] = 3000; });
    OpenStands();
    game.Tap("stand2.thumbnailButton").UntilView(ViewNames::TownFlowerStandDetailDialog);
    EXPECT_TRUE(game.Shows("Grand Stand: levels")) << "a locked stand opens its chart";
    EXPECT_TRUE(game.Shows("Guild login bonus: Coins × 10"));

    // Meanwhile stand 1's level 4 has opened stand 2, which the top shows on the way back.
    EditStands([](JsonValue& overview) { overview["flower_stands"].Items()[1]["is_locked"] = false; });
    game.Back().UntilView(ViewNames::TownFlowerStandTop);
    game.Tap("openEffectListButton").UntilView(ViewNames::TownFlowerStandOpenEffectListDialog);
    EXPECT_TRUE(game.Shows("Guild experience +1000")) << "500 from each stand";
    EXPECT_TRUE(game.Shows("Raises maximum HP by 5%."));
    EXPECT_FALSE(game.Shows("No skills unlocked yet."));
    game.Back().UntilView(ViewNames::TownFlowerStandTop);

    game.Tap("stand1.detailButton").UntilView(ViewNames::TownFlowerStandDetailDialog);
    EXPECT_TRUE(game.Shows("Welcome Stand: levels"));
}

TEST_F(FlowerStandFlow, StandsAndPlacesNeedNotMatch)
{
    // One stand leaves the second place empty; three flagged ones have a notice with a line for the first two only.
    EditStands([](JsonValue& overview) { overview["flower_stands"].Items().resize(1); });
    OpenStands();
    EXPECT_TRUE(game.Shows("Welcome Stand"));
    EXPECT_FALSE(game.Shows("Grand Stand"));
    game.TapEmptySpace().UntilView(ViewNames::TownGuildTop);

    EditStands([](JsonValue& overview) {
        overview["flower_stands"] = JsonValue::Parse(R"([{"exp": 600, "flower_stand_id": 1, "is_level_up": true},
            {"exp": 0, "flower_stand_id": 2, "is_locked": true}, {"exp": 0, "flower_stand_id": 3, "is_level_up": true}])");
    });
    game.Tap("flowerStandButton").UntilView(ViewNames::TownFlowerStandLevelUp);
    EXPECT_TRUE(game.Shows("Welcome Stand"));
    EXPECT_FALSE(game.Shows("Festival Stand"));
    const size_t overviews = server.Requests(Overview).size();
    game.Tap("closeButton").UntilView(ViewNames::TownFlowerStandTop);
    EXPECT_EQ(server.Requests(Overview).size(), overviews) << "the notice's close reads nothing again";
}

} // namespace
} // namespace Orvel
