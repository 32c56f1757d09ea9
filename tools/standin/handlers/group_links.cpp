#include "tools/standin/group_links.h"
#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/memoria_skills.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace Orvel::StandIn {
namespace {

/// The player's part of the guild's information: own cards, borrowed cards and the request for fragments.
JsonValue& GroupLinks(Call& call)
{
    return call.Document("/api/guild/info")["group_links"];
}

struct Frame {
    int board = 0;
    int card = 0;
};

Frame FrameOf(Call& call, const JsonValue& frameId, std::string_view refusal)
{
    const JsonValue* frame = call.Document(GroupLinkBoardsPath)["frames"].Find(std::to_string(frameId.Int()));
    if (!frame)
        throw Refusal{std::string(refusal)};
    return {(*frame)["board"].Int(), (*frame)["card"].Int()};
}

/// The guild's members, with the level of each card that they have opened: the sample's, and the server's players in
/// her guild as their own cards stand.
JsonValue::Array Members(Call& call)
{
    JsonValue::Array members =
        Where(call.player.Expand(call.Document(GroupLinkBoardsPath), call.now)["members"].Items(),
              [&](const JsonValue& member) { return IsGuildMate(call, member); });
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0)
        return members;
    for (const auto& [key, mate] : OtherPlayersInGuildByKey(call, guildId))
        ActAsPlayer(call, key, [&](Call& hers) {
            JsonValue member = JsonValue::Object{};
            for (const char* field : {"player_id", "world_id", "name"})
                member[field] = hers.Document("shared/player")[field];
            JsonValue cards = JsonValue::Object{};
            for (const JsonValue& own : GroupLinks(hers)["player_group_links_cards"].Items())
                if (own["open_at"].IsString() && !own["open_at"].String().empty())
                    cards[std::to_string(own["group_links_card_id"].Int())] = own["level"].Int();
            member["cards"] = std::move(cards);
            members.push_back(std::move(member));
        });
    return members;
}

/// What the accounts share of the group links: the last id that a player's request for fragments took, and what the
/// server's players have given to the requests of the sample's members (`given_to_members`, by request id and then
/// by player), so that a member's request is one for everybody who reads it.
JsonValue& SharedGroupLinks(Call& call)
{
    JsonValue& shared = call.accounts.shared["group_links"];
    if (!shared.IsObject())
        shared = JsonValue::Object{};
    if (!shared["given_to_members"].IsObject())
        shared["given_to_members"] = JsonValue::Object{};
    return shared;
}

/// What the server's players other than her have given to a request of one of the sample's members. Hers her own
/// documents hold.
int GivenByOthers(Call& call, const JsonValue& requestId)
{
    const JsonValue* byPlayer = SharedGroupLinks(call)["given_to_members"].Find(std::to_string(requestId.Int()));
    if (!byPlayer)
        return 0;
    const std::string me = PlayerKey(call);
    int given = 0;
    for (const auto& [who, count] : byPlayer->Members())
        if (who != me)
            given += count.Int();
    return given;
}

/// Whether a date of the documents, "$now" and all, has passed.
bool HasPassed(Call& call, const JsonValue& date)
{
    const auto parsed = DateTimeOffset::TryParse(call.player.Expand(date, call.now).String());
    return !parsed || *parsed < call.now;
}

/// The open requests of her guild's members, with what the others have given to them.
JsonValue::Array MatesRequests(Call& call)
{
    JsonValue::Array requests =
        Where(call.player.Expand(call.Document(GroupLinkBoardsPath), call.now)["requests"].Items(),
              [&](const JsonValue& request) {
                  return IsGuildMate(call, request["player"]) && !HasPassed(call, request["end_at"]);
              });
    for (JsonValue& request : requests)
        request["numer"] = std::min(request["denom"].Int(),
                                    request["numer"].Int() + GivenByOthers(call, request["fragment_request_id"]));
    return requests;
}

const JsonValue* FindMember(const JsonValue::Array& members, const JsonValue& playerId, const JsonValue& worldId)
{
    const auto found = std::ranges::find_if(members, [&](const JsonValue& member) {
        return member["player_id"] == playerId && member["world_id"] == worldId;
    });
    return found == members.end() ? nullptr : &*found;
}

int LevelOf(const JsonValue& member, int cardId)
{
    const JsonValue* level = member["cards"].Find(std::to_string(cardId));
    return level ? level->Int() : 0;
}

