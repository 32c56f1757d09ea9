/*
 * Checks the editing rules of the deck records themselves: moving members and cards, aligning,
 * copying, pasting and comparing. The tests need no signed-in player; each makes its records from
 * MakeDeck or from JSON, edits them in place and compares the ids slot by slot. An id of 0 stands
 * for an empty slot throughout.
 */
#include "masterdata/cards/memoria.h"
#include "network/apis/units/skill_records.h"
#include "tests/network/units/units_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;
using SkillIds = std::vector<int64_t>;

Ref<DeckAllUnitDeckPlayerDeckInfo> ReadAllUnitDeck(std::string_view json)
{
    return FromJson<DeckAllUnitDeckPlayerDeckInfo>(json);
}

TEST(DeckRecords, AMemberWhoMovesTakesHerCardAlong)
{
    // Every case starts from members {17, 42, 0} with cards {4, 9, 0}. A member already in the
    // deck trades slots, card included: 42 to position 1 gives {42, 17, 0} and {9, 4, 0}. A
    // newcomer, or a 0, clears the card of the one replaced.
    const struct {
        int position, unitId;
        Ids units, cards;
    } cases[] = {
        {1, 42, {42, 17, 0}, {9, 4, 0}}, {3, 42, {17, 0, 42}, {4, 0, 9}}, {2, 42, {17, 42, 0}, {4, 9, 0}},
        {1, 8, {8, 42, 0}, {0, 9, 0}},   {1, 0, {0, 42, 0}, {0, 9, 0}},
    };
    for (const auto& [position, unitId, units, cards] : cases) {
        const auto deck = MakeDeck({17, 42, 0}, {4, 9});
        deck->SetSubUnit(position, unitId);
        EXPECT_EQ(UnitIdsOf(*deck), units);
        EXPECT_EQ(CardIdsOf(*deck), cards);
    }
}

TEST(DeckRecords, ACardIsWornByOneMemberOnly)
{
    const auto deck = MakeDeck({17, 42}, {4, 9});
    deck->UpdateUnitEquippedSubUnitMemoria(17, 9);
    // Card 9 moves from 42 to 17, and 17's former card 4 is in no slot afterwards.
    EXPECT_EQ(CardIdsOf(*deck), (Ids{9, 0}));
}

TEST(DeckRecords, AligningMovesOccupantsAndNotSlots)
{
    const auto deck = MakeDeck({0, 5, 0, 6}, {3, 1, 0, 2}, {0, 7, 0, 8});
    deck->AlignUnits();
    EXPECT_EQ(UnitIdsOf(*deck), (Ids{5, 6, 0, 0}));
    // Card 3 lay in a slot without a member, so it is dropped rather than moved.
    EXPECT_EQ(CardIdsOf(*deck), (Ids{1, 2, 0, 0}));
    // The skills, still {0, 7, 0, 8}, have gaps of their own that AlignUnits leaves alone.
    EXPECT_FALSE(deck->IsAligned());

    Set(deck->Skills(), 2, 8, true);
    EXPECT_EQ(ToIds(deck->Skills()), (SkillIds{8, 7, 0, 0}));
    // Only the skill ids moved; the slots keep their positions 1 to 4.
    EXPECT_EQ(Select(deck->Skills(), &IDeckSkill::Position), (Ids{1, 2, 3, 4}));
    EXPECT_TRUE(deck->IsAligned());
}

TEST(DeckRecords, SkillIdsKeepAllSixtyFourBits)
{
    // Cut to 32 bits this id would read 7.
    const SkillIds wide{0x1'0000'0007};
    // Both clones are taken while the skill is still 0, so the wide id can only reach them through
    // CopyTo and Paste.
    const auto source = MakeDeck({}, {}, {0}), copied = source->Clone(), pasted = source->Clone();
    SetIds(source->Skills(), wide);
    source->CopyTo(*copied);
    pasted->Paste(*source);
    EXPECT_EQ(ToIds(copied->Skills()), wide);
    EXPECT_EQ(ToIds(pasted->Skills()), wide);
}

TEST(DeckRecords, PastingKeepsTheNameAndTheSlotsAndTakesAShorterDeck)
{
    const auto deck = MakeDeck({1, 2, 3});
    deck->name = "Mine";
    const auto firstSlot = deck->player_deck_units[0];
    deck->Paste(*MakeDeck({7, 8}));
    // The slot fetched before the paste shows the new member: Paste writes into the existing slots
    // and does not replace them.
    EXPECT_EQ(firstSlot->unit_id, 7);
    EXPECT_EQ(UnitIdsOf(*deck), (Ids{7, 8, 3}));
    EXPECT_EQ(deck->name, "Mine");
}

TEST(DeckRecords, AnEditThatDoesNotFitChangesNothing)
{
    const auto deck = MakeDeck({1}, {}, {7, 8}), before = deck->Clone();
    const ExpectedErrors size("The size of the skill IDs given (1) differs from the size before (2)"),
        position("at position (2)");
    SetIds(deck->Skills(), {9});
    deck->SetSubUnit(2, 5);
    EXPECT_TRUE(*deck == *before);
}

TEST(DeckRecords, AnAllUnitDeckIsFilledUpAndSendsOnlyItsChanges)
{
    const auto old = ReadAllUnitDeck(R"({"all_unit_deck_type": 1,
        "player_deck_memorias": [{"memoria_id": 5, "slot_type": 3}],
        "player_deck_skills": [{"battle_skill_id": 7, "position": 1}],
        "player_deck_units": [{"sub_unit_memoria_id": 9, "unit_id": 1}]})");
    // Slot type 3 lands at index 2, and the missing slots are filled with 0 up to four.
    EXPECT_EQ(ToIds(old->Memorias()), (Ids{0, 0, 5, 0}));
    EXPECT_EQ(ToIds(old->Skills()), (SkillIds{7, 0, 0, 0}));

    const auto edited = old->Clone();
    edited->UpdateUnitEquippedSubUnitMemoria(2, 0);
    // An entry without a card equals no entry at all, whichever side is asked.
    EXPECT_TRUE(*edited == *old && *old == *edited);

    edited->UpdateUnitEquippedSubUnitMemoria(2, 9);
    Remove(edited->Memorias(), MemoriaSlotType::type_c);
    EXPECT_FALSE(*edited == *old);
    const auto diff = edited->ToRequestDiff(*old);
    EXPECT_EQ(UnitIdsOf(*diff), (Ids{1, 2}));
    // Card 9 went from unit 1 to unit 2, so both are sent, the loser with 0. The cleared memoria
    // goes out as 0 too, since leaving it out would mean no change.
    EXPECT_EQ(CardIdsOf(*diff), (Ids{0, 9}));
    EXPECT_EQ(ToIds(diff->Memorias()), Ids{0});
    EXPECT_TRUE(diff->player_deck_skills.empty());
}

TEST(DeckRecords, SkillsToShowArePaddedWithEmptySlots)
{
    const auto info = New<BattleSkillLevelInfo>();
    info->battle_skill_id = 7;
    EXPECT_EQ(ToIds(ToDeckSkills({nullptr, info}, 4)), (SkillIds{0, 7, 0, 0}));
    // The count is a minimum: two skills asked for as one slot still give two.
    EXPECT_EQ(ToDeckSkills({info, info}, 1).back()->Position(), 2);
}

} // namespace
} // namespace Orvel
