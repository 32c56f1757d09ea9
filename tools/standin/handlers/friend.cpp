#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/friends.h"
#include "tools/standin/guilds.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/other_players.h"
#include "tools/standin/world_people.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

constexpr int FriendStatus = 10;
constexpr int RequestStatus = 1;
constexpr int RequestedStatus = 2;
/// As many entries as the server gives in one answer.
constexpr int PageSize = 25;
/// The friends of the sample player are the first ones and the circle after them.
constexpr std::string_view Friends = "shared/friends";
constexpr std::string_view FriendCircle = "shared/friend_circle";

/// What a character here does to the lists of another reaches her through what all share: under her key, the deeds of
/// the others in their order, which she takes up at her next friend answer, as one server would have done at once.
constexpr const char* FriendMail = "friend_mail";
constexpr std::string_view Requested = "request", Cancelled = "cancel", Accepted = "accept", Rejected = "reject",
                           Removed = "remove";

int IndexOf(Call& call, const JsonValue& list, const JsonValue& playerId)
{
    return FindIndex(list.Items(), [&](const JsonValue& player) {
        return call.player.Expand(player, call.now)["player_id"] == playerId;
    });
}

/// Takes that player out of a list. Null when they were not in it.
JsonValue TakeOut(Call& call, JsonValue& list, const JsonValue& playerId)
{
    JsonValue::Array& players = list.Items();
    const int index = IndexOf(call, list, playerId);
    if (index < 0)
        return {};
    const JsonValue target = players[index];
    players.erase(players.begin() + index);
    return target;
}

/// The same, of the player that the request names.
JsonValue TakeTarget(Call& call, JsonValue& list)
{
    return TakeOut(call, list, call.body["target_player_id"]);
}

JsonValue& ListOf(Call& call, const std::string& kind)
{
    return call.Document("/api/friend/" + kind + "_list")[kind + "_list"];
}

/// The same, of the list and count that "/api/friend/<kind>_list" answers.
JsonValue TakeOut(Call& call, const std::string& kind, const JsonValue& playerId)
{
    JsonValue& page = call.Document("/api/friend/" + kind + "_list");
    const JsonValue target = TakeOut(call, page[kind + "_list"], playerId);
    page[kind + "_count"] = Count(page[kind + "_list"].Items());
    return target;
}

JsonValue TakeTarget(Call& call, const std::string& kind)
{
    return TakeOut(call, kind, call.body["target_player_id"]);
}

std::vector<JsonValue> AllFriends(Call& call)
{
    std::vector<JsonValue> friends = call.Document(Friends).Items();
    Append(friends, call.Document(FriendCircle).Items());
    return friends;
}

/// A row as it reads, with what the row does not tell of their friends and last log-in as their one record gives it,
/// so that every list, the search and their profile tell the same of them. One of the sample's people is as her record
/// tells her, whatever a row kept of her.
JsonValue WithFigures(Call& call, const JsonValue& row)
{
    JsonValue entry = call.player.Expand(row, call.now);
    if (!entry.IsObject() || !entry["player_id"].IsString())
        return entry;
    const JsonValue figures = ListedFigures(call, entry["player_id"], entry["world_id"]);
    const bool isRecorded = IsSamplePersonWithFigures(call, entry["player_id"]);
    for (const char* key : {"friend_count", "max_friend_count", "last_loggedin_at"})
        if (!entry.Find(key) || isRecorded)
            if (const JsonValue* value = figures.Find(key))
                entry[key] = *value;
    return entry;
}

/// They are one of her friends now: one of the sample's people counts her among hers, whoever sees them, and anybody
/// else's row counts her.
void CountNewFriend(Call& call, JsonValue& row, const JsonValue& entry)
{
    if (IsSamplePersonWithFigures(call, entry["player_id"]))
        CountFriendship(call, entry["player_id"], true);
    else if (entry["friend_count"].IsNumber())
        row["friend_count"] = entry["friend_count"].Int() + 1;
}

/// One of the sample's people, "player-mika" in "shared/guild/people/mika", or null.
JsonValue Person(Call& call, const JsonValue& playerId)
{
    constexpr std::string_view Prefix = "player-";
    if (!playerId.IsString() || !playerId.String().starts_with(Prefix))
        return {};
    try {
        return call.player.Expand(call.Document("shared/guild/people/" + playerId.String().substr(Prefix.size())),
                                  call.now);
    } catch (const std::runtime_error&) {
        return {};
    }
}