bool HasOpened(Call& call, int cardId)
{
    const JsonValue* own = GroupLinks(call)["player_group_links_cards"].FindItem("group_links_card_id", cardId);
    return own && !(*own)["open_at"].String().empty();
}

JsonValue Returned(int cardId = 0, int boardId = 0)
{
    return JsonValue::Object{{"group_links_card_id", cardId}, {"group_links_id", boardId}};
}

/// Takes the board's borrowed card back, if it is the one that `keeps` does not want; answers what went back.
JsonValue ReturnBorrowed(Call& call, int boardId, const std::function<bool(const JsonValue&)>& isReturned)
{
    JsonValue::Array& borrowed = GroupLinks(call)["borrowing_cards"].Items();
    const auto found = std::ranges::find_if(
        borrowed, [&](const JsonValue& card) { return card["group_links_id"].Int() == boardId && isReturned(card); });
    if (found == borrowed.end())
        return Returned();
    JsonValue returned = Returned((*found)["group_links_card_id"].Int(), boardId);
    borrowed.erase(found);
    return returned;
}

/// The members who have opened the frame's card. A lender who has left the guild, or no longer has the card, has it
/// back.
JsonValue MemberCardList(Call& call)
{
    const Frame frame = FrameOf(call, call.body["group_links_frame_id"], "Orvel.GroupLinks.MismatchGuildError");
    const JsonValue::Array members = Members(call);
    JsonValue::Array cards;
    for (const JsonValue& member : members) {
        if (const int level = LevelOf(member, frame.card); level > 0)
            cards.push_back(JsonValue::Object{{"level", level},
                                              {"name", member["name"]},
                                              {"player_id", member["player_id"]},
                                              {"world_id", member["world_id"]}});
    }
    JsonValue returned = Returned();
    if (!call.body["lender_player_id"].String().empty()) {
        const JsonValue* lender = FindMember(members, call.body["lender_player_id"], call.body["lender_world_id"]);
        if (!lender || LevelOf(*lender, frame.card) == 0)
            returned = ReturnBorrowed(call, frame.board, [&](const JsonValue& card) {
                return card["player_id"] == call.body["lender_player_id"];
            });
    }
    const JsonValue* lottery = call.Document(GroupLinkBoardsPath)["lottery_of_card"].Find(std::to_string(frame.card));
    return JsonValue::Object{{"card_list", cards},
                             {"related_group_links_gacha_id", lottery ? lottery->Int() : 0},
                             {"returned_borrowing_card", returned}};
}

/// Fills the frame with the player's own card; a borrowed copy of it goes back to its lender.
JsonValue SetMyCard(Call& call)
{
    const Frame frame = FrameOf(call, call.body["group_links_frame_id"], "Orvel.GroupLinks.FailureSetNotOpenCardError");
    if (!HasOpened(call, frame.card))
        throw Refusal{"Orvel.GroupLinks.FailureSetNotOpenCardError"};
    return JsonValue::Object{{"returned_borrowing_card", ReturnBorrowed(call, frame.board, [&](const JsonValue& card) {
                                  return card["group_links_card_id"].Int() == frame.card;
                              })}};
}

/// Borrows a member's copy for the frame. A board borrows one card at a time, so its earlier one goes back.
JsonValue SetMemberCard(Call& call)
{
    const Frame frame =
        FrameOf(call, call.body["group_links_frame_id"], "Orvel.GroupLinks.BorrowOtherGuildMemberError");
    const JsonValue::Array members = Members(call);
    const JsonValue* member = FindMember(members, call.body["borrowing_player_id"], call.body["borrowing_world_id"]);
    if (!member)
        throw Refusal{"Orvel.GroupLinks.BorrowOtherGuildMemberError"};
    const int level = LevelOf(*member, frame.card);
    if (level == 0)
        throw Refusal{"Orvel.GroupLinks.FailureBorrowMemberCardNotOpenedError"};

    JsonValue returned = ReturnBorrowed(call, frame.board, [](const JsonValue&) { return true; });
    JsonValue borrowed = JsonValue::Object{{"group_links_card_id", frame.card},
                                           {"group_links_id", frame.board},
                                           {"level", level},
                                           {"player_id", (*member)["player_id"]},
                                           {"world_id", (*member)["world_id"]}};
    GroupLinks(call)["borrowing_cards"].Items().push_back(borrowed);
    return JsonValue::Object{{"borrowing_card", borrowed}, {"returned_borrowing_card", returned}};
}

