#include "tools/standin/centre_skills.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include <map>

namespace Orvel::StandIn {

namespace {

JsonValue& Require(JsonValue* found, const char* errorCode)
{
    if (!found)
        throw Refusal{errorCode};
    return *found;
}

/// Each changed slot takes the place of the held one with the same `key`, or joins the list.
void MergeSlots(JsonValue& held, const JsonValue& changed, std::string_view key)
{
    for (const JsonValue& slot : changed.Items()) {
        if (JsonValue* same = held.FindItem(key, slot[key]))
            *same = slot;
        else
            held.Items().push_back(slot);
    }
}

void MergeDeck(JsonValue& deck, const JsonValue& change, std::string_view unitKey)
{
    MergeSlots(deck["player_deck_memorias"], change["player_deck_memorias"], "slot_type");
    MergeSlots(deck["player_deck_skills"], change["player_deck_skills"], "position");
    MergeSlots(deck["player_deck_units"], change["player_deck_units"], unitKey);
}

JsonValue& FindDeck(Call& call, const JsonValue& deckNumber)
{
    return Require(call.Document("shared/units/decks").FindItem("deck_number", deckNumber),
                   "Orvel.Deck.DeckNotFoundError");
}

JsonValue& FindCharacter(Call& call, const JsonValue& unitId)
{
    for (JsonValue& unit : call.Document("shared/units/sub_units").Items()) {
        if (unit["character"]["unit_id"] == unitId)
            return unit["character"];
    }
    throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
}

/// Each deck's members as they stand in it: the stage deck's are her members themselves, and another deck answers
/// those whom the card that they wear there sets apart from what they are without one.
JsonValue ListDecks(Call& call)
{
    JsonValue answer = call.Answer();
    answer["default_sub_units"] = DefaultMembers(call);
    JsonValue::Array wearers;
    for (const JsonValue& deck : call.Document("shared/units/decks").Items())
        wearers.push_back(CardWearersIn(call, deck));
    answer["memoria_equipped_sub_units"] = std::move(wearers);
    return answer;
}

/// The units in their default state, as all-unit decks take them before their own cards: the members without a card, as
/// the deck list answers them, and her centre without memorias, since each all-unit deck has memorias of its own.
JsonValue DefaultUnits(Call& call)
{
    JsonValue answer = call.Answer();
    answer["default_sub_units"] = DefaultMembers(call);
    Require(call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(StageDeckNumber)),
            "Orvel.Deck.DeckNotFoundError");
    answer["default_main_unit"] = call.player.Expand(DefaultCentre(call), call.now);
    return answer;
}

/// The members as one deck has them, by unit id: in the stage deck every member, as she is wherever a deck does not
/// set her apart; in another deck those in it.
std::map<int, JsonValue> MembersIn(Call& call, const JsonValue& deck)
{
    const int deckNumber = deck["deck_number"].Int();
    std::map<int, JsonValue> members;
    for (const JsonValue& unit : call.Document("shared/units/sub_units").Items())
        if (deckNumber == StageDeckNumber ||
            deck["player_deck_units"].FindItem("unit_id", unit["character"]["unit_id"]))
            members.emplace(unit["character"]["unit_id"].Int(), MemberInDeck(call, unit, deckNumber));
    return members;
}

/// A card put on, moved or taken off in a deck changes what its wearers are there: each edited deck answers the members
/// in it whose figures changed, the stage deck's as her members themselves. A memoria put in or taken out changes the
/// centre of its deck, whose main unit is answered too.
JsonValue EditDecks(Call& call)
{
    const JsonValue mainUnits = call.Document("shared/units/main_units");
    JsonValue::Array names;
    std::vector<std::pair<JsonValue, std::map<int, JsonValue>>> before;
    for (const JsonValue& change : call.body["update_decks"].Items())
        before.emplace_back(change["deck_number"], MembersIn(call, FindDeck(call, change["deck_number"])));
    for (const JsonValue& change : call.body["update_decks"].Items()) {
        JsonValue& deck = FindDeck(call, change["deck_number"]);
        if (deck["name"] != change["name"])
            names.push_back(JsonValue::Object{{"deck_name", change["name"]}, {"deck_number", change["deck_number"]}});
        deck["name"] = change["name"];
        MergeDeck(deck, change, "position");
    }
    RecountUnits(call);
    JsonValue::Array changed;
    for (const auto& [deckNumber, was] : before) {
        JsonValue::Array units;
        for (auto& [unitId, member] : MembersIn(call, FindDeck(call, deckNumber))) {
            const auto held = was.find(unitId);
            if (held == was.end() || held->second != member)
                units.push_back(call.player.Expand(member, call.now));
        }
        if (!units.empty())
            changed.push_back(JsonValue::Object{{"deck_number", deckNumber}, {"units", std::move(units)}});
    }
    JsonValue answer = JsonValue::Object{{"updated_deck_names", names}, {"updated_deck_sub_units", std::move(changed)}};
    AnswerMainUnits(call, answer, mainUnits);
    return answer;
}

JsonValue EditAllUnitDeck(Call& call)
{
    const JsonValue& change = call.body["update_deck"];
    JsonValue& decks = call.Document("shared/units/all_unit_decks");
    MergeDeck(
        Require(decks.FindItem("all_unit_deck_type", change["all_unit_deck_type"]), "Orvel.Deck.DeckNotFoundError"),
        change, "unit_id");
    return JsonValue::Object{};
}

JsonValue EditAssignments(Call& call)
{
    MergeSlots(call.Document("shared/units/assignments"), call.body["update_assignment_decks"], "game_mode");
    return JsonValue::Object{};
}

JsonValue TotalBattlePoint(Call& call)
{
    return JsonValue::Object{{"deck_total_battle_point", DeckPower(call, call.body["deck_number"])}};
}

JsonValue ChangeStyle(Call& call)
{
    const bool isMainUnit = call.body["is_main_unit"].Bool();
    JsonValue& character =
        isMainUnit ? call.Document("shared/units/center") : FindCharacter(call, call.body["unit_id"]);
    character["costume_id"] = call.body["costume_id"];
    character["hair_id"] = call.body["hair_id"];
    return call.body;
}

void TakeOff(JsonValue& piece)
{
    piece.Remove("unit_id");
    piece.Remove("is_main_unit");
}

/// The automatic equipment of one unit. The client sends either the unlocked pieces that she wears, to take them all
/// off, or spare pieces chosen for her slots: each of those takes the place of what she wore in its slot.
JsonValue OverwriteEquipment(Call& call)
{
    const JsonValue& unitId = call.body["unit_id"];
    const bool isMainUnit = call.body["is_main_unit"].Bool();
    JsonValue::Array& pieces = call.Document("shared/cards/equipments").Items();
    const auto find = [&](const JsonValue& id) -> JsonValue& {
        const auto piece =
            std::ranges::find(pieces, id, [](const JsonValue& each) { return each["player_equipment_id"]; });
        return Require(piece == pieces.end() ? nullptr : &*piece, "Orvel.Card.CardNotFoundError");
    };
    // All are checked before any changes.
    for (const JsonValue& id : call.body["player_equipment_ids"].Items()) {
        const JsonValue& piece = find(id);
        if (!IsWornBy(piece, unitId, isMainUnit) && piece.Find("unit_id") && piece["unit_id"].Int() != 0)
            throw Refusal{"Orvel.Equipment.EquippedError"};
    }

    JsonValue::Array updated;
    const auto told = [&](const JsonValue& piece) {
        std::erase_if(updated, [&](const JsonValue& each) {
            return each["player_equipment_id"] == piece["player_equipment_id"];
        });
        updated.push_back(piece);
    };
    for (const JsonValue& id : call.body["player_equipment_ids"].Items()) {
        JsonValue& piece = find(id);
        if (IsWornBy(piece, unitId, isMainUnit)) {
            TakeOff(piece);
            told(piece);
            continue;
        }
        const int slot = EquipmentType(call, piece);
        for (JsonValue& held : pieces) {
            if (IsWornBy(held, unitId, isMainUnit) && EquipmentType(call, held) == slot) {
                TakeOff(held);
                told(held);
            }
        }
        piece["unit_id"] = unitId;
        piece["is_main_unit"] = isMainUnit;
        told(piece);
    }

    JsonValue answer = call.Answer();
    answer["updated_equipments"] = updated;
    AnswerWearer(call, answer, unitId, isMainUnit);
    return answer;
}

/// Swaps the piece in one slot for another owned piece. With inheritance the new piece takes the old one's grow level
/// and aura, and the old one goes back to its first state.
JsonValue SetEquipment(Call& call)
{
    const JsonValue& unitId = call.body["unit_id"];
    const bool isMainUnit = call.body["is_main_unit"].Bool();
    JsonValue& pieces = call.Document("shared/cards/equipments");
    // No piece to put on takes the old one off.
    const bool isTakeOff = call.body["dest_player_equipment_id"].Int() == 0;
    JsonValue empty = JsonValue::Object{{"player_equipment_id", 0}};
    JsonValue& dest = isTakeOff ? empty
                                : Require(pieces.FindItem("player_equipment_id", call.body["dest_player_equipment_id"]),
                                          "Orvel.Card.CardNotFoundError");
    if (!isTakeOff && dest.Find("unit_id") && dest["unit_id"].Int() != 0)
        throw Refusal{"Orvel.Equipment.EquippedError"};

    JsonValue answer = call.Answer();
    if (call.body["source_player_equipment_id"].Int() != 0) {
        JsonValue& source = Require(pieces.FindItem("player_equipment_id", call.body["source_player_equipment_id"]),
                                    "Orvel.Card.CardNotFoundError");
        if (!IsWornBy(source, unitId, isMainUnit))
            throw Refusal{"Orvel.Equipment.NotEquippedError"};
        TakeOff(source);
        if (call.body["is_inheritance"].Bool()) {
            for (const char* key : {"grow_level", "ace_aura_point", "legend_aura_point"}) {
                if (source.Find(key)) {
                    dest[key] = source[key];
                    source[key] = 0;
                }
            }
            if (!isTakeOff)
                SetStatus(call, dest);
            SetStatus(call, source);
        }
        answer["source_updated_equipment"] = source;
    }
    if (isTakeOff && call.body["source_player_equipment_id"].Int() == 0)
        throw Refusal{"Orvel.Equipment.EmptyInsertEquipmentError"};
    if (!isTakeOff) {
        dest["unit_id"] = unitId;
        dest["is_main_unit"] = isMainUnit;
    }
    answer["dest_updated_equipment"] = dest;
    AnswerWearer(call, answer, unitId, isMainUnit);
    return answer;
}

/// Her record of a member's growth mission, or a refusal for one that she has not achieved or has received. What her
/// members are now is judged first, so a mission that they have just reached can be claimed.
JsonValue& ClaimableSubUnitMission(JsonValue::Array& recorded, const JsonValue& id)
{
    for (JsonValue& record : recorded) {
        if (record["sub_unit_mission_id"] != id)
            continue;
        if (record["is_received"] == true)
            throw Refusal{"Orvel.Unit.SubUnitMissionAlreadyReceivedError"};
        if (record["is_achieved"] == true)
            return record;
    }
    // The master data names no error for a mission not yet achieved: it is refused as one not found, whose refusal
    // has the screen read her missions again.
    throw Refusal{"Orvel.Unit.SubUnitMissionNotFoundError"};
}

/// Claims members' growth missions that she has achieved: each becomes received and gives its rewards, as the sample's
/// reward list says. A claim that names one not due gives nothing.
JsonValue ReceiveSubUnitMissions(Call& call)
{
    JudgeMemberMissions(call);
    JsonValue::Array& recorded = call.Document("shared/initialize/units")["sub_unit_missions"].Items();
    JsonValue& rewards = call.Document("shared/units/sub_unit_mission_rewards");
    std::vector<std::pair<const JsonValue*, JsonValue*>> claimed;
    for (const JsonValue& id : call.body["sub_unit_mission_ids"].Items())
        claimed.emplace_back(
            &Require(rewards["missions"].FindItem("sub_unit_mission_id", id), "Orvel.Unit.SubUnitMissionNotFoundError"),
            &ClaimableSubUnitMission(recorded, id));

    JsonValue answer = call.Answer();
    JsonValue::Array updatedItems;
    for (const auto& [mission, record] : claimed) {
        (*record)["is_received"] = true;
        for (const JsonValue& item : (*mission)["rewards"].Items())
            updatedItems.push_back(ChangeHolding(call, ItemType{item["item_type"].Int()}, item["item_id"].Int(),
                                                 item["item_quantity"].Long()));
    }
    // Her member after the rewards: the parameters that the missions' passive skills raise.
    for (const auto& [mission, record] : claimed)
        for (JsonValue& unit : call.Document("shared/units/sub_units").Items())
            if (unit["character"]["unit_id"] == (*mission)["unit_id"]) {
                RecountSubUnit(call, unit);
                answer["updated_unit"] = unit;
            }
    answer["updated_items"] = updatedItems;
    return answer;
}

/// The kind of profile change that shows another large avatar.
constexpr int ProfileAvatarId = 70;

/// Makes the unit of the request the centre of every deck. Another member is paid for with the items of the request;
/// another type of the same member gives back what was spent on the skills of the type before, and nothing when they
/// stood at their first levels.
JsonValue ChangeCenter(Call& call)
{
    const JsonValue& unit =
        Require(call.Document("shared/units/main_unit_catalogue").FindItem("unit_id", call.body["unit_id"]),
                "Orvel.Unit.SubUnitNotExistsError");
    JsonValue& center = call.Document("shared/units/center");
    JsonValue::Array updatedItems;
    JsonValue::Array profileUpdates;
    const bool sameMember = center["character_id"] == unit["character_id"];
    if (!sameMember) {
        const JsonValue& cost = call.body["item_info"];
        if (cost.Items().empty())
            throw Refusal{"Orvel.Item.ItemNotEnoughError"};
        for (const JsonValue& item : cost.Items()) {
            updatedItems.push_back(ChangeHolding(call, static_cast<ItemType>(item["item_type"].Int()),
                                                 item["item_id"].Int(), -item["quantity"].Long()));
        }
        for (const std::string_view key : {"avatar_id", "costume_id", "hair_id"})
            center[key] = unit[key];
        JsonValue& profileAvatar = call.Document("shared/player")["profile_avatar"];
        if (profileAvatar["is_main_unit"].Bool()) {
            profileAvatar["avatar_id"] = unit["avatar_id"];
            profileUpdates.push_back(
                JsonValue::Object{{"type", ProfileAvatarId}, {"value", std::to_string(unit["avatar_id"].Int())}});
        }
    }
    const JsonValue before = center["unit_id"];
    const JsonValue::Array spent = ChangeCentreType(call, center["unit_type"].Int(), unit["unit_type"].Int());
    if (sameMember)
        updatedItems = GiveItems(call, JsonValue(spent));
    for (const std::string_view key : {"unit_id", "character_id", "unit_type"})
        center[key] = unit[key];
    TellHerCentre(call, unit["unit_id"]);
    // What the centre wore stays on her, but for pieces that her new type may not wear, which come off.
    JsonValue::Array updatedEquipments;
    for (JsonValue& piece : call.Document("shared/cards/equipments").Items()) {
        if (!IsWornBy(piece, before, true))
            continue;
        if (IsEquipable(call, piece, unit["unit_type"].Int()))
            piece["unit_id"] = unit["unit_id"];
        else
            TakeOff(piece);
        updatedEquipments.push_back(piece);
    }

    RecountMainUnits(call);

    JsonValue answer = call.Answer();
    answer["updated_items"] = updatedItems;
    answer["updated_equipments"] = updatedEquipments;
    answer["profile_update_params"] = profileUpdates;
    answer["changed_main_unit_avatar_id"] = center["avatar_id"];
    answer["restore_main_unit_skill_info"] = CentreSkillRestore(call);
    answer["main_unit_type_skill_level"] = CountAddedSkillLevels(call);
    answer["player_decks"] = call.Document("shared/units/decks");
    return answer;
}

/// Takes what the restore of the centre's skills costs, and raises them to the levels that it offers, once.
JsonValue RestoreCenterSkills(Call& call)
{
    JsonValue::Array updatedItems = RestoreCentreSkills(call);
    JsonValue answer = call.Answer();
    answer["updated_items"] = updatedItems;
    answer["main_unit_type_skill_level"] = CountAddedSkillLevels(call);
    answer["player_decks"] = call.Document("shared/units/decks");
    return answer;
}

/// What raising a centre's skill from its level takes: the items that her record of it names, whatever the request
/// names.
JsonValue::Array SkillLevelUpCosts(const JsonValue& skill)
{
    JsonValue::Array costs;
    for (const char* side : {"left", "center", "right"}) {
        const JsonValue* id = skill.Find(fmt::format("need_item_id_{}", side));
        const JsonValue* quantity = skill.Find(fmt::format("need_item_quantity_{}", side));
        if (id && quantity && id->Int() != 0 && quantity->Long() > 0)
            costs.push_back(
                JsonValue::Object{{"id", *id}, {"quantity", *quantity}, {"type", ToInt(ItemType::consumable_item)}});
    }
    return costs;
}

/// Raises the centre's skill by one level, from the level that the client saw, for the items that the level asks,
/// once her added skill levels reach what it needs. The level that it adds counts among them from then on.
JsonValue RaiseCenterSkill(Call& call)
{
    JsonValue& skill =
        Require(call.Document("shared/units/skills").FindItem("battle_skill_id", call.body["battle_skill_id"]),
                "Orvel.Unit.SkillNotFoundError");
    const JsonValue* isMaxLevel = std::as_const(skill).Find("is_max_level");
    if (!skill["is_open"].Bool() || (isMaxLevel && isMaxLevel->Bool()) ||
        !(skill["skill_level"] == call.body["current_battle_skill_level"]))
        throw Refusal{"Orvel.Unit.SkillCannotLevelUpError"};
    const JsonValue* needed = std::as_const(skill).Find("need_added_level_count");
    if (needed && CountAddedSkillLevels(call) < needed->Int())
        throw Refusal{"Orvel.Unit.SkillCannotLevelUpError"};
    JsonValue raised = skill;
    if (!RaiseCentreSkill(call, raised))
        throw Refusal{"Orvel.Unit.SkillCannotLevelUpError"};
    JsonValue::Array updatedItems = TakeItems(call, SkillLevelUpCosts(skill));
    skill = std::move(raised);

    JsonValue answer = call.Answer();
    const int added = CountAddedSkillLevels(call);
    answer["added_skill_level_count"] = added;
    answer["main_unit_type_skill_level"] = added;
    answer["updated_items"] = updatedItems;
    return answer;
}

/// A row of the member's trust steps, or of another table that names its step by `ConditionId`.
const MasterRow* StepRow(Call& call, int characterId, int order)
{
    for (const MasterRow& row : MasterRows(call.player, "members.table", "CharacterRankCondition"))
        if (MasterInt(row, "CharacterId") == characterId && MasterInt(row, "Order") == order)
            return &row;
    return nullptr;
}

/// The order of the step that she took last, 0 before her first.
int TakenOrder(Call& call, int conditionId)
{
    for (const MasterRow& row : MasterRows(call.player, "members.table", "CharacterRankCondition"))
        if (MasterInt(row, "Id") == conditionId)
            return MasterInt(row, "Order");
    return 0;
}

/// Takes the member's next trust step, once her member's stars and the most power that she has reached meet what the
/// step asks, and gives what the master data says that it brings: its rewards, and the centre photo that it opens.
JsonValue UnlockCharacterRank(Call& call)
{
    JsonValue& ranks = call.Document("api/archive/index")["player_character_ranks"];
    const JsonValue characterId = call.body["character_id"];
    CountEveryTrust(call);
    JsonValue& rank = Require(ranks.FindItem("character_id", characterId), "Orvel.Unit.SubUnitNotExistsError");
    const MasterRow* step = StepRow(call, characterId.Int(), TakenOrder(call, rank["current_condition_id"].Int()) + 1);
    if (!step)
        throw Refusal{"Orvel.Unit.CharacterRankMaxError"};
    if (rank["total_star_level"].Long() < MasterInt(*step, "RequiredStarLevel") ||
        rank["max_character_total_battle_point"].Long() < std::stoll(step->at("RequiredCharacterTotalBattlePoint")))
        throw Refusal{"Orvel.Unit.CharacterRankConditionNotMetError"};
    const int stepId = MasterInt(*step, "Id");
    rank["current_condition_id"] = stepId;
    rank["character_rank_id"] = MasterInt(*step, "CharacterRankId");
    rank["last_received_reward_group"] = MasterInt(*step, "Order");

    JsonValue::Array updatedItems;
    for (const MasterRow& reward : MasterRows(call.player, "members.table", "CharacterRankReward")) {
        if (MasterInt(reward, "ConditionId") != stepId)
            continue;
        const auto type = ParseEnum<ItemType>(reward.at("ItemType"));
        if (!type)
            throw std::runtime_error(fmt::format("\"{}\" is not an item type", reward.at("ItemType")));
        updatedItems.push_back(ChangeHolding(call, *type, MasterInt(reward, "ItemId"), MasterInt(reward, "Quantity")));
    }
    int centerPhotoId = 0;
    for (const MasterRow& photo : MasterRows(call.player, "gallery.table", "CenterPhoto"))
        if (MasterInt(photo, "ConditionId") == stepId)
            centerPhotoId = MasterInt(photo, "Id");
    return JsonValue::Object{
        {"center_photo_id", centerPhotoId}, {"updated_character_rank", rank}, {"updated_items", updatedItems}};
}

/// The unit takes on the avatar whose fragments are complete, which is open from now on, with the hair of its outfit.
/// An avatar that the player has no record of gets one.
JsonValue UpgradeAvatar(Call& call)
{
    JsonValue::Array& units = call.Document("shared/units/sub_units").Items();
    const auto unit = std::ranges::find_if(
        units, [&](const JsonValue& each) { return each["character"]["unit_id"] == call.body["unit_id"]; });
    if (unit == units.end())
        throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
    JsonValue& avatars = call.Document("shared/units/avatars");
    if (!avatars.FindItem("avatar_id", call.body["avatar_id"]))
        avatars.Items().push_back(JsonValue::Object{{"avatar_id", call.body["avatar_id"]}, {"fragment", 0}});
    JsonValue* avatar = avatars.FindItem("avatar_id", call.body["avatar_id"]);
    JsonValue::Array updated = OpenAvatar(call, *avatar);
    (*unit)["character"]["avatar_id"] = call.body["avatar_id"];
    // She steps out in the new form's own dress and hair, as its card shows her.
    JsonValue::Array openedHairs;
    if (const JsonValue* outfit =
            call.Document("shared/units/avatar_outfits").FindItem("avatar_id", call.body["avatar_id"])) {
        (*unit)["character"]["costume_id"] = (*outfit)["costume_id"];
        (*unit)["character"]["hair_id"] = (*outfit)["hair_id"];
        openedHairs.push_back((*outfit)["hair_id"]);
    }
    CountGrowthCampaigns(call);
    JsonValue answer = call.Answer();
    answer["opened_hair_ids"] = std::move(openedHairs);
    answer["player_avatar"] = *avatar;
    answer["updated_unit"] = call.player.Expand(*unit, call.now);
    answer["updated_items"] = std::move(updated);
    return answer;
}

const Routes unitsRoutes{
    {"/api/unit/avatar/upgrade", UpgradeAvatar},
    {"/api/deck/list", ListDecks},
    {"/api/deck/all_unit_deck/default_units", DefaultUnits},
    {"/api/deck/edit", EditDecks},
    {"/api/deck/all_unit_deck/edit", EditAllUnitDeck},
    {"/api/deck/assignment/edit", EditAssignments},
    {"/api/deck/total_battle_point", TotalBattlePoint},
    {"/api/unit/style/change", ChangeStyle},
    {"/api/unit/equipment/overwrite", OverwriteEquipment},
    {"/api/unit/equipment/set", SetEquipment},
    {"/api/sub_unit_mission/receive", ReceiveSubUnitMissions},
    {"/api/unit/mainunit/change", ChangeCenter},
    {"/api/unit/mainunit/restore_skill", RestoreCenterSkills},
    {"/api/unit/character_rank/unlock", UnlockCharacterRank},
    {"/api/skill/level/up", RaiseCenterSkill},
};

} // namespace

} // namespace Orvel::StandIn