/// Where the player stands with them: the entry of the first list that holds them, with the status of that list.
JsonValue Find(Call& call, const JsonValue& playerId)
{
    JsonValue found;
    const auto look = [&](JsonValue& list, int status) {
        const int index = IndexOf(call, list, playerId);
        if (index < 0 || !found.IsNull())
            return;
        found = WithFigures(call, list.Items()[index]);
        found["friend_status"] = status;
    };
    look(call.Document(Friends), FriendStatus);
    look(call.Document(FriendCircle), FriendStatus);
    look(ListOf(call, "request"), RequestStatus);
    look(ListOf(call, "requested"), RequestedStatus);
    look(ListOf(call, "block"), 0);
    const JsonValue stranger = call.player.Expand(call.Document("/api/friend/search")["friend"], call.now);
    if (found.IsNull() && stranger["player_id"] == playerId) {
        found = WithFigures(call, stranger);
        found["friend_status"] = 0;
    }
    if (found.IsNull()) {
        found = Person(call, playerId);
        if (!found.IsNull())
            found["friend_status"] = 0;
    }
    if (!found.IsNull())
        found["is_block"] = IndexOf(call, ListOf(call, "block"), playerId) >= 0;
    return found;
}

/// What the friends' badges count from, in her notes: the friends who joined her list since she last looked at it,
/// and the received requests that she has seen, by their players' ids.
constexpr const char* NewsNote = "friend_news";
constexpr const char* NewFriends = "new_friends";
constexpr const char* SeenRequests = "seen_requests";

JsonValue::Array& NoteOf(Call& call, const char* key)
{
    JsonValue& note = call.player.notes[NewsNote];
    if (!note.IsObject() || !note.Find(key) || !note[key].IsArray())
        note[key] = JsonValue::Array{};
    return note[key].Items();
}

std::vector<JsonValue> IdsOf(Call& call, const std::vector<JsonValue>& entries)
{
    std::vector<JsonValue> ids;
    for (const JsonValue& entry : entries)
        ids.push_back(call.player.Expand(entry, call.now)["player_id"]);
    return ids;
}

/// A new friend since she last looked at her friends, and a received request that she has not seen, as every friend
/// answer and the home tell them.
JsonValue& ShowFriendNews(Call& call)
{
    const std::vector<JsonValue> friends = IdsOf(call, AllFriends(call));
    const JsonValue::Array newFriends = NoteOf(call, NewFriends);
    const JsonValue::Array seen = NoteOf(call, SeenRequests);
    const std::vector<JsonValue> requests = IdsOf(call, ListOf(call, "requested").Items());
    JsonValue& news = call.Document("shared/friend_notification");
    news["has_new_friend"] = std::ranges::any_of(
        newFriends, [&](const JsonValue& id) { return std::ranges::find(friends, id) != friends.end(); });
    news["has_new_requested"] =
        std::ranges::any_of(requests, [&](const JsonValue& id) { return std::ranges::find(seen, id) == seen.end(); });
    return news;
}

/// A row of her lists as it stands now: a character here as her own state last told it, with the row's relation.
JsonValue AsTheyAre(Call& call, const JsonValue& row)
{
    const JsonValue entry = WithFigures(call, row);
    if (!IsCharacterHere(call, entry["player_id"], entry["world_id"]))
        return entry;
    JsonValue current = OtherPlayerEntry(call, entry["player_id"], entry["world_id"]);
    for (const char* relation : {"friend_status", "is_block", "friend_updated_at", "block_updated_at"})
        if (const JsonValue* value = entry.Find(relation))
            current[relation] = *value;
    // Her friends as she will count them once she takes up what the others did since: her requests accepted, less the
    // friends who removed her.
    const JsonValue* mail = std::as_const(call.accounts.shared).Find(FriendMail);
    const JsonValue* box =
        mail && mail->IsObject() ? mail->Find(CharacterKey(entry["player_id"], entry["world_id"])) : nullptr;
    if (box && box->IsArray() && current["friend_count"].IsNumber()) {
        const auto counts = [&](const JsonValue& deed, std::string_view kind) {
            return deed["deed"].IsString() && deed["deed"].String() == kind;
        };
        int count = current["friend_count"].Int();
        for (const JsonValue& deed : box->Items())
            count += counts(deed, Accepted) ? 1 : counts(deed, Removed) ? -1 : 0;
        current["friend_count"] = std::max(count, 0);
    }
    return current;
}

