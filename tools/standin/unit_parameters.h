#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// The player's units carry their parameters and total power as this server works them out from what each one is: her
/// base parameters (those of her unit type until she trains) at her level, the pieces she wears, and, for a member, the
/// rises of her star level within her breakthrough and the member card that she wears in the stage deck, at its level
/// and awakening as its detail shows it; for the centre, in each deck, that deck's memorias, as their details show
/// them. The resonated arcana raise every total power by their percentages.
///
/// Every handler that changes one of these calls the matching recount before it answers, so that the unit of the
/// answer and every later screen show the same figures.

/// Recounts one member, an element of "shared/units/sub_units".
void RecountSubUnit(Call& call, JsonValue& unit);

/// What her sub-unit memorias' bonus of one kind (the master data's level-up bonus type) raises, as a percentage: the
/// total that their levels have reached, as the bonus dialogs show it.
double CardsBonusPercent(Call& call, int bonusType);

/// Her trust in the member's character, in the archive's ranks, counts the member's power and stars as they are; what
/// unlocks its steps is the most power that she has reached.
void CountTrust(Call& call, const JsonValue& unit);
/// Counts her trust in every member's character that she has, her centre's included: a centre whose character she has
/// no member of is that character's one card, and her trust counts the centre's power (her stars stay as they are).
void CountEveryTrust(Call& call);
/// She holds the voice and the movie of every step of trust that she has taken, as the step gave them: a save made
/// while the stand-in answered them without keeping them takes them up when her player is next told.
void KeepTrustStepsHeld(Call& call);
/// Recounts the centre, in each deck's main unit and in "shared/units/center", from the record of her unit type: each
/// deck's main unit wears that deck's memorias, and the stage deck's is her power as the centre.
void RecountMainUnits(Call& call);
/// The decks that field every unit she has, as the master data numbers them.
enum class AllUnitDeckType { Gvg = 1, EncoreEvent = 2 };
/// The centre as an all-unit deck of that type fields her: the stage deck's main unit, wearing that deck's own
/// memorias in place of the stage deck's.
JsonValue CentreInAllUnitDeck(Call& call, AllUnitDeckType type);
/// The centre in her default state, wearing no deck's memorias, as a member's default state wears no card.
JsonValue DefaultCentre(Call& call);
/// Recounts the centre, and answers under `updated_main_units` the main units whose figures changed from `before`, a
/// copy of "shared/units/main_units" taken before the change, as the memoria and deck answers carry them.
void AnswerMainUnits(Call& call, JsonValue& answer, const JsonValue& before);
/// Recounts the unit who wears a piece: the centre, or the member of that unit id.
void RecountWearer(Call& call, const JsonValue& unitId, bool isMainUnit);
/// Recounts the unit who wears a piece that changed, and answers her as the equipment's answers carry her: the main
/// units under `updated_main_units`, a member under `updated_sub_unit`.
void AnswerWearer(Call& call, JsonValue& answer, const JsonValue& unitId, bool isMainUnit);
/// Recounts every unit.
void RecountUnits(Call& call);

/// A member card belongs to a deck: a member's figures are hers as the stage deck has her, and in another deck as the
/// card that she wears there, or none, makes her.
///
/// The member, an element of "shared/units/sub_units", as she stands in that deck.
JsonValue MemberInDeck(Call& call, const JsonValue& unit, int deckNumber);
/// Every member as she is without a card, answered.
JsonValue DefaultMembers(Call& call);
/// The members of a deck who wear a card there, answered as they stand in it, under its deck number.
JsonValue CardWearersIn(Call& call, const JsonValue& deck);

/// A unit's battle parameters with her health and her appeal (her attack, both ends of it) raised by those
/// percentages, as a bonus of the moment raises them, each rounded down.
JsonValue RaisedParameters(const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent);
/// What those rises add to the total power of a unit whose battle parameters they are: one of hers, with her arcana's
/// rise, or anyone's with that of `arcanaPercent`.
int64_t PowerAddedBy(Call& call, const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent);
int64_t PowerAddedBy(const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent, int64_t arcanaPercent);

/// A deck's power: its centre's total power and its members' as they stand in it. The stage deck's is the player's
/// power wherever it stands for her. Refuses a deck that she has not.
int64_t DeckPower(Call& call, const JsonValue& deckNumber);
/// The number of the stage deck.
inline constexpr int StageDeckNumber = 1;
/// The modes of play that have a deck of their own, as the master data numbers them.
enum class DeckMode { Stage = 1, Boss = 2, PvpAttack = 3, PvpDefense = 4, Lesson = 5, Raid = 7 };
/// The number of the deck that the player has assigned to a mode of play, as the master data numbers the modes, or
/// the stage deck's.
JsonValue AssignedDeckNumber(Call& call, DeckMode mode);
/// Has the powers that other answers carry follow the decks that the player assigned to each mode of play, before any
/// answer: the event's raid power is her raid deck's; the arena's record keeps the powers of her attack and defence
/// decks as they were last synced, and says whether either has grown since.
void KeepDeckPowersCurrent(Call& call);
/// The arena's record takes the powers of her attack and defence decks, and the attack deck's name, as they stand.
void SyncArenaDeck(Call& call);

/// One of her units as a mode that fields every unit she has takes it, with its figures as they stand.
struct OwnUnit {
    int unitId = 0;
    int characterId = 0;
    int avatarId = 0;
    int unitType = 0;
    bool isMain = false;
    int64_t power = 0;
    int breakthrough = 0;
    int maxHp = 0;
    int maxSp = 0;
};
/// Every unit she has: her centre, with the figures that deck gives her (the stage deck's where she has no such deck),
/// then each member in the order of her list, as she stands in that deck.
std::vector<OwnUnit> AllOwnUnits(Call& call, int deckNumber);
/// Every unit she has as an all-unit deck fields them: her centre with that deck's memorias, then each member in the
/// order of her list, with the card that that deck gives her, or none.
std::vector<OwnUnit> AllOwnUnits(Call& call, AllUnitDeckType type);

/// Whether the unit wears the piece. An absent "is_main_unit" is false, as the client reads it: the sample gives it
/// only to the centre's pieces.
bool IsWornBy(const JsonValue& piece, const JsonValue& unitId, bool isMainUnit);

/// A piece's basic status at a grow level, as the master data's level rows and grow curves make it: the highest, and
/// the lowest that follows from it.
int MaxStatus(Call& call, const JsonValue& piece, int growLevel);
int MinStatus(int maxStatus);
/// Sets a piece's two statuses to those of its level row at its grow level.
void SetStatus(Call& call, JsonValue& piece);
/// The slot that a piece of equipment takes: its equipment type, 1 to 6.
int EquipmentType(Call& call, const JsonValue& piece);
/// The type of unit that may wear the piece: 1 to 3, or 4 for any.
int EquipableUnitType(Call& call, const JsonValue& piece);
/// Whether a unit of that type (1 to 3) may wear the piece.
bool IsEquipable(Call& call, const JsonValue& piece, int unitType);

} // namespace Orvel::StandIn
