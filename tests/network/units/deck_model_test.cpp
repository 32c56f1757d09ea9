/*
 * Checks how a Deck model is built from a deck record and kept current in the cached DeckEntity. A
 * test either builds a Deck straight from a MakeDeck record, or takes one from CachedDecks, feeds
 * in a server reply or an entity change, and reads the model again. The cached entities are shared
 * state, which the sign-in before each test fills. The last test edits through an EditableDeck
 * laid over a cached deck.
 */
#include "masterdata/units/character.h"
#include "messages/badge_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/units/deck.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "tests/network/units/units_test.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/party/editable_deck.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;

class DeckModel : public ApiTest {
public:
    void SetUp() override { SignInSamplePlayer(); }

    // Ids in team order, with 0 for an empty slot; in the front team the main unit comes first.
    static Ids IdsIn(const Deck& deck, TeamType team)
    {
        return Select(deck.GetTeam(team)->TeamUnits(), &TeamUnit::UnitId);
    }
};

TEST_F(DeckModel, FillsTheFrontThenTheSupportAndBenchesTheRest)
{
    // The rows are out of rank order on purpose: the support team unlocks at 13, the lowest rank
    // that allows more than five positions, though that row stands last.
    LoadSampleMasterData("[DeckMaxPosition]\nId | MaxPosition | FromRank\n1 | 5 | 1\n2 | 8 | 30\n3 | 7 | 13");
    const auto record = MakeDeck({201, 0, 202, 203, 204, 205, 206});
    const Deck deck(record);

    // Building the model also closes the gaps in the record it was given: the 0 in second place
    // ends up last.
    EXPECT_EQ(UnitIdsOf(*record), (Ids{201, 202, 203, 204, 205, 206, 0}));
    EXPECT_EQ(IdsIn(deck, TeamType::Front), (Ids{101, 201, 202, 203, 204, 205}));
    EXPECT_EQ(IdsIn(deck, TeamType::Support), (Ids{206, 0}));
    EXPECT_EQ(IdsIn(deck, TeamType::Waiting), (Ids{207, 208, 209, 210, 211, 212, 214}));
    EXPECT_FALSE(deck.MainUnit()->DeckUnit());
    // Positions count within a team. The main unit holds 0 in front, so the members there run from
    // 1 to 5, and the sixth member starts the support team at 0.
    EXPECT_EQ(Select(deck.SubUnits(), &TeamUnit::TeamPosition), (Ids{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(deck.SubUnits()[0]->AvatarId(), 2012);
    EXPECT_EQ(deck.GetLastUnitId(), 206);

    const Ref<Team> support = deck.GetTeam(TeamType::Support);
    EXPECT_EQ(support->UnlockRank(), 13);
    EXPECT_FALSE(support->IsUnlocked());
    EXPECT_EQ(support->GetDeckPosition()->FromRank, 30);
}

TEST_F(DeckModel, AnEmptyDeckIsItsMainUnitAlone)
{
    const Deck deck(MakeDeck({0, 0, 0}));
    // An empty slot is a null here, but the team's own list below still has a unit object for it,
    // whose equipment slots all read as empty.
    EXPECT_EQ(deck.SubUnitSlots(), std::vector<Ref<TeamUnit>>(3));
    EXPECT_EQ(deck.TotalBattlePoint(), 17178) << "her centre, with the stage deck's memorias";
    // With no member to name, the last unit falls back to the main unit.
    EXPECT_EQ(deck.GetLastUnitId(), 101);
    EXPECT_TRUE(All(deck.GetTeam(TeamType::Front)->TeamUnits()[1]->Equipments(), &TeamUnitEquipment::IsEmpty));
}

TEST_F(DeckModel, AMemberWhomThePlayerLacksIsLeftOut)
{
    const ExpectedErrors notOnBench("Tried to remove sub unit (999)"), refused("teamUnit is null");
    Deck deck(MakeDeck({999, 202}));
    EXPECT_EQ(Select(deck.SubUnits(), &TeamUnit::UnitId), Ids{202});
    // The unknown member's slot stays, so that positions do not shift; SubUnits skips it, while
    // SubUnitSlots still counts it.
    EXPECT_EQ(deck.SubUnitSlots().size(), 2u);
}

TEST_F(DeckModel, ASlotIsBadgedWhileABetterPieceIsToSpareUnlessItsOwnIsLocked)
{
    const auto armor = Table<EquipmentData>().FirstWhere(&EquipmentData::EquipmentType, EquipmentType::armor);
    const auto piece = [&](int id, int unitId, int strength) {
        const auto made = New<EquipmentEquipment>();
        made->player_equipment_id = id;
        made->equipment_id = armor->Id;
        // The level row is looked up by the same equipment, so that the two ids of a piece agree.
        made->equipment_level_id =
            Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, armor->Id)->Id;
        made->grade_type = 1;
        made->unit_id = unitId;
        made->strength = strength;
        return made;
    };
    const auto badgeWith = [&](int spareStrength, const Ids& lockedIds) {
        // Piece 1 is worn by member 202 with strength 500; piece 2 has unit 0, which makes it the
        // spare.
        EntityRepository::Set(New<PlayerEquipmentEntity>(EquipmentList{piece(1, 202, 500), piece(2, 0, spareStrength)},
                                                         50, 0, lockedIds));
        // The deck models take up the new pieces through this call, so it has to come between the
        // change of the entity and the reading of the slot.
        CachedDecks()->UpdateEquipments();
        const auto slot = CachedDecks()->GetDeck(1)->SubUnits()[0]->GetEquipment(EquipmentType::armor);
        EXPECT_EQ(slot->PlayerEquipmentId(), 1);
        return slot->IsBadge();
    };
    EXPECT_TRUE(badgeWith(900, {}));
    // The spare is as strong as before, 900 against 500, but the worn piece 1 is locked, and that
    // alone takes the badge away.
    EXPECT_FALSE(badgeWith(900, {1}));
    EXPECT_FALSE(badgeWith(100, {}));
}

TEST_F(DeckModel, AMemberHasEachDecksOwnParameters)
{
    Apply<DeckEditResponse>(R"({"updated_deck_sub_units": [
        {"deck_number": 1, "units": [{"character": {"unit_id": 205, "total_battle_point": 111}}]},
        {"deck_number": 2, "units": [{"character": {"unit_id": 205, "total_battle_point": 222}}]}]})");
    const auto powerIn = [](int deckNumber) {
        // The deck is fetched anew on each call, so a model replaced by a later reply is the one
        // that gets read.
        return FindEquals(CachedDecks()->GetDeck(deckNumber)->SubUnits(), &TeamUnit::UnitId, 205)->TotalBattlePoint();
    };
    EXPECT_EQ(powerIn(1), 111);
    EXPECT_EQ(powerIn(2), 222);
    // With true as its last argument the lookup for deck 2 gives 6471, not that deck's own 222.
    EXPECT_EQ(CachedDecks()->GetDeckSubUnitOrNull(2, 205, true)->TotalBattlePoint(), 6471);

    Apply<DeckListResponse>(R"({"default_sub_units": [{"character": {"unit_id": 205, "total_battle_point": 333}}],
                                "player_decks": {"$ref": "shared/units/decks"}})");
    // The deck list replaces what the edit had set for deck 2: the 222 gives way to the default
    // 333.
    EXPECT_EQ(powerIn(2), 333);
    // The reply names 205 alone, yet 201 and 202 follow it: the members it leaves out are kept.
    EXPECT_EQ(Take(Select(CachedUnits()->DefaultSubUnits(), &UnitPlayerSubUnit::UnitId), 3), (Ids{205, 201, 202}));
}