JsonValue Paged(Call& call, const std::vector<JsonValue>& entries, int offset)
{
    JsonValue::Array page;
    for (const JsonValue& entry : Take(Skip(entries, offset), PageSize))
        page.push_back(AsTheyAre(call, entry));
    return JsonValue(std::move(page));
}

JsonValue AnswerNamingTarget(Call& call)
{
    JsonValue answer = call.Answer();
    answer["target_player_id"] = call.body["target_player_id"];
    answer["target_player_world_id"] = call.body["target_player_world_id"];
    return answer;
}

/// She looks at her friends, and those who joined are new no more.
JsonValue FriendList(Call& call)
{
    NoteOf(call, NewFriends).clear();
    const std::vector<JsonValue> friends = AllFriends(call);
    JsonValue answer = call.Answer();
    answer["friend_count"] = Count(friends);
    answer["friend_list"] = Paged(call, friends, call.body["offset"].Int());
    return answer;
}

/// One of the lists of requests or blocks, a page of it.
JsonValue ListPage(Call& call, const std::string& kind)
{
    JsonValue answer = call.Answer();
    const std::vector<JsonValue> entries = answer[kind + "_list"].Items();
    answer[kind + "_list"] = Paged(call, entries, call.body["offset"].Int());
    answer[kind + "_count"] = Count(entries);
    if (answer.Find("friend_count"))
        answer["friend_count"] = Count(AllFriends(call));
    return answer;
}

JsonValue RequestList(Call& call)
{
    return ListPage(call, "request");
}

/// She looks at the requests that she received, and sees them all.
JsonValue RequestedList(Call& call)
{
    NoteOf(call, SeenRequests) = IdsOf(call, ListOf(call, "requested").Items());
    return ListPage(call, "requested");
}

JsonValue BlockList(Call& call)
{
    return ListPage(call, "block");
}

/// Where she stands with them, as a row of her lists: one that no list of hers holds is told as their profile tells
/// them, with no relation but her block.
JsonValue Described(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    JsonValue found = Find(call, playerId);
    if (!found.IsNull() && found.Find("rank"))
        return AsTheyAre(call, found);
    const bool isBlocked = !found.IsNull() && found["is_block"].Bool();
    found = OtherPlayerEntry(call, playerId, worldId);
    found["is_block"] = isBlocked;
    return AsTheyAre(call, found);
}

/// Whether that player is of another world group than hers, in the world where she meets them: one of the sample's
/// people in the one that her answers put them in, a character here in her own. A world that the master data does
/// not group refuses nobody.
bool IsOfAnotherWorldGroup(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    JsonValue met = JsonValue::Object{{"player_id", playerId}, {"world_id", worldId}};
    WorldPeople(call.accounts, call.player).Swap(met);
    const int theirs = met["world_id"].IsNumber() ? WorldGroupOf(call, met["world_id"].Int()) : 0;
    const int hers = WorldGroupOf(call, call.Document("shared/player")["world_id"].Int());
    return theirs != 0 && hers != 0 && theirs != hers;
}

/// An id that nobody has is answered with a player of rank 0; the player's own is refused. The id of another account's
/// character finds her, as her own state tells her. One of another world group is refused.
JsonValue Search(Call& call)
{
    if (call.body["target_friend_id"] == call.Document("/api/player/signin")["player_friend_id"])
        throw Refusal{"Orvel.Friend.MyFriendIDSearchError"};
    const JsonValue* known = call.Document("shared/friend_ids").FindItem("friend_id", call.body["target_friend_id"]);
    JsonValue answer = call.Answer();
    answer["friend_count"] = Count(AllFriends(call));
    JsonValue account = known ? JsonValue() : CharacterOfFriendId(call, call.body["target_friend_id"]);
    // A deleted account's friend id finds nobody.
    if (!account.IsNull() && IsDeletedCharacter(call, account["player_id"], account["world_id"]))
        account = JsonValue();
    const JsonValue found =
        known ? Described(call, (*known)["player_id"], known->Find("world_id") ? (*known)["world_id"] : JsonValue(1))
        : account.IsNull() ? JsonValue{}
                           : Described(call, account["player_id"], account["world_id"]);
    if (!found.IsNull()) {
        if (IsOfAnotherWorldGroup(call, found["player_id"], found["world_id"]))
            throw Refusal{"Orvel.Friend.OtherWorldGroupSearchError"};
        answer["friend"] = found;
        return answer;
    }
    JsonValue nobody = JsonValue::Object{};
    nobody["rank"] = 0;
    answer["friend"] = nobody;
    return answer;
}

} // namespace

