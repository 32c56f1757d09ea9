#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// The paths whose requests the tests count, read or fail; a visit to the backstage is itself a
// request, so opening the screen can be counted too.
constexpr std::string_view Visit = "/api/backstage/";
constexpr std::string_view UnitChange = "/api/backstage/unit/change";
constexpr std::string_view ParameterChange = "/api/backstage/unit/parameter/change";
constexpr std::string_view Use = "/api/backstage/box_lunch/use";
constexpr std::string_view BulkUse = "/api/backstage/box_lunch/bulk_use";
constexpr std::string_view BuyLunch = "/api/backstage/box_lunch/buy";

/// The guild's backstage. Slots 1 and 2 train, 3 is at its maximum, 4 is free and 5 closed; the gauge holds 60 of 100
/// and drains 10 an hour; the player holds 2 deluxe lunches (50 points), 6 rice balls and 3 sandwiches (20 each).
class BackstageFlow : public GameFlow {
public:
    // Runs before each test's body, so a test that wants the report has to ask for it with
    // KeepGainsUntold before its first visit.
    BackstageFlow()
    {
        server.SetDocument("shared/guild/news", "{}");
        // The gains that the sample has yet to tell wait for the tests of the report, so that the others open on the
        // screen itself.
        server.EditDocument("shared/units/backstage_gains", [this](JsonValue& gains) {
            // The copy has to come before the list is emptied, or KeepGainsUntold would put back
            // an empty list.
            untoldGains = gains["untold"];
            gains["untold"] = JsonValue::Array{};
        });
    }

    /// The sample's gains since the last visit, which the next visit tells.
    void KeepGainsUntold()
    {
        server.EditDocument("shared/units/backstage_gains",
                            [this](JsonValue& gains) { gains["untold"] = untoldGains; });
    }

    // Filled by the constructor from the sample and only read afterwards, by KeepGainsUntold.
    JsonValue untoldGains;

    /// The sample's player has long used the backstage; from here on she has yet to meet its tutorial.
    void ForgetTutorial()
    {
        // Takes out just the backstage's id, so the player still counts as having met every other
        // tutorial listed for her. Call it before the backstage is opened.
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase(player["player_tutorial_ids"].Items(), JsonValue(ToInt(TutorialAfterSignupType::Backstage)));
        });
    }

    // Writes the whole gauge anew. The points are those left at calculatedAt, not now, so the
    // three values should agree with the drain of 10 an hour: 70 points from six hours ago end one
    // hour from now. The maximum stays at 100 whatever number of extensions is given.
    void SetGauge(std::string_view calculatedAt, std::string_view endAt, int points, int extended = 0)
    {
        server.SetDocument("shared/units/gauge",
                           fmt::format(R"({{"calculated_at": "{}", "extended_gauge_count": {}, "gauge_end_at": "{}",
                                       "max_gauge_point": 100, "remaining_gauge_point": {}}})",
                                       calculatedAt, extended, endAt, points));
    }

    /// From the guild's own screen.
    void OpenBackstage(std::string_view until = ViewNames::TownBackstageTop)
    {
        // The caller names the view that the visit should end on, because a report, a tutorial or
        // an empty gauge puts a dialog before the top screen; waiting for the wrong one fails the
        // test here.
        game.Open(ViewNames::TownGuildTop).Tap("backstageButton").UntilView(until);
    }

    // Works only where the visit opens on the top screen directly: with gains untold, the tutorial
    // unmet or the gauge empty, a dialog would come first.
    void OpenManagement()
    {
        OpenBackstage();
        game.Tap("useButton").UntilView(ViewNames::TownBackstageManagementDialog);
    }

    /// Picks a member in the unit dialog by her label, which is her total power until the list is sorted otherwise.
    void TapMember(std::string_view name)
    {
        // Goes through the grid's cells and taps the first active one with a text that contains
        // the label. Inactive cells are passed over whatever text they hold, and the tap goes by
        // the cell's own index, which need not be its place in this list.
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("gridScroll")->GetCellList()) {
            // The type is written with its namespace because the fixture's own Text method hides
            // the name inside the class.
            const auto texts = cell->GetComponentsInChildren<Orvel::Text>();
            if (cell->IsActiveInHierarchy() && Any(texts, [&](const Handle<Orvel::Text>& text) {
                    return text->GetText().find(name) != std::string::npos;
                }))
                return void(game.Tap(fmt::format("gridScroll[{}]", cell->Index())));
        }
        // Reached only when no active cell matched. FAIL ends this helper but not the test that
        // called it, which goes on to its next wait.
        FAIL() << "no member is labelled " << name;
    }

    // Short forms that keep the expectations readable. Sent counts refused requests as well as
    // granted ones, and Body gives the latest request's body alone, so it has to be read before
    // the same path is called again.
    std::string Text(std::string_view target) const { return game.TextOf(target); }
    size_t Sent(std::string_view path) const { return server.Requests(path).size(); }
    JsonValue Body(std::string_view path) const { return server.LastBody(path); }
};

