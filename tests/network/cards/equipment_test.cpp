/*
 * Checks the equipment rules on pieces built by hand, then the entity that holds a player's pieces
 * as answers change it. The rule tests ask single pieces, or functions over an EquipmentList, for
 * scores, prices, order and eligibility. The EquipmentApi tests put a small PlayerEquipmentEntity
 * into EntityRepository, apply JSON answers and look at the pieces, the wallet and the messages.
 * Recording has to start before an answer is applied, as messages are collected while it is
 * handled.
 */
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "messages/badge_messages.h"
#include "messages/equipment_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/cards/equipment_making.h"
#include "network/apis/player/received_items_message.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/models/consumable_item.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using Ints = std::vector<int>;
using Names = std::vector<std::string>;

// Rows of the sample tables.
constexpr int PracticeMic = 1, AoisMic = 21, CentersMic = 24, PlainMic = 25, PlainRing = 27;
constexpr int MaxAuraPoints = 55;

struct PieceOptions {
    int equipment = PlainMic;
    int step = 1;
    int grade = 1;
    int grow = 0;
    int status = 0;
    int ace = 0;
    int legend = 0;
    int unit = 0;
};

Ref<EquipmentEquipment> Piece(int id, PieceOptions options = {})
{
    const auto piece = New<EquipmentEquipment>();
    piece->player_equipment_id = id;
    piece->equipment_id = options.equipment;
    // Level rows are keyed by equipment and step, so equipment 25 at step 3 is row 253. Steps have
    // to stay below 10, or they run into the next equipment's rows.
    piece->equipment_level_id = 10 * options.equipment + options.step;
    piece->grade_type = options.grade;
    piece->grow_level = options.grow;
    piece->status_max = options.status;
    piece->ace_aura_point = options.ace;
    piece->legend_aura_point = options.legend;
    piece->unit_id = options.unit;
    // Units 100 to 199 count as main, so 101 does; 201 does not, nor does 0, which marks a free
    // piece.
    piece->is_main_unit = options.unit / 100 == 1;
    return piece;
}

Ints PieceIds(const EquipmentList& pieces)
{
    return Select(pieces, &EquipmentEquipment::player_equipment_id);
}

using EquipmentRules = ApiTest;

TEST_F(EquipmentRules, ScoreWeighsTheSlotAndIsWorkedOutOnce)
{
    // The score is the status times the slot's weight, plus 8 for each of the 10 points of
    // strength, agility and vitality. The ring gives 100 * 40 + 80 = 4080 and the mic 100 * 12 +
    // 80 = 1280. The unenhanced figures fit a status of 30: 30 * 40 + 80 = 1280 and 30 * 12 + 80 =
    // 440.
    for (const auto [equipment, score, unenhanced] : {std::tuple{PlainRing, 4080, 1280}, {PlainMic, 1280, 440}}) {
        const auto piece = Piece(1, {.equipment = equipment, .status = 100});
        piece->strength = 3;
        piece->agility = 2;
        piece->vitality = 5;
        EXPECT_EQ(piece->Score(), score);
        EXPECT_EQ(piece->ScoreAtMinGrowLevel(), unenhanced);
        // The first score is kept: worked out again with a status of 1, the mic would fall to 12 +
        // 80 = 92.
        piece->status_max = 1;
        EXPECT_EQ(piece->Score(), score);
    }

    const auto preview = Piece(0, {.grade = 5, .status = 100});
    preview->IsCalcAdditionalStatusFromMaster = true;
    EXPECT_EQ(preview->CalcTotalAdditionalStatusFromMasterData(), 50);
    // The star adds 15 to the 50 from the master data, hence 65 points at 8 each. It is set before
    // Score is first asked, as that result is kept.
    preview->star_count = 1;
    EXPECT_EQ(preview->Score(), 100 * 12 + 65 * 8);
}

TEST_F(EquipmentRules, AuraLevelIsTheLastThatThePointsPayFor)
{
    // Level n needs 1 + 2 + ... + n points: 3 points pay for level 2, 54 stop at level 9 and 55
    // reach level 10, the last. Negative points still find the row of level 0.
    for (const auto [points, level] :
         {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {54, 9}, {55, 10}, {999, 10}}) {
        const auto piece = Piece(1, {.ace = points});
        EXPECT_EQ(piece->AceAuraLevelData()->AceAuraLevel, level) << points;
        EXPECT_EQ(piece->IsAura(), level > 0) << points;
        EXPECT_EQ(piece->IsMaxAceAuraLevel(), level == 10) << points;
    }
    EXPECT_EQ(RoundDisplayLegendAuraPoint(*Piece(1, {.legend = 999})), MaxAuraPoints);
    EXPECT_EQ(EquipmentEquipment::GetTotalNeedPointByAceLevel(3), 6);
}