int MaxFriendCount(Call& call)
{
    const int evolution = call.Document("shared/player")["evolution_count"].Int();
    int limit = 0;
    for (const MasterRow& row : MasterRows(call.player, "player.table", "MaxFriendCount"))
        if (MasterInt(row, "EvolutionCount") <= evolution)
            limit = MasterInt(row, "MaxCount");
    return limit;
}

namespace {

/// The requests that she sent to the server's players, by their ids, with the time of each: a player of the server
/// accepts hers once it has waited `AnswerAfterMinutes` on the game's clock, while both lists have room.
constexpr const char* SentNote = "friend_requests_sent";
constexpr int AnswerAfterMinutes = 2;

JsonValue& SentRequests(Call& call)
{
    return call.ObjectNote(SentNote);
}

/// Whether they play on this server as somebody's account, who answers for herself.
bool IsAccount(Call& call, const JsonValue& playerId)
{
    for (Player& account : call.accounts.Players())
        if (&account != &call.player && account.Document("shared/player")["player_id"] == playerId)
            return true;
    return false;
}

/// Tells the character with that id and world, if one plays here, what she did.
void TellPlayer(Call& call, const JsonValue& playerId, const JsonValue& worldId, std::string_view deed)
{
    if (!IsCharacterHere(call, playerId, worldId))
        return;
    JsonValue& mail = call.accounts.shared[FriendMail];
    if (!mail.IsObject())
        mail = JsonValue::Object{};
    JsonValue& box = mail[CharacterKey(playerId, worldId)];
    if (!box.IsArray())
        box = JsonValue::Array{};
    const JsonValue me = call.player.Expand(call.Document("shared/player"), call.now);
    box.Items().push_back(
        JsonValue::Object{{"deed", std::string(deed)}, {"player_id", me["player_id"]}, {"world_id", me["world_id"]}});
}

/// Tells the character whom the request names, if one plays here, what she did.
void TellTarget(Call& call, std::string_view deed)
{
    TellPlayer(call, call.body["target_player_id"], call.body["target_player_world_id"], deed);
}

/// She takes up what the other characters did to her lists since her last friend answer: a request that she has not
/// blocked comes among those she received, a request taken back leaves them, her own request accepted brings a
/// friend, refused leaves her sent ones, and a friend who removed her leaves her friends.
void TakeUpFriendMail(Call& call)
{
    JsonValue& mail = call.accounts.shared[FriendMail];
    if (!mail.IsObject()) {
        mail = JsonValue::Object{};
        return;
    }
    const JsonValue me = call.player.Expand(call.Document("shared/player"), call.now);
    const std::string key = CharacterKey(me["player_id"], me["world_id"]);
    const JsonValue* box = std::as_const(mail).Find(key);
    if (!box)
        return;
    const JsonValue::Array deeds = box->IsArray() ? box->Items() : JsonValue::Array{};
    mail.Remove(key);
    bool isNewFriend = false;
    for (const JsonValue& deed : deeds) {
        const JsonValue& playerId = deed["player_id"];
        const std::string_view kind = deed["deed"].IsString() ? std::string_view(deed["deed"].String()) : "";
        if (kind == Requested) {
            const JsonValue known = Find(call, playerId);
            if (!known.IsNull() && (known["friend_status"].Int() != 0 || known["is_block"].Bool()))
                continue;
            JsonValue entry = OtherPlayerEntry(call, playerId, deed["world_id"]);
            entry["friend_status"] = RequestedStatus;
            entry["is_block"] = false;
            entry["friend_updated_at"] = DateText(call.now);
            JsonValue& page = call.Document("/api/friend/requested_list");
            page["requested_list"].Items().push_back(std::move(entry));
            page["requested_count"] = Count(page["requested_list"].Items());
        } else if (kind == Cancelled) {
            TakeOut(call, "requested", playerId);
        } else if (kind == Accepted) {
            if (TakeOut(call, "request", playerId).IsNull())
                continue;
            JsonValue friend_ = OtherPlayerEntry(call, playerId, deed["world_id"]);
            friend_["friend_status"] = FriendStatus;
            friend_["is_block"] = false;
            call.Document(Friends).Items().push_back(std::move(friend_));
            NoteOf(call, NewFriends).push_back(playerId);
            isNewFriend = true;
        } else if (kind == Rejected) {
            TakeOut(call, "request", playerId);
        } else if (kind == Removed) {
            if (TakeOut(call, call.Document(Friends), playerId).IsNull())
                TakeOut(call, call.Document(FriendCircle), playerId);
        }
    }
    if (isNewFriend)
        JudgeStateMissions(call);
}

/// The server's players answer the requests that she sent them: each that has waited long enough joins her friends,
/// with one friend more of their own, and is news on her friend list.
void AnswerHerRequests(Call& call)
{
    TakeUpFriendMail(call);
    JsonValue& sent = SentRequests(call);
    if (sent.Members().empty())
        return;
    JsonValue& page = call.Document("/api/friend/request_list");
    JsonValue::Array& requests = page["request_list"].Items();
    bool isAnswered = false;
    for (size_t index = 0; index < requests.size();) {
        const JsonValue entry = WithFigures(call, requests[index]);
        const JsonValue* at = sent.Find(entry["player_id"].String());
        const std::optional<DateTimeOffset> asked =
            at && at->IsString() ? DateTimeOffset::TryParse(at->String()) : std::nullopt;
        const bool theirsFull = entry["max_friend_count"].IsNumber() && entry["friend_count"].IsNumber() &&
                                entry["friend_count"].Int() >= entry["max_friend_count"].Int();
        // A character here answers for herself.
        if (!asked || call.now < asked->AddMinutes(AnswerAfterMinutes) || theirsFull ||
            FriendCount(call) >= MaxFriendCount(call) || IsCharacterHere(call, entry["player_id"], entry["world_id"])) {
            ++index;
            continue;
        }
        JsonValue friend_ = requests[index];
        requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(index));
        friend_["friend_status"] = FriendStatus;
        CountNewFriend(call, friend_, entry);
        friend_["friend_updated_at"] = DateText(call.now);
        call.Document(Friends).Items().push_back(std::move(friend_));
        NoteOf(call, NewFriends).push_back(entry["player_id"]);
        sent.Remove(entry["player_id"].String());
        isAnswered = true;
    }
    page["request_count"] = Count(requests);
    if (isAnswered)
        JudgeStateMissions(call);
}