// Two dialogs can stand before the top screen, and their order matters: the report comes first and
// the question about food follows when it is closed. On the second visit only the question is
// left.
TEST_F(BackstageFlow, GainsAreReportedOnceAndAnEmptyGaugeLeadsToTheFood)
{
    KeepGainsUntold();
    // Sixty points counted six hours ago at 10 an hour are used up, and the end lies a minute
    // back, so the visit finds the gauge empty although the document still says 60.
    SetGauge("$now-6h", "$now-1m", 60);
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    // The sample's gains, counted and not yet told.
    EXPECT_EQ(Text("report1.statusUpText"), "+3") << "each member in a slot is told what she gained";
    // The status text is the gain since the last visit, while this one is the slot's total: slot 1
    // stands at 17 with the 3 already in it.
    EXPECT_EQ(Text("report1.parameterValueText"), "+17");
    EXPECT_EQ(Text("report2.statusUpText"), "+3");
    EXPECT_EQ(Text("report2.parameterValueText"), "+9");
    EXPECT_FALSE(game.FindOrNull("report3")) << "the member at her maximum gains nothing";

    game.Tap("closeButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Out of food"));
    game.Tap("primaryButton").UntilView(ViewNames::TownBackstageManagementDialog);
    game.Back().UntilView(ViewNames::TownBackstageTop);
    EXPECT_FALSE(game.FindOrNull("slot1.balloonObject")) << "nobody gains without food";

    // Leaving for the guild and coming back makes a second visit. The management dialog opened in
    // between lies over the same visit and adds no request.
    game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);
    OpenBackstage(ViewNames::CommonDialog);
    EXPECT_EQ(Sent(Visit), 2u);
    EXPECT_TRUE(game.Shows("Out of food")) << "the gains were told already";
    game.Tap("backButton").UntilView(ViewNames::TownBackstageTop);
}

// The guild's screen tells the backstage by its food and its slots: its badge and balloon call for food once the gauge
// has run out, visits alone change neither, and a lunch eaten brings the members' training back; with nobody in the
// slots it says so.
TEST_F(BackstageFlow, TheGuildsScreenTellsTheBackstageByItsFood)
{
    // Joins the balloon's text and the badge's presence into one string, so that each check covers
    // both and neither can change unnoticed.
    const auto row = [&] {
        return fmt::format("{} {}", Text("backstageBalloonText"), game.FindOrNull("backstageBadge") ? "badge" : "-");
    };
    // Seventy points from six hours ago leave an hour of food, so the first two checks differ by
    // the slots alone.
    SetGauge("$now-6h", "$now+1h", 70);
    JsonValue slots;
    server.EditDocument("shared/units/backstage", [&](JsonValue& backstage) {
        // Kept before the members are taken out, since the same slots are put back below. A
        // sub_unit_id of 0 marks a slot with nobody in it.
        slots = backstage["slots"];
        for (JsonValue& slot : backstage["slots"].Items())
            slot["sub_unit_id"] = 0;
    });
    game.Open(ViewNames::TownGuildTop);
    EXPECT_EQ(row(), "Nobody training -");

    server.EditDocument("shared/units/backstage", [&](JsonValue& backstage) { backstage["slots"] = slots; });
    // The edit is made on the server's side, so the screen is opened again to show it.
    game.Open(ViewNames::TownGuildTop);
    EXPECT_EQ(row(), "Training now! -");

    SetGauge("$now-6h", "$now-1m", 60);
    // Three rounds, because a visit that wrongly refilled the gauge or marked the call for food as
    // seen would show only on a later one.
    for (int visit = 1; visit <= 3; ++visit) {
        OpenBackstage(ViewNames::CommonDialog);
        ASSERT_TRUE(game.Shows("Out of food")) << visit;
        game.Tap("backButton").UntilView(ViewNames::TownBackstageTop);
        game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);
        EXPECT_EQ(row(), "Out of food! badge") << "after visit " << visit;
    }

    OpenBackstage(ViewNames::CommonDialog);
    game.Tap("primaryButton").UntilView(ViewNames::TownBackstageManagementDialog);
    game.Tap("use2.button");
    // The lunch's 20 points are added to an empty gauge. A reading of 80 would mean that the
    // document's old 60 had been counted as still there.
    game.Until([&] { return Text("foodGauge.itemCountText") == "20 / 100"; }, "the gauge to fill");
    game.Back().UntilView(ViewNames::TownBackstageTop);
    game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);
    EXPECT_EQ(row(), "Training now! -") << "fed again";
}

