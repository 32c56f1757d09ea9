#include "tests/support/directories.h"
#include "tests/support/flower_stands.h"
#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// Her backstage is her own: a new account's gauge holds what she has put in, nothing, and her slots open as the
/// flower stands of her guild reach the levels that add them (two without any; two at the Welcome Stand's second
/// level and one at the Grand Stand's third, as the master data's unlock effects give them).
class StandInBackstage : public SessionFlow {
protected:
    static constexpr int NewWorld = 3;

    StandInBackstage() { RefreshSession(); }

    void SignUp() { Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld); }

    JsonValue Visit() { return Post("/api/backstage/", "{}", NewWorld); }

    /// Each slot as "index:open" or "index:stand-level" for a closed one.
    static std::vector<std::string> Slots(const JsonValue& answer)
    {
        std::vector<std::string> slots;
        for (const JsonValue& slot : answer["slots"].Items())
            slots.push_back(slot["is_open"].Bool() ? fmt::format("{}:open", slot["slot_index"].Int())
                                                   : fmt::format("{}:{}-{}", slot["slot_index"].Int(),
                                                                 slot["opened_flower_stand_id"].Int(),
                                                                 slot["opened_flower_stand_level"].Int()));
        return slots;
    }

    void FoundGuild()
    {
        server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
        const JsonValue founded = Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", NewWorld);
        ASSERT_FALSE(founded["error_code"].IsString()) << founded.ToJson();
    }
};

TEST_F(StandInBackstage, ANewAccountsGaugeIsEmptyAndHerSlotsOpenWithHerGuildsStands)
{
    const JsonValue sample = Post("/api/backstage/", "{}");
    EXPECT_EQ(sample["gauge"]["remaining_gauge_point"], 60) << "the sample player keeps hers";
    EXPECT_EQ(Slots(sample), (std::vector<std::string>{"1:open", "2:open", "3:open", "4:open", "5:2-3"}));

    SignUp();
    FoundGuild();
    const JsonValue info = Post("/api/guild/info", "{}", NewWorld);
    EXPECT_FALSE(info.Find("guild_event_rewards")) << "a guild founded now has won nothing";
    EXPECT_FALSE(info.Find("received_daily_bonus"));
    EXPECT_EQ(info["guild_admin_name"], "Hanako") << "she leads it";
    EXPECT_EQ(info["guild_message"], "");
    const JsonValue first = Visit();
    const JsonValue& gauge = first["gauge"];
    EXPECT_EQ(gauge["remaining_gauge_point"], 0);
    EXPECT_EQ(gauge["max_gauge_point"], 100);
    EXPECT_EQ(gauge["gauge_end_at"], gauge["calculated_at"]) << "nothing left to drain";
    EXPECT_TRUE(first["box_lunches"].Items().empty());
    EXPECT_EQ(Slots(first), (std::vector<std::string>{"1:open", "2:open", "3:1-2", "4:1-2", "5:2-3"}));
    EXPECT_EQ(Post("/api/backstage/unit/change", R"({"slot_index": 3, "sub_unit_id": 202})", NewWorld)["error_code"],
              "Orvel.Backstage.SlotNotFoundError")
        << "a closed slot takes nobody";

    // A member in an open slot is counted where the sign-in and the guild's page tell it.
    Post("/api/backstage/unit/change", R"({"slot_index": 1, "sub_unit_id": 202})", NewWorld);
    EXPECT_EQ(Post("/api/guild/info", "{}", NewWorld)["backstage_slot_unit_count"], 1);
    EXPECT_EQ(Post("/api/player/initialize", "{}", NewWorld)["slot_unit_count"], 1);

    // The guild's offerings bring the Welcome Stand to its second level: two more slots open.
    const int guildId = Post("/api/guild/info", "{}", NewWorld)["guild"]["guild_id"].Int();
    EditFlowerStands(server, guildId, [](JsonValue& stands) { stands.At(0)["exp"] = 500; });
    const JsonValue grown = Visit();
    EXPECT_EQ(Slots(grown), (std::vector<std::string>{"1:open", "2:open", "3:open", "4:open", "5:2-3"}));
    EXPECT_EQ(grown["parameter_up_rate_by_flower_stand"].Double(), 1.0) << "no stand's rise reached yet";
    // Its fifth level raises what the backstage gains by 5 %.
    EditFlowerStands(server, guildId, [](JsonValue& stands) { stands.At(0)["exp"] = 5000; });
    EXPECT_DOUBLE_EQ(Visit()["parameter_up_rate_by_flower_stand"].Double(), 1.05);
    EXPECT_FALSE(Post("/api/backstage/unit/change", R"({"slot_index": 3, "sub_unit_id": 205})", NewWorld)["error_code"]
                     .IsString());
}

