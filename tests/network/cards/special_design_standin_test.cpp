#include "base/containers/collections.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/cards/equipment_making.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// The special design's make: all the chosen pieces or none, for 1,000 remake and 200 legend points each.
class SpecialDesignStandIn : public SessionFlow {
protected:
    void SignIn(int rank)
    {
        RefreshSession();
        SignInSamplePlayer();
        server.EditDocument("shared/player", [rank](JsonValue& player) {
            player["rank"] = rank;
            player["remake_point"] = 2500;
            player["legend_point"] = 450;
        });
        // The client holds what the server does, as signing in would tell it: an answer moves the held figure by its
        // own change.
        const auto me = EntityRepository::Get<PlayerEntity>()->Player;
        me->remake_point = 2500;
        me->legend_point = 450;
    }

    // Reads the server's figure; the client's own is read through ToPossession.
    int64_t Held(const char* points) { return server.Document("shared/player")[points].Long(); }

    static EquipmentSpecialDesignMakeRequest Make(std::vector<std::pair<int, int>> counts)
    {
        EquipmentSpecialDesignMakeRequest request;
        for (const auto& [equipmentId, quantity] : counts) {
            auto row = New<EquipmentMakeSpecialDesign>();
            row->equipment_id = equipmentId;
            row->quantity = quantity;
            request.special_equipments.push_back(row);
        }
        return request;
    }

    static int64_t Pieces() { return Count(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()); }

    // The limit is the number of pieces in the client's inventory now plus the room wanted, so it
    // must be set again once that number changes.
    void SetRoom(int room)
    {
        server.EditDocument("shared/initialize/cards", [room](JsonValue& cards) {
            cards["max_equipment_count"] =
                room + Count(InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()));
        });
    }
};

TEST_F(SpecialDesignStandIn, BelowTheOpeningRankNothingIsMade)
{
    // Rank 13 is the last one refused; the other test makes pieces at rank 14.
    SignIn(13);
    EXPECT_EQ(Send(Make({{25, 1}}))->ErrorCode(), "Orvel.Equipment.SpecialDesignLockedError");
}

TEST_F(SpecialDesignStandIn, RefusalsTakeNothingAndAMakeSpendsBothPointsPerPiece)
{
    SignIn(14);
    const int64_t before = Pieces();
    // 2,500 remake points pay for two pieces, 450 legend points for two.
    const struct {
        // The first row asks for three pieces, 3,000 remake and 600 legend points, more than is
        // held of either. An unknown design has an error of its own, while a quantity of 0 and an
        // empty list are refused as malformed requests.
        std::vector<std::pair<int, int>> counts;
        std::string_view error;
    } refused[] = {
        {{{25, 2}, {27, 1}}, "Orvel.Item.ItemNotEnoughError"},
        {{{99, 1}}, "Orvel.Equipment.DesignNotOfferedError"},
        {{{25, 0}}, "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"},
        {{}, "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"},
    };
    for (const auto& row : refused)
        EXPECT_EQ(Send(Make(row.counts))->ErrorCode(), row.error) << row.error;
    // Two pieces do not fit in one free place, and the one that would fit is not made either.
    SetRoom(1);
    EXPECT_EQ(Send(Make({{25, 1}, {27, 1}}))->ErrorCode(), "Orvel.Equipment.EmptyInsertEquipmentError");
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(Held("remake_point"), 2500);
    EXPECT_EQ(Held("legend_point"), 450);

    // Now both fit: 2,500 - 2 x 1,000 leaves 500 remake points, and 450 - 2 x 200 leaves 50 legend
    // points.
    SetRoom(2);
    const auto order = Send(Make({{25, 1}, {27, 1}}));
    ASSERT_FALSE(order->ErrorCode());
    const auto made = order->Response();
    ASSERT_EQ(made->inserted_equipments.size(), 2U);
    EXPECT_EQ(made->inserted_equipments[0]->equipment_id, 25);
    EXPECT_EQ(made->inserted_equipments[1]->equipment_id, 27);
    // The pieces need separate ids, since the client tells owned equipment apart by them.
    EXPECT_NE(made->inserted_equipments[0]->player_equipment_id, made->inserted_equipments[1]->player_equipment_id);
    EXPECT_EQ(Pieces(), before + 2);
    EXPECT_EQ(Held("remake_point"), 500);
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 500) << "the answer's holdings reach the client";
    EXPECT_EQ(ToPossession(ItemType::legend_point, 0), 50);
}

} // namespace
} // namespace Orvel
