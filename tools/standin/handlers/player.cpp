#include "base/containers/collections.h"
#include "base/text/text.h"
#include "tools/standin/accounts.h"
#include "tools/standin/announcements.h"
#include "tools/standin/api_server.h"
#include "tools/standin/arenas.h"
#include "tools/standin/centre_skills.h"
#include "tools/standin/chats.h"
#include "tools/standin/friends.h"
#include "tools/standin/game_day.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/login_bonuses.h"
#include "tools/standin/lottery.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/names.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/tutorial_rivals.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr int NameUpdate = 10;
constexpr int DescriptionUpdate = 20;
constexpr int ProfileFrameUpdate = 90;
constexpr int ProfilePartPrice = 100;
/// The sample common setting of the same name.
constexpr int ChangePlayerNamePrice = 100;
constexpr int MusicMedalId = 1;
constexpr int MusicPrice = 50;
constexpr std::string_view Worlds = "/api/player/unsigned/world_list";

/// The new player's name, in the form in which her sign-up will send it.
JsonValue CheckName(Call& call)
{
    return Object{{"name", CheckedName(call, call.body["name"])}};
}

/// Where the account keeps the time that she asked for it to be deleted: on the list of her worlds, which is the
/// account's and not one character's.
constexpr std::string_view DeletionRequestedAt = "deletion_requested_at";

/// She leaves her guild and everybody's friend lists, as the deletion's confirmation tells her: a guild that she leads
/// goes to another member first, and one that she founded and is alone in is closed. Her requests to join the guilds
/// that players lead are taken back with her; her lines go from the chats, and nobody finds her by her friend id or
/// reaches her with a friend request.
void LeaveEverybody(Call& call)
{
    HandOverHerGuild(call);
    if (call.Document("shared/guild/role")["guild_id"].Int() != 0)
        LeaveHerGuild(call);
    WithdrawPlayersRequests(call);
    LeaveEveryFriendList(call);
    NoteCharacterDeleted(call);
    LeaveTheVersusLadder(call);
    TakeBackHerLines(call);
}

/// Her account waits to be deleted from her request on, and nothing takes the request back: a device that takes it up
/// again, by its id and password, meets the wait at its first question, the list of the worlds, and can only leave.
/// So each of her characters, the one she plays and those put away, leaves the others at once.
JsonValue RequestDeletion(Call& call)
{
    LeaveEverybody(call);
    const std::string key = PlayerKey(call);
    const std::string account = key.substr(0, key.find('/') + 1);
    for (const int world : call.player.PutAwayWorlds())
        ActAsPlayer(call, account + std::to_string(world), LeaveEverybody);
    call.Document(Worlds)[DeletionRequestedAt] = DateText(call.now);
    return {};
}

JsonValue ListTheAccountsWorlds(Call& call)
{
    if (call.Document(Worlds).Find(DeletionRequestedAt))
        throw Refusal{"Orvel.Player.PlayerDeleteRequestedError"};
    return call.Answer();
}

int WorldOf(const Call& call)
{
    const std::optional<std::string> world = call.request.Header("X-VEKK-WORLDID");
    return world ? std::atoi(world->c_str()) : 0;
}

/// The worlds of the player's list are those in which she has a character.
bool HasCharacterIn(Player& player, int worldId)
{
    const auto& worlds = player.Document(Worlds)["player_world_list"].Items();
    return std::any_of(worlds.begin(), worlds.end(),
                       [&](const JsonValue& world) { return world["world_id"] == worldId; });
}

/// Her character in the world of the call, as both lists of worlds tell it.
void TellHerCharacter(Call& call, std::string_view key, const JsonValue& value)
{
    for (const char* list : {"player_world_list", "all_world_list"})
        for (JsonValue& character : call.Document(Worlds)[list].Items())
            if (character["world_id"] == WorldOf(call) && character.Find("player_rank"))
                character[key] = value;
}

/// A later sign-in of the same game day, which begins at five in the morning, lists the bonuses as they stand.
void ShowNothingNewlyReceived(JsonValue& answer)
{
    for (const char* kind : {"lottery_login_bonus", "beginner_login_bonus", "campaign_login_bonus",
                             "comeback_login_bonus", "monthly_login_bonuses"}) {
        if (answer[kind].IsNull())
            continue;
        for (JsonValue& bonus : answer[kind].Items())
            bonus["is_received"] = false;
    }
    if (!answer["vip_login_bonus"].IsNull())
        answer["vip_login_bonus"]["is_received"] = false;
}

/// The push settings that a request names replace those of their kinds: the options' changes, and at each sign-in
/// the device's night switch, so that what the server keeps is what her switches show.
void KeepPushNotificationSettings(Call& call)
{
    Array& settings = call.Document("shared/initialize/player")["push_notification_settings"].Items();
    for (const JsonValue& changed : call.body["push_notification_settings"].Items()) {
        const auto same = [&](const JsonValue& setting) { return setting["type"] == changed["type"]; };
        if (const auto kept = std::ranges::find_if(settings, same); kept != settings.end())
            (*kept)["is_receive"] = changed["is_receive"];
        else
            settings.push_back(Object{{"type", changed["type"]}, {"is_receive", changed["is_receive"]}});
    }
}

