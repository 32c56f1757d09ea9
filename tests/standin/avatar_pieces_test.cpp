#include "base/json/json.h"
#include "masterdata/item_type.h"
#include "tests/support/session_flow.h"

#include <functional>

namespace Orvel {
namespace {

/// A closed avatar's pieces stop at the count that opens it, the rest sold for 100 gold a piece, and the answer tells
/// the gold as she holds it after everything that the answer did. Of the sample's closed avatars, Rin's Midnight Blade
/// (2052) opens at 120 pieces and Hinata's Rising Sun (2022) at 100.
class StandInAvatarPieces : public SessionFlow {
public:
    StandInAvatarPieces() { RefreshSession(); }

    int64_t Gold() { return server.Document("shared/player")["money"].Long(); }

    int64_t Pieces(int avatarId)
    {
        return (*server.Document("shared/units/avatars").FindItem("avatar_id", avatarId))["fragment"].Long();
    }

    void HoldPieces(int avatarId, int64_t pieces)
    {
        server.EditDocument("shared/units/avatars", [&](JsonValue& avatars) {
            (*avatars.FindItem("avatar_id", avatarId))["fragment"] = pieces;
        });
    }

    /// What the client holds of gold once it has taken the answer's entries in their order, as it does; the
    /// `fallback` where none tells of gold.
    static int64_t GoldTold(const JsonValue& answer, int64_t fallback)
    {
        int64_t told = fallback;
        for (const JsonValue& entry : answer["updated_items"].Items())
            if (entry["type"].Int() == ToInt(ItemType::money))
                told = entry["after_quantity"].Long();
        return told;
    }

    /// What the answer's entries of gold tell that she gained, in all.
    static int64_t GoldGainedTold(const JsonValue& answer)
    {
        int64_t gained = 0;
        for (const JsonValue& entry : answer["updated_items"].Items())
            if (entry["type"].Int() == ToInt(ItemType::money))
                gained += entry["after_quantity"].Long() - entry["before_quantity"].Long();
        return gained;
    }

    /// Box lottery 2 holding one copy of 20 of Rin's pieces, each draw priced at 500 gold, which is paid once the
    /// draws are made.
    JsonValue DrawRinsPiecesForGold()
    {
        server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
            JsonValue& box = boxes["boxes"].At(1);
            box["current"] = 0;
            JsonValue& lineup = box["lineups"].At(0);
            lineup["pickup_items"] = JsonValue::Array{};
            lineup["normal_items"] =
                JsonValue::Parse(R"([{"item_type": 150, "item_id": 2052, "item_quantity": 20, "appear_count": 1}])");
            box["payment_units"] = JsonValue::Parse(R"([{"payment_unit_id": 9, "max_execute_count": 10,
                "redeeming_items": [{"redeeming_item_id": 9, "item_type": 102, "item_id": 0, "item_quantity": 500,
                                     "priority": 1}]}])");
        });
        return Post("/api/limited_gacha/execute",
                    fmt::format(R"({{"limited_gacha_id": 2, "execute_count": 1, "is_stop_empty_pickup": false,
                                    "payment_unit_id": 9, "redeeming_item_id": 9,
                                    "payment_item_info": {{"item_type": 102, "item_id": 0, "item_quantity": 500}},
                                    "current_item_info": {{"type": 102, "id": 0, "quantity": {}}}}})",
                                Gold()));
    }
};