// The members gain by the hour as the top screen's balloons promise, the flower stands' rate times 1 and the rates of
// the lunches in effect, and each visit tells what they gained since the last one.
TEST_F(BackstageFlow, MembersGainByTheClockAsTheBalloonsPromise)
{
    KeepGainsUntold();
    FixedTime clock("2030-06-05 12:00:00");
    // The game's clock and the server's are set to the same moment and moved together below. If
    // only one moved, the balloons and countdowns would disagree with the gains that the server
    // counts.
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    EXPECT_EQ(Text("report1.parameterValueText"), "+17");
    game.Tap("closeButton").UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Text("slot1.balloonText"), "+1.05 / h") << "the rice ball's 5 %, for two hours";
    game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);

    // Two hours on: 1.05 in each, and the 0.05 that the sample's slots had beyond their points.
    clock.Advance(TimeSpan(2, 0, 0));
    server.SetGameTime({2030, 6, 5, 14, 0, 0, ServerDateTime::ServerTimeZone});
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    // Two hours at 1.05 make 2.10, and with the 0.05 carried over 2.15. Only whole points are
    // told, so slot 1 goes from 17 to 19 and slot 2 from 9 to 11.
    EXPECT_EQ(Text("report1.statusUpText"), "+2");
    EXPECT_EQ(Text("report1.parameterValueText"), "+19");
    EXPECT_EQ(Text("report2.parameterValueText"), "+11");
    game.Tap("closeButton").UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Text("slot1.balloonText"), "+1 / h") << "the rice ball is eaten up";
    EXPECT_EQ(Text("slot1.parameterValueText"), "+19");
    game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);
    // No time has passed since the last visit, and the 0.15 left over is less than a point, so
    // there is nothing to report.
    OpenBackstage();
    EXPECT_EQ(game.TopView(), ViewNames::TownBackstageTop) << "told once";
}

// Hinata and Rin train in the backstage from the stage deck: what they gain by the clock, the visit tells, and the
// deck's power is then what the stand-in counts of them, as a new launch would read it.
TEST_F(BackstageFlow, WhatTheVisitTellsRaisesTheDecksPowerAsTheServerCountsIt)
{
    KeepGainsUntold();
    FixedTime clock("2030-06-05 12:00:00");
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    // A function rather than a value, so that each call reads the deck's power afresh from the
    // repository.
    const auto shown = [] { return EntityRepository::Get<DeckEntity>()->ProduceDeck()->TotalBattlePoint(); };
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    game.Tap("closeButton").UntilView(ViewNames::TownBackstageTop);
    game.Tap("closeButton").UntilView(ViewNames::TownGuildTop);
    // Taken after the first report is closed, so that the sample's own untold gains are already in
    // it and the later difference comes from the four hours alone.
    const int64_t before = shown();
    ASSERT_EQ(before, StandInStagePower());

    // The gauge's 60 points last six hours, so the members have food for all four. The rice ball
    // covers only the first two: 2.10 and 2.00 with the 0.05 carried over make 4.15, which is four
    // whole points each.
    clock.Advance(TimeSpan(4, 0, 0));
    server.SetGameTime({2030, 6, 5, 16, 0, 0, ServerDateTime::ServerTimeZone});
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    game.Tap("closeButton").UntilView(ViewNames::TownBackstageTop);
    // The equality below would also hold if neither side had moved, so the rise is checked on its
    // own.
    EXPECT_GT(shown(), before) << "four hours of agility for two members of the deck";
    EXPECT_EQ(shown(), StandInStagePower());
}