/// A player who has no character in the world must sign up there first, as a new player at the end of her tutorial.
JsonValue SignIn(Call& call)
{
    if (const int worldId = WorldOf(call); worldId != 0 && !HasCharacterIn(call.player, worldId))
        throw Refusal{"Orvel.Player.PlayerNotExistsError"};
    CatchUpRank(call);
    CatchUpProfileRecords(call);
    CarryArenaBattlesOverSignIn(call);
    KeepPushNotificationSettings(call);
    // The Live list's Versus card names her place in the arena, or that she has not entered it, as her arena page
    // does; a new account's documents told them apart.
    for (const char* key : {"ranking", "ranking_type"})
        call.Document("shared/pvp/info")[key] = call.Document("shared/pvp/player")[key];
    const JsonValue& granted = call.player.notes["login_bonus_granted_day"];
    const bool isFirstEver = granted.IsNull();
    const bool isNewDay = !(granted == JsonValue(GameDayText(call.now)));
    call.player.notes["login_bonus_granted_day"] = GameDayText(call.now);
    // The documents of a player whom this server has not signed in yet stand for her first sign-in of the sample day,
    // and what it gave is dated at it. Come on a later day, she signs in on that day: the calendar's today is its date,
    // as a newcomer's is, and that day's bonuses are hers.
    if (isFirstEver) {
        PinPresentBox(call);
        if (GameDay(call.now) > GameDay(ApiServer::SampleGameTime()))
            ReceiveLoginBonusesOfTheDay(call);
    } else if (isNewDay) {
        ReceiveLoginBonusesOfTheDay(call);
    }
    JsonValue answer = call.Answer();
    if (!isNewDay)
        ShowNothingNewlyReceived(answer);
    // The VIP login bonus is that of the rank that her points give, as every other screen counts it.
    if (!answer["vip_login_bonus"].IsNull())
        answer["vip_login_bonus"]["vip_level"] = VipLevel(call);
    return answer;
}

/// Her tutorial had her strengthen the piece that her centre wears, once: it is at grow level 1, and its price, as the
/// strengthen tab named it (the first grow level's cost at the weapon's rate, each part rounded down), is paid.
void StrengthenOnce(Call& call, JsonValue& piece)
{
    constexpr int SilkThreadId = 1;
    float rate = 1;
    for (const MasterRow& setting : MasterRows(call.player, "equipment.table", "EquipmentTypeSetting"))
        if (setting.at("EquipmentType") == "weapon")
            rate = std::stof(setting.at("EnhanceMaterialRate"));
    for (const MasterRow& cost : MasterRows(call.player, "equipment.table", "EquipmentGrowResource")) {
        if (MasterInt(cost, "GrowLevel") != 1)
            continue;
        const auto price = [&](std::string_view column) {
            return static_cast<int64_t>(MasterInt(cost, column) * rate);
        };
        ChangeHolding(call, ItemType::money, 0, -price("NecessaryMoney"));
        ChangeHolding(call, ItemType::consumable_item, SilkThreadId, -price("NecessaryMaterialStone"));
        break;
    }
    piece["grow_level"] = 1;
    SetStatus(call, piece);
}

/// A practice piece comes with the additional status that the master data gives a piece of its grade and level (the
/// grade's customise value times the level's base customisation value), all in the main status of the type that may
/// wear it, as her tutorial showed it on the piece: the score and the power that she saw are those that she keeps.
void GiveAdditionalStatus(Call& call, JsonValue& piece)
{
    constexpr std::array<std::string_view, 3> MainStatuses{"strength", "agility", "intelligence"};
    int base = 0;
    for (const MasterRow& level : MasterRows(call.player, "equipment.table", "EquipmentLevel"))
        if (MasterInt(level, "Id") == piece["equipment_level_id"].Int())
            base = MasterInt(level, "BaseCustomizationValue");
    int grade = 0;
    for (const MasterRow& setting : MasterRows(call.player, "equipment.table", "EquipmentGradeSetting"))
        if (MasterInt(setting, "GradeType") == piece["grade_type"].Int())
            grade = MasterInt(setting, "GradeCustomizeValue");
    // The type that may wear it is named as the status that leads that type.
    for (const MasterRow& row : MasterRows(call.player, "equipment.table", "Equipment"))
        if (MasterInt(row, "Id") == piece["equipment_id"].Int() && Contains(MainStatuses, row.at("EquipableUnitType")))
            piece[row.at("EquipableUnitType")] = grade * base;
}