/// A friend answer, with the news as they stand once the handler has done its part.
template <Handler handler>
JsonValue WithNews(Call& call)
{
    AnswerHerRequests(call);
    JsonValue answer = handler(call);
    answer["friend_notification"] = ShowFriendNews(call);
    return answer;
}

JsonValue Accept(Call& call);

/// A request to somebody whom no list holds, as a ranking shows them, is kept as one to anybody else; one to a player
/// of another world group is refused, while a friendship or a request made before stands. A request to somebody who
/// has asked her already, as a search made before their request still offers, is her yes to theirs: they become
/// friends as her acceptance makes them, with its refusals, rather than two requests waiting on each other.
JsonValue Request(Call& call)
{
    const JsonValue& playerId = call.body["target_player_id"];
    JsonValue target = Described(call, playerId, call.body["target_player_world_id"]);
    if (const JsonValue* blocked = target.Find("is_block"); blocked && blocked->Bool())
        throw Refusal{"Orvel.Friend.TargetPlayerBlockedError"};
    if (target["friend_status"].Int() == RequestStatus)
        throw Refusal{"Orvel.Friend.AlreadyRequestedError"};
    if (target["friend_status"].Int() == RequestedStatus) {
        Accept(call);
        return call.Answer();
    }
    if (target["friend_status"].Int() != 0)
        return call.Answer();
    if (IsOfAnotherWorldGroup(call, playerId, target["world_id"]))
        throw Refusal{"Orvel.Friend.OtherWorldGroupRequestError"};
    // A deleted account answers no request, and takes none.
    if (IsDeletedCharacter(call, playerId, call.body["target_player_world_id"]))
        throw Refusal{"Orvel.Friend.TargetPlayerFriendRequestedCountFullError"};
    if (FriendCount(call) >= MaxFriendCount(call))
        throw Refusal{"Orvel.Friend.FriendCountFullError"};
    target["friend_status"] = RequestStatus;
    target["is_block"] = false;
    target["friend_updated_at"] = DateText(call.now);
    if (IsCharacterHere(call, playerId, call.body["target_player_world_id"]))
        TellTarget(call, Requested);
    else if (!IsAccount(call, playerId))
        SentRequests(call)[playerId.String()] = DateText(call.now);
    JsonValue& page = call.Document("/api/friend/request_list");
    page["request_list"].Items().push_back(target);
    page["request_count"] = Count(page["request_list"].Items());
    return call.Answer();
}

