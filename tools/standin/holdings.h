#pragma once

#include "masterdata/item_type.h"
#include "tools/standin/handler.h"

#include <optional>

namespace Orvel::StandIn {

/// The server's refusal of a price or a cost that the player cannot pay.
inline constexpr std::string_view NotEnoughError = "Orvel.Item.ItemNotEnoughError";

/// Adds to what the player holds of an item, or takes from it, and answers the entry for `updated_items`.
///
/// Currencies, consumable items, medals and the fragments of equipment, cards, scrapbook cards and avatars are kept in
/// the player's documents, and taking more than there is refuses the call with `NotEnoughError`. A memoria is a card
/// held once or not at all: one given that is held already changes nothing, one that is not comes at level 1; so is a
/// profile icon. Of any other kind the player is taken to have held none. `coin` means the free ones.
JsonValue ChangeHolding(Call& call, ItemType type, int id, int64_t change);

/// Adds a memoria that she does not hold to her cards, at level 1, with the stills of its photo group, which the
/// answer tells of; answers its record.
const JsonValue& OpenMemoria(Call& call, int id);

/// What the player holds of an item, changing nothing. `coin` means the free ones.
int64_t Holding(Call& call, ItemType type, int id);

/// Takes coins of every kind, those that were not bought (free, then common) before paid ones, and refuses when they
/// do not suffice; answers the entries for `updated_items`.
JsonValue::Array SpendCoins(Call& call, int64_t quantity);
/// What the player holds of coins of every kind.
int64_t AllCoins(Call& call);

/// What the client counts as held of an item: of `coin`, every kind of coin, as the price of an article in coins is
/// paid from them all.
int64_t Possession(Call& call, ItemType type, int id);

/// Pays a price of `quantity` of an item: of `coin` by `SpendCoins`, of anything else by taking it. Answers the entries
/// for `updated_items`.
JsonValue::Array Spend(Call& call, ItemType type, int id, int64_t quantity);

/// The gold that one piece of a memoria is sold for once nobody needs it any more.
inline constexpr int64_t GoldPerPiece = 100;

/// What a prize `{type, id, quantity}` comes as when her holdings leave her nothing to gain by it, or null when she
/// gains it as it is. A memoria that she holds comes as the pieces that make it. Pieces of a memoria that she holds are
/// hers while they pay its awakenings, as an ordinary memoria's do until its last; those of a memoria of the lottery
/// alone, or of one fully awakened, are sold for gold. A profile icon that she has comes as what its offer converts it
/// into (`offered`).
JsonValue ConversionOf(Call& call, const JsonValue& item, const JsonValue* offered);

/// Adds an entry for `updated_items` to a list of them, which keeps one entry an item: one for an item that the list
/// tells already takes the place of its quantity after, as what the player holds after both.
void AddUpdatedEntry(JsonValue::Array& entries, JsonValue entry);

/// `ChangeHolding` for each `{type, id, quantity}` of an array.
JsonValue::Array GiveItems(Call& call, const JsonValue& items);
/// Pays each `{type, id, quantity}` of an array as `Spend` does, or, when one of them is short, refuses with
/// `NotEnoughError` having taken none.
JsonValue::Array TakeItems(Call& call, const JsonValue& items);

/// Puts each `{type, id, quantity}` of an array in the present box, without a deadline, newest first. What the server
/// grants outside any answer that tells the client of it goes there: granted straight, it would leave the client
/// counting less than the player holds, and refused for that at its next purchase.
void SendPresents(Call& call, const JsonValue& items, const std::string& message);
/// What her notes keep of the ends that pay into her present box (a reward schedule's, an event's or a term's): the
/// moment of her first answer, before which an end paid the players of its own time, and the list of those paid. Both
/// are begun at her first answer, with nothing paid.
class PaidEnds {
public:
    PaidEnds(Call& call, const char* sinceNote, const char* paidNote);

    /// Whether an end whose last instant is `last` is hers to be paid now: it has passed, after her first answer.
    bool IsDue(DateTimeOffset last) const;
    /// The list of those paid, looked up anew each time, for another note that is written moves it.
    JsonValue::Array& Paid() const;

private:
    Call& call;
    const char* paidNote;
    std::optional<DateTimeOffset> since;
};
/// Fixes the dates of her present box, the first time that something asks for it: what it held was given then, and
/// its deadlines pass as the game's clock runs.
void PinPresentBox(Call& call);

/// Whether a passport of her list is hers still: until its end, which is no longer part of it. One without a readable
/// end is held. Every answer that lists her passports, and every buff or bonus of one, asks this.
bool HoldsPassport(Call& call, const JsonValue& passport);
/// Whether it was hers, or will be, at `at`.
bool HoldsPassport(Call& call, const JsonValue& passport, DateTimeOffset at);

/// The player's VIP rank: the last level of the VIP table whose running sum of points she has reached.
int VipLevel(Call& call);
/// The total of a VIP bonus of the master data at her rank: the values of its rows of her rank and those below.
int VipBonus(Call& call, std::string_view type);

/// Opens a closed avatar with the pieces that she holds of it: those that open it are spent, and those beyond, which
/// pieces that she held before they were kept to that count may leave, are sold for gold. Answers the entries for
/// `updated_items`.
JsonValue::Array OpenAvatar(Call& call, JsonValue& avatar);

/// Makes the entries of each item in `updated_items` end at what she holds of it now, each still telling the change
/// that it told. The client takes an item's last entry for what she holds, and a list may tell its changes out of
/// their order: the gold that surplus pieces were sold for is told after the answer's own entries, which may tell of
/// gold that changed later.
void EndAtHoldings(Call& call, JsonValue::Array& entries);

/// The pieces that open a member card: those of its awakening setting at no awakening; 0 for a card that the master
/// data does not list.
int64_t SubUnitMemoriaPiecesToOpen(Call& call, int id);
/// Pieces given open a closed card once she holds what it takes, as the rainbow road does: those pieces are spent (the
/// entry is added to `updated`) and those beyond stay hers. Answers the opened card, or null while she holds too few.
JsonValue OpenSubUnitMemoriaWithPieces(Call& call, int id, JsonValue::Array& updated);
/// Opens the card at level 1, with its stills: answers it as a client reads it.
JsonValue OpenSubUnitMemoria(Call& call, JsonValue& card);

} // namespace Orvel::StandIn