// The gauge's extensions cost the coins of the master data's tiers, 100 each for the first five and 200 for the next
// five, each extension adding the setting's 10 points; a price that the tiers do not make, or an extension past the
// last tier, is refused and takes nothing.
TEST_F(StandInBackstage, GaugeExtensionsArePricedByTheirTiers)
{
    const auto coins = [&] {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    };
    const auto extend = [&](int count, int price) {
        return Post("/api/backstage/gauge/extend",
                    fmt::format(R"({{"extend_gauge_count": {}, "needs_coin_quantity_for_check": {}}})", count, price));
    };
    const int64_t before = coins();
    EXPECT_EQ(extend(3, 300)["gauge"]["max_gauge_point"], 130);
    EXPECT_EQ(coins(), before - 300);
    for (const int stale : {300, 0, 500})
        EXPECT_EQ(extend(3, stale)["error_code"], "Orvel.Backstage.InvalidNeedsCoinQuantityError") << stale;
    EXPECT_EQ(coins(), before - 300) << "a refused extension takes nothing";
    const JsonValue second = extend(3, 100 + 100 + 200);
    EXPECT_EQ(second["gauge"]["extended_gauge_count"], 6);
    EXPECT_EQ(second["gauge"]["max_gauge_point"], 160);
    EXPECT_EQ(extend(5, 1000)["error_code"], "Orvel.Backstage.GaugeExtendCountLimitOverError") << "ten at most";
    EXPECT_EQ(extend(4, 800)["gauge"]["extended_gauge_count"], 10);
    EXPECT_EQ(coins(), before - 300 - 400 - 800);
}

/// The sample player's backstage on the sample day: her gains counted to noon, 3 points each that Hinata and Noa gained
/// in slots 1 and 2 not yet told, their agility at 17 and 9 and 0.05 beyond; slot 3's member is at her ceiling of 60.
/// Her gauge holds 60 points at noon and runs out at six, and a rice ball (5 %) is in effect from noon to two.
class StandInBackstageGains : protected KeptStateFolder, public SessionFlow {
protected:
    StandInBackstageGains()
    {
        server.KeepStateIn(folder.Path());
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        SignIn();
    }

    JsonValue VisitAt(double hoursAfterNoon)
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan::FromHours(hoursAfterNoon));
        return Post("/api/backstage/", "{}");
    }

    /// What each member was told that she gained, as "unit:type+points", and the slots' values.
    static std::vector<std::string> Told(const JsonValue& visit)
    {
        std::vector<std::string> told;
        for (const JsonValue& gain : visit["updated_sub_units"].Items())
            told.push_back(fmt::format("{}:{}+{}", gain["sub_unit_id"].Int(), gain["parameter_type"].Int(),
                                       gain["upped_parameter_value"].Int()));
        return told;
    }

    static std::vector<int> Values(const JsonValue& visit)
    {
        std::vector<int> values;
        for (const JsonValue& slot : visit["slots"].Items())
            values.push_back(slot["parameter_value"].Int());
        return values;
    }

    /// A member's agility, as her record holds it.
    int Agility(int unitId)
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit["base_parameter"]["agility"].Int();
        return -1;
    }
};

