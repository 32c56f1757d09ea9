#include "tools/standin/holdings.h"

#include "base/containers/collections.h"
#include "tools/standin/charge_bonuses.h"
#include "tools/standin/master_rows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>

namespace Orvel::StandIn {
namespace {

/// With `create`, an entry of 0 is added for an item that the list lacks; else that gives null.
JsonValue* QuantityIn(JsonValue& list, const char* idKey, int id, const char* quantityKey, bool create)
{
    if (!list.FindItem(idKey, id)) {
        if (!create)
            return nullptr;
        list.Items().push_back(JsonValue::Object{{idKey, id}, {quantityKey, 0}});
    }
    return &(*list.FindItem(idKey, id))[quantityKey];
}

/// Null for a kind that is not kept, and with `create` false for an item that the player never had.
JsonValue* FindHolding(Call& call, ItemType type, int id, bool create = true)
{
    using enum ItemType;
    switch (type) {
    case paid_coin:
    case common_coin:
    case free_coin: return &call.Document("shared/coin")[ToString(type)];
    case money:
    case gem:
    case remake_point:
    case legend_point:
    case vip_point: return &call.Document("shared/player")[ToString(type)];
    case consumable_item: return QuantityIn(call.Document("shared/player_items"), "item_id", id, "quantity", create);
    case medal: return QuantityIn(call.Document("shared/player_medals"), "medal_id", id, "quantity", create);
    case equipment_fragment:
        return QuantityIn(call.Document("shared/cards/equipment_fragments"), "equipment_fragment_id", id, "quantity",
                          create);
    case memoria_fragment:
        return QuantityIn(call.Document("shared/cards/memoria_fragments"), "id", id, "quantity", create);
    case avatar_fragment: return QuantityIn(call.Document("shared/units/avatars"), "avatar_id", id, "fragment", create);
    case group_links_card_fragment:
        return QuantityIn(call.Document("/api/guild/info")["group_links"]["player_group_links_cards"],
                          "group_links_card_id", id, "fragment_quantity", create);
    case sub_unit_memoria_fragment: {
        // A card first met as pieces is listed as one not opened yet, as the client reads every card of the list.
        JsonValue& cards = call.Document("shared/cards/sub_unit_memorias");
        if (create && !cards.FindItem("sub_unit_memoria_id", id))
            cards.Items().push_back(JsonValue::Object{
                {"sub_unit_memoria_id", id}, {"level", 0}, {"awakening_count", 0}, {"fragment_quantity", 0}});
        return QuantityIn(cards, "sub_unit_memoria_id", id, "fragment_quantity", create);
    }
    default: return nullptr;
    }
}

constexpr std::string_view Memorias = "shared/cards/memorias";

bool HoldsMemoria(Call& call, int id)
{
    return call.Document(Memorias).FindItem("id", id) != nullptr;
}

JsonValue UpdatedEntry(ItemType type, int id, int64_t before, int64_t after)
{
    return JsonValue::Object{{"type", ToInt(type)},
                             {"id", id},
                             {"before_quantity", before},
                             {"after_quantity", after},
                             {"inserted_at", "$now"}};
}

/// The stills of a card's photo group are hers from the moment she first holds it: they join the photos that her
/// sign-in tells, and the answer tells of each. `table` and `sheet` name the cards, and `sheet` followed by
/// "PhotoGroup" their photo groups.
void OwnStillsOf(Call& call, std::string_view table, std::string_view sheet, int cardId)
{
    const std::vector<MasterRow>& cards = MasterRows(call.player, table, sheet);
    const auto card = std::ranges::find_if(cards, [&](const MasterRow& row) { return MasterInt(row, "Id") == cardId; });
    if (card == cards.end())
        return;
    const int group = MasterInt(*card, "PhotoGroupId");
    JsonValue::Array& photos = call.Document("shared/initialize/player")["player_photos"].Items();
    for (const MasterRow& row : MasterRows(call.player, table, fmt::format("{}PhotoGroup", sheet))) {
        const int photoId = MasterInt(row, "PhotoId");
        if (MasterInt(row, "PhotoGroupId") != group ||
            Any(photos, [&](const JsonValue& photo) { return photo["photo_id"].Int() == photoId; }))
            continue;
        photos.push_back(JsonValue::Object{{"photo_id", photoId}, {"inserted_at", DateText(call.now)}});
        call.alsoUpdated.push_back(UpdatedEntry(ItemType::still, photoId, 0, 1));
    }
}

/// The pieces that open an avatar, or none for one that the master data does not list.
std::optional<int64_t> PiecesThatOpen(Call& call, int avatarId)
{
    const std::vector<MasterRow>& rows = MasterRows(call.player, "units.table", "SubUnitAvatar");
    const auto row =
        std::ranges::find_if(rows, [&](const MasterRow& each) { return MasterInt(each, "Id") == avatarId; });
    if (row == rows.end())
        return std::nullopt;
    return MasterInt(*row, "RequiredFragment");
}

/// Sells pieces that nobody needs any more for gold, and answers the entry that tells of the gold.
JsonValue SellPieces(Call& call, int64_t pieces)
{
    JsonValue& gold = call.Document("shared/player")[ToString(ItemType::money)];
    const int64_t goldBefore = gold.Long();
    gold = goldBefore + pieces * GoldPerPiece;
    return UpdatedEntry(ItemType::money, 0, goldBefore, gold.Long());
}

/// A closed avatar's pieces stop at the count that opens it: the client opens it when its pieces come to exactly that
/// count, so pieces beyond it would keep it closed for good. What is beyond is sold for gold, and the answer tells of
/// the gold. Answers the count that she keeps.
int64_t KeepPiecesOfAClosedAvatarToWhatOpensIt(Call& call, int avatarId, int64_t pieces)
{
    const JsonValue* avatar = call.Document("shared/units/avatars").FindItem("avatar_id", avatarId);
    if (avatar && (*avatar)["is_open"] == true)
        return pieces;
    const std::optional<int64_t> required = PiecesThatOpen(call, avatarId);
    if (!required || pieces <= *required)
        return pieces;
    call.alsoUpdated.push_back(SellPieces(call, pieces - *required));
    return *required;
}

/// A memoria is a card the player holds once or not at all: one given that is held already changes nothing, one given
/// that is not comes at level 1, and one taken leaves the cards.
JsonValue ChangeMemoria(Call& call, int id, int64_t change)
{
    const int64_t before = HoldsMemoria(call, id) ? 1 : 0;
    if (before + change < 0)
        throw Refusal{std::string(NotEnoughError)};
    const bool isHeld = before + change > 0;
    if (isHeld && before == 0)
        OpenMemoria(call, id);
    else if (!isHeld)
        std::erase_if(call.Document(Memorias).Items(),
                      [&](const JsonValue& memoria) { return memoria["id"].Int() == id; });
    return UpdatedEntry(ItemType::memoria, id, before, isHeld ? 1 : 0);
}

/// The player's document, whose lists tell what her sign-in holds once or not at all.
constexpr std::string_view PlayerDocument = "shared/initialize/player";

/// One of the things that she holds once or not at all, each an entry of a list of her sign-in's player: a profile
/// icon, an icon frame, an emblem, a profile frame, a still, a voice, a movie, each a record of its id and when it
/// came; a music or an archive photo, its id alone.
struct HeldOnce {
    std::string_view list;
    /// The key of the id in each record; empty where the list holds the ids themselves.
    std::string_view idKey;
    ItemType type;
};

constexpr HeldOnce ProfileIcons{"profile_icons", "profile_icon_id", ItemType::profile_icon};
constexpr HeldOnce IconFrames{"profile_icon_frames", "profile_icon_frame_id", ItemType::profile_icon_frame};
constexpr HeldOnce Emblems{"emblems", "emblem_id", ItemType::emblem};
// A frame given is open to her, as the frame purchase reads it; one with a price is then bought to be shown.
constexpr HeldOnce ProfileFrames{"open_profile_frames", "profile_frame_id", ItemType::profile_frame};
// A music given joins those that her set lists choose from.
constexpr HeldOnce Musics{"possession_music_ids", "", ItemType::music};
constexpr HeldOnce ArchivePhotos{"archive_photo_ids", "", ItemType::archive_photo};
constexpr HeldOnce Stills{"player_photos", "photo_id", ItemType::still};
constexpr HeldOnce Voices{"player_voices", "voice_id", ItemType::voice};
constexpr HeldOnce Movies{"player_movies", "movie_id", ItemType::movie};

/// The kind held once that `type` names, or null.
const HeldOnce* HeldOnceOf(ItemType type)
{
    for (const HeldOnce* kind :
         {&ProfileIcons, &IconFrames, &Emblems, &ProfileFrames, &Musics, &ArchivePhotos, &Stills, &Voices, &Movies})
        if (kind->type == type)
            return kind;
    return nullptr;
}

bool IsEntryOf(const HeldOnce& kind, const JsonValue& entry, int id)
{
    return (kind.idKey.empty() ? entry : entry[kind.idKey]) == JsonValue(id);
}

bool Holds(Call& call, const HeldOnce& kind, int id)
{
    return std::ranges::any_of(call.Document(PlayerDocument)[kind.list].Items(),
                               [&](const JsonValue& entry) { return IsEntryOf(kind, entry, id); });
}

/// A thing held once is hers from then on, as a memoria is: given twice it is still one, and taken it is gone.
JsonValue ChangeHeldOnce(Call& call, const HeldOnce& kind, int id, int64_t change)
{
    const int64_t before = Holds(call, kind, id) ? 1 : 0;
    if (before + change < 0)
        throw Refusal{std::string(NotEnoughError)};
    const bool isHeld = before + change > 0;
    JsonValue::Array& held = call.Document(PlayerDocument)[kind.list].Items();
    if (isHeld && before == 0 && kind.idKey.empty())
        held.emplace_back(id);
    else if (isHeld && before == 0)
        held.push_back(JsonValue::Object{{std::string(kind.idKey), id}, {"inserted_at", DateText(call.now)}});
    else if (!isHeld)
        std::erase_if(held, [&](const JsonValue& entry) { return IsEntryOf(kind, entry, id); });
    return UpdatedEntry(kind.type, id, before, isHeld ? 1 : 0);
}

} // namespace

const JsonValue& OpenMemoria(Call& call, int id)
{
    OwnStillsOf(call, "memoria.table", "Memoria", id);
    return call.Document(Memorias).Items().emplace_back(
        JsonValue::Object{{"id", id}, {"level", 1}, {"awakening_count", 0}, {"open_at", DateText(call.now)}});
}

int64_t Holding(Call& call, ItemType type, int id)
{
    if (type == ItemType::coin)
        type = ItemType::free_coin;
    if (type == ItemType::memoria)
        return HoldsMemoria(call, id) ? 1 : 0;
    if (const HeldOnce* kind = HeldOnceOf(type))
        return Holds(call, *kind, id) ? 1 : 0;
    const JsonValue* holding = FindHolding(call, type, id, false);
    return holding ? holding->Long() : 0;
}

JsonValue ChangeHolding(Call& call, ItemType type, int id, int64_t change)
{
    if (type == ItemType::coin)
        type = ItemType::free_coin;
    if (type == ItemType::memoria)
        return ChangeMemoria(call, id, change);
    if (const HeldOnce* kind = HeldOnceOf(type))
        return ChangeHeldOnce(call, *kind, id, change);
    JsonValue* holding = FindHolding(call, type, id);
    const int64_t before = holding ? holding->Long() : 0;
    if (before + change < 0)
        throw Refusal{std::string(NotEnoughError)};
    int64_t after = before + change;
    if (type == ItemType::avatar_fragment && change >= 0)
        after = KeepPiecesOfAClosedAvatarToWhatOpensIt(call, id, after);
    if (holding)
        *holding = after;
    if (type == ItemType::paid_coin && change > 0)
        CountPaidCoinsGained(call, change);
    return UpdatedEntry(type, id, before, after);
}

int64_t AllCoins(Call& call)
{
    return Holding(call, ItemType::coin, 0) + Holding(call, ItemType::paid_coin, 0) +
           Holding(call, ItemType::common_coin, 0);
}

int64_t Possession(Call& call, ItemType type, int id)
{
    return type == ItemType::coin ? AllCoins(call) : Holding(call, type, id);
}

JsonValue::Array Spend(Call& call, ItemType type, int id, int64_t quantity)
{
    if (type == ItemType::coin)
        return SpendCoins(call, quantity);
    return {ChangeHolding(call, type, id, -quantity)};
}

JsonValue::Array SpendCoins(Call& call, int64_t quantity)
{
    if (quantity > AllCoins(call))
        throw Refusal{std::string(NotEnoughError)};
    // The coins that she did not buy, free and then common ones, go before those that she paid for.
    const int64_t free = std::min(quantity, Holding(call, ItemType::coin, 0));
    JsonValue::Array spent{ChangeHolding(call, ItemType::coin, 0, -free)};
    int64_t left = quantity - free;
    for (const ItemType kind : {ItemType::common_coin, ItemType::paid_coin}) {
        const int64_t taken = std::min(left, Holding(call, kind, 0));
        if (taken > 0)
            spent.push_back(ChangeHolding(call, kind, 0, -taken));
        left -= taken;
    }
    return spent;
}

namespace {

/// The row of a memoria table whose `column` is `value`, or null.
const MasterRow* MemoriaRow(Call& call, std::string_view sheet, std::string_view column, int value)
{
    const std::vector<MasterRow>& rows = MasterRows(call.player, "memoria.table", sheet);
    const auto row =
        std::ranges::find_if(rows, [&](const MasterRow& each) { return MasterInt(each, column) == value; });
    return row == rows.end() ? nullptr : &*row;
}

/// Whether pieces of a memoria that she holds still pay for something: an ordinary memoria's awakenings take its own
/// pieces until its last; one of the lottery alone is awakened with an item and takes none.
bool PiecesPayAnAwakening(Call& call, int memoriaId)
{
    const JsonValue* held = call.Document(Memorias).FindItem("id", memoriaId);
    const MasterRow* card = MemoriaRow(call, "Memoria", "Id", memoriaId);
    if (!held || !card || card->at("IsGachaExclusive") == "true")
        return false;
    const std::vector<MasterRow>& rarities = MasterRows(call.player, "memoria.table", "MemoriaRarityDetails");
    const auto rarity = std::ranges::find_if(
        rarities, [&](const MasterRow& row) { return row.at("MemoriaRarity") == card->at("MemoriaRarity"); });
    return rarity != rarities.end() && (*held)["awakening_count"].Int() < MasterInt(*rarity, "MaxAwakening");
}

} // namespace

JsonValue ConversionOf(Call& call, const JsonValue& item, const JsonValue* offered)
{
    const auto type = static_cast<ItemType>(item["type"].Int());
    const int id = item["id"].Int();
    const auto sold = [](int64_t pieces) {
        return JsonValue::Object{{"type", ToInt(ItemType::money)}, {"id", 0}, {"quantity", pieces * GoldPerPiece}};
    };
    switch (type) {
    case ItemType::memoria_fragment: {
        const MasterRow* fragment = MemoriaRow(call, "MemoriaFragment", "Id", id);
        const int memoriaId = fragment ? MasterInt(*fragment, "TargetMemoriaId") : id;
        if (!HoldsMemoria(call, memoriaId) || PiecesPayAnAwakening(call, memoriaId))
            return {};
        return sold(item["quantity"].Long());
    }
    case ItemType::memoria: {
        if (!HoldsMemoria(call, id))
            return {};
        const JsonValue* card = call.Document("shared/cards/memoria_catalogue").FindItem("id", id);
        const int64_t pieces = card ? (*card)["required_fragment"].Long() : 0;
        const MasterRow* fragment = MemoriaRow(call, "MemoriaFragment", "TargetMemoriaId", id);
        if (!fragment || !PiecesPayAnAwakening(call, id))
            return sold(pieces);
        return JsonValue::Object{
            {"type", ToInt(ItemType::memoria_fragment)}, {"id", MasterInt(*fragment, "Id")}, {"quantity", pieces}};
    }
    case ItemType::profile_icon: return offered && Holds(call, ProfileIcons, id) ? *offered : JsonValue();
    default: return {};
    }
}

void AddUpdatedEntry(JsonValue::Array& entries, JsonValue entry)
{
    const auto same = std::ranges::find_if(
        entries, [&](const JsonValue& told) { return told["type"] == entry["type"] && told["id"] == entry["id"]; });
    if (same == entries.end())
        entries.push_back(std::move(entry));
    else
        (*same)["after_quantity"] = entry["after_quantity"];
}

JsonValue::Array GiveItems(Call& call, const JsonValue& items)
{
    JsonValue::Array updated;
    for (const JsonValue& item : items.Items())
        updated.push_back(
            ChangeHolding(call, static_cast<ItemType>(item["type"].Int()), item["id"].Int(), item["quantity"].Long()));
    return updated;
}

JsonValue::Array TakeItems(Call& call, const JsonValue& items)
{
    std::map<std::pair<ItemType, int>, int64_t> asked;
    for (const JsonValue& item : items.Items())
        asked[{static_cast<ItemType>(item["type"].Int()), item["id"].Int()}] += item["quantity"].Long();
    for (const auto& [item, quantity] : asked)
        if (Possession(call, item.first, item.second) < quantity)
            throw Refusal{std::string(NotEnoughError)};
    // Each is paid as every price is, coins of every kind by the one rule of `SpendCoins`.
    JsonValue::Array updated;
    for (const JsonValue& item : items.Items())
        for (JsonValue& entry :
             Spend(call, static_cast<ItemType>(item["type"].Int()), item["id"].Int(), item["quantity"].Long()))
            updated.push_back(std::move(entry));
    return updated;
}

PaidEnds::PaidEnds(Call& call, const char* sinceNote, const char* paidNote) : call(call), paidNote(paidNote)
{
    if (!call.player.notes[sinceNote].IsString())
        call.player.notes[sinceNote] = DateText(call.now);
    since = DateTimeOffset::TryParse(call.player.notes[sinceNote].String());
    if (!call.player.notes[paidNote].IsArray())
        call.player.notes[paidNote] = JsonValue::Array{};
}

bool PaidEnds::IsDue(DateTimeOffset last) const
{
    return call.now > last && !(since && last < *since);
}

JsonValue::Array& PaidEnds::Paid() const
{
    return call.player.notes[paidNote].Items();
}

void PinPresentBox(Call& call)
{
    JsonValue& pinned = call.player.notes["presents_pinned"];
    if (!pinned.IsNull())
        return;
    pinned = true;
    for (const char* name : {"shared/presents/no_deadline", "shared/presents/has_deadline"})
        call.player.SetDocument(name, call.player.Expand(call.Document(name), call.now));
}

void SendPresents(Call& call, const JsonValue& items, const std::string& message)
{
    PinPresentBox(call);
    // Past the ids of those received too: the history tells its records by their ids.
    int64_t lastId = 0;
    for (const char* box : {"shared/presents/no_deadline", "shared/presents/has_deadline", "/api/present/history"})
        for (const JsonValue& present : call.Document(box)["presents"].Items())
            lastId = std::max(lastId, present["id"].Long());
    JsonValue::Array& presents = call.Document("shared/presents/no_deadline")["presents"].Items();
    for (const JsonValue& item : items.Items())
        presents.insert(presents.begin(),
                        JsonValue::Object{{"id", ++lastId},
                                          {"item_type", item["type"]},
                                          {"item_id", item["id"]},
                                          {"item_quantity", item["quantity"]},
                                          {"message", message},
                                          {"inserted_at", call.now.ToString("yyyy-MM-ddTHH:mm:ssK")}});
}

JsonValue::Array OpenAvatar(Call& call, JsonValue& avatar)
{
    const int64_t pieces = avatar["fragment"].Long();
    const int64_t beyond = pieces - PiecesThatOpen(call, avatar["avatar_id"].Int()).value_or(pieces);
    avatar["is_open"] = true;
    avatar["fragment"] = 0;
    if (beyond <= 0)
        return {};
    return {SellPieces(call, beyond)};
}

void EndAtHoldings(Call& call, JsonValue::Array& entries)
{
    std::map<std::pair<ItemType, int>, int64_t> next;
    for (JsonValue& entry : entries | std::views::reverse) {
        const auto type = static_cast<ItemType>(entry["type"].Int());
        const int id = entry["id"].Int();
        const bool isKept = type == ItemType::memoria || type == ItemType::profile_icon || type == ItemType::still ||
                            (type != ItemType::coin && FindHolding(call, type, id, false));
        if (!isKept)
            continue;
        const auto [held, isLast] = next.try_emplace({type, id}, 0);
        if (isLast)
            held->second = Holding(call, type, id);
        const int64_t change = entry["after_quantity"].Long() - entry["before_quantity"].Long();
        entry["after_quantity"] = held->second;
        entry["before_quantity"] = held->second - change;
        held->second -= change;
    }
}

int64_t SubUnitMemoriaPiecesToOpen(Call& call, int id)
{
    const std::vector<MasterRow>& cards = MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoria");
    const auto card = std::ranges::find_if(cards, [&](const MasterRow& row) { return MasterInt(row, "Id") == id; });
    if (card == cards.end())
        return 0;
    const int group = MasterInt(*card, "AwakeningSettingGroupId");
    for (const MasterRow& row : MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoriaAwakeningSetting"))
        if (MasterInt(row, "AwakeningSettingGroupId") == group && MasterInt(row, "AwakeningCount") == 0)
            return MasterInt(row, "FragmentQuantity");
    return 0;
}

JsonValue OpenSubUnitMemoriaWithPieces(Call& call, int id, JsonValue::Array& updated)
{
    JsonValue* card = call.Document("shared/cards/sub_unit_memorias").FindItem("sub_unit_memoria_id", id);
    if (!card || (*card)["level"].Int() > 0)
        return JsonValue();
    const int64_t need = SubUnitMemoriaPiecesToOpen(call, id);
    if (need <= 0 || Holding(call, ItemType::sub_unit_memoria_fragment, id) < need)
        return JsonValue();
    updated.push_back(ChangeHolding(call, ItemType::sub_unit_memoria_fragment, id, -need));
    return OpenSubUnitMemoria(call, *card);
}

JsonValue OpenSubUnitMemoria(Call& call, JsonValue& card)
{
    card["level"] = 1;
    card["awakening_count"] = 0;
    card["open_at"] = DateText(call.now);
    OwnStillsOf(call, "sub_unit_memoria.table", "SubUnitMemoria", card["sub_unit_memoria_id"].Int());
    return call.player.Expand(card, call.now);
}

} // namespace Orvel::StandIn
