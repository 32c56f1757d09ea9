#include "base/containers/collections.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"
#include "town/inventory/inventory_lists.h"

namespace Orvel::Inventory {
namespace {

// Three weapons alike but for the type of unit that wears them. The produce deck is led by an intelligence unit, the
// second deck by a strength unit.
constexpr std::string_view Tables = R"([Equipment]
Id | EquipmentType | EquipableUnitType
1 | weapon | strength
2 | weapon | intelligence
3 | weapon | all
4 | weapon | agility

[EquipmentAceAuraEffect]
Id | AceAuraLevel | DiffAuraCount
1 | 0 | 0

[EquipmentLegendAuraEffect]
Id | LegendAuraLevel | DiffAuraCount
1 | 0 | 0

[MainUnit]
Id | CharacterId | UnitType
101 | 1 | intelligence
102 | 2 | strength
)";

class InventoryListsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        LoadMasterData(Tables);
    }

    static void LeadDecks(std::vector<std::pair<int, int>> deckUnits)
    {
        std::vector<Ref<UnitPlayerMainUnit>> mainUnits;
        for (const auto& [deck, unitId] : deckUnits) {
            const auto unit = New<UnitPlayerMainUnit>();
            unit->deck_number = deck;
            unit->character = New<UnitCharacter>();
            unit->character->unit_id = unitId;
            unit->character->character_id = unitId - 100;
            mainUnits.push_back(unit);
        }
        EntityRepository::Set(
            New<PlayerUnitEntity>(mainUnits, std::vector<Ref<UnitPlayerSubUnit>>{}, std::vector<int>{}));
    }

    static std::vector<int> SortedIds()
    {
        EquipmentList pieces;
        for (int id = 1; id <= 4; ++id) {
            const auto piece = New<EquipmentEquipment>();
            piece->player_equipment_id = id;
            piece->equipment_id = id;
            pieces.push_back(piece);
        }
        return Select(InventoryListEquipment::SortedModels(pieces),
                      [](const auto& piece) { return piece->player_equipment_id; });
    }
};

TEST_F(InventoryListsTest, ThePiecesOfTheProduceDecksMainUnitComeFirst)
{
    // The second deck stands first in the entity, and no all-unit deck has been asked for.
    LeadDecks({{2, 102}, {1, 101}});
    EXPECT_EQ(SortedIds(), (std::vector<int>{2, 1, 4, 3})) << "intelligence, then strength, agility and all";
    LeadDecks({{1, 102}});
    EXPECT_EQ(SortedIds(), (std::vector<int>{1, 4, 2, 3})) << "strength, then agility, intelligence and all";
}

} // namespace
} // namespace Orvel::Inventory