// Each member in a slot gains what the top screen's balloon promises an hour, the stands' rate (1) times 1 and the
// rates of the lunches in effect, while the gauge lasts; the visit tells it once, her parameter holds it, and a
// restart goes on from where the counting stopped.
TEST_F(StandInBackstageGains, MembersGainByTheHourWhileTheGaugeLastsAndAcrossARestart)
{
    const JsonValue first = VisitAt(0);
    EXPECT_EQ(Told(first), (std::vector<std::string>{"202:2+3", "205:2+3"}));
    EXPECT_EQ(Values(first), (std::vector<int>{17, 9, 60, 0, 0}));
    EXPECT_EQ(first["updated_sub_units"].At(0)["updated_player_sub_unit"]["character"]["unit_id"].Int(), 202);
    EXPECT_TRUE(Told(VisitAt(0)).empty()) << "told once";
    const int agility = Agility(202);

    server.Restart();
    RefreshSession();
    // Noon to two: 1.05 an hour, and the 0.05 beyond.
    const JsonValue second = VisitAt(2);
    EXPECT_EQ(Told(second), (std::vector<std::string>{"202:2+2", "205:2+2"}));
    EXPECT_EQ(Values(second), (std::vector<int>{19, 11, 60, 0, 0}));
    EXPECT_EQ(Agility(202), agility + 2) << "her parameter holds what she gained";

    // Two to ten at night: the food ran out at six, and with it the gains.
    EXPECT_EQ(Told(VisitAt(10)), (std::vector<std::string>{"202:2+4", "205:2+4"}));
    EXPECT_TRUE(Told(VisitAt(12)).empty());
}

// A lunch's points add their own time to what the gauge has left, the part of a point not yet drained included: at a
// quarter to one the sample's gauge holds 52.5 points and runs out at six, and a rice ball's 20 points make it run out
// at eight, whatever the rounding of the points that the answer shows.
TEST_F(StandInBackstageGains, ALunchAddsItsWholeTimeToAGaugeBetweenTwoPoints)
{
    server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan::FromMinutes(45));
    const JsonValue used = Post("/api/backstage/box_lunch/use", R"({"box_lunch_id": 1})");
    const JsonValue& gauge = used["gauge"];
    const double left = (DateTimeOffset::Parse(gauge["gauge_end_at"].String()) - server.GameTime()).TotalHours();
    EXPECT_NEAR(left, 5.25 + 2, 1.0 / 3600) << "twenty points are two hours";
    EXPECT_EQ(gauge["remaining_gauge_point"].Int(), 73) << "72.5 points, shown whole";
}

// Once every member is at her ceiling, nobody gains and the gauge stops draining: it keeps the points and the time
// that it had then, counted from its calculation as a paused gauge is read, until a member gains again.
TEST_F(StandInBackstageGains, AFullBackstageHoldsItsGaugeUntilSomebodyGainsAgain)
{
    VisitAt(0);
    server.EditDocument("shared/units/backstage", [](JsonValue& backstage) {
        for (JsonValue& slot : backstage["slots"].Items())
            if (slot["slot_index"].Int() <= 2)
                slot["parameter_value"] = 59;
    });
    server.EditDocument("shared/units/backstage_gains",
                        [](JsonValue& gains) { gains["progress"] = JsonValue::Object{}; });
    // The last point comes after 1 / 1.05 hours, some 57 minutes: the gauge then had 60 x (6 - 0.95) / 6 points.
    const auto held = [](const JsonValue& visit) {
        const JsonValue& gauge = visit["gauge"];
        return std::pair{gauge["remaining_gauge_point"].Int(), (DateTimeOffset::Parse(gauge["gauge_end_at"].String()) -
                                                                DateTimeOffset::Parse(gauge["calculated_at"].String()))
                                                                   .TotalHours()};
    };
    const JsonValue full = VisitAt(2);
    EXPECT_EQ(Told(full), (std::vector<std::string>{"202:2+1", "205:2+1"}));
    const auto [points, hours] = held(full);
    EXPECT_EQ(points, 50);
    EXPECT_NEAR(hours, 6 - 1 / 1.05, 0.01);
    EXPECT_EQ(held(VisitAt(5)), held(full)) << "nobody gains, nothing drains";

    // A member in the free slot gains again, and the gauge drains from then on.
    Post("/api/backstage/unit/change", R"({"slot_index": 4, "sub_unit_id": 201})");
    const JsonValue again = VisitAt(6);
    EXPECT_EQ(Told(again), (std::vector<std::string>{"201:1+1"}));
    const JsonValue& gauge = again["gauge"];
    const double left = (DateTimeOffset::Parse(gauge["gauge_end_at"].String()) - server.GameTime()).TotalHours();
    EXPECT_NEAR(left, hours - 1, 0.01);
}