/// Raises the player's own card one level for the fragments of the next. A level that is not the one the server
/// holds is refused, so a client that has not heard of an earlier step cannot spend twice.
JsonValue EnhanceCard(Call& call)
{
    const int cardId = call.body["group_links_card_id"].Int();
    JsonValue* own = GroupLinks(call)["player_group_links_cards"].FindItem("group_links_card_id", cardId);
    if (!own || (*own)["open_at"].String().empty())
        throw Refusal{"Orvel.GroupLinks.FailureEnhanceNotOpenCardError"};
    const int level = (*own)["level"].Int();
    if (call.body["before_level"].Int() != level)
        throw Refusal{"Orvel.GroupLinks.MismatchBeforeEnhancementLevelError"};
    const JsonValue& boards = call.Document(GroupLinkBoardsPath);
    const JsonValue& steps = boards["fragments_for_level"][boards["rarity_of_card"][std::to_string(cardId)].String()];
    if (level >= static_cast<int>(steps.Items().size()))
        throw Refusal{"Orvel.GroupLinks.AlreadyMaximumLevelError"};
    const int required = steps.At(static_cast<size_t>(level)).Int();
    if ((*own)["fragment_quantity"].Int() < required)
        throw Refusal{"Orvel.GroupLinks.NotEnoughFragmentError"};

    JsonValue spent = ChangeHolding(call, ItemType::group_links_card_fragment, cardId, -required);
    own = GroupLinks(call)["player_group_links_cards"].FindItem("group_links_card_id", cardId);
    (*own)["level"] = level + 1;
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"new_level", level + 1},
                             {"updated_items", JsonValue::Array{spent}}};
}

/// The first id of a request for fragments that one of the server's players makes, above those of the sample's members.
constexpr int FirstPlayersRequestId = 1000;

/// Who a player is in a request for fragments: as her record tells her.
JsonValue RequestingPlayer(Call& call)
{
    const JsonValue& player = call.Document("shared/player");
    JsonValue shown = JsonValue::Object{};
    for (const char* key : {"player_id", "world_id", "name", "emblem_id", "profile_icon_id", "profile_icon_frame_id"})
        shown[key] = player[key];
    return shown;
}

bool IsSamePlayer(const JsonValue& one, const JsonValue& other)
{
    return one["player_id"] == other["player_id"] && one["world_id"].Int() == other["world_id"].Int();
}

/// A request of one of the server's players that is open now, with her key, as her receive tab holds it.
struct PlayersRequest {
    std::string key;
    JsonValue request;
    JsonValue player;
};

/// The open requests of the server's players in her guild, which wait among their own state for what others give.
std::vector<PlayersRequest> PlayersRequests(Call& call)
{
    std::vector<PlayersRequest> requests;
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0)
        return requests;
    for (const auto& [key, member] : OtherPlayersInGuildByKey(call, guildId))
        ActAsPlayer(call, key, [&](Call& hers) {
            const JsonValue mine = hers.player.Expand(hers.Document(GroupLinkBoardsPath)["my_request"], hers.now);
            if (mine.IsObject() && mine["fragment_request_id"].IsNumber() &&
                mine["fragment_request_id"].Int() >= FirstPlayersRequestId && !HasPassed(hers, mine["end_at"]))
                requests.push_back({key, mine, RequestingPlayer(hers)});
        });
    return requests;
}

/// A request of one of the server's players as the members' list tells it to her: with what she has given to it.
JsonValue AsMatesRequest(Call& call, const PlayersRequest& players)
{
    const JsonValue me = RequestingPlayer(call);
    int given = 0;
    for (const JsonValue& entry : players.request["receive_list"].Items())
        if (IsSamePlayer(entry["player"], me))
            given += entry["quantity"].Int();
    JsonValue request = JsonValue::Object{};
    for (const char* key : {"fragment_request_id", "group_links_card_id", "denom", "numer", "end_at"})
        request[key] = players.request[key];
    request["player"] = players.player;
    request["player_donated_count"] = given;
    return request;
}

/// The members' open requests: those of the sample's members, with what the player has given to each, and those of
/// the server's players in her guild.
JsonValue::Array AllMatesRequests(Call& call)
{
    JsonValue::Array requests = MatesRequests(call);
    for (const PlayersRequest& players : PlayersRequests(call))
        requests.push_back(AsMatesRequest(call, players));
    return requests;
}