/// The centre that her tutorial chose leads her unit with the skills of her type, wears the practice piece of her
/// type, and is her picture.
void TakeCentre(Call& call, const JsonValue& unitId)
{
    const JsonValue* chosen = call.Document("shared/units/main_unit_catalogue").FindItem("unit_id", unitId);
    if (!chosen)
        throw Refusal{"Orvel.Player.PlayerNotExistsError"};
    JsonValue& centre = call.Document("shared/units/center");
    for (const char* key : {"unit_id", "character_id", "unit_type", "avatar_id", "hair_id"})
        centre[key] = (*chosen)[key];
    centre["costume_id"] = (*chosen)["character_id"].Int() * 10 + 1;
    centre["inserted_at"] = DateText(call.now);
    call.Document("shared/units/skills") = FirstCentreSkills(call, (*chosen)["unit_type"].Int());
    call.Document("shared/initialize/units")["opened_main_unit_avatar_ids"] = JsonValue::Array{(*chosen)["avatar_id"]};
    call.Document("shared/player")["profile_avatar"] =
        JsonValue::Object{{"avatar_id", (*chosen)["avatar_id"]}, {"is_main_unit", true}};
    // Her icon is her centre's look, as her tutorial showed her: she has it from now.
    for (const MasterRow& icon : MasterRows(call.player, "player.table", "ProfileIcon")) {
        if (icon.at("IconType") != "main_unit_avatar" || MasterInt(icon, "ReferenceId") != (*chosen)["avatar_id"].Int())
            continue;
        const JsonValue iconId = MasterInt(icon, "Id");
        JsonValue& icons = call.Document("shared/initialize/player")["profile_icons"];
        if (!icons.FindItem("profile_icon_id", iconId))
            icons.Items().push_back(
                JsonValue::Object{{"profile_icon_id", iconId}, {"inserted_at", DateText(call.now)}});
        call.Document("shared/player")["profile_icon_id"] = iconId;
        break;
    }
    call.Document("shared/home_photo")["unit_avatar_id"] = (*chosen)["avatar_id"];
    // The practice pieces are one for each unit type, in the order of the types.
    for (JsonValue& piece : call.Document("shared/cards/equipments").Items()) {
        GiveAdditionalStatus(call, piece);
        if (piece["equipment_id"] == centre["unit_type"]) {
            piece["unit_id"] = unitId;
            piece["is_main_unit"] = true;
            StrengthenOnce(call, piece);
        }
    }
}

/// Her chain of training missions is the one for her first member, to whom its "Go" leads: the beginner's is Hinata's.
void TrainFirstMember(Call& call, const JsonValue& unitId)
{
    const auto isTraining = [](const JsonValue& goal) {
        return goal["mission_category"] == 1 && goal["counts"] == "training";
    };
    const JsonValue& goals = call.Document("shared/missions/goals")["goals"];
    const auto hers = std::ranges::find_if(
        goals.Items(), [&](const JsonValue& goal) { return isTraining(goal) && goal["sub_unit_id"] == unitId; });
    if (hers == goals.Items().end())
        return;
    int group = 0;
    for (const MasterRow& mission : MasterRows(call.player, "missions.table", "MainMission"))
        if (MasterInt(mission, "Id") == (*hers)["mission_id"].Int())
            group = MasterInt(mission, "MissionGroupId");
    for (JsonValue& mission : call.Document("/api/mission/list")["main"]["entities"].Items()) {
        const bool isChain = std::ranges::any_of(goals.Items(), [&](const JsonValue& goal) {
            return isTraining(goal) && goal["mission_id"] == mission["mission_id"];
        });
        if (isChain) {
            mission["mission_id"] = (*hers)["mission_id"];
            mission["mission_group_id"] = group;
        }
    }
}

/// Her first members are those of the starting items' first two member pieces that are not of her centre's member, as
/// her tutorial opened them: nobody stands in her unit twice. The beginner's documents hold every member who may be
/// among them; she keeps hers, and they stand in the first places of her first deck, in that order.
void GiveFirstMembers(Call& call, const JsonValue& centre)
{
    constexpr size_t FirstMemberCount = 2;
    std::vector<const MasterRow*> pieces;
    for (const MasterRow& item : MasterRows(call.player, "tutorial.table", "InitialItems"))
        if (MasterItemType(item) == ItemType::avatar_fragment)
            pieces.push_back(&item);
    // In the order of their sets, and of the table within one.
    std::ranges::sort(pieces, {}, [](const MasterRow* item) { return std::pair(MasterInt(*item, "SetNumber"), item); });
    const JsonValue& catalogue = call.Document("shared/units/sub_unit_catalogue");
    JsonValue::Array units;
    for (const MasterRow* piece : pieces) {
        const JsonValue* member = catalogue.FindItem("avatar_id", MasterInt(*piece, "ItemId"));
        if (member && (*member)["character_id"] != centre["character_id"] && units.size() < FirstMemberCount)
            units.push_back((*member)["unit_id"]);
    }
    const auto isHers = [&](const JsonValue& unitId) { return std::ranges::find(units, unitId) != units.end(); };
    std::erase_if(call.Document("shared/units/sub_units").Items(),
                  [&](const JsonValue& unit) { return !isHers(unit["character"]["unit_id"]); });
    std::erase_if(call.Document("shared/units/avatars").Items(), [&](const JsonValue& avatar) {
        const JsonValue* member = catalogue.FindItem("avatar_id", avatar["avatar_id"]);
        return !member || !isHers((*member)["unit_id"]);
    });
    JsonValue::Array& places = call.Document("shared/units/decks").Items().at(0)["player_deck_units"].Items();
    for (size_t order = 0; order < places.size(); ++order)
        places[order]["unit_id"] = order < units.size() ? units[order] : JsonValue(0);
    if (!units.empty())
        TrainFirstMember(call, units.front());
}

