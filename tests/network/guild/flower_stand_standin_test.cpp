#include "network/apis/guild/flower_stand.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entity_repository.h"
#include "tests/support/flower_stands.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// Offerings: each spends its cost, adds its experience, counts against the day, and a passed level is flagged.
class FlowerStandStandIn : public SessionFlow {
protected:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
    }

    static FlowerStandEnhanceRequest Offer(int itemId, int standId)
    {
        FlowerStandEnhanceRequest request;
        request.enhance_item_id = itemId;
        request.flower_stand_id = standId;
        return request;
    }

    // Reads the server's document, not the client's entity. The stand must be listed there,
    // because the found item is dereferenced directly.
    int64_t Exp(int standId)
    {
        return server.Document("/api/flower_stand/overview")["flower_stands"]
            .FindItem("flower_stand_id", JsonValue(standId))
            ->operator[]("exp")
            .Long();
    }
};

TEST_F(FlowerStandStandIn, AnOfferingLevelsTheStandAndTheLastOfTheDayIsTheLast)
{
    server.EditDocument("/api/flower_stand/overview",
                        [](JsonValue& overview) { overview["remaining_enhance_count"] = 2; });
    EditFlowerStands(server, 1, [](JsonValue& stands) { stands.Items()[0]["exp"] = 1450; });
    // Stand 2 is locked. The refusal costs no offering: after the next one, 1 of the 2 is left.
    EXPECT_EQ(Send(Offer(13, 2))->ErrorCode(), "Orvel.FlowerStand.FlowerStandLockedError");

    // Item 13 adds 100, so 1450 becomes 1550 and passes 1500.
    const auto offered = Send(Offer(13, 1));
    ASSERT_TRUE(offered->Response());
    EXPECT_EQ(Exp(1), 1550);
    EXPECT_TRUE(offered->Response()->flower_stand->is_level_up) << "1,500 is the third level";
    EXPECT_EQ(offered->Response()->remaining_enhance_count, 1);
    const auto stands = EntityRepository::Get<GuildFlowerStandEntity>();
    EXPECT_EQ(stands->GetFlowerStand(1)->Level, 3);
    EXPECT_FALSE(server.Document("/api/flower_stand/overview")["flower_stands"].Items()[0]["is_level_up"] ==
                 JsonValue(true))
        << "the flag is the answer's alone";

    // Item 11 adds 10 and uses the last offering. The one after it is refused, so the experience
    // stays at 1560.
    ASSERT_TRUE(Send(Offer(11, 1))->Response());
    EXPECT_FALSE(stands->CanEnhance());
    EXPECT_EQ(Send(Offer(11, 1))->ErrorCode(), "Orvel.FlowerStand.EnhanceCountNotEnoughError");
    EXPECT_EQ(Exp(1), 1560);
}

} // namespace
} // namespace Orvel