JsonValue MemberRequestList(Call& call)
{
    return JsonValue::Object{{"donation_enabled", true}, {"requests", AllMatesRequests(call)}};
}

/// Her next guild page tells her of fragments that others gave to her request, as the boards take a card's fragments
/// from what an answer updates once they stand: one entry a card, from what she held before the first gift.
void TellOfFragmentsGiven(Call& hers, const JsonValue& entry)
{
    JsonValue& told = hers.Document("shared/guild/news")["group_links_modifies"]["updated_items"];
    if (!told.IsArray())
        told = JsonValue::Array{};
    JsonValue::Array& entries = told.Items();
    const auto same = std::ranges::find_if(
        entries, [&](const JsonValue& each) { return each["type"] == entry["type"] && each["id"] == entry["id"]; });
    if (same == entries.end())
        entries.push_back(entry);
    else
        (*same)["after_quantity"] = entry["after_quantity"];
}

/// Gives fragments to a member's request: no more than it still lacks, nor than the player may still give it. The
/// answer says how many went, which may be fewer than offered, and the reward comes for each. What she gives to one of
/// the server's players goes to that player's fragments and her request's list of givers at once.
JsonValue DonateFragment(Call& call)
{
    const JsonValue target = call.body["target_fragment_request_id"];
    // The other players' requests are read from their own state first, which holds no document of hers in between.
    std::optional<PlayersRequest> players;
    JsonValue request;
    for (PlayersRequest& each : PlayersRequests(call))
        if (each.request["fragment_request_id"] == target) {
            request = AsMatesRequest(call, each);
            players = std::move(each);
        }
    JsonValue& boards = call.Document(GroupLinkBoardsPath);
    if (const JsonValue* sample = boards["requests"].FindItem("fragment_request_id", target)) {
        request = *sample;
        request["numer"] = request["numer"].Int() + GivenByOthers(call, target);
        players.reset();
    }
    if (request.IsNull() || HasPassed(call, request["end_at"]) ||
        !IsGuildMate(call, call.player.Expand(request["player"], call.now)))
        throw Refusal{"Orvel.GroupLinks.ClosedRequestError"};
    const int cardId = request["group_links_card_id"].Int();
    const int offered = call.body["quantity"].Int();
    if (offered < 1 || Holding(call, ItemType::group_links_card_fragment, cardId) < offered)
        throw Refusal{"Orvel.GroupLinks.NotEnoughFragmentError"};
    const int given =
        std::max(0, std::min({offered, request["denom"].Int() - request["numer"].Int(),
                              boards["player_donation_limit"].Int() - request["player_donated_count"].Int()}));
    JsonValue::Array updated;
    const JsonValue reward = boards["donation_reward"];
    if (given > 0) {
        updated.push_back(ChangeHolding(call, ItemType::group_links_card_fragment, cardId, -given));
        updated.push_back(ChangeHolding(call, static_cast<ItemType>(reward["type"].Int()), reward["item_id"].Int(),
                                        int64_t{given} * reward["quantity"].Int()));
        if (players) {
            const JsonValue giver = RequestingPlayer(call);
            ActAsPlayer(call, players->key, [&](Call& hers) {
                TellOfFragmentsGiven(hers, ChangeHolding(hers, ItemType::group_links_card_fragment, cardId, given));
                JsonValue& mine = hers.Document(GroupLinkBoardsPath)["my_request"];
                mine["numer"] = mine["numer"].Int() + given;
                JsonValue::Array& givers = mine["receive_list"].Items();
                const auto found = std::ranges::find_if(
                    givers, [&](const JsonValue& entry) { return IsSamePlayer(entry["player"], giver); });
                if (found == givers.end())
                    givers.push_back(JsonValue::Object{{"player", giver}, {"quantity", given}});
                else
                    (*found)["quantity"] = (*found)["quantity"].Int() + given;
            });
        } else {
            JsonValue* sample = boards["requests"].FindItem("fragment_request_id", target);
            (*sample)["numer"] = (*sample)["numer"].Int() + given;
            (*sample)["player_donated_count"] = (*sample)["player_donated_count"].Int() + given;
            JsonValue& mine = SharedGroupLinks(call)["given_to_members"][std::to_string(target.Int())][PlayerKey(call)];
            mine = (mine.IsNumber() ? mine.Int() : 0) + given;
        }
    }
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"converted_items", JsonValue::Array{}},
                             {"donate_count", given},
                             {"donation_reward_id", reward["id"]},
                             {"updated_items", updated}};
}