/// A player who signs up in a world where she has no character is a new account: she starts with a beginner's
/// documents, the name and the centre that her tutorial chose, and that one character.
/// A new account's ids are its own: none of the sample player's, nor those of her accounts of other worlds, so that
/// the title, the transfer and the friend search tell her apart. They follow from her place among the accounts and
/// the world, and are kept with her sign-in.
void GiveOwnIds(Call& call, int worldId, bool isFirst)
{
    const auto& players = call.accounts.Players();
    const auto index = std::ranges::find_if(players, [&](const Player& player) { return &player == &call.player; });
    const int64_t account = index - players.begin() + 1;
    JsonValue& signIn = call.Document("/api/player/signin");
    signIn["player_short_id"] = Accounts::OwnShortId(static_cast<size_t>(account), worldId);
    signIn["player_friend_id"] = Accounts::OwnFriendId(static_cast<size_t>(account), worldId);
    // Each character is a player of her own: a later device's has an id of its own, and a character of a later world
    // has one of her own beside her account's first, so that a row that names her by her id alone is hers alone.
    for (const char* document : {"shared/player", "shared/events/myself"})
        call.Document(document)["player_id"] =
            call.accounts.CharacterId(static_cast<size_t>(account), worldId, isFirst);
}

JsonValue SignUp(Call& call)
{
    const int worldId = WorldOf(call);
    const bool isNewAccount = !HasCharacterIn(call.player, worldId);
    // The name that her tutorial checked is checked again, as the list may have grown since.
    if (isNewAccount && call.body["name"].IsString() && HoldsForbiddenWord(call, call.body["name"].String()))
        throw Refusal{"Orvel.NgWord.NgWordInSignupError"};
    if (isNewAccount) {
        const bool isFirst = call.Document(Worlds)["player_world_list"].Items().empty();
        // Read before she starts anew, with the account's list of worlds that keeps it.
        const bool hasFoughtTutorialRival = TakeTutorialRival(call.player, worldId);
        // Her character of another world is put away, to be taken up again as she plays there.
        if (HasCharacterIn(call.player, call.player.World()))
            call.player.SwitchWorld(worldId);
        else
            call.player.StartNew();
        TakeCentre(call, call.body["main_unit_id"]);
        GiveFirstMembers(call, call.Document("shared/units/center"));
        ForgetPurchases(call);
        // Her welcome gift is given as she signs up, with the login bonuses of her first day.
        PinPresentBox(call);
        call.Document("shared/player")["world_id"] = worldId;
        call.Document("shared/events/myself")["player_name"] = call.body["name"];
        // Her members and her centre are at the level of her first rank, and her centre leads with the skills that it
        // opens.
        CatchUpRank(call);
        RecountUnits(call);
        PlaceOpenCentreSkills(call);
        // The arena knows her by the units that her tutorial gave her, as if she had registered them.
        SyncArenaDeck(call);
        call.player.notes[ExArenaEnteredOnNote] = GameDayText(call.now);
        call.Document("shared/pvp/decks")["last_sync_at"] = DateText(call.now);
        // Her first sign-in is a day of her own: it gives that day's login bonuses, as every day after does, and her
        // log-in of that day counts.
        call.player.notes["login_bonus_granted_day"] = "";
        CountDeed(call, Deed::Login);
        // The stages that her tutorial cleared count among the stages that she has cleared, as her profile tells them,
        // whichever road she took; the rival that the played tutorial had her beat was taken on today, her first day,
        // and one who skipped it took on none.
        const int tutorialClears = call.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int();
        CountDeed(call, Deed::StageClear, tutorialClears);
        if (hasFoughtTutorialRival)
            CountDeed(call, Deed::RivalChallenge, tutorialClears);
        GiveOwnIds(call, worldId, isFirst);
    }
    call.Document("shared/player")["name"] = call.body["name"];
    JsonValue& worlds = call.Document(Worlds);
    for (JsonValue& world : worlds["all_world_list"].Items()) {
        if (world["world_id"] != worldId)
            continue;
        // The list of all worlds tells her character there as the list of hers does.
        world["player_name"] = call.body["name"];
        world["player_rank"] = 1;
        world["main_unit_id"] = call.body["main_unit_id"];
        world["last_loggedin_at"] = DateText(call.now);
        if (!HasCharacterIn(call.player, worldId))
            worlds["player_world_list"].Items().push_back(world);
        break;
    }
    JsonValue answer = call.Answer();
    const JsonValue& signIn = call.Document("/api/player/signin");
    for (const char* id : {"player_short_id", "player_friend_id"})
        answer[id] = signIn[id];
    return answer;
}

/// Where the player's document keeps each part of the profile that an update may set, beside the name and the
/// description. Its value travels as text: a number, or "True" and "False".
struct ProfilePart {
    int type;
    std::string_view object;
    std::string_view key;
    bool isSwitch = false;
};
constexpr std::array ProfileParts{
    ProfilePart{30, "", "emblem_id"},
    ProfilePart{40, "", "profile_icon_id"},
    ProfilePart{50, "", "profile_icon_frame_id"},
    ProfilePart{60, "profile_avatar", "is_main_unit", true},
    ProfilePart{70, "profile_avatar", "avatar_id"},
    ProfilePart{80, "", "sub_emblem_id"},
    ProfilePart{90, "", "profile_frame_id"},
    ProfilePart{100, "profile_display_setting", "is_pvp_ranking_display", true},
    ProfilePart{110, "profile_display_setting", "is_guild_raid_best_score_display", true},
    ProfilePart{120, "profile_display_setting", "is_cleared_max_stage_display", true},
    ProfilePart{130, "profile_display_setting", "is_cleared_max_lesson_stage_display", true},
};