// Wherever pieces beyond the count come from, the gold that they are sold for is hers at once, and the answer's last
// entry of gold is what she holds: a price in gold taken after the pieces came was told before the gold of the sale,
// so that the client showed the gold before the price; and pieces that she held beyond the count when the avatar
// opened were lost, unpaid.
TEST_F(StandInAvatarPieces, PiecesBeyondTheCountAreSoldAndTheAnswerTellsTheGoldSheHolds)
{
    struct Case {
        std::string_view what;
        int avatarId;
        int64_t piecesBefore;
        std::function<JsonValue(StandInAvatarPieces&)> act;
        int64_t piecesAfter;
        int64_t goldGained;
    };
    const Case cases[] = {
        {"six packs of ten from the exchange", 2022, 45,
         [](StandInAvatarPieces& t) {
             t.server.EditDocument("shared/player_medals",
                                   [](JsonValue& medals) { (*medals.FindItem("medal_id", 2))["quantity"] = 240; });
             return t.Post("/api/shop/buy", R"({"article_id": 502, "quantity": 6, "current_item_info":
                 [{"type": 190, "id": 2, "quantity": 240}], "needs_menu_response_after_purchase": false})");
         },
         100, 5 * 100},
        {"a box draw of twenty paid in gold after it", 2052, 110, &StandInAvatarPieces::DrawRinsPiecesForGold, 120,
         10 * 100 - 500},
        {"an upgrade of one held past the count", 2022, 103,
         [](StandInAvatarPieces& t) {
             return t.Post("/api/unit/avatar/upgrade", R"({"unit_id": 202, "avatar_id": 2022})");
         },
         0, 3 * 100},
        {"an upgrade at the count", 2022, 100,
         [](StandInAvatarPieces& t) {
             return t.Post("/api/unit/avatar/upgrade", R"({"unit_id": 202, "avatar_id": 2022})");
         },
         0, 0},
        {"a member opened with pieces past the count", 2011, 35,
         [](StandInAvatarPieces& t) {
             t.server.EditDocument("shared/units/sub_units", [](JsonValue& units) {
                 std::erase_if(units.Items(),
                               [](const JsonValue& unit) { return unit["character"]["unit_id"].Int() == 201; });
             });
             t.server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
                 (*avatars.FindItem("avatar_id", 2011))["is_open"] = false;
             });
             return t.Post("/api/unit/open/unit", R"({"unit_id": 201})");
         },
         0, 5 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldPieces(c.avatarId, c.piecesBefore);
        const int64_t before = Gold();
        const JsonValue answer = c.act(*this);
        ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
        EXPECT_EQ(Pieces(c.avatarId), c.piecesAfter);
        EXPECT_EQ(Gold(), before + c.goldGained);
        EXPECT_EQ(GoldTold(answer, before), Gold()) << answer["updated_items"].ToJson();
        EXPECT_EQ(GoldGainedTold(answer), c.goldGained) << "each change of gold is told once";
    }
}

// An upgrade answers the form that it opened: its outfit's hair, its own record, and the member wearing it. Every
// upgrade told of Hinata's hair 102 being opened, whoever it was.
TEST_F(StandInAvatarPieces, AnUpgradeAnswersTheFormThatItOpened)
{
    HoldPieces(2052, 120);
    const JsonValue answer = Post("/api/unit/avatar/upgrade", R"({"unit_id": 205, "avatar_id": 2052})");
    ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
    EXPECT_EQ(answer["opened_hair_ids"], JsonValue::Parse("[105]"));
    EXPECT_EQ(answer["player_avatar"]["avatar_id"].Int(), 2052);
    EXPECT_EQ(answer["updated_unit"]["character"]["unit_id"].Int(), 205);
    EXPECT_EQ(answer["updated_unit"]["character"]["hair_id"].Int(), 105);
}

// The member piece exchange sells the pieces of costumes that she has still to unlock: its first article sold Aoi's
// Clear Horizon, which she had and wore, so that 30 medals bought ten pieces that nothing takes, under a confirmation
// that said "Collect 80 to have [Clear Horizon] Aoi Kirisawa join you" beside a chart that said "Already unlocked".
// The sample player has every member's first costume, which the exchange offers to those who have not.
TEST_F(StandInAvatarPieces, TheMemberPieceExchangeSellsOnlyCostumesSheHasStillToUnlock)
{
    const JsonValue lineup = Post("/api/shop/detail", R"({"menu_id": 5})");
    ASSERT_EQ(lineup["articles"].Items().size(), 4u) << lineup.ToJson();
    const JsonValue avatars = server.Document("shared/units/avatars");
    EXPECT_EQ(Post("/api/shop/buy", R"({"article_id": 559, "quantity": 1, "current_item_info": [],
                   "needs_menu_response_after_purchase": false})")["error_code"],
              "Orvel.Shop.NotDrawnArticleError")
        << "Mio's Library Regular, which she has";
    for (const JsonValue& article : lineup["articles"].Items()) {
        if (article["reward_item_type"].Int() != ToInt(ItemType::avatar_fragment))
            continue;
        const JsonValue* avatar = avatars.FindItem("avatar_id", article["reward_item_id"]);
        EXPECT_FALSE(avatar && (*avatar)["is_open"] == true) << article["name"].String();
    }
}

} // namespace
} // namespace Orvel