JsonValue RequestReceivedInfo(Call& call)
{
    const JsonValue boards = call.player.Expand(call.Document(GroupLinkBoardsPath), call.now);
    JsonValue answer = boards["my_request"];
    if (answer.IsNull())
        answer = JsonValue::Object{{"group_links_card_id", 0}, {"receive_list", JsonValue::Array{}}};
    return answer;
}

/// Asks the guild for fragments of one of the player's cards; the next request waits until this one ends.
JsonValue RequestFragment(Call& call)
{
    const int cardId = call.body["group_links_card_id"].Int();
    if (!HasOpened(call, cardId))
        throw Refusal{"Orvel.GroupLinks.FailureRequestNotCardOpenedError"};
    if (!IsFragmentRequestable(call))
        throw Refusal{"Orvel.GroupLinks.FragmentRequestPrematureError"};
    JsonValue& info = GroupLinks(call)["request_info"];
    const std::string endAt = (call.now + TimeSpan(8, 0, 0)).ToString("yyyy-MM-ddTHH:mm:ssK");
    // Its id is one that no request of the sample's members or of the server's players has had.
    JsonValue& lastId = SharedGroupLinks(call)["last_fragment_request_id"];
    lastId = std::max(lastId.IsNumber() ? lastId.Int() : 0, FirstPlayersRequestId - 1) + 1;
    call.Document(GroupLinkBoardsPath)["my_request"] = JsonValue::Object{{"fragment_request_id", lastId.Int()},
                                                                         {"group_links_card_id", cardId},
                                                                         {"denom", 10},
                                                                         {"numer", 0},
                                                                         {"end_at", endAt},
                                                                         {"receive_list", JsonValue::Array{}}};
    info = JsonValue::Object{{"group_links_card_id", cardId},
                             {"is_group_links_fragment_requestable", false},
                             {"next_requestable_at", endAt}};
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"converted_items", JsonValue::Array{}},
                             {"denom", 10},
                             {"end_at", endAt},
                             {"group_links_card_id", cardId},
                             {"numer", 0},
                             {"updated_items", JsonValue::Array{}}};
}

} // namespace

JsonValue OpenFragmentRequestIds(Call& call)
{
    const JsonValue::Array requests = MatesRequests(call);
    JsonValue::Array ids = Where(GroupLinks(call)["open_fragment_request_ids"].Items(), [&](const JsonValue& id) {
        return Any(requests, [&](const JsonValue& request) { return request["fragment_request_id"] == id; });
    });
    for (const PlayersRequest& players : PlayersRequests(call))
        ids.push_back(players.request["fragment_request_id"]);
    return ids;
}

std::vector<int> GroupLinkSkillsInForce(Call& call)
{
    std::vector<int> skills;
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return skills;
    const JsonValue& frames = call.Document(GroupLinkBoardsPath)["frames"];
    const JsonValue& links = GroupLinks(call);
    const std::string now = call.now.ToString("yyyy-MM-dd HH:mm:ss");
    const auto isStarted = [&](int cardId) {
        for (const MasterRow& card : MasterRows(call.player, "guild.table", "GroupLinksCard"))
            if (MasterInt(card, "Id") == cardId) {
                const auto start = card.find("StartAt");
                return start == card.end() || start->second.empty() || start->second <= now;
            }
        return false;
    };
    std::map<int, int> setOnBoard;
    for (const JsonValue& borrowed : links["borrowing_cards"].Items())
        ++setOnBoard[borrowed["group_links_id"].Int()];
    for (const JsonValue& own : links["player_group_links_cards"].Items()) {
        const int cardId = own["group_links_card_id"].Int();
        if (own["open_at"].String().empty() || !isStarted(cardId))
            continue;
        for (const auto& [frameId, frame] : frames.Members()) {
            const int board = frame["board"].Int();
            const bool isTakenByBorrowed = Any(links["borrowing_cards"].Items(), [&](const JsonValue& borrowed) {
                return borrowed["group_links_id"].Int() == board && borrowed["group_links_card_id"].Int() == cardId;
            });
            if (frame["card"].Int() == cardId && !isTakenByBorrowed)
                ++setOnBoard[board];
        }
    }
    for (const auto& [board, count] : setOnBoard) {
        int skill = 0;
        for (const MasterRow& tier : MasterRows(call.player, "guild.table", "GroupLinksSkillMapping"))
            if (MasterInt(tier, "GroupLinksId") == board && MasterInt(tier, "EffectiveNumberOfCards") <= count)
                skill = MasterInt(tier, "MemoriaSkillId");
        if (skill != 0)
            skills.push_back(skill);
    }
    return skills;
}