void KeepProfilePart(JsonValue& player, const ProfilePart& part, const std::string& value)
{
    JsonValue& owner = part.object.empty() ? player : player[part.object];
    if (part.isSwitch) {
        owner[part.key] = value == "True";
        return;
    }
    int64_t number = 0;
    if (const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        error == std::errc() && end == value.data() + value.size())
        owner[part.key] = number;
}

/// A frame is hers to show once it is open to her and, where it has a price, bought: a frame sent otherwise is refused,
/// as its purchase is, so that no profile shows a frame that was never paid for.
void CheckFrameIsHers(Call& call, const JsonValue& parameter)
{
    int64_t id = 0;
    const std::string& value = parameter["value"].String();
    if (std::from_chars(value.data(), value.data() + value.size(), id).ec != std::errc())
        return;
    const JsonValue frameId = id;
    const JsonValue& player = call.Document("shared/initialize/player");
    bool isFree = false;
    for (const MasterRow& frame : MasterRows(call.player, "player.table", "ProfileFrame"))
        if (MasterInt(frame, "Id") == id)
            isFree = MasterInt(frame, "Price") == 0;
    if (!player["open_profile_frames"].FindItem("profile_frame_id", frameId) ||
        (!isFree && !player["activated_profile_frames"].FindItem("profile_frame_id", frameId)))
        throw Refusal{"Orvel.Player.ProfileFrameNotOpenError"};
}

JsonValue UpdateProfile(Call& call)
{
    Array paid;
    // Told back as kept, a name without the white space around it.
    JsonValue updated = call.body["update_params"];
    // Other players read her comment as they read her name, so it meets the same list of words; a refusal keeps
    // every part of the visit as it was, so that she can mend the comment and close again.
    for (const JsonValue& parameter : updated.Items()) {
        if (parameter["type"] == DescriptionUpdate && parameter["value"].IsString() &&
            HoldsForbiddenWord(call, parameter["value"].String()))
            throw Refusal{"Orvel.NgWord.NgWordToastError"};
        if (parameter["type"] == ProfileFrameUpdate && parameter["value"].IsString())
            CheckFrameIsHers(call, parameter);
    }
    for (JsonValue& parameter : updated.Items()) {
        if (parameter["type"] == NameUpdate) {
            const JsonValue name = CheckedName(call, parameter["value"]);
            parameter["value"] = name;
            if (name == call.Document("shared/player")["name"])
                throw Refusal{"Orvel.Player.SameNameError"};
            // Paid before it is kept, so that a refusal leaves her old name.
            Append(paid, SpendCoins(call, ChangePlayerNamePrice));
            call.Document("shared/player")["name"] = name;
            call.Document("shared/events/myself")["player_name"] = name;
            TellHerCharacter(call, "player_name", name);
        } else if (parameter["type"] == DescriptionUpdate) {
            call.Document("shared/player")["description"] = parameter["value"];
        } else if (const auto part = std::ranges::find(ProfileParts, parameter["type"].Int(), &ProfilePart::type);
                   part != ProfileParts.end() && parameter["value"].IsString()) {
            KeepProfilePart(call.Document("shared/player"), *part, parameter["value"].String());
        }
    }
    return Object{{"update_params", updated}, {"updated_items", paid}};
}

Array PayForProfilePart(Call& call)
{
    return SpendCoins(call, ProfilePartPrice);
}

/// What a still or a frame costs, from the price list beside the player's documents; one that is not on it is not
/// for sale.
int64_t ProfilePrice(Call& call, std::string_view list, const JsonValue& id)
{
    const JsonValue* price = call.Document("shared/profile_prices")[list].Find(std::to_string(id.Int()));
    if (!price)
        throw Refusal{"Orvel.Player.NotForSaleError"};
    return price->Long();
}

/// A sub unit's still is bought once, for coins of every kind.
JsonValue BuyProfileAvatar(Call& call)
{
    const JsonValue& id = call.body["unit_avatar_id"];
    JsonValue& bought = call.Document("shared/initialize/player")["activated_sub_unit_avatar_ids"];
    const auto& ids = bought.Items();
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        throw Refusal{"Orvel.Player.AlreadyBoughtError"};
    const JsonValue::Array paid = SpendCoins(call, ProfilePrice(call, "stills", id));
    bought.Items().push_back(id);
    return Object{{"unit_avatar_id", id}, {"updated_items", paid}};
}

/// A frame that the player has been given is bought once, for coins of every kind.
JsonValue BuyProfileFrame(Call& call)
{
    const JsonValue& id = call.body["profile_frame_id"];
    JsonValue& player = call.Document("shared/initialize/player");
    if (!player["open_profile_frames"].FindItem("profile_frame_id", id))
        throw Refusal{"Orvel.Player.ProfileFrameNotOpenError"};
    if (player["activated_profile_frames"].FindItem("profile_frame_id", id))
        throw Refusal{"Orvel.Player.AlreadyBoughtError"};
    const JsonValue::Array paid = SpendCoins(call, ProfilePrice(call, "frames", id));
    const JsonValue frame = Object{{"profile_frame_id", id}, {"inserted_at", DateText(call.now)}};
    player["activated_profile_frames"].Items().push_back(frame);
    return Object{{"activated_profile_frame", frame}, {"updated_items", paid}};
}

JsonValue BuyProfileIcon(Call& call)
{
    Array updated = PayForProfilePart(call);
    updated.push_back(ChangeHolding(call, ItemType::profile_icon, call.body["profile_icon_id"].Int(), 1));
    return Object{{"updated_items", updated}};
}

