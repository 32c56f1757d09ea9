/*
 * Checks which equipment and items remain when filter boxes are ticked. A filter maps a category
 * index to the ids of its ticked boxes; ExecuteFilter keeps what passes all the categories it
 * knows, in the order given. The kind of a piece or item is not stored on it but looked up in the
 * master data, so the small tables below must be loaded before anything is built or filtered.
 */
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/tables/items/items.h"
#include "network/models/consumable_item.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/inventory/inventory_filter.h"

namespace Orvel::Inventory::InventoryFilterManager {
namespace {

// Equipment 5 and 6 can be worn by every unit type, and 7 has a unit type of 0, which matches no
// kind. Two filter rows share the effect enhance_main_unit, and produce_bulk_battle_ticket has
// none; the item test relies on both.
constexpr std::string_view Tables = R"([Equipment]
Id | EquipmentType | EquipableUnitType
1 | weapon | strength
2 | weapon | intelligence
3 | sub_weapon | agility
4 | ring | all
5 | weapon | all
6 | sub_weapon | all
7 | weapon | 0

[EquipmentAceAuraEffect]
Id | AceAuraLevel | DiffAuraCount
1 | 0 | 0
2 | 1 | 1

[EquipmentLegendAuraEffect]
Id | LegendAuraLevel | DiffAuraCount
1 | 0 | 0
2 | 1 | 1

[ConsumableItem]
Id | EffectType
1 | enhance_main_unit
2 | enhance_equipment
3 | enhance_memoria
4 | produce_bulk_battle_ticket

[ConsumableItemFilter]
Id | EffectType | FilterType
1 | enhance_main_unit | member_grow_item
2 | enhance_main_unit | memoria_grow_item
3 | enhance_equipment | costume_grow_item
4 | enhance_memoria | memoria_grow_item
)";

class InventoryFilterTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        LoadMasterData(Tables);
    }

    static Ref<EquipmentEquipment> Piece(int id, int equipmentId, int grade, int ace = 0, int legend = 0)
    {
        const auto piece = New<EquipmentEquipment>();
        piece->player_equipment_id = id;
        piece->equipment_id = equipmentId;
        piece->grade_type = grade;
        piece->ace_aura_point = ace;
        piece->legend_aura_point = legend;
        return piece;
    }

    // Each pair is a category index and its ticked box ids. Categories left out of the list are
    // not filtered at all.
    static FilterData Filter(std::vector<std::pair<int, std::vector<int>>> categories)
    {
        FilterData filter("test");
        for (auto& [index, ids] : categories)
            filter.Infos().push_back(New<FilterInfo>(index, std::move(ids)));
        return filter;
    }

    static std::vector<int> Ids(const EquipmentList& pieces)
    {
        return Select(pieces, [](const auto& piece) { return piece->player_equipment_id; });
    }
};

TEST_F(InventoryFilterTest, PiecesPassEveryTickedCategoryAndAnyBoxWithinOne)
{
    // A star piece has both auras; an ace piece only the first.
    const EquipmentList pieces = {Piece(1, 1, 5), Piece(2, 3, 9, 1), Piece(3, 4, 8, 1, 1), Piece(4, 2, 2, 0, 1)};
    // Grades 8 and 9 match the rarity boxes of the same number, while grades 5 and 2 both match
    // box 0. In the two-category case, pieces 1 and 4 pass the first category and only piece 4,
    // for intelligence, passes the second.
    const struct {
        const char* what;
        std::vector<std::pair<int, std::vector<int>>> categories;
        std::vector<int> expected;
    } cases[] = {
        {"nothing ticked", {}, {1, 2, 3, 4}},
        {"an empty category", {{0, {}}}, {1, 2, 3, 4}},
        {"rarities alone drop the graded piece", {{2, {8, 9}}}, {2, 3}},
        {"a graded piece shows 0 as its rarity", {{2, {0}}}, {1, 4}},
        {"wear or goods", {{0, {101, 103}}}, {1, 4}},
        {"ear monitors and rings", {{0, {105, 3}}}, {2, 3}},
        {"star before ace", {{3, {1}}}, {2}},
        {"two categories at once", {{0, {101, 103}}, {1, {2}}}, {4}},
        {"an unknown category filters nothing", {{7, {1}}}, {1, 2, 3, 4}},
    };
    for (const auto& [what, categories, expected] : cases)
        EXPECT_EQ(Ids(ExecuteFilter(pieces, Filter(categories))), expected) << what;
}

