#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "messages/back_button_messages.h"
#include "messages/present_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/home_entity.h"
#include "tests/flows/claim_press.h"
#include "tests/support/game_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class PresentBoxFlow : public GameFlow {
public:
    void OpenFromTheMenu()
    {
        game.StartInTown();
        game.Tap("menu");
        game.Tap("present").UntilView(ViewNames::TownPresentDialog);
    }

    int ShownTab() { return game.Find<CommonUniqueDialog>("dialog")->ViewTabIndex(); }
    std::vector<int> AskedIds()
    {
        return Select(server.LastBody("/api/present/receive")["present_ids"].Items(),
                      [](const JsonValue& id) { return id.Int(); });
    }
    /// Takes down the views that show what came, back to the box.
    void CloseTheGains()
    {
        while (game.TopView() != ViewNames::TownPresentDialog)
            game.Back();
    }
};

TEST_F(PresentBoxFlow, BothTabsLoadThenTheEndOfTheGridAsksFromTheLoadedCountAndReceiveAllTakesTheSetting)
{
    OpenFromTheMenu();
    const auto lists = server.Requests("/api/present/list");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(JsonValue::Parse(lists[0].body), JsonValue::Parse(R"({"offset": 0, "type": 0})"));
    EXPECT_EQ(JsonValue::Parse(lists[1].body), JsonValue::Parse(R"({"offset": 0, "type": 1})"));
    EXPECT_EQ(ShownTab(), 1) << "some presents have a deadline";
    EXPECT_TRUE(game.Find("noDeadlineBadge")->IsActiveSelf());
    EXPECT_TRUE(game.Find("hasDeadlineBadge")->IsActiveSelf());

    game.Tap("No deadline");
    EXPECT_EQ(game.TextOf("totalCountText"), "Presents: 51") << "45, and the six of the sample day's login bonuses";
    game.Tap("Receive all");
    const std::vector<int> asked = AskedIds();
    ASSERT_EQ(asked.size(), 15u) << "20 loaded, of which the setting allows 15";
    EXPECT_EQ(asked.front(), 212) << "the day's login bonuses, 212 to 207, come first";
    EXPECT_EQ(asked.back(), 137);
    EXPECT_TRUE(game.UntilView(ViewNames::CommonItemReceivedDialog).Shows("You received these rewards."));
    CloseTheGains();
    ASSERT_EQ(server.Requests("/api/present/list").size(), 3u) << "five left loaded of 36: the next page comes first";
    EXPECT_EQ(server.LastBody("/api/present/list"), JsonValue::Parse(R"({"offset": 5, "type": 0})"));
    EXPECT_EQ(game.TextOf("totalCountText"), "Presents: 36");

    for (int i = 0; i < 20 && server.Requests("/api/present/list").size() < 4; ++i)
        game.Wheel("gridScroll", -30);
    ASSERT_EQ(server.Requests("/api/present/list").size(), 4u);
    EXPECT_EQ(server.LastBody("/api/present/list")["offset"].Int(), 25) << "the loaded count";
    EXPECT_FALSE(game.FindOrNull("gridScroll[0]")) << "a page appended at the end leaves the grid where it stood";

    // The wheel goes on into the pages as they come, down to the oldest present.
    for (int i = 0; i < 20 && !game.FindOrNull("gridScroll[35]"); ++i)
        game.Wheel("gridScroll", -30);
    EXPECT_EQ(server.Requests("/api/present/list").size(), 4u) << "all 36 came in two pages";
    EXPECT_EQ(game.TextOf("gridScroll[35].messageText"), "Thank you for playing!");
}

// Bursts of quick wheel notches, three to a frame, and flicks, down through the box while its pages come in and back
// up: each page is asked for once, from the count loaded, and the box stands at its first present.
TEST_F(PresentBoxFlow, QuickWheelBurstsAndFlicksWhilePagesComeInAskEachPageOnce)
{
    OpenFromTheMenu();
    game.Tap("No deadline");
    const Vector2 point = game.PointOn("gridScroll");
    game.MoveTo(point);
    const auto burst = [&](float notches) {
        for (int notch = 0; notch < 3; ++notch)
            Input::Post({InputEvent::Kind::Wheel, point, {0, notches}});
        game.Advance(0.03);
    };
    for (int i = 0; i < 30; ++i)
        burst(-3);
    for (int i = 0; i < 4; ++i)
        game.Drag("gridScroll", {0, 400}, 0.05).Drag("gridScroll", {0, -200}, 0.05);
    game.Settle();
    for (int i = 0; i < 60; ++i)
        burst(i % 7 == 0 ? -3 : 3);
    game.Settle();

    std::vector<std::string> asked;
    for (const auto& list : server.Requests("/api/present/list"))
        asked.push_back(JsonValue::Parse(list.body).ToJson());
    EXPECT_THAT(asked, testing::ElementsAre(R"({"offset":0,"type":0})", R"({"offset":0,"type":1})",
                                            R"({"offset":20,"type":0})", R"({"offset":40,"type":0})"));
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog);
    EXPECT_EQ(game.TextOf("totalCountText"), "Presents: 51");
    EXPECT_EQ(game.TextOf("gridScroll[0].messageText"), "VIP 2 login bonus.");
}