JsonValue FinishTutorial(Call& call)
{
    call.Document("shared/initialize/player")["player_tutorial_ids"].Items().push_back(call.body["tutorial_id"]);
    return call.body;
}

/// The EXP that waited beyond the old limit counts at once: her rank rises to what it reaches, and her members with it,
/// as the client's rank rises on this answer and reads her units again for it.
JsonValue Evolve(Call& call)
{
    JsonValue& count = call.Document("shared/player")["evolution_count"];
    const int before = count.Int();
    count = before + 1;
    CatchUpRank(call);
    return Object{{"before_evolution_count", before}, {"after_evolution_count", count}};
}

JsonValue ChangeHomePhoto(Call& call)
{
    JsonValue& setting = call.Document("shared/home_photo");
    setting = call.body;
    setting.Remove("exchange_bgm_id");
    setting["bgm_updated_at"] = DateText(call.now);
    return setting;
}

/// A music bought once is the player's: the home's music list shows it from then on, and it is not sold twice.
JsonValue ExchangeMusic(Call& call)
{
    Array& owned = call.Document("shared/initialize/player")["exchanged_bgm_ids"].Items();
    if (Contains(owned, call.body["exchange_bgm_id"]))
        throw Refusal{"Orvel.Item.NotExchangeableError"};
    Array updated{ChangeHolding(call, ItemType::medal, MusicMedalId, -MusicPrice)};
    owned.push_back(call.body["exchange_bgm_id"]);
    return Object{{"exchange_bgm_id", call.body["exchange_bgm_id"]}, {"updated_items", std::move(updated)}};
}

/// Takes a style's price: `{type, id, quantity}`. Being short is the error that the game's server gives.
Array PayForStyle(Call& call, const JsonValue& type, const JsonValue& id, const JsonValue& quantity)
{
    try {
        return {ChangeHolding(call, static_cast<ItemType>(type.Int()), id.Int(), -quantity.Long())};
    } catch (const Refusal&) {
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    }
}

/// What a style costs is in the price table: a costume's own item when it has one, else its theme's.
const JsonValue& PriceRow(Call& call, std::string_view list, std::string_view key, const JsonValue& id)
{
    const JsonValue* row = call.Document("shared/style_prices")[list].FindItem(key, id);
    if (!row)
        throw Refusal{"Orvel.Item.NotExchangeableError"};
    return *row;
}

Array PayForCostume(Call& call, const JsonValue& costumeId)
{
    const JsonValue& costume = PriceRow(call, "costumes", "costume_id", costumeId);
    const JsonValue* part = call.Document("shared/style_prices")["part_exchanges"].FindItem("costume_id", costumeId);
    const JsonValue& item = part ? *part : PriceRow(call, "themes", "theme_id", costume["theme_id"]);
    return PayForStyle(call, item["type"], item["id"], costume["quantity"]);
}

JsonValue ExchangeCostume(Call& call)
{
    const JsonValue& id = call.body["costume_id"];
    const Array paid = PayForCostume(call, id);
    JsonValue& costumes = call.Document("shared/initialize/player")["player_costumes"];
    if (!costumes.FindItem("costume_id", id))
        costumes.Items().push_back(Object{{"costume_id", id}});
    JsonValue& costume = *costumes.FindItem("costume_id", id);
    costume["character_ids"].Items().push_back(call.body["character_id"]);
    return Object{{"player_costume", costume}, {"updated_items", paid}};
}

JsonValue ExchangeHair(Call& call)
{
    const JsonValue& hair = PriceRow(call, "hairs", "hair_id", call.body["hair_id"]);
    const Array paid = PayForStyle(call, hair["type"], hair["id"], hair["quantity"]);
    call.Document("shared/initialize/player")["possession_hair_ids"].Items().push_back(call.body["hair_id"]);
    return Object{{"opaned_hair_id", call.body["hair_id"]}, {"updated_items", paid}};
}

/// Each member's chosen centre photo is kept, one for each member, as the next sign-in tells it.
JsonValue SetCenterPhoto(Call& call)
{
    const JsonValue chosen =
        Object{{"character_id", call.body["character_id"]}, {"current_center_photo_id", call.body["center_photo_id"]}};
    Array& current = call.Document("shared/initialize/units")["player_current_center_photos"].Items();
    std::erase_if(current, [&](const JsonValue& photo) { return photo["character_id"] == chosen["character_id"]; });
    current.push_back(chosen);
    return Object{{"player_current_center_photo", chosen}};
}

/// The settings that the player changed replace those of their kinds.
JsonValue EditPushNotifications(Call& call)
{
    KeepPushNotificationSettings(call);
    return Object{};
}

/// An entry of the body takes the place of the stored one of its mode and number, so that an edit of one song keeps
/// the rest of every list. A place that she has not, or a song that she does not own, refuses the whole edit.
JsonValue EditSetLists(Call& call)
{
    Array& stored = call.Document("shared/set_lists").Items();
    Array updated;
    for (const JsonValue& entry : call.body["set_lists"].Items()) {
        const auto isSamePlace = [&](const JsonValue& other) {
            return other["game_mode"].Int() == entry["game_mode"].Int() &&
                   other["set_list_number"].Int() == entry["set_list_number"].Int();
        };
        const auto place = std::find_if(stored.begin(), stored.end(), isSamePlace);
        if (place == stored.end())
            throw Refusal{"Orvel.SetList.SetListNotFoundError"};
        if (Holding(call, ItemType::music, entry["music_id"].Int()) < 1)
            throw Refusal{"Orvel.SetList.MusicNotPossessedError"};
        (*place)["music_id"] = entry["music_id"];
        updated.push_back(*place);
    }
    return Object{{"updated_set_lists", updated}};
}