// The report looks up each gain's slot by its member. When she is no longer in one, her line is
// dropped with a logged error, and the other lines are still shown.
TEST_F(BackstageFlow, TheReportLeavesOutAMemberWhoHasLeftHerSlot)
{
    KeepGainsUntold();
    OpenBackstage(ViewNames::TownBackstageStatusUpDialog);
    game.Tap("closeButton").UntilView(ViewNames::TownBackstageTop);
    // Changed in the game's repository and not on the server: slot 2 now holds 207, while the
    // gains already received still name 205.
    EntityRepository::Get<BackstageEntity>()->GetSlot(205)->sub_unit_id = 207;
    // Has to exist before the dialog is opened, as the error is logged while the report is built.
    const ExpectedErrors left("No such subUnitId (205)");
    // Opened directly, because the gains have been told and another visit would bring no report.
    game.Open(ViewNames::TownBackstageStatusUpDialog);
    EXPECT_EQ(Text("report1.statusUpText"), "+3");
    EXPECT_FALSE(game.FindOrNull("report2")) << "her widget stays hidden";
    EXPECT_FALSE(game.FindOrNull("report3"));
}

// One long walk through the slots, in which the steps depend on each other: the counts of requests
// add up from the start, and slot 4 is filled first so that it can be backed out of and emptied
// later.
TEST_F(BackstageFlow, SlotsTakeMembersAndParametersThroughTheServer)
{
    // A player new to the backstage meets its tips first, and its report from her next visit.
    ForgetTutorial();
    OpenBackstage(ViewNames::TutorialTipsDialog);
    EXPECT_TRUE(game.Shows("The backstage"));
    game.Tap("dialog.backButton").UntilView(ViewNames::TownBackstageTop).Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownBackstageTop) << "no report before the backstage's tutorial";
    // ForgetTutorial took this id out, so finding it again shows that the tips, once closed, were
    // recorded on the server.
    EXPECT_THAT(server.Document("shared/initialize/player")["player_tutorial_ids"].Items(),
                testing::Contains(JsonValue(ToInt(TutorialAfterSignupType::Backstage))));
    // The guild's stands have reached no backstage rise yet; the rice ball in effect adds 5 %.
    EXPECT_EQ(Text("slot1.balloonText"), "+1.05 / h");
    EXPECT_EQ(Text("slot3.parameterValueText"), "+60 MAX");
    EXPECT_EQ(game.Find<UILocalizationText>("slot3.parameterValueText")->GetColor(),
              Color::FromBytes(255, 176, 32, 255))
        << "the maximum's colour";
    // The counterpart to the check above: the colour belongs to the maximum and not to every slot.
    EXPECT_NE(game.Find<UILocalizationText>("slot1.parameterValueText")->GetColor(),
              Color::FromBytes(255, 176, 32, 255));
    EXPECT_FALSE(game.FindOrNull("slot3.balloonObject"));
    EXPECT_EQ(Text("slot5.unlockTargetText"), "Opens at\nGrand Stand Lv. 3");

    // An empty slot is tapped by its base button and a filled one by its avatar; both lead to the
    // same dialog.
    game.Tap("slot4.baseButton").UntilView(ViewNames::TownMemberUnitDialog);
    TapMember("9,618"); // Aoi, the sample's strongest member
    game.UntilView(ViewNames::TownBackstageTop);
    const int assigned = Body(UnitChange)["sub_unit_id"].Int();
    EXPECT_EQ(Body(UnitChange)["slot_index"].Int(), 4);
    EXPECT_EQ(assigned, 201);
    EXPECT_TRUE(game.Find("slot4.avatar")->IsActiveInHierarchy());
    EXPECT_EQ(Text("slot4.parameterValueText"), "+0");
    EXPECT_TRUE(game.FindOrNull("slot4.balloonObject")) << "she trains up to the slot's own ceiling";

    // What a slot has gained, and its ceiling, are the slot's own: a new member or parameter keeps them.
    const std::string gained = Text("slot1.parameterValueText");
    game.Tap("slot1.avatar").UntilView(ViewNames::TownMemberUnitDialog);
    TapMember("7,157");
    game.UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Body(UnitChange), JsonValue::Parse(R"({"slot_index": 1, "sub_unit_id": 203})")) << "replaced";
    EXPECT_EQ(Text("slot1.parameterValueText"), gained);

    game.Tap("slot4.avatar").UntilView(ViewNames::TownMemberUnitDialog);
    game.TapEmptySpace().UntilView(ViewNames::TownBackstageTop);
    // The two requests are the filling of slot 4 and the replacement in slot 1.
    EXPECT_EQ(Sent(UnitChange), 2u) << "backing out changes nothing";

    game.Tap("slot4.avatar").UntilView(ViewNames::TownMemberUnitDialog);
    game.Tap("Remove").UntilView(ViewNames::TownBackstageTop);
    // Removing a member uses the same request as assigning one, with 0 in place of her id, and the
    // slot's base button takes the avatar's place again.
    EXPECT_EQ(Body(UnitChange), JsonValue::Parse(R"({"slot_index": 4, "sub_unit_id": 0})"));
    EXPECT_TRUE(game.Find("slot4.baseButton")->IsActiveInHierarchy());

    // Confirming the parameter already set closes the dialog without asking the server.
    game.Tap("slot2.changeButton").UntilView(ViewNames::TownBackstageParameterSelectDialog);
    game.Tap("Done").UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Sent(ParameterChange), 0u) << "the same parameter";
    game.Tap("slot2.changeButton").UntilView(ViewNames::TownBackstageParameterSelectDialog);
    game.Tap("Strength").Tap("Done").UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Body(ParameterChange), JsonValue::Parse(R"({"parameter_type": 1, "slot_index": 2})"));
    EXPECT_EQ(Text("slot2.parameterTypeText"), "Strength");
    // At counts from 0, so this is slot 2. The whole slot is compared, so that a change which also
    // lost the 9 points gained or the member would be noticed.
    EXPECT_EQ(server.Document("shared/units/backstage")["slots"].At(1),
              JsonValue::Parse(R"({"slot_index": 2, "is_open": true, "sub_unit_id": 205, "parameter_type": 1,
                                   "parameter_value": 9, "max_parameter_value": 60})"))
        << "only the parameter changed";
}