void FieldGroupLinkSkills(Call& call, BattleSide& side, std::string_view gameMode)
{
    std::vector<int> groups;
    for (const MasterRow& row : MasterRows(call.player, "memoria_skills.table", "MemoriaModeSetting"))
        if (row.at("GameMode") == gameMode)
            groups.push_back(MasterInt(row, "GameModeGroupId"));
    // Which of her units a skill takes: the scope of its target group, for the centre and the members alike.
    const auto takes = [&](const MasterRow& skill, const JsonValue& unit) {
        const std::string_view kind = unit["is_main_unit"].Bool() ? "main_unit" : "sub_unit";
        return Any(MasterRows(call.player, "memoria_skills.table", "MemoriaUnitScopeDetailSetting"),
                   [&](const MasterRow& scope) {
                       return MasterInt(scope, "TargetGroupId") == MasterInt(skill, "TargetGroupId") &&
                              scope.at("AvatarIdentificationType") == kind;
                   });
    };
    // Each skill that acts in the mode, with its rise of HP in ten-thousandths.
    std::vector<std::pair<const MasterRow*, int64_t>> acting;
    for (const int skillId : GroupLinkSkillsInForce(call)) {
        const MasterRow* skill = nullptr;
        for (const MasterRow& row : MasterRows(call.player, "memoria_skills.table", "MemoriaSkill"))
            if (MasterInt(row, "Id") == skillId)
                skill = &row;
        if (!skill || !Contains(groups, MasterInt(*skill, "GameModeGroupId")))
            continue;
        int64_t hpRise = 0;
        for (const MasterRow* effect : MemoriaSkillEffects(call.player, skillId))
            if (effect->at("EffectType") == "parameter_up" && effect->at("Param1") == "max_hp" &&
                effect->at("Param2") == "ratio")
                hpRise += std::llround(std::stod(effect->at("Param3")) * 10000);
        acting.emplace_back(skill, hpRise);
    }
    // The rises of several boards add up, over her health as her record tells it.
    for (JsonValue::Array* units : {&side.forward, &side.reserve})
        for (JsonValue& unit : *units) {
            int64_t rise = 0;
            for (const auto& [skill, hpRise] : acting) {
                if (!takes(*skill, unit))
                    continue;
                if (!unit["effective_memoria_skills"].IsArray())
                    unit["effective_memoria_skills"] = JsonValue::Array{};
                unit["effective_memoria_skills"].Items().push_back(JsonValue::Object{
                    {"type", GroupLinksSkillType}, {"memoria_skill_id", MasterInt(*skill, "Id")}, {"value", 0}});
                rise += hpRise;
            }
            const int64_t hp = unit["max_hp"].Long() * (10000 + rise) / 10000;
            unit["max_hp"] = hp;
            unit["hp_at_start"] = hp;
        }
}

void LeaveBoardsOfOtherGuilds(Call& call)
{
    call.Document(GroupLinkBoardsPath).Remove("my_request");
    GroupLinks(call)["request_info"]["group_links_card_id"] = 0;
    const JsonValue::Array members = Members(call);
    std::erase_if(GroupLinks(call)["borrowing_cards"].Items(),
                  [&](const JsonValue& card) { return !FindMember(members, card["player_id"], card["world_id"]); });
}

bool IsFragmentRequestable(Call& call)
{
    JsonValue& info = GroupLinks(call)["request_info"];
    if (!info["is_group_links_fragment_requestable"].Bool() && HasPassed(call, info["next_requestable_at"]))
        info["is_group_links_fragment_requestable"] = true;
    return info["is_group_links_fragment_requestable"].Bool();
}

namespace {

const Routes groupLinksRoutes{
    {"/api/group_links/guild_member_request_list", MemberRequestList},
    {"/api/group_links/donate_fragment", DonateFragment},
    {"/api/group_links/request_received_info", RequestReceivedInfo},
    {"/api/group_links/request_fragment", RequestFragment},
    {"/api/group_links/enhance_card", EnhanceCard},
    {"/api/group_links/guild_member_card_list", MemberCardList},
    {"/api/group_links/set_my_card", SetMyCard},
    {"/api/group_links/set_member_card", SetMemberCard},
};

} // namespace
} // namespace Orvel::StandIn
