#include "tests/support/other_master_rows.h"
#include "tests/support/session_flow.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Orvel {
namespace {

class StandInEquipmentStorage : public SessionFlow {
protected:
    StandInEquipmentStorage() { RefreshSession(); }

    JsonValue Extend(int count, int price, int bought)
    {
        return Post("/api/equipment/count", fmt::format(R"({{"additional_max_equipment_count": {}, )"
                                                        R"("consume_coin_count": {}, )"
                                                        R"("current_add_max_equipment_count": {}}})",
                                                        count, price, bought));
    }

    int64_t Coins()
    {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    }
};

// The storage's extensions cost the coins of the master data's tiers, 50 each for the first five and 100 for the
// next fifteen, whatever the client says: a price that the tiers do not make, a count of extensions bought that is
// not hers, or an extension past the last tier is refused and takes nothing.
TEST_F(StandInEquipmentStorage, ExtensionsArePricedByTheirTiersFromWhatSheBought)
{
    const int64_t before = Coins();
    const JsonValue first = Extend(3, 150, 0);
    EXPECT_EQ(first["max_equipment_count"], 103);
    EXPECT_EQ(first["add_equipment_count"], 3);
    EXPECT_EQ(Coins(), before - 150);

    struct Refused {
        int count, price, bought;
        const char* error;
    };
    for (const Refused& refused : {Refused{3, 150, 3, "Orvel.Equipment.InvalidConsumeCoinCountError"},
                                   Refused{3, 0, 3, "Orvel.Equipment.InvalidConsumeCoinCountError"},
                                   Refused{3, 250, 0, "Orvel.Equipment.InvalidConsumeCoinCountError"},
                                   Refused{18, 1700, 3, "Orvel.Equipment.CountLimitOverError"},
                                   Refused{0, 0, 3, "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"}}) {
        SCOPED_TRACE(fmt::format("{} for {} after {}", refused.count, refused.price, refused.bought));
        EXPECT_EQ(Extend(refused.count, refused.price, refused.bought)["error_code"], refused.error);
    }
    EXPECT_EQ(Coins(), before - 150) << "a refused extension takes nothing";
    EXPECT_EQ(server.Document("shared/initialize/cards")["max_equipment_count"], 103);

    // The fourth and fifth at 50, the sixth at 100; then the last fourteen reach the end of the tiers.
    EXPECT_EQ(Extend(3, 200, 3)["add_equipment_count"], 6);
    EXPECT_EQ(Extend(14, 1400, 6)["max_equipment_count"], 120);
    EXPECT_EQ(Coins(), before - 150 - 200 - 1400);
}

// Patterns make the piece that their row names, for the number and the money that the row asks, as the pattern's
// dialog says: 10 and 1,000 for an everyday set's, 30 and 10,000 for the star set's, 50 and 30,000 for a member's own.
TEST_F(StandInEquipmentStorage, PatternsMakeTheirPieceForWhatTheirRowAsks)
{
    server.EditDocument("shared/cards/equipment_fragments", [](JsonValue& fragments) {
        fragments = JsonValue::Parse(R"([{"equipment_fragment_id": 1, "quantity": 12},
            {"equipment_fragment_id": 17, "quantity": 31}, {"equipment_fragment_id": 22, "quantity": 50}])");
    });
    const auto money = [&] { return server.Document("shared/player")["money"].Long(); };
    struct Made {
        int fragment, number, price, piece;
    };
    for (const Made& made : {Made{1, 10, 1000, 1}, Made{17, 30, 10000, 17}, Made{22, 50, 30000, 22}}) {
        SCOPED_TRACE(made.fragment);
        const int64_t before = money();
        const JsonValue answer = Post("/api/equipment/fragment/composition",
                                      fmt::format(R"({{"equipment_fragment_id": {}}})", made.fragment));
        EXPECT_EQ(answer["inserted_equipment"]["equipment_id"], made.piece);
        EXPECT_EQ(money(), before - made.price);
        const JsonValue fragments = server.Document("shared/cards/equipment_fragments");
        EXPECT_EQ((*fragments.FindItem("equipment_fragment_id", JsonValue(made.fragment)))["quantity"],
                  (made.fragment == 1    ? 12
                   : made.fragment == 17 ? 31
                                         : 50) -
                      made.number);
    }
    EXPECT_EQ(Post("/api/equipment/fragment/composition", R"({"equipment_fragment_id": 17})")["error_code"],
              "Orvel.Item.ItemNotEnoughError")
        << "one pattern left of thirty";
}