/// What the start-up sequence opens by itself: no announcements when she asked not to see them again on this game day
/// (the time that she did so comes with her initialize); the announcements opened from the menu are asked for apart.
void HoldBackAnnouncementsConfirmedToday(const Call& call, JsonValue& answer)
{
    const JsonValue& confirmed = call.body["announcement_confirmed_at"];
    if (!confirmed.IsString())
        return;
    const std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(confirmed.String());
    if (!at || GameDay(*at) != GameDay(call.now))
        return;
    for (auto& [tag, list] : answer["announcements"].Members())
        list["announcements"] = Array{};
}

/// The pictures that greet her after she signs in tell of what runs now: the client shows each that it has not shown
/// yet, whatever its dates, so one whose term has not begun or has ended is left out of the answer.
void KeepPopUpImagesOfTheirTerm(Call& call, JsonValue& answer)
{
    if (!answer.Find("popup_images"))
        return;
    JsonValue::Array kept;
    for (const JsonValue& image : answer["popup_images"].Items()) {
        const JsonValue dated = call.player.Expand(image, call.now);
        const auto start = DateTimeOffset::TryParse(dated["start_at"].IsString() ? dated["start_at"].String() : "");
        const auto end = DateTimeOffset::TryParse(dated["end_at"].IsString() ? dated["end_at"].String() : "");
        if ((!start || *start <= call.now) && (!end || call.now < *end))
            kept.push_back(image);
    }
    answer["popup_images"] = std::move(kept);
}

/// The rank at which the master data opens the events (`unlock_raid`): below it no raid challenge waits for her.
constexpr int64_t RankThatOpensTheEvents = 11;

const Routes playerRoutes{
    {"/api/player/signin", SignIn},
    {"/api/player/signup", SignUp},
    {"/api/player/unsigned/name/check", CheckName},
    {"/api/player/unsigned/delete_request", RequestDeletion},
    {"/api/player/unsigned/world_list", ListTheAccountsWorlds},
    {"/api/player/profile/update", UpdateProfile},
    {"/api/player/profile_avatar/buy", BuyProfileAvatar},
    {"/api/player/profile_frame/buy", BuyProfileFrame},
    {"/api/player/profile_icon/buy", BuyProfileIcon},
    {"/api/player/tutorial/progress", FinishTutorial},
    {"/api/player/initialize",
     [](Call& call) {
         JudgeMemberMissions(call);
         KeepTrustStepsHeld(call);
         JsonValue answer = call.Answer();
         KeepPopUpImagesOfTheirTerm(call, answer);
         HoldBackAnnouncementsConfirmedToday(call, answer);
         MarkReadAnnouncements(call, answer);
         MarkEmptyBoxes(call, answer);
         if (call.Document("shared/player")["rank"].Long() < RankThatOpensTheEvents)
             answer["has_challenge_raid"] = false;
         TellNoRaidOutsideAGuild(call, answer);
         // The passports that she holds: one whose end has passed is hers no more, and its buffs count nowhere.
         if (answer.Find("passports")) {
             JsonValue::Array held;
             for (const JsonValue& passport : answer["passports"].Items())
                 if (HoldsPassport(call, passport))
                     held.push_back(passport);
             answer["passports"] = std::move(held);
         }
         // The players whom she blocked are those of her block list as she left it, so that the chat hides their
         // lines from her first screen on.
         JsonValue::Array blocked;
         const JsonValue blockList = call.player.Expand(call.Document("/api/friend/block_list"), call.now);
         for (const JsonValue& entry : blockList["block_list"].Items())
             blocked.push_back(Object{{"player_id", entry["player_id"]}, {"world_id", entry["world_id"]}});
         answer["block_list"] = std::move(blocked);
         // Award Live's leading producers are last week's first three, as its ranking lists them.
         answer["pvp_ex_top_players"] = ExTopPlayers(call);
         // Her guild as she stands in it: its points, and whether an offering is left to her today, which none is to
         // one in no guild.
         if (answer.Find("has_flower_stand_remaining_enhance")) {
             answer["has_flower_stand_remaining_enhance"] =
                 call.Document("shared/guild/role")["guild_id"].Int() != 0 &&
                 call.Document("/api/flower_stand/overview")["remaining_enhance_count"].Int() > 0;
             answer["guild_point"] = call.Document("shared/guild/info")["guild_point"];
         }
         return answer;
     }},
    {"/api/player/profile/get",
     [](Call& call) {
         CatchUpProfileRecords(call);
         return call.Answer();
     }},
    {"/api/player/evolution", Evolve},
    {"/api/player/photo/change", ChangeHomePhoto},
    {"/api/player/photo/exchange_bgm", ExchangeMusic},
    {"/api/costume/exchange", ExchangeCostume},
    {"/api/hair/exchange", ExchangeHair},
    {"/api/center_photo/set_center_photo", SetCenterPhoto},
    {"/api/push_notification/setting/edit", EditPushNotifications},
    {"/api/set_list/edit", EditSetLists},
};