TEST_F(DeckModel, ARecordOfTheWrongSizeLeavesItsModelAsItWas)
{
    const Ref<Deck> before = CachedDecks()->GetDeck(1);
    // Recording starts before the update, as it can only note messages sent after it.
    const auto& order = RecordOrder<UpdatedDeckMessage, UpdateDeckBadge>();
    const ExpectedErrors error("Deck (1) holds (2) units, not the (5) of player rank (12)");
    CachedDecks()->Update(std::vector{MakeDeck({201, 202})});
    EXPECT_EQ(CachedDecks()->GetDeck(1), before);
    // Both messages go out even though the record was refused, the badge first.
    EXPECT_EQ(order, (std::vector<std::string>{"UpdateDeckBadge", "UpdatedDeckMessage"}));
}

TEST_F(DeckModel, ALockedModeHasNoDeck)
{
    EXPECT_TRUE(CachedDecks()->GetDeck(2)->IsPvpDeck());
    EntityRepository::Get<PlayerEntity>()->Player->rank = 1;
    // The change of rank does not reach the decks by itself; the assignments have to be worked out
    // again.
    EntityRepository::Get<DeckAssignmentEntity>()->UpdateAssignments();
    EXPECT_FALSE(CachedDecks()->GetDeck(2)->IsPvpDeck());
    const ExpectedErrors error("No deck is assigned to game mode (pvp_attack)");
    EXPECT_FALSE(CachedDecks()->GetDeck(GameMode::pvp_attack));
}