TEST_F(BackstageFlow, FewerSlotsHideTheirWidgetsAndARefusedChangeStillCloses)
{
    // Cuts the list to slots 1 to 3. The screen has widgets for five, and those without a slot
    // have to be hidden.
    server.EditDocument("shared/units/backstage", [](JsonValue& backstage) { backstage["slots"].Items().resize(3); });
    OpenBackstage();
    EXPECT_TRUE(game.Find("slot3.avatar")->IsActiveInHierarchy());
    EXPECT_FALSE(game.FindOrNull("slot4"));
    EXPECT_FALSE(game.FindOrNull("slot5"));

    // Refuses only the next request to this path, so it is set up just before the tap that sends
    // one.
    server.FailNext(std::string(ParameterChange), 400, "Orvel.Backstage.BoxLunchVipLevelNotEnoughError");
    game.Tap("slot1.changeButton").UntilView(ViewNames::TownBackstageParameterSelectDialog);
    game.Tap("Vitality").Tap("Done").UntilView(ViewNames::TownBackstageTop);
    EXPECT_EQ(Sent(ParameterChange), 1u);
    EXPECT_EQ(Text("slot1.parameterTypeText"), "Agility") << "the refusal changed nothing";
    // Opening the dialog once more shows that the refusal has not left the button blocked.
    game.Tap("slot1.changeButton").UntilView(ViewNames::TownBackstageParameterSelectDialog);
}

TEST_F(BackstageFlow, TheGaugeAndTheLunchesRunOnTheClock)
{
    FixedTime clock("2030-06-05 12:00:00");
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    OpenBackstage();
    EXPECT_EQ(Text("foodGauge.itemCountText"), "60 / 100");
    // At 10 an hour, 60 points last six hours.
    EXPECT_EQ(Text("foodGauge.remainingTimeText"), "6:00:00 left");
    EXPECT_EQ(Text("lunch1.remainingTimeText"), "2:00:00");
    EXPECT_TRUE(game.Find("lunch2.overlayObject")->IsActiveInHierarchy()) << "a lunch not eaten is covered";

    // The fixed clock moves only when told to. The game's own 1.5 seconds serve to redraw the
    // texts and do not count: 6:00:00 less 1:30 is exactly 5:58:30.
    clock.Advance(TimeSpan(0, 1, 30));
    game.Advance(1.5); // the countdowns are redrawn each second
    EXPECT_EQ(Text("foodGauge.remainingTimeText"), "5:58:30 left");
    EXPECT_EQ(Text("lunch1.remainingTimeText"), "1:58:30");

    // With the first 1:30 this makes three hours, in which 30 of the 60 points are used and the
    // lunch's two hours run out.
    clock.Advance(TimeSpan(2, 58, 30));
    game.Advance(1.5); // the countdowns are redrawn each second
    EXPECT_EQ(Text("foodGauge.itemCountText"), "30 / 100") << "half the time, half the food";
    EXPECT_FALSE(game.FindOrNull("lunch1.remainingTimeText")) << "its two hours are over";
}