TEST_F(EquipmentRules, PricesFollowTheSlotTheLevelAndTheGrade)
{
    const auto piece = Piece(1, {.step = 3, .grade = 2, .grow = 6});
    EXPECT_EQ(piece->NextLevelNecessaryMoney(), 1050);
    EXPECT_EQ(piece->NextLevelNecessaryMaterialStone(), 3);
    // The prices fit 150 times the level reached: 1050 for level 7, 8850 for 59 and 9000 for 60.
    // The first level given is paid for as well, and a range up to 70 adds nothing past 60.
    EXPECT_EQ(piece->CalculateNecessaryMoney(59, 70), 8850 + 9000);
    EXPECT_EQ(piece->NextLevelNecessaryCustomizeMoney(), 960);
    EXPECT_EQ(piece->NecessaryCustomizeCoin(2), 40);
    EXPECT_EQ(piece->SalePrice(), 1200);

    piece->agility = 5;
    piece->vitality = 3;
    EXPECT_EQ(Select(piece->CustomizableParameters(), &EquipmentEquipment::CustomizableParameter::Value), (Ints{5, 3}));
    EXPECT_TRUE(piece->Customizable());
    EXPECT_EQ(JsonValue::Parse(piece->ToString())["agility"].Int(), 5);
}

TEST_F(EquipmentRules, InheritsOnlyWhatTheDestinationLacks)
{
    // Growth and aura count separately, and ace and legend count as the same thing here. A source
    // with one of the two is refused when the destination has that one already, a source with both
    // only when the destination has both. A plain source suits all four.
    const PieceOptions plain, grown{.grow = 1}, aura{.legend = 1}, both{.grow = 1, .ace = 1};
    const struct {
        PieceOptions source;
        std::array<bool, 4> toPlainGrownAuraBoth;
    } cases[] = {
        {plain, {true, true, true, true}},
        {grown, {true, false, true, false}},
        {aura, {true, true, false, false}},
        {both, {true, true, true, false}},
    };
    for (const auto& [options, expected] : cases) {
        const auto source = Piece(1, options);
        const auto takes = [&](PieceOptions destination) {
            return Piece(2, destination)->InheritableAsDestination(*source);
        };
        EXPECT_EQ((std::array{takes(plain), takes(grown), takes(aura), takes(both)}), expected);
        // A destination that a unit wears is refused whatever the source holds.
        EXPECT_FALSE(takes({.unit = 201}));
    }
}

TEST_F(EquipmentRules, ExclusiveEffectsWorkOnlyForTheirUnit)
{
    EXPECT_TRUE(Piece(1, {.equipment = AoisMic, .unit = 201})->IsActivePersonalStatus());
    EXPECT_FALSE(Piece(1, {.equipment = AoisMic, .unit = 202})->IsActivePersonalStatus());
    EXPECT_TRUE(Piece(1, {.equipment = CentersMic, .unit = 101})->IsActivePersonalStatus());
    EXPECT_FALSE(Piece(1, {.equipment = CentersMic, .unit = 102})->IsActivePersonalStatus());
    EXPECT_FALSE(Piece(1, {.equipment = CentersMic, .unit = 201})->IsActivePersonalStatus());

    // No piece is passed here, so the 21 for unit 201 comes from the tables and not from what is
    // held.
    EXPECT_EQ(GetSubUnitPersonalEquipmentId({}, 201), AoisMic);
    EXPECT_EQ(GetSubUnitPersonalEquipmentId({Piece(1)}, 202), 0);
    EXPECT_EQ(GetPersonalEquipmentId({Piece(1)}, {AoisMic, PlainMic}), PlainMic);
}