/// The places of each unit that her rank opens, by the client's table of them: those newly opened stand empty, as the
/// client counts a deck's places by her rank and refuses a deck of another count.
void OpenDeckPlaces(Call& call, int64_t rank)
{
    size_t places = 0;
    for (const MasterRow& row : MasterRows(call.player, "members.table", "DeckMaxPosition"))
        if (MasterInt(row, "FromRank") <= rank)
            places = std::max(places, static_cast<size_t>(MasterInt(row, "MaxPosition")));
    for (JsonValue& deck : call.Document("shared/units/decks").Items()) {
        JsonValue::Array& units = deck["player_deck_units"].Items();
        while (units.size() < places)
            units.push_back(Object{{"deck_number", deck["deck_number"]},
                                   {"position", static_cast<int64_t>(units.size() + 1)},
                                   {"sub_unit_memoria_id", 0},
                                   {"unit_id", 0}});
    }
}

/// What her rank raises. A member's level is her producer's rank, as the client shows it for a member whom she has yet
/// to meet: every member that she has and her centre rise with her rank, with the parameters and the power of their
/// new level, and the growth campaigns count them again. The centre's skills are open from the ranks that they name,
/// as the rank-up promises, and not before.
void GrowWithRank(Call& call, const JsonValue& rank)
{
    for (JsonValue& unit : call.Document("shared/units/sub_units").Items()) {
        if (unit["character"]["unit_level"] == rank)
            continue;
        unit["character"]["unit_level"] = rank;
        RecountSubUnit(call, unit);
    }
    if (JsonValue& centre = call.Document("shared/units/center"); !(centre["unit_level"] == rank)) {
        centre["unit_level"] = rank;
        RecountMainUnits(call);
    }
    for (JsonValue& skill : call.Document("shared/units/skills").Items())
        skill["is_open"] = skill["opened_player_rank"].Long() <= rank.Long();
    CountGrowthCampaigns(call);
}

/// The highest rank that her evolution lets her reach: the EXP beyond it waits for the next evolution, as the client
/// counts it.
int64_t RankLimit(Call& call, int evolutionCount)
{
    int64_t limit = 1;
    for (const MasterRow& row : MasterRows(call.player, "player.table", "PlayerRank"))
        if (MasterInt(row, "EvolutionCount") <= evolutionCount)
            limit = std::max<int64_t>(limit, MasterInt(row, "Rank"));
    return limit;
}

} // namespace

void CatchUpRank(Call& call)
{
    JsonValue& player = call.Document("shared/player");
    const auto& ranks = call.Document("shared/player_ranks")["rank_exp"].Items();
    const int64_t exp = player["exp"].Long();
    const int64_t reached = std::min<int64_t>(
        std::count_if(ranks.begin(), ranks.end(), [&](const JsonValue& at) { return at.Long() <= exp; }),
        RankLimit(call, player["evolution_count"].Int()));
    if (reached > player["rank"].Long())
        player["rank"] = reached;
    // Also for a rank that a state kept from before reached without them.
    OpenDeckPlaces(call, player["rank"].Long());
    GrowWithRank(call, player["rank"]);
    TellHerCharacter(call, "player_rank", player["rank"]);
    // A rank mission that her rank passes is hers to claim, and the home's badge tells it.
    JudgeStateMissions(call);
}

int64_t GainPlayerExp(Call& call, int64_t exp)
{
    JsonValue& player = call.Document("shared/player");
    const int64_t before = player["exp"].Long();
    player["exp"] = before + exp;
    CatchUpRank(call);
    return before;
}

void CatchUpProfileRecords(Call& call)
{
    JsonValue& shown = call.Document("shared/profile_achievements");
    const JsonValue& produce = call.Document("shared/produce/status");
    shown["cleared_max_stage_id"] = produce["stage"]["cleared_max_stage_id"];
    shown["cleared_max_lesson_stage_id"] = produce["lesson_stage"]["cleared_max_lesson_stage_id"];
    const JsonValue& arena = call.Document("shared/pvp/player");
    shown["pvp_ranking"] = arena["ranking"];
    shown["pvp_ranking_type"] = arena["ranking_type"];
}

void TellHerCentre(Call& call, const JsonValue& unitId)
{
    TellHerCharacter(call, "main_unit_id", unitId);
}

void RecordRaidScore(Call& call, int64_t score)
{
    JsonValue& best = call.Document("shared/profile_achievements")["guild_raid_best_score"];
    if (score > best.Long())
        best = score;
}

bool HoldsForbiddenWord(Call& call, std::string_view text)
{
    const std::string lowered = ToLower(text);
    for (const JsonValue& word : call.Document("shared/forbidden_words")["words"].Items())
        if (word.IsString() && !word.String().empty() && lowered.find(ToLower(word.String())) != std::string::npos)
            return true;
    return false;
}

std::string CheckedName(Call& call, const JsonValue& name)
{
    std::string kept = name.IsString() ? Trim(name.String()) : std::string();
    if (kept.empty())
        throw Refusal{"Orvel.InputString.WordIsBlankError"};
    if (HoldsForbiddenWord(call, kept))
        throw Refusal{"Orvel.NgWord.NgWordToastError"};
    return kept;
}

} // namespace Orvel::StandIn