// A lunch that fits is eaten at a tap, while one that would go over the maximum asks first. The
// gauge goes from 60 to 80 and then to 100, and each step relies on the one before.
TEST_F(BackstageFlow, LunchesAreEatenWithAndWithoutTheOverflowQuestion)
{
    OpenManagement();
    EXPECT_FALSE(game.FindOrNull("use2.lightImage")) << "the light is out until a lunch is eaten";
    game.Tap("use2.button");
    EXPECT_EQ(Body(Use), JsonValue::Parse(R"({"box_lunch_id": 1})")) << "20 more fit at once";
    // The pop-up and the light are waited for before their texts are read, as they appear only
    // after the server has answered.
    game.Until([&] { return game.FindOrNull("foodGauge.recoveryGaugePointText") != nullptr; }, "the refill's pop-up");
    game.Until([&] { return game.FindOrNull("use2.lightImage") != nullptr; }, "the light over the lunch eaten");
    EXPECT_EQ(Text("foodGauge.recoveryGaugePointText"), "+20");
    game.Until([&] { return Text("foodGauge.itemCountText") == "80 / 100"; }, "the gauge to fill");
    EXPECT_EQ(Text("foodGauge.itemCountText"), "80 / 100");
    EXPECT_EQ(Text("use2.thumbnail.bottomText"), "×5");

    game.Tap("use1.button").UntilView(ViewNames::TownBackstageOverflowConfirmDialog);
    // 80 and the deluxe lunch's 50 make 130, which is 30 over the maximum of 100. That part is
    // lost if she eats it anyway.
    EXPECT_EQ(Text("overflowText"), "30");
    game.Tap("Cancel").UntilView(ViewNames::TownBackstageManagementDialog);
    // Still the first lunch's request alone: the question is asked before anything is sent.
    EXPECT_EQ(Sent(Use), 1u);
    game.Tap("use1.button").UntilView(ViewNames::TownBackstageOverflowConfirmDialog);
    game.Tap("Eat").UntilView(ViewNames::TownBackstageManagementDialog);
    EXPECT_EQ(Body(Use), JsonValue::Parse(R"({"box_lunch_id": 2})")) << "the cancelled use let go";
    EXPECT_EQ(Text("foodGauge.itemCountText"), "100 / 100");
    EXPECT_FALSE(game.Find<CommonPushButton>("bulkUseButton")->IsInteractable()) << "the gauge is full";

    // A refused use lets go of the lunch, so that the next tap is heard.
    server.FailNext(std::string(Use), 400, "Orvel.Backstage.BoxLunchVipLevelNotEnoughError");
    game.Tap("use3.button");
    game.Until([] { return !IsShowingToast(); }, "the refusal's toast");
    EXPECT_EQ(game.TopView(), ViewNames::TownBackstageOverflowConfirmDialog);
    game.Tap("Eat").UntilView(ViewNames::TownBackstageManagementDialog);
    // The refused use is counted too: the rice ball, the deluxe lunch, and now this one. The
    // fourth, below, shows that the same lunch can be tapped again.
    EXPECT_EQ(Sent(Use), 3u);
    game.Tap("use3.button").UntilView(ViewNames::TownBackstageOverflowConfirmDialog);
    game.Tap("Eat").UntilView(ViewNames::TownBackstageManagementDialog);
    EXPECT_EQ(Sent(Use), 4u);
}