TEST_F(DeckModel, ACardInTheEncoreDeckIsInUseOnlyDuringAnEncore)
{
    CachedDecks()->GetAllUnitDeck(AllUnitDeckType::encore_event)->Memorias()[2]->SetMemoriaId(3011);
    EXPECT_TRUE(CachedDecks()->IsMemoriaEquipped(3011));
    // Id 0 marks an empty slot and never counts as a card in use.
    EXPECT_FALSE(CachedDecks()->IsMemoriaEquipped(0));
    const FixedTime later("2100-06-01 12:00");
    EXPECT_FALSE(CachedDecks()->IsMemoriaEquipped(3011));
    // Card 3009 is still in use at the later date, so only the encore deck's cards drop out.
    EXPECT_TRUE(CachedDecks()->IsMemoriaEquipped(3009));
}

TEST_F(DeckModel, AWorkingCopyShowsItsEditsAndCanTakeThemBack)
{
    const Ref<Deck> cached = CachedDecks()->GetDeck(1);
    const auto editor = New<EditableDeck>(cached);
    const auto shownIds = [&] { return Select(editor->SubUnitSlots(), &DeckSlot::UnitId); };

    editor->SetSubUnit(1, 0, false);
    editor->SetSubUnit(2, 212, false);
    editor->SetDeckName(" \u3000 ");
    // Gaps stay open while editing, so the emptied first slot is still first, and is the next to
    // be filled.
    EXPECT_EQ(shownIds(), (Ids{0, 212, 204, 205, 206}));
    EXPECT_TRUE(editor->SubUnitSlots()[0]->IsNextSelectedSlot(nullptr));
    EXPECT_EQ(editor->SubUnitSlots()[1]->Avatar()->GetAvatarId(), 2121);
    // Two members leave and one joins, so the power falls by 8438 + 7157 - 5776 = 9819 against the
    // cached deck.
    EXPECT_EQ(editor->TotalDeckPower(), cached->TotalBattlePoint() - 8438 - 7157 + 5776);
    // A name made only of spaces, the wide U+3000 among them, is not taken.
    EXPECT_EQ(editor->DeckName(), "Daybreak");
    EXPECT_TRUE(editor->IsSaveRequired());

    const auto clipboard = editor->Clone();
    editor->CopyTo(*clipboard);
    EXPECT_TRUE(cached->PlayerDeckEquals(*clipboard));

    editor->Save();
    editor->Clear();
    editor->Cancel();
    // Cancel goes back to the last save, not to the cached deck: it undoes Clear but keeps the
    // edits. Saving has also closed the gap, so 212 now leads.
    EXPECT_EQ(shownIds(), (Ids{212, 204, 205, 206, 0}));
    EXPECT_FALSE(editor->IsSaveRequired());
    EXPECT_TRUE(editor->IsUpdateRequired());
}

} // namespace
} // namespace Orvel