TEST_F(EquipmentRules, RemakeAndAbsorptionOfferTheLeastValuableFirst)
{
    const EquipmentList pieces{
        Piece(1, {.grade = 2}),
        Piece(2, {.status = 9}),
        Piece(4),
        Piece(3),
        Piece(5, {.step = 2}),
        Piece(6, {.unit = 201}),
        Piece(7, {.ace = 1}),
        Piece(8, {.equipment = PracticeMic}),
    };
    // The worn piece 6, the aura 7 and the PracticeMic 8 drop out. Grade outweighs status and
    // status outweighs step, so 5 comes before 2 and 1 comes last; 3 and 4 are equal and go by id.
    EXPECT_EQ(PieceIds(RemakeSourceSelections(pieces)), (Ints{3, 4, 5, 2, 1}));
    // For absorption the step weighs most, which puts 5 last, and the equal 4 and 3 stay as given.
    EXPECT_EQ(PieceIds(AbsorptionSourceAuraDefault(Take(pieces, 5))), (Ints{4, 3, 1, 2, 5}));
    EXPECT_EQ(PieceIds(SalableEquipmentsWithGradeType(pieces, EquipmentGradeType::d_grade)), (Ints{2, 4, 3, 5}));
}

TEST_F(EquipmentRules, AnAuraTakesOnlyWhatCanStillRaiseIt)
{
    // Four of these are offered in none of the cases: 4 has no aura, 5 is worn, 6 is a PracticeMic
    // and 9 is the destination itself.
    const EquipmentList pieces{
        Piece(1, {.legend = 1}),
        Piece(2, {.ace = 1}),
        Piece(3, {.ace = 1, .legend = 1}),
        Piece(4),
        Piece(5, {.ace = 1, .unit = 201}),
        Piece(6, {.equipment = PracticeMic, .ace = 1}),
        Piece(7, {.equipment = PlainRing, .legend = 1}),
        Piece(9, {.ace = 1}),
    };
    const auto item = [](int id, ConsumableItemEffectType type, int value) {
        const auto row = New<ConsumableItemData>();
        row->Id = id;
        row->EffectType = type;
        row->EffectValue = value;
        const auto model = New<ConsumableItem>(1);
        model->ItemData = row;
        return model;
    };
    using enum ConsumableItemEffectType;
    const std::vector items{item(1, legend_aura_point, 9), item(2, ace_aura_point, 1), item(3, ace_aura_point, 5),
                            item(4, box_key, 1)};

    // Absorption feeds an aura that is already there: a piece with none takes nothing, and one
    // with ace alone takes sources with ace alone. With both, either kind serves until one side
    // stands at 55; then a source has to carry the other kind, as 3 does in both cases. Fusing
    // joins an ace with a legend, and the ring 7 can be absorbed by a mic but not fused with it.
    const struct {
        int ace, legend;
        Ints pieces, items, unions;
    } cases[] = {
        {0, 0, {}, {}, {}},
        {1, 0, {2}, {3, 2}, {1}},
        {0, 1, {7, 1}, {1}, {2}},
        {1, 1, {3, 2, 7, 1}, {3, 2, 1}, {}},
        {MaxAuraPoints, 1, {3, 7, 1}, {1}, {}},
        {1, MaxAuraPoints, {3, 2}, {3, 2}, {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("ace {}, legend {}", expected.ace, expected.legend));
        const auto destination = Piece(9, {.ace = expected.ace, .legend = expected.legend});
        EXPECT_EQ(PieceIds(AbsorptionSelectionsInInventoryExcept(pieces, *destination)), expected.pieces);
        EXPECT_EQ(Select(AbsorptionSelections(items, *destination), [](auto& model) { return model->ItemData->Id; }),
                  expected.items);
        // A destination with both kinds is not asked here, as fusing it reports an error; the full
        // piece below is asked with that error expected.
        if (!destination->IsStarAura())
            EXPECT_EQ(PieceIds(UnionSourceSelections(pieces, *destination)), expected.unions);
    }

    const auto full = Piece(9, {.ace = MaxAuraPoints, .legend = MaxAuraPoints});
    const ExpectedErrors bothAtMost("Both aura levels are already at their highest"), noUnion("Cannot fuse");
    EXPECT_TRUE(AbsorptionSelectionsInInventoryExcept(pieces, *full).empty());
    EXPECT_TRUE(AbsorptionSelections(items, *full).empty());
    EXPECT_TRUE(UnionSourceSelections(pieces, *full).empty());
}

class EquipmentApi : public ApiTest {
protected:
    EquipmentApi()
    {
        SignInSamplePlayer();
        const EquipmentList pieces{Piece(1, {.equipment = PracticeMic, .unit = 101}), Piece(2), Piece(3)};
        // Set after the sign-in, so that these three pieces are the ones in the repository. There
        // is room for 3, none of it added, and the last list holds the locked ids.
        entity = New<PlayerEquipmentEntity>(pieces, 3, 0, Ints{2});
        EntityRepository::Set(entity);
    }

    Ref<PlayerEquipmentEntity> entity;
};

TEST_F(EquipmentApi, OnlyAFreePieceOfTheSlotCanBeWorn)
{
    using enum EquipableUnitType;
    const auto mic = Piece(5, {.equipment = PracticeMic, .step = 3});
    EXPECT_TRUE(mic->IsEquipable(strength, EquipmentType::weapon, 1));
    EXPECT_FALSE(mic->IsEquipable(agility, EquipmentType::weapon, 1));
    EXPECT_FALSE(mic->IsEquipable(strength, EquipmentType::ring, 1));
    EXPECT_FALSE(mic->IsEquipable(strength, EquipmentType::weapon, 5));
    EXPECT_FALSE(entity->Get(1)->IsEquipable(strength, EquipmentType::weapon, 5));
    EXPECT_TRUE(entity->Get(2)->IsEquipable(agility, EquipmentType::weapon, 1));

    EXPECT_EQ(entity->CountSetEquipments(true, 101, 1), 1);
    EXPECT_EQ(entity->CountSetEquipments(false, 101, 1), 0);
    // The free pieces 2 and 3 carry unit 0 and no main mark, yet they do not count as worn.
    EXPECT_EQ(entity->CountSetEquipments(false, 0, 0), 0);
}

TEST_F(EquipmentApi, EnhancingReplacesThePieceAndKeepsItsLock)
{
    const auto before = entity->Get(2);
    const auto& updates = Record<IUpdatePlayerEquipmentMessage>();
    RecordOrder<UpdateEquipmentBadge, UpdatedUnitMessage>();

    const auto response = Apply<EquipmentEnhanceResponse>(R"({"equipment": {"player_equipment_id": 2, "grow_level": 4},
        "updated_items": [{"type": 102, "after_quantity": 77}]})");

    // The answer's own record takes the old one's place in the list. Its JSON says nothing of a
    // lock, so the entity has to carry that over.
    EXPECT_EQ(entity->Equipments()[1], response->equipment);
    EXPECT_TRUE(response->equipment->IsLocked);
    EXPECT_EQ(ToPossession(ItemType::money, 0), 77);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Before, before);
    EXPECT_EQ(updates[0].UpdatedPlayerEquipmentId(), 2);
    EXPECT_EQ(published, (Names{"IUpdatePlayerEquipmentMessage", "UpdateEquipmentBadge", "UpdatedUnitMessage"}));
}

