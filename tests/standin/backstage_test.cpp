#include "tests/support/flower_stands.h"
#include "tests/support/session_flow.h"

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

} // namespace
} // namespace Orvel