/// Whether the character here whose request she would accept has no room for one friend more: her friends as her own
/// state last told them, with the acceptances and removals that she has still to take up, against her limit.
bool IsRequestersListFull(Call& call)
{
    const JsonValue& playerId = call.body["target_player_id"];
    const JsonValue& worldId = call.body["target_player_world_id"];
    if (!IsCharacterHere(call, playerId, worldId))
        return false;
    const JsonValue figures = ListedFigures(call, playerId, worldId);
    if (!figures["friend_count"].IsNumber() || !figures["max_friend_count"].IsNumber())
        return false;
    int count = figures["friend_count"].Int();
    const JsonValue* mail = std::as_const(call.accounts.shared).Find(FriendMail);
    const JsonValue* box = mail && mail->IsObject() ? mail->Find(CharacterKey(playerId, worldId)) : nullptr;
    if (box && box->IsArray())
        for (const JsonValue& deed : box->Items()) {
            const std::string_view kind = deed["deed"].IsString() ? std::string_view(deed["deed"].String()) : "";
            count += kind == Accepted ? 1 : kind == Removed ? -1 : 0;
        }
    return count >= figures["max_friend_count"].Int();
}

JsonValue Accept(Call& call)
{
    if (FriendCount(call) >= MaxFriendCount(call))
        throw Refusal{"Orvel.Friend.FriendCountFullError"};
    // One who asked while she had room may have filled her list since: the request waits until she has room again.
    if (IndexOf(call, ListOf(call, "requested"), call.body["target_player_id"]) >= 0 && IsRequestersListFull(call))
        throw Refusal{"Orvel.Friend.TargetPlayerFriendCountFullError"};
    JsonValue target = TakeTarget(call, "requested");
    if (target.IsNull())
        throw Refusal{"Orvel.Friend.CannotAcceptRequestError"};
    target["friend_status"] = FriendStatus;
    // She is one of their friends now.
    CountNewFriend(call, target, WithFigures(call, target));
    call.Document(Friends).Items().push_back(target);
    NoteOf(call, NewFriends).push_back(call.player.Expand(target, call.now)["player_id"]);
    TellTarget(call, Accepted);

    JsonValue answer = call.Answer();
    answer["friend"] = WithFigures(call, target);
    answer["achieved_missions"] = JudgeStateMissions(call);
    return answer;
}

JsonValue Reject(Call& call)
{
    const JsonValue refused = TakeTarget(call, "requested");
    if (refused.IsNull())
        throw Refusal{"Orvel.Friend.CannotRejectRequestError"};
    RememberListedPlayer(call, refused);
    TellTarget(call, Rejected);
    return call.Answer();
}

JsonValue Cancel(Call& call)
{
    const JsonValue cancelled = TakeTarget(call, "request");
    if (cancelled.IsNull())
        throw Refusal{"Orvel.Friend.CannotCancelRequestError"};
    RememberListedPlayer(call, cancelled);
    SentRequests(call).Remove(call.body["target_player_id"].String());
    TellTarget(call, Cancelled);
    return call.Answer();
}

JsonValue Remove(Call& call)
{
    JsonValue removed = TakeTarget(call, call.Document(Friends));
    if (removed.IsNull())
        removed = TakeTarget(call, call.Document(FriendCircle));
    if (removed.IsNull())
        throw Refusal{"Orvel.Friend.CannotRemoveFriendError"};
    RememberListedPlayer(call, removed);
    CountFriendship(call, call.body["target_player_id"], false);
    TellTarget(call, Removed);
    return AnswerNamingTarget(call);
}

/// The player leaves the friend and request lists and joins the block list.
JsonValue Block(Call& call)
{
    JsonValue target = Described(call, call.body["target_player_id"], call.body["target_player_world_id"]);
    if (!TakeTarget(call, call.Document(Friends)).IsNull() || !TakeTarget(call, call.Document(FriendCircle)).IsNull()) {
        CountFriendship(call, call.body["target_player_id"], false);
        TellTarget(call, Removed);
    }
    if (!TakeTarget(call, "request").IsNull())
        TellTarget(call, Cancelled);
    SentRequests(call).Remove(call.body["target_player_id"].String());
    JsonValue& page = call.Document("/api/friend/block_list");
    if (IndexOf(call, page["block_list"], call.body["target_player_id"]) < 0) {
        target["friend_status"] = 0;
        target["is_block"] = true;
        target["block_updated_at"] = DateText(call.now);
        page["block_list"].Items().push_back(target);
        page["block_count"] = Count(page["block_list"].Items());
    }
    return AnswerNamingTarget(call);
}