TEST_F(EquipmentApi, EmptyAndUnknownPiecesChangeNothing)
{
    const EquipmentList before = entity->Equipments();
    const ExpectedErrors unknown("playerEquipmentId(99)");

    // Both errors counted below start here: the inheritance and the lock each name a piece that is
    // not held. The inheritance answer also brings no source.
    const auto response =
        Apply<EquipmentInheritanceResponse>(R"({"dest_updated_equipment": {"player_equipment_id": 99}})");
    Apply<EquipmentChangeLockResponse>(R"({"player_equipment_id": 99, "is_lock": true})");
    Apply<EquipmentFragmentPaybackResponse>(R"({"deleted_player_equipment_ids": [99]})");

    EXPECT_TRUE(response->IsSourceEmpty());
    EXPECT_EQ(entity->Equipments(), before);
    // A removal passes over a piece that is not held: an answer may remove one that a crossing answer brings later.
    EXPECT_EQ(unknown.Count(), 2u);
}

TEST_F(EquipmentApi, RemakingRemovesBeforeItAdds)
{
    const auto& removals = Record<IRemovePlayerEquipmentMultipleMessage>();
    Record<IAddPlayerEquipmentMessage>();

    Apply<EquipmentRemakeGradeTypesResponse>(
        R"({"deleted_player_equipment_ids": [3], "inserted_equipments": [{"player_equipment_id": 4}]})");
    Apply<EquipmentDesignBulkMakeResponse>("{}");

    EXPECT_EQ(PieceIds(entity->Equipments()), (Ints{1, 2, 4}));
    EXPECT_EQ(published, (Names{"IRemovePlayerEquipmentMultipleMessage", "IAddPlayerEquipmentMessage"}));
    EXPECT_EQ(removals.at(0).RemovedPlayerEquipmentIds, Ints{3});
}

