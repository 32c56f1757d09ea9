#include "tests/support/session_flow.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Orvel