/// The player leaves the block list; a request of theirs may now be accepted.
JsonValue Unblock(Call& call)
{
    const JsonValue target = TakeTarget(call, "block");
    RememberListedPlayer(call, target);
    for (JsonValue& entry : ListOf(call, "requested").Items())
        if (call.player.Expand(entry, call.now)["player_id"] == call.body["target_player_id"])
            entry["is_block"] = false;
    JsonValue answer = AnswerNamingTarget(call);
    if (!target.IsNull()) {
        answer["friend"] = call.player.Expand(target, call.now);
        answer["friend"]["is_block"] = false;
    }
    return answer;
}

/// The global menu's friends, whom the produce may borrow, as her friend list reads them now: their rank, power, stage
/// and last log-in as their own state last told them, not as they were when the friendship was made.
JsonValue GlobalMenuList(Call& call)
{
    AnswerHerRequests(call);
    JsonValue answer = call.Answer();
    JsonValue::Array friends;
    for (const JsonValue& row : call.Document(Friends).Items())
        friends.push_back(AsTheyAre(call, row));
    answer["friend_list"] = JsonValue(std::move(friends));
    return answer;
}

const Routes friendRoutes{{"/api/friend/list", WithNews<FriendList>},
                          {"/api/friend/request_list", WithNews<RequestList>},
                          {"/api/friend/requested_list", WithNews<RequestedList>},
                          {"/api/friend/block_list", WithNews<BlockList>},
                          {"/api/friend/search", WithNews<Search>},
                          {"/api/friend/request", WithNews<Request>},
                          {"/api/friend/request/accept", WithNews<Accept>},
                          {"/api/friend/request/reject", WithNews<Reject>},
                          {"/api/friend/request/cancel", WithNews<Cancel>},
                          {"/api/friend/remove", WithNews<Remove>},
                          {"/api/friend/block", WithNews<Block>},
                          {"/api/friend/unblock", WithNews<Unblock>},
                          {"/api/global_menu/list", GlobalMenuList}};

} // namespace

void ShowFriendBadge(Call& call)
{
    AnswerHerRequests(call);
    ShowFriendNews(call);
}

std::vector<JsonValue> FriendListedPlayers(Call& call)
{
    AnswerHerRequests(call);
    std::vector<JsonValue> listed;
    for (const JsonValue* list :
         {&call.Document(Friends), &call.Document(FriendCircle), &ListOf(call, "request"), &ListOf(call, "requested")})
        for (const JsonValue& entry : list->Items())
            listed.push_back(call.player.Expand(entry, call.now));
    return listed;
}

int FriendCount(Call& call)
{
    return Count(AllFriends(call));
}

void KeepFriendsCurrent(Call& call)
{
    AnswerHerRequests(call);
}

void LeaveEveryFriendList(Call& call)
{
    const auto tell = [&](const JsonValue& row, std::string_view deed) {
        const JsonValue entry = call.player.Expand(row, call.now);
        TellPlayer(call, entry["player_id"], entry["world_id"], deed);
        return entry;
    };
    for (const std::string_view list : {Friends, FriendCircle}) {
        for (const JsonValue& row : call.Document(list).Items())
            CountFriendship(call, tell(row, Removed)["player_id"], false);
        call.Document(list) = JsonValue::Array{};
    }
    for (const auto& [kind, deed] : {std::pair{"request", Cancelled}, std::pair{"requested", Rejected}}) {
        JsonValue& page = call.Document(std::string("/api/friend/") + kind + "_list");
        for (const JsonValue& row : page[std::string(kind) + "_list"].Items())
            tell(row, deed);
        page[std::string(kind) + "_list"] = JsonValue::Array{};
        page[std::string(kind) + "_count"] = 0;
    }
    SentRequests(call) = JsonValue::Object{};
}

JsonValue FriendRelation(Call& call, const JsonValue& playerId)
{
    AnswerHerRequests(call);
    return Find(call, playerId);
}

} // namespace Orvel::StandIn