TEST_F(EquipmentApi, WornPiecesTakeNoRoom)
{
    // Pieces 2 and 3 take two of the three places. The new piece 4 fills the third and turns the
    // badge on, and a maximum of 13 turns it off again.
    EXPECT_FALSE(entity->IsBadgeOn());
    const Ref<IEquipmentDesignResponse> design = Apply<EquipmentDesignMakeResponse>(
        R"({"inserted_equipment": {"player_equipment_id": 4}, "equipment": {"equipment_id": 27}, "make_result_type": 2})");
    EXPECT_TRUE(entity->IsBadgeOn());
    EXPECT_EQ(design->Equipment()->equipment_id, PlainRing);
    EXPECT_EQ(design->MakeResultType(), RemakeEquipmentResultType::s_grade_star);

    Apply<EquipmentCountResponse>(R"({"max_equipment_count": 13, "add_equipment_count": 1})");
    EXPECT_FALSE(entity->IsBadgeOn());
    EXPECT_EQ(entity->AddedMaxEquipmentCount(), 1);
}

TEST_F(EquipmentApi, OneUnlockUndoesTwoLocks)
{
    // Piece 2 is locked from the start, so this lock must not count a second time. The customize
    // answer then brings a fresh record, which would come back locked if one of the two were left
    // over.
    Apply<EquipmentChangeLockResponse>(R"({"player_equipment_id": 2, "is_lock": true})");
    Apply<EquipmentChangeLockResponse>(R"({"player_equipment_id": 2, "is_lock": false})");
    Apply<EquipmentCustomizeResponse>(R"({"equipment": {"player_equipment_id": 2}})");
    EXPECT_FALSE(entity->Get(2)->IsLocked);
}

TEST_F(EquipmentApi, AFragmentStartsAtNone)
{
    const auto& updates = Record<IUpdatePlayerEquipmentFragmentMessage>();
    // A fragment that is not held still has a record, at 0. It is updated in place, so the Ref
    // taken here shows the 8 later.
    const auto fragment = EntityRepository::Get<PlayerEquipmentFragmentEntity>()->Get(5);
    EXPECT_EQ(fragment->quantity, 0);

    Apply<EquipmentFragmentChangeResponse>(R"({"updated_items": [{"type": 121, "id": 5, "after_quantity": 8}]})");

    EXPECT_EQ(fragment->quantity, 8);
    EXPECT_EQ(ToPossession(ItemType::equipment_fragment, 5), 8);
    EXPECT_EQ(updates.at(0).UpdatedPlayerEquipmentFragmentId, 5);
}

// The acquisition toast of a sale tells what the sale gave, from its own answer's start and end: the gold of a live
// that the server paid just before it, told before or after it, is neither added to it nor taken from it, and the
// wallet ends at the server's last figure.
TEST_F(EquipmentApi, ASaleShowsTheGoldThatItGaveWhicheverAnswerCrossesIt)
{
    auto& toasts = Record<ReceivedItemsMessage>();
    const auto player = EntityRepository::Get<PlayerEntity>();
    const auto sale = [this] {
        Apply<EquipmentSaleGradeTypesResponse>(
            R"({"updated_items": [{"type": 102, "before_quantity": 1100, "after_quantity": 1350}]})");
    };
    // The live ends where the sale starts, at 1100. Told last, it must not pull the wallet back
    // from 1350. The toast shows 1350 - 1100 = 250, not the 350 that lie between the wallet's 1000
    // and the sale's end.
    const auto live = [&] { player->UpdateMoneyBeforeAfter(1000, 1100); };
    for (const bool isLiveFirst : {true, false}) {
        SCOPED_TRACE(isLiveFirst ? "the live, then the sale" : "the sale, then the live paid before it");
        player->UpdateMoneyBeforeAfter(std::nullopt, 1000); // told as a sign-in tells it, with no start
        toasts.clear();
        if (isLiveFirst)
            live();
        sale();
        if (!isLiveFirst)
            live();
        ASSERT_EQ(toasts.size(), 1u);
        ASSERT_EQ(toasts[0].Contents.size(), 1u);
        EXPECT_EQ(toasts[0].Contents[0].ItemType, ItemType::money);
        EXPECT_EQ(toasts[0].Contents[0].Count, 250);
        EXPECT_EQ(ToPossession(ItemType::money, 0), 1350);
    }
}

} // namespace
} // namespace Orvel