// The gauge has room for 40. A deluxe lunch of 50 would go over and is left out, and two rice
// balls of 20 fill it exactly.
TEST_F(BackstageFlow, TheBulkUseFillsWhatFits)
{
    OpenManagement();
    game.Tap("bulkUseButton").UntilView(ViewNames::TownBackstageBulkUseDialog);
    EXPECT_EQ(Text("gauge.itemCountText"), "100 / 100 after eating");
    EXPECT_EQ(Text("gauge.recoveryGaugePointText"), "+40");
    game.Tap("Eat all").UntilView(ViewNames::TownBackstageManagementDialog);
    // Lunches that are not eaten are listed with a quantity of 0. The ids are not the box_lunch_id
    // of a single use: the rice ball is 16 here and 1 there.
    EXPECT_EQ(Body(BulkUse), JsonValue::Parse(R"({"box_lunch_list": [{"id": 34, "quantity": 0, "type": 111},
        {"id": 16, "quantity": 2, "type": 111}, {"id": 57, "quantity": 0, "type": 111}]})"))
        << "the largest first, ties by rank, and none of what does not fit";
    EXPECT_EQ(Text("foodGauge.itemCountText"), "100 / 100");
    EXPECT_EQ(Text("use2.thumbnail.bottomText"), "×4");
}

TEST_F(BackstageFlow, LunchesAreBoughtWithTheSliderOrRefusedForWantOfMoney)
{
    OpenManagement();
    game.Tap("Buy").Tap("buy1.button").UntilView(ViewNames::TownBackstageBuyConfirmDialog);
    EXPECT_EQ(Text("sliderMaxText"), "/ 99");
    // The slider starts at one, so two taps make three.
    game.Tap("plusButton").Tap("plusButton");
    EXPECT_EQ(Text("sliderValueText"), "3");
    game.Tap("primaryButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(Body(BuyLunch), JsonValue::Parse(R"({"box_lunch_id": 2, "quantity": 3})"));
    game.Back().UntilView(ViewNames::TownBackstageManagementDialog);
    game.Tap("Use");
    // The two deluxe lunches held before and the three bought make five.
    EXPECT_EQ(Text("use1.thumbnail.bottomText"), "×5");

    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 100; });
    server.SetDocument("shared/coin", R"({"common_coin": 0, "free_coin": 20, "paid_coin": 0})");
    // The player's gold and coins were changed on the server, so the game is launched again to
    // start from the new amounts.
    game.Launch().StartInTown();
    OpenManagement();
    game.Tap("Buy").Tap("buy2.button").UntilView(ViewNames::TownBackstageBuyConfirmDialog);
    game.Tap("primaryButton");
    EXPECT_TRUE(game.Toasted("You don't have enough gold."));
    game.Until([] { return !IsShowingToast(); }, "the toast");
    game.Back().UntilView(ViewNames::TownBackstageManagementDialog);
    game.Tap("buy1.button").UntilView(ViewNames::TownBackstageBuyConfirmDialog);
    game.Tap("primaryButton").UntilView(ViewNames::CommonShortageDialog);
    // She has 20 coins and lacks 30, so one of these lunches costs 50. The two kinds are paid for
    // differently: want of gold is told by a toast over the same dialog, want of coins by a dialog
    // of its own.
    EXPECT_TRUE(game.Shows("You need 30 more coins."));
    // Only the purchase made before the launch; both shortages are found without asking the
    // server.
    EXPECT_EQ(Sent(BuyLunch), 1u);
}

TEST_F(BackstageFlow, TheGaugeIsExtendedToItsMaximumAndThenSaysSo)
{
    // Nine extensions are already used, so that a single one more reaches the limit.
    SetGauge("$now", "$now+6h", 60, 9);
    OpenManagement();
    game.Tap("extendButton").UntilView(ViewNames::CommonAddCountUsingCoinDialog);
    game.Tap("primaryButton").UntilView(ViewNames::TownBackstageManagementDialog);
    EXPECT_EQ(Body("/api/backstage/gauge/extend")["extend_gauge_count"].Int(), 1);
    // One extension raises the maximum by 10 and leaves the food as it was.
    EXPECT_EQ(Text("foodGauge.itemCountText"), "60 / 110");
    // The first toast has to be gone before the next tap, so that the one waited for below is the
    // refusal's.
    game.Until([] { return !IsShowingToast(); }, "the extension's toast");
    game.Tap("extendButton");
    game.Until([&] { return game.Toasted("The gauge cannot be extended any further."); }, "the toast at the maximum");
    // At the limit the button gives only the toast and does not open the dialog for spending
    // coins.
    EXPECT_EQ(game.TopView(), ViewNames::TownBackstageManagementDialog);
}

} // namespace
} // namespace Orvel