TEST_F(PresentBoxFlow, AnExpiredPresentGrantsNothingAndTheRestComeConvertedWithTheirMemoriaThenTheHistoryShowsThem)
{
    // With 20 of Mio's Fountain Pen pieces held, the box's ten reach the 30 that open her card.
    server.EditDocument("shared/cards/sub_unit_memorias", [](JsonValue& cards) {
        (*cards.FindItem("sub_unit_memoria_id", JsonValue(4009)))["fragment_quantity"] = 20;
    });
    OpenFromTheMenu();
    EXPECT_EQ(game.TextOf("gridScroll[0].nameText"), "Gold ×3,000");
    EXPECT_EQ(game.TextOf("gridScroll[0].deadlineText"), "29 min left");
    server.SetGameTime(server.GameTime() + TimeSpan(1, 0, 0));
    game.Tap("gridScroll[0].receiveButton");
    EXPECT_EQ(AskedIds(), std::vector<int>{206});
    EXPECT_TRUE(game.Toasted("Those presents had expired, so nothing was received."));
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog);
    EXPECT_EQ(game.TextOf("totalCountText"), "Presents: 5");

    game.Tap("Receive all");
    EXPECT_EQ(AskedIds(), (std::vector<int>{205, 204, 203, 202, 201}));
    game.UntilView(ViewNames::CommonGetMemoria);
    game.Back().UntilView(ViewNames::CommonItemConvertDialog);
    EXPECT_TRUE(game.Shows("Converted"));
    game.Back().UntilView(ViewNames::CommonItemReceivedDialog);
    CloseTheGains();
    EXPECT_TRUE(game.Shows("There are no presents in this tab."));
    EXPECT_FALSE(game.FindOrNull("hasDeadlineBadge"));
    EXPECT_TRUE(EntityRepository::Get<HomeEntity>()->HasPresent) << "the other tab still holds some";

    game.Tap("History").UntilView(ViewNames::TownPresentHistoryDialog);
    EXPECT_EQ(game.TextOf("storage"), "Received: 9") << "five received, the expired one not";
    EXPECT_EQ(game.TextOf("gridScroll[0].messageText"), "Comeback support.");
}

/// A memoria alone has no item list: its own view shows, and no received list is asked for.
TEST_F(PresentBoxFlow, AMemoriaWithNoItemsStillShowsWhatCame)
{
    OpenFromTheMenu();
    server.ReplyNext("/api/present/receive", 200, R"({
        "type": 1, "total_count": 5, "received_present_ids": [206], "updated_items": [],
        "opened_sub_unit_memorias": [{"sub_unit_memoria_id": 4009, "level": 1, "awakening_count": 0,
                                      "fragment_quantity": 8}]})");
    game.Tap("gridScroll[0].receiveButton");
    game.UntilView(ViewNames::CommonGetMemoria).Back().UntilView(ViewNames::TownPresentDialog);
    EXPECT_FALSE(game.Shows("Those presents had expired, so nothing was received."));
}

/// A dialog whose first answer failed never opened: it goes rather than stand unseen over the one below.
TEST_F(PresentBoxFlow, AFailedFirstAnswerLeavesNoUnseenDialog)
{
    OpenFromTheMenu();
    server.FailNext("/api/present/history", 400, "Orvel.Player.SameNameError");
    game.Tap("History");
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog);

    game.Back();
    server.FailNext("/api/present/list", 400, "Orvel.Player.SameNameError");
    game.Tap("present");
    EXPECT_NE(game.TopView(), ViewNames::TownPresentDialog);
}