// A set's piece taken apart and made again from the patterns that it gave back is the piece it was: of its set's
// grade, with the added statuses of its level, so that every screen reads it as before (the star set's tiara, SSR).
TEST_F(StandInEquipmentStorage, APieceMadeFromItsPatternsIsOfItsSetsGradeWithItsAddedStatuses)
{
    const auto added = [](const JsonValue& piece) {
        int64_t total = 0;
        for (const char* line : {"strength", "agility", "intelligence", "vitality"})
            total += piece.Find(line) ? piece[line].Long() : 0;
        return total;
    };
    const JsonValue tiara = *server.Document("shared/cards/equipments").FindItem("player_equipment_id", JsonValue(13));
    ASSERT_EQ(tiara["equipment_id"], 18);
    const JsonValue paid = Post("/api/equipment/fragment/payback", R"({"player_equipment_id": 13})");
    ASSERT_EQ(paid["deleted_player_equipment_ids"].ToJson(), "[13]");
    const JsonValue made =
        Post("/api/equipment/fragment/composition", R"({"equipment_fragment_id": 18})")["inserted_equipment"];
    EXPECT_EQ(made["equipment_id"], 18);
    EXPECT_EQ(made["grade_type"].Int(), tiara["grade_type"].Int());
    EXPECT_EQ(added(made), added(tiara));
    EXPECT_EQ(made["status_max"].Int(), tiara["status_max"].Int());
    const JsonValue kept =
        *server.Document("shared/cards/equipments").FindItem("player_equipment_id", made["player_equipment_id"]);
    EXPECT_EQ(kept.ToJson(), made.ToJson()) << "the piece kept is the piece answered";
}

// A roll keeping the locked line moves each other line up to five either way, up one time and down another, and its
// answer carries the wearer recounted, so that her figures follow the lines she wears.
TEST_F(StandInEquipmentStorage, ARollMovesTheUnlockedLinesEitherWayAndRecountsTheWearer)
{
    // The sample's Friendship Band, worn by the centre of deck 1: strength 20 (locked), agility 15, vitality 25.
    const auto wearer = [](const JsonValue& answer) -> const JsonValue* {
        const JsonValue* units = answer.Find("updated_main_units");
        return units ? units->FindItem("deck_number", JsonValue(1)) : nullptr;
    };
    JsonValue before = Post("/api/equipment/customize",
                            R"({"customize_type": 2, "locked_attributes": [1], "player_equipment_id": 3})");
    std::set<int> agilityChanges, vitalityChanges;
    for (int roll = 0; roll < 12; ++roll) {
        SCOPED_TRACE(roll);
        const JsonValue answer = Post("/api/equipment/customize",
                                      R"({"customize_type": 2, "locked_attributes": [1], "player_equipment_id": 3})");
        const JsonValue& piece = answer["equipment"];
        EXPECT_EQ(piece["strength"], 20) << "the locked line is kept";
        const int agility = piece["agility"].Int() - before["equipment"]["agility"].Int();
        const int vitality = piece["vitality"].Int() - before["equipment"]["vitality"].Int();
        EXPECT_LE(std::abs(agility), 5);
        EXPECT_LE(std::abs(vitality), 5);
        agilityChanges.insert(agility > 0 ? 1 : agility < 0 ? -1 : 0);
        vitalityChanges.insert(vitality > 0 ? 1 : vitality < 0 ? -1 : 0);
        const JsonValue* now = wearer(answer);
        const JsonValue* then = wearer(before);
        ASSERT_TRUE(now) << "the answer carries her wearer";
        if (then && vitality != 0)
            EXPECT_EQ((*now)["battle_parameter"]["max_hp"].Long() > (*then)["battle_parameter"]["max_hp"].Long(),
                      vitality > 0)
                << "her stamina follows the piece's vitality";
        before = answer;
    }
    EXPECT_TRUE(agilityChanges.contains(1) && agilityChanges.contains(-1));
    EXPECT_TRUE(vitalityChanges.contains(1) && vitalityChanges.contains(-1));
}