// Her power reads one way wherever it stands: her slots gain as the clock runs, but her members' records, and with
// them her power in the guild's list, take the gains only when an answer tells her device of them, the visit or the
// sign-in, which gives her every member anew.
TEST_F(StandInBackstageGains, HerPowerTakesTheGainsWhenHerDeviceIsToldThem)
{
    VisitAt(0);
    const auto guildPower = [&] {
        const JsonValue listed = Post("/api/guild/members", "{}");
        for (const JsonValue& member : listed["guild_members"].Items())
            if (member["player_id"].String() == "sample-player")
                return member["deck_total_battle_point"].Long();
        return int64_t{-1};
    };
    const auto powerOf = [](const JsonValue& members, int unitId) {
        for (const JsonValue& unit : members.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit["character"]["total_battle_point"].Long();
        return int64_t{-1};
    };
    const auto deckPower = [&] { return Post("/api/deck/total_battle_point", R"({"deck_number": 1})"); };
    const int64_t start = guildPower();
    const int64_t member = powerOf(Post("/api/unit/list", "{}")["sub_units"], 202);
    const int agility = Agility(202);

    // An hour on, each slot has a point that her device has not been told of.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan::FromHours(1));
    EXPECT_EQ(guildPower(), start) << "the guild's list reads the figure that her device shows";
    EXPECT_EQ(deckPower()["deck_total_battle_point"].Long(), start);
    EXPECT_EQ(Agility(202), agility);

    const JsonValue visit = VisitAt(1);
    EXPECT_EQ(Told(visit), (std::vector<std::string>{"202:2+1", "205:2+1"}));
    EXPECT_EQ(Values(visit), (std::vector<int>{18, 10, 60, 0, 0}));
    const int64_t told = powerOf(JsonValue::Array{visit["updated_sub_units"].At(0)["updated_player_sub_unit"]}, 202);
    EXPECT_GT(told, member);
    EXPECT_EQ(Agility(202), agility + 1);
    EXPECT_EQ(powerOf(server.Document("shared/units/sub_units"), 202), told);
    const int64_t after = guildPower();
    EXPECT_GT(after, start);
    EXPECT_EQ(deckPower()["deck_total_battle_point"].Long(), after);

    // The sign-in gives her every member anew, with what they have gained; the next visit still tells it.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan::FromHours(2));
    EXPECT_EQ(guildPower(), after);
    const JsonValue signedIn = Post("/api/player/initialize", "{}");
    EXPECT_EQ(Agility(202), agility + 2);
    EXPECT_EQ(powerOf(signedIn["sub_units"], 202), powerOf(server.Document("shared/units/sub_units"), 202));
    EXPECT_GT(guildPower(), after);
    EXPECT_EQ(Told(VisitAt(2)), (std::vector<std::string>{"202:2+1", "205:2+1"}));
    EXPECT_EQ(Agility(202), agility + 2) << "held once";
}

} // namespace
} // namespace Orvel