// The header's presents button shows one mark for presents waiting, whether the box has been opened in this session
// or not: the same after receiving some as on the next launch, and none once all are received. It holds no count, which
// no answer and no screen gives it.
TEST_F(PresentBoxFlow, TheMenusMarkIsTheSameOnEveryRoadToIt)
{
    const auto shown = [&] {
        game.Settle();
        return std::pair{bool(game.FindOrNull("present.badge")), bool(game.FindOrNull("unreceivedPresentCountRoot"))};
    };
    using Marks = std::pair<bool, bool>;
    game.StartInTown();
    EXPECT_EQ(shown(), (Marks{true, false})) << "as the home's answer says, at launch";

    game.Tap("menu").Tap("present").UntilView(ViewNames::TownPresentDialog);
    game.Tap("gridScroll[0].receiveButton").UntilView(ViewNames::CommonItemReceivedDialog);
    CloseTheGains();
    game.Back();
    EXPECT_EQ(shown(), (Marks{true, false})) << "after receiving one, in the same session";

    StoredSettings::Unload();
    game.Launch().StartInTown();
    EXPECT_EQ(shown(), (Marks{true, false})) << "with the same left, after a relaunch";

    game.Tap("menu").Tap("present").UntilView(ViewNames::TownPresentDialog);
    for (int tab : {0, 1}) {
        game.Tap(tab == 0 ? "No deadline" : "With deadline");
        while (game.Find<CommonUniqueDialog>("dialog") && game.TextOf("totalCountText") != "Presents: 0") {
            game.Tap("Receive all");
            if (game.TopView() != ViewNames::TownPresentDialog)
                CloseTheGains();
        }
    }
    game.Back();
    EXPECT_EQ(shown(), (Marks{false, false})) << "all received";
}

/// A count of the presents caps its text, and hides for none. No screen of the game announces the count, so the
/// header's button shows the home's mark alone and no layout holds the count: it stands here on a fixture.
TEST_F(PresentBoxFlow, TheButtonsCountCapsAtItsLimit)
{
    game.StartInTown();
    const Handle<EngineObject> root = Layouts::Build(Markup::Parse(R"(
        <Node script="TownPresentButton" at="center" size="120 120">
          <Shape id="unreceivedPresentCountRoot" style="pill alert" at="top-left" size="54 30">
            <Text id="unreceivedPresentCountText" style="caption centered oneLine" fontSize="18"/>
          </Shape>
          <Icon id="activeWhenExpiring" icon="schedule" at="bottom-right" size="28"/>
        </Node>)",
                                                                   "test.xml"),
                                                     "PresentButton");
    root->GetTransform()->SetParent(Layouts::Create("ResidentLayer")->GetTransform());
    game.Step();
    const struct {
        int quantity;
        bool isExpiring;
        const char* text;
    } cases[] = {{999, true, "999"}, {1000, false, "999+"}, {0, false, nullptr}};
    for (const auto& c : cases) {
        TownBroker::CurrentOrGlobal().Publish(TownPresentInfoMessage(c.isExpiring, c.quantity));
        game.Step();
        EXPECT_EQ(game.FindOrNull("unreceivedPresentCountRoot") != nullptr, c.text != nullptr) << c.quantity;
        if (c.text)
            EXPECT_EQ(game.TextOf("unreceivedPresentCountText"), c.text);
        EXPECT_EQ(game.FindOrNull("activeWhenExpiring") != nullptr, c.isExpiring);
    }
}

// "Receive all" pressed while a present's claim is out would claim that present again.
TEST_F(PresentBoxFlow, APressDuringAClaimAsksNothingMore)
{
    OpenFromTheMenu();
    EXPECT_EQ(
        ClaimsOfAPressDuringAClaim(game, server, "/api/present/receive", "gridScroll[0].receiveButton", "Receive all"),
        1u);
}

// The box closed by a tap beside it while a claim is out: the answer shows what came over the closing box, and once
// that is seen the box's own view goes, not the one above it, which would leave a closed box that nothing takes off.
TEST_F(PresentBoxFlow, ABoxClosedDuringAClaimGoesOnceWhatCameIsSeen)
{
    OpenFromTheMenu();
    server.HoldNext("/api/present/receive");
    game.Tap("gridScroll[0].receiveButton").Until([&] { return server.HeldCount() == 1; }, "the claim to go out");
    Broker::Publish(BackgroundButtonMessage{});
    game.Step(2);
    server.Release();
    EXPECT_TRUE(game.UntilView(ViewNames::CommonItemReceivedDialog).Shows("You received these rewards."));
    game.Back();
    game.Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownPresentDialog);
    EXPECT_NE(game.TopView(), ViewNames::CommonItemReceivedDialog);
}

} // namespace
} // namespace Orvel
