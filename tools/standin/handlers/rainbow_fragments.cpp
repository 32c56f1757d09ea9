#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/player.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

struct Spent {
    JsonValue::Array updated;
    int64_t rainbowFragments = 0;
};

/// Takes the two kinds of rainbow fragment that the request names; more than is held refuses the call.
Spent SpendRainbowFragments(Call& call)
{
    const JsonValue& info = call.body["rainbow_fragment_info"];
    if (!info.IsArray() || info.Items().size() != 2)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    Spent spent;
    for (const JsonValue& item : info.Items()) {
        const int64_t quantity = item["quantity"].Long();
        if (item["type"].Int() != ToInt(ItemType::consumable_item) || quantity < 0)
            throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
        if (quantity == 0)
            continue;
        if (Holding(call, ItemType::consumable_item, item["id"].Int()) < quantity)
            throw Refusal{"Orvel.Item.ItemNotEnoughError"};
        spent.updated.push_back(ChangeHolding(call, ItemType::consumable_item, item["id"].Int(), -quantity));
        spent.rainbowFragments += quantity;
    }
    return spent;
}

/// The client sends the whole of its own count; one that differs from the server's is out of date.
void CheckOwnCount(int64_t held, int64_t sent)
{
    if (held != sent)
        throw Refusal{"Orvel.Item.NotSyncItemPossessionError"};
}

/// Her record of an avatar: one of the master data's that she has never had a piece of is closed and holds none, as the
/// exchange offers every member's costumes; none for an avatar that the master data does not list.
JsonValue* AvatarRecord(Call& call, const JsonValue& avatarId)
{
    JsonValue& avatars = call.Document("shared/units/avatars");
    if (JsonValue* avatar = avatars.FindItem("avatar_id", avatarId))
        return avatar;
    if (!std::ranges::any_of(MasterRows(call.player, "units.table", "SubUnitAvatar"),
                             [&](const MasterRow& row) { return MasterInt(row, "Id") == avatarId.Int(); }))
        return nullptr;
    avatars.Items().push_back(JsonValue::Object{{"avatar_id", avatarId}, {"fragment", 0}, {"is_open", false}});
    return &avatars.Items().back();
}

/// Fills the avatar's fragments up with rainbow fragments. The avatar opens when the client unveils it.
JsonValue Avatar(Call& call)
{
    JsonValue* avatar = AvatarRecord(call, call.body["avatar_id"]);
    if (!avatar)
        throw Refusal{"Orvel.Avatar.AvatarNotFoundError"};
    if ((*avatar)["is_open"] == true)
        throw Refusal{"Orvel.Avatar.AlreadyOpenedError"};
    const int64_t held = (*avatar)["fragment"].Long();
    CheckOwnCount(held, call.body["avatar_fragment_count"].Long());
    Spent spent = SpendRainbowFragments(call);
    spent.updated.push_back(
        ChangeHolding(call, ItemType::avatar_fragment, call.body["avatar_id"].Int(), spent.rainbowFragments));
    return JsonValue::Object{{"updated_items", spent.updated}, {"achieved_missions", JsonValue::Array{}}};
}

/// Makes the card from its fragments and the rainbow fragments. Own pieces beyond what it took stay hers, as making one
/// from them alone leaves them: they pay the card's awakenings.
JsonValue Memoria(Call& call)
{
    const JsonValue& id = call.body["memoria_fragment_id"];
    const JsonValue::Array& memorias = call.Document("shared/cards/memorias").Items();
    if (std::ranges::any_of(memorias, [&](const JsonValue& memoria) { return memoria["id"] == id; }))
        throw Refusal{"Orvel.Card.AlreadyOwnedError"};
    const JsonValue* card = call.Document("shared/cards/memoria_catalogue").FindItem("id", id);
    if (!card)
        throw Refusal{"Orvel.Card.CardNotFoundError"};
    const int64_t own = Holding(call, ItemType::memoria_fragment, id.Int());
    CheckOwnCount(own, call.body["memoria_fragment_count"].Long());
    Spent spent = SpendRainbowFragments(call);
    const int64_t required = (*card)["required_fragment"].Long();
    if (own + spent.rainbowFragments < required)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};

    if (const int64_t used = std::min(own, required - spent.rainbowFragments); used > 0)
        spent.updated.push_back(ChangeHolding(call, ItemType::memoria_fragment, id.Int(), -used));
    const JsonValue& made = OpenMemoria(call, id.Int());
    return JsonValue::Object{{"memoria", made},
                             {"updated_items", spent.updated},
                             {"converted_items", JsonValue::Array{}},
                             {"achieved_missions", JsonValue::Array{}}};
}

/// Opens the member card with its fragments and the rainbow fragments; what is left over of its own stays.
JsonValue SubUnitMemoria(Call& call)
{
    const JsonValue& id = call.body["sub_unit_memoria_id"];
    JsonValue& cards = call.Document("shared/cards/sub_unit_memorias");
    if (const JsonValue* card = cards.FindItem("sub_unit_memoria_id", id); card && (*card)["level"].Int() > 0)
        throw Refusal{"Orvel.Card.AlreadyOwnedError"};
    const int64_t own = Holding(call, ItemType::sub_unit_memoria_fragment, id.Int());
    CheckOwnCount(own, call.body["sub_unit_memoria_fragment_count"].Long());
    Spent spent = SpendRainbowFragments(call);
    const int64_t need = SubUnitMemoriaPiecesToOpen(call, id.Int());
    if (need <= 0 || own + spent.rainbowFragments < need)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};

    const int64_t used = std::min(own, need - spent.rainbowFragments);
    spent.updated.push_back(ChangeHolding(call, ItemType::sub_unit_memoria_fragment, id.Int(), -used));
    return JsonValue::Object{
        {"opened_sub_unit_memoria", OpenSubUnitMemoria(call, *cards.FindItem("sub_unit_memoria_id", id))},
        {"updated_items", spent.updated},
        {"converted_items", JsonValue::Array{}},
        {"achieved_missions", JsonValue::Array{}}};
}

const Routes rainbowFragmentsRoutes{
    {"/api/rainbow_fragment/avatar", Avatar},
    {"/api/rainbow_fragment/memoria", Memoria},
    {"/api/rainbow_fragment/sub_unit_memoria", SubUnitMemoria},
};

} // namespace
} // namespace Orvel::StandIn