// A piece sold never lends its id to a later one, even after a restart: an answer made before the sale and told after
// it brings the sold piece under that id, which the client must be able to tell from a new piece.
TEST_F(StandInEquipmentStorage, APieceSoldLendsItsIdToNoLaterPiece)
{
    server.EditDocument("shared/cards/equipment_fragments", [](JsonValue& fragments) {
        fragments = JsonValue::Parse(R"([{"equipment_fragment_id": 1, "quantity": 30}])");
    });
    const auto make = [&] {
        return Post("/api/equipment/fragment/composition",
                    R"({"equipment_fragment_id": 1})")["inserted_equipment"]["player_equipment_id"]
            .Int();
    };
    const auto sell = [&](int id) {
        const JsonValue sold =
            Post("/api/equipment/sale/player_equipment_ids", fmt::format(R"({{"player_equipment_ids": [{}]}})", id));
        ASSERT_EQ(sold["deleted_player_equipment_ids"].ToJson(), fmt::format("[{}]", id));
    };
    const int first = make();
    sell(first);
    const int second = make();
    EXPECT_GT(second, first);
    sell(second);
    server.Restart();
    RefreshSession();
    EXPECT_GT(make(), second) << "after a restart";
}

/// A piece of her equipment, as the stand-in holds it.
JsonValue HeldPiece(SessionFlow& flow, int id)
{
    const JsonValue pieces = flow.server.Document("shared/cards/equipments");
    const JsonValue* piece = pieces.FindItem("player_equipment_id", JsonValue(id));
    return piece ? *piece : JsonValue();
}

// Inheritance moves growth only onto a piece of the same slot, whatever the client sends: the centre's mic (+8) onto
// the tambourine is refused and moves nothing, onto the headset, another weapon, it goes.
TEST_F(StandInEquipmentStorage, InheritanceGivesOnlyToAPieceOfTheSameSlot)
{
    const auto inherit = [&](int source, int dest) {
        return Post(
            "/api/equipment/inheritance",
            fmt::format(R"({{"source_player_equipment_id": {}, "dest_player_equipment_id": {}}})", source, dest));
    };
    EXPECT_EQ(inherit(1, 18)["error_code"], "Orvel.Equipment.NotMaterialError");
    EXPECT_EQ(HeldPiece(*this, 1)["grow_level"], 8);
    EXPECT_EQ(HeldPiece(*this, 18)["grow_level"], 0);
    const JsonValue moved = inherit(1, 14);
    ASSERT_FALSE(moved.Find("error_code")) << moved.ToJson();
    EXPECT_EQ(HeldPiece(*this, 14)["grow_level"], 8);
    EXPECT_EQ(HeldPiece(*this, 1)["grow_level"], 0);
}

/// The sample's answers beside equipment settings that price a union otherwise than the sample does: 12,000 gold and
/// 70 legend points.
struct OtherUnionCosts : OtherMasterRows {
    OtherUnionCosts()
        : OtherMasterRows("equipment.table",
                          {{"3 | need_money_for_union | 10000", "3 | need_money_for_union | 12000"},
                           {"4 | need_legend_point_for_union | 50", "4 | need_legend_point_for_union | 70"}})
    {
    }
};

class StandInEquipmentUnion : public OtherUnionCosts, public SessionFlow {
protected:
    StandInEquipmentUnion() : SessionFlow(folder / "server") { RefreshSession(); }

    JsonValue Unite(int base, int material)
    {
        return Post(
            "/api/equipment/aura/union",
            fmt::format(R"({{"base_player_equipment_id": {}, "material_player_equipment_id": {}}})", base, material));
    }
    int64_t Held(const char* key) { return server.Document("shared/player")[key].Long(); }
};

// A union joins a spare piece's aura to the other aura of a piece of its slot and its units, for what the equipment's
// settings ask; a pair that the material dialog would never offer is refused, as a short purse is, and nothing moves.
// The sample's mics: 15 with an ace aura, 16 with a legend aura; 24 with both; 14 a headset without aura; 22 a top
// with an ace aura, 23 a hair tie with a legend aura.
TEST_F(StandInEquipmentUnion, JoinsOnlyTheOtherAuraOfAPieceOfItsKindForTheSettingsCosts)
{
    server.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
        // A second mic with an ace aura, and the headset, a weapon of agility's members alone, with a legend aura.
        JsonValue twin = *pieces.FindItem("player_equipment_id", JsonValue(15));
        twin["player_equipment_id"] = 90;
        twin["ace_aura_point"] = 2;
        pieces.Items().push_back(twin);
        (*pieces.FindItem("player_equipment_id", JsonValue(14)))["legend_aura_point"] = 2;
    });
    const std::string before = server.Document("shared/cards/equipments").ToJson();
    struct Refused {
        int base, material;
        const char* why;
    };
    for (const Refused& refused :
         {Refused{15, 23, "another slot"}, Refused{15, 90, "the same aura"}, Refused{15, 14, "other members' weapon"},
          Refused{15, 24, "a material of both"}, Refused{24, 16, "a base of both"}, Refused{22, 23, "two slots"},
          Refused{16, 16, "itself"}}) {
        SCOPED_TRACE(refused.why);
        EXPECT_EQ(Unite(refused.base, refused.material)["error_code"], "Orvel.Equipment.NotMaterialError");
    }
    server.EditDocument("shared/player", [](JsonValue& player) { player["legend_point"] = 69; });
    EXPECT_EQ(Unite(15, 16)["error_code"], "Orvel.Item.ItemNotEnoughError");
    EXPECT_EQ(Held("money"), 250'000) << "a refusal takes nothing";
    EXPECT_EQ(server.Document("shared/cards/equipments").ToJson(), before);

    server.EditDocument("shared/player", [](JsonValue& player) { player["legend_point"] = 70; });
    const JsonValue united = Unite(15, 16);
    ASSERT_FALSE(united.Find("error_code")) << united.ToJson();
    EXPECT_EQ(Held("money"), 250'000 - 12'000);
    EXPECT_EQ(Held("legend_point"), 0);
    EXPECT_EQ(HeldPiece(*this, 15)["ace_aura_point"], 3);
    EXPECT_EQ(HeldPiece(*this, 15)["legend_aura_point"], 1);
    EXPECT_EQ(HeldPiece(*this, 16)["legend_aura_point"], 0) << "the material keeps all but its aura";
}