TEST_F(InventoryFilterTest, AMicOrPropForEveryUnitTypeIsUnderEachBoxOfItsPart)
{
    // The sample's signature microphones are of this kind: no error, and no category box hides them all.
    const EquipmentList pieces = {Piece(1, 1, 5), Piece(5, 5, 5), Piece(6, 6, 5), Piece(4, 4, 5)};
    // Piece 5 appears under 101, 102 and 103, and piece 6 under 105 and 106. Piece 1, for strength
    // alone, stays under 101, and the ring is found only by its own box although it too fits every
    // unit type.
    const struct {
        const char* what;
        std::vector<int> boxes;
        std::vector<int> expected;
    } cases[] = {
        {"wear", {101}, {1, 5}},   {"mics", {102}, {5}}, {"goods and ear monitors", {103, 105}, {5, 6}},
        {"etiquette", {106}, {6}}, {"rings", {3}, {4}},
    };
    for (const auto& [what, boxes, expected] : cases)
        EXPECT_EQ(Ids(ExecuteFilter(pieces, Filter({{0, boxes}}))), expected) << what;
    // Pieces 1 and 5 both pass box 101, then both fail box 4 of the second category. Fitting every
    // unit type widens the match in the first category only.
    EXPECT_EQ(Ids(ExecuteFilter(pieces, Filter({{0, {101}}, {1, {4}}}))), std::vector<int>{})
        << "its other categories still filter it";
}

TEST_F(InventoryFilterTest, EachWearableKindHasItsBoxAndAnUnknownUnitTypeIsLogged)
{
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(1)), ToInt(CheckBoxWeaponType::Wear));
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(2)), ToInt(CheckBoxWeaponType::Goods));
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(3)), ToInt(CheckBoxWeaponType::EarMonitor));
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(4)), ToInt(EquipmentType::ring));
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(5)), 0) << "every type: no one box";
    // The expected error is declared only now, because the index of 0 for piece 5 above is a
    // normal answer, while the same 0 for piece 7 comes with an error.
    ExpectedErrors errors("is not set.");
    EXPECT_EQ(GetEquipmentTypeIndex(*Table<EquipmentData>().FirstOrDefault(7)), 0);
}

TEST_F(InventoryFilterTest, AnItemCountsUnderItsFirstKindOnly)
{
    std::vector<Ref<ConsumableItem>> items;
    for (int id = 1; id <= 4; ++id)
        items.push_back(New<ConsumableItem>(id));
    const auto ids = [](const std::vector<Ref<ConsumableItem>>& shown) {
        return Select(shown, [](const auto& item) { return item->ItemData->Id; });
    };
    // Item 1 matches two filter rows, member_grow_item and then memoria_grow_item. The earlier row
    // decides, so the memoria box shows item 3 alone.
    EXPECT_EQ(ids(ExecuteFilter(items, Filter({{0, {ToInt(ItemFilterKeyType::MemoriaGrow)}}}))), std::vector<int>{3})
        << "the first is a member's item before a memoria's";
    EXPECT_EQ(ids(ExecuteFilter(items, Filter({{0, {ToInt(ItemFilterKeyType::MemberGrow)}}}))), std::vector<int>{1});
    // Item 4 has no filter row for its effect, yet it still falls under one of these boxes and is
    // not lost from the list.
    EXPECT_EQ(ids(ExecuteFilter(items, Filter({{0, {1, 3}}}))), (std::vector<int>{2, 4}));
    // Items are filtered by category 0 alone, so a tick in category 1 hides nothing.
    EXPECT_EQ(ids(ExecuteFilter(items, Filter({{1, {0}}}))), (std::vector<int>{1, 2, 3, 4})) << "one category only";
}

} // namespace
} // namespace Orvel::Inventory::InventoryFilterManager