/// The sample's answers beside design settings that price each result type and a paid change otherwise than the sample
/// does.
struct OtherDesignPrices : OtherMasterRows {
    OtherDesignPrices()
        : OtherMasterRows("equipment.table",
                          {{"1 | s_grade | 0 | 0 | 200", "1 | s_grade | 0 | 0 | 210"},
                           {"2 | s_grade_star | 1 | 0 | 500", "2 | s_grade_star | 1 | 0 | 520"},
                           {"3 | s_grade_ace | 0 | 1 | 500", "3 | s_grade_ace | 0 | 1 | 530"},
                           {"4 | s_grade_star_ace | 1 | 1 | 1000", "4 | s_grade_star_ace | 1 | 1 | 1040"},
                           {"6 | need_coin_for_make_equipment | 100", "6 | need_coin_for_make_equipment | 120"}})
    {
    }
};

class StandInEquipmentDesign : public OtherDesignPrices, public SessionFlow {
protected:
    StandInEquipmentDesign() : SessionFlow(folder / "server") { RefreshSession(); }

    int64_t RemakePoints() { return server.Document("shared/player")["remake_point"].Long(); }
    int64_t Coins()
    {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    }
};

// Crafting takes the price of the offer's result type from the design settings, a change once the free ones are spent
// the coins that they ask, and a bulk make the sum of its pieces' prices.
TEST_F(StandInEquipmentDesign, EachCraftAndAPaidChangeCostWhatTheSettingsAsk)
{
    const std::map<int, int64_t> prices{{1, 210}, {2, 520}, {3, 530}, {4, 1040}};
    server.EditDocument("shared/player", [](JsonValue& player) { player["remake_point"] = 100'000; });
    std::set<int> made;
    for (int n = 0; n < 4; ++n) {
        const JsonValue offer = Post("/api/equipment/design", "{}");
        const int type = offer["make_result_type"].Int();
        SCOPED_TRACE(type);
        const int64_t before = RemakePoints();
        const JsonValue answer =
            Post("/api/equipment/design/make", fmt::format(R"({{"equipment_id": {}, "result_type": {}}})",
                                                           offer["equipment"]["equipment_id"].Int(), type));
        ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
        EXPECT_EQ(before - RemakePoints(), prices.at(type));
        made.insert(type);
    }
    EXPECT_EQ(made.size(), 4u) << "every result type";

    for (int left = Post("/api/equipment/design", "{}")["remake_info"]["remaining_count"].Int(); left > 0; --left)
        Post("/api/equipment/design/refresh", "{}");
    const int64_t coins = Coins();
    const JsonValue changed = Post("/api/equipment/design/refresh", "{}");
    ASSERT_FALSE(changed.Find("error_code")) << changed.ToJson();
    EXPECT_EQ(coins - Coins(), 120);

    const int64_t before = RemakePoints();
    const JsonValue bulk = Post("/api/equipment/design/bulk_make", R"({"make_quantity": 4})");
    ASSERT_FALSE(bulk.Find("error_code")) << bulk.ToJson();
    EXPECT_EQ(before - RemakePoints(), 210 + 520 + 530 + 1040) << "four in a row go round the four types";
}

} // namespace
} // namespace Orvel
