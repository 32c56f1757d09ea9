#include "base/containers/collections.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/other_players.h"

namespace Orvel::StandIn {
namespace {

/// The place in `list[key]` of the entry whose expanded fields match `match`, or -1.
int FindEntry(Call& call, const JsonValue& list, std::string_view key,
              const std::function<bool(const JsonValue&)>& match)
{
    const JsonValue expanded = call.player.Expand(list, call.now);
    const JsonValue::Array& entries = expanded[key].Items();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (match(entries[i]))
            return static_cast<int>(i);
    }
    return -1;
}

void EraseAt(JsonValue& list, std::string_view key, int place)
{
    JsonValue::Array& entries = list[key].Items();
    entries.erase(entries.begin() + place);
}

bool IsSameMember(const JsonValue& one, const JsonValue& other)
{
    return one["player_id"] == other["player_id"] && one["world_id"].Int() == other["world_id"].Int();
}

void CountMembers(Call& call)
{
    call.Document("shared/guild/info")["current_member_number"] =
        static_cast<int>(call.Document("/api/guild/members")["guild_members"].Items().size());
}

/// Only the guild's leader sends a member away.
JsonValue Purge(Call& call)
{
    RequireGuildAdmin(call);
    const int place =
        FindEntry(call, call.Document("/api/guild/members"), "guild_members", [&](const JsonValue& member) {
            return member["player_id"] == call.body["target_player_id"] &&
                   member["world_id"] == call.body["target_world_id"];
        });
    if (place >= 0)
        EraseAt(call.Document("/api/guild/members"), "guild_members", place);
    // One of the server's players goes from its list and from among its members, whom the others see. Sending away
    // another character of her account takes that character up for a moment, so no document of hers is held across it.
    const bool isPlayer = SendPlayerAway(call, call.Document("shared/guild/role")["guild_id"].Int(),
                                         call.body["target_player_id"], call.body["target_world_id"]);
    if (place < 0 && !isPlayer)
        throw Refusal{"Orvel.Guild.TargetNotInGuildError"};
    CountMembers(call);
    return call.body;
}

/// Takes a pending request off the list, and answers it: the leader's to do alone.
JsonValue TakeJoinRequest(Call& call)
{
    RequireGuildAdmin(call);
    JsonValue& list = call.Document("/api/guild/join_request/list");
    const int place = FindEntry(call, list, "join_requests", [&](const JsonValue& request) {
        return request["join_request_id"] == call.body["join_request_id"];
    });
    if (place < 0)
        throw Refusal{"Orvel.Guild.JoinRequestNotFoundError"};
    JsonValue taken = list["join_requests"].At(static_cast<size_t>(place));
    EraseAt(list, "join_requests", place);
    return taken;
}

JsonValue AcceptJoinRequest(Call& call)
{
    // Her guild, full for its level, lets nobody more in; the request stays for her to answer once there is room.
    RequireGuildAdmin(call);
    if (static_cast<int>(call.Document("/api/guild/members")["guild_members"].Items().size()) >=
        GuildMemberCapacity(call, call.Document("shared/guild/info")["level"].Int()))
        throw Refusal{"Orvel.Guild.FullGuildError"};
    JsonValue member = TakeJoinRequest(call);
    // One of the server's players who has come into another guild since has withdrawn hers; one who has not is its
    // member from now, in her own state too, as its lists and her profile tell the others.
    std::optional<std::string> asker;
    if (member["join_request_id"].Int() >= PlayersRequestIds) {
        asker = AnswerPlayersRequest(call, member, true);
        if (!asker)
            throw Refusal{"Orvel.Guild.JoinRequestNotFoundError"};
    }
    member.Remove("join_request_id");
    member["id"] = NextMemberId(call.Document("/api/guild/members")["guild_members"].Items());
    member["role"] = GuildMemberRole;
    member["emblem_id"] = 1;
    member["last_loggedin_at"] = DateText(call.now);
    call.Document("/api/guild/members")["guild_members"].Items().push_back(std::move(member));
    CountMembers(call);
    if (asker)
        ActAsPlayer(call, *asker, [](Call& hers) {
            TakeUpJoinAnswers(hers);
            KeepGuildRecord(hers);
            KeepProfileCurrent(hers, false);
        });
    return JsonValue::Object{};
}

JsonValue RejectJoinRequest(Call& call)
{
    AnswerPlayersRequest(call, TakeJoinRequest(call), false);
    return JsonValue::Object{};
}

/// Only the guild's leader mutes the tour's messages to it.
JsonValue UpdateTourMessages(Call& call)
{
    RequireGuildAdmin(call);
    JsonValue& list = call.Document("/api/guild/gvg/notification/list");
    list["inactive_tour_message_types"] = call.body["inactivating_tour_message_types"];
    return list;
}

/// How many waiting gifts one page lists. A page after the first starts one gift early, as the server's does when a
/// gift has arrived in between, so the client meets a repeat.
constexpr int GiftPageSize = 30;

/// A gift that a member sent waits this long to be received.
constexpr double GiftKeptHours = 144;
/// In her notes: the game day on which she last sent gifts, and to whom (`player_id`, `world_id`), since each member
/// takes one gift of hers a day.
constexpr const char* GiftsSentNote = "guild_gifts_sent";

/// Today's gift of the master data: of the gifts whose period holds now, the one of the highest priority, the first in
/// the table's order among equals.
int TodaysGiftId(Call& call)
{
    int id = 0;
    int priority = 0;
    for (const MasterRow& row : MasterRows(call.player, "guild.table", "GuildGift")) {
        const std::string& start = row.at("StartAt");
        const std::string& end = row.at("EndAt");
        if ((!start.empty() && call.now.DateTime() < DateTime::Parse(start)) ||
            (!end.empty() && !(call.now.DateTime() < DateTime::Parse(end))))
            continue;
        if (id == 0 || MasterInt(row, "Priority") > priority) {
            id = MasterInt(row, "Id");
            priority = MasterInt(row, "Priority");
        }
    }
    return id;
}

/// Whom she has sent a gift to on this game day.
JsonValue& SentToday(Call& call)
{
    JsonValue& note = call.player.notes[GiftsSentNote];
    const std::string today = DateText(GameDayStart(call.now));
    if (!note.IsObject() || !(note["day"] == JsonValue(today)))
        note = JsonValue::Object{{"day", today}, {"to", JsonValue::Array{}}};
    return note["to"];
}

/// The members whom she may send today's gift to: those of her guild's list of members but she, and the server's
/// players in it, but those whom she has sent one to today. They follow the list as it is now, whenever it changed:
/// one let in is among them, one sent away is not, in a state kept before they followed it too.
JsonValue::Array GiftTargets(Call& call)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0)
        return {};
    const JsonValue& player = call.Document("shared/player");
    const JsonValue sampleId = OwnSampleId(call);
    const JsonValue members = call.player.Expand(call.Document("/api/guild/members"), call.now);
    JsonValue::Array targets;
    for (const JsonValue& member : members["guild_members"].Items()) {
        const bool isHers =
            (member["player_id"] == player["player_id"] || (sampleId.IsString() && member["player_id"] == sampleId)) &&
            member["world_id"].Int() == player["world_id"].Int();
        if (!isHers)
            targets.push_back(ListedMember(member));
    }
    for (const JsonValue& other : OtherPlayersInGuild(call, guildId))
        if (!Any(targets, [&](const JsonValue& target) { return IsSameMember(target, other); }))
            targets.push_back(ListedMember(other));
    const JsonValue::Array& sent = SentToday(call).Items();
    std::erase_if(targets, [&](const JsonValue& target) {
        return Any(sent, [&](const JsonValue& to) { return IsSameMember(target, to); });
    });
    return targets;
}

/// Whether a gift's time to be received has run out.
bool HasGiftExpired(Call& call, const JsonValue& gift)
{
    const JsonValue& expireAt = gift["guild_gift_expire_at"];
    const auto at = expireAt.IsString() ? DateTimeOffset::TryParse(expireAt.String()) : std::nullopt;
    return at && !(call.now < *at);
}

/// Her list of gifts to receive as it stands now: the gifts that the server's players sent her come into it, newest
/// first, and one whose time has run out leaves it, so that the list, its count and the badges tell the same.
void KeepWaitingGifts(Call& call)
{
    JsonValue& waiting = call.Document("/api/guild/gift/receive/list");
    if (!waiting["receive_gifts"].IsArray())
        waiting["receive_gifts"] = JsonValue::Array{};
    const JsonValue listed = call.player.Expand(waiting["receive_gifts"], call.now);
    JsonValue::Array& gifts = waiting["receive_gifts"].Items();
    JsonValue::Array kept;
    int64_t lastId = 0;
    for (size_t place = 0; place < gifts.size(); ++place) {
        lastId = std::max(lastId, listed.At(place)["receive_gift_id"].Long());
        if (!HasGiftExpired(call, listed.At(place)))
            kept.push_back(std::move(gifts[place]));
    }
    JsonValue::Array arrived = TakeGiftsSentToHer(call);
    for (JsonValue& gift : arrived) {
        gift.Remove("guild_id");
        gift["receive_gift_id"] = ++lastId;
        kept.insert(kept.begin(), std::move(gift));
    }
    gifts = std::move(kept);
    waiting["receive_gifts_count"] = static_cast<int>(gifts.size());
}

JsonValue GiftPage(Call& call, int offset)
{
    KeepWaitingGifts(call);
    const JsonValue waiting = call.player.Expand(call.Document("/api/guild/gift/receive/list"), call.now);
    const JsonValue::Array& gifts = waiting["receive_gifts"].Items();
    const int first = std::clamp(offset > 0 ? offset - 1 : 0, 0, static_cast<int>(gifts.size()));
    const int end = std::min(first + GiftPageSize, static_cast<int>(gifts.size()));
    return JsonValue::Object{{"receive_gifts", JsonValue::Array(gifts.begin() + first, gifts.begin() + end)},
                             {"receive_gifts_count", static_cast<int>(gifts.size())}};
}

JsonValue ReceiveList(Call& call)
{
    return GiftPage(call, call.body["offset"].Int());
}

/// What one gift holds: the gift's items of the master data, `{type, id, quantity}`.
JsonValue::Array GiftItems(int giftId)
{
    if (giftId == 2)
        return {JsonValue::Object{{"type", ToInt(ItemType::money)}, {"id", 0}, {"quantity", 3000}},
                JsonValue::Object{{"type", ToInt(ItemType::consumable_item)}, {"id", 5}, {"quantity", 1}}};
    return {JsonValue::Object{{"type", ToInt(ItemType::money)}, {"id", 0}, {"quantity", 1000}},
            JsonValue::Object{{"type", ToInt(ItemType::consumable_item)}, {"id", 21}, {"quantity", 1}}};
}

JsonValue Receive(Call& call)
{
    KeepWaitingGifts(call);
    JsonValue& waiting = call.Document("/api/guild/gift/receive/list");
    JsonValue::Array received;
    JsonValue::Array updated;
    for (const JsonValue& id : call.body["target_receive_gift_ids"].Items()) {
        const int place = FindEntry(call, waiting, "receive_gifts",
                                    [&](const JsonValue& gift) { return gift["receive_gift_id"] == id; });
        if (place < 0)
            throw Refusal{"Orvel.Guild.ReceiveGiftNotFoundError"};
        const int giftId = waiting["receive_gifts"].At(static_cast<size_t>(place))["gift_id"].Int();
        EraseAt(waiting, "receive_gifts", place);
        // One entry an item, holding what the player has after all of them.
        for (JsonValue& item : GiveItems(call, JsonValue(GiftItems(giftId))))
            AddUpdatedEntry(updated, std::move(item));
        const auto counted =
            std::ranges::find_if(received, [&](const JsonValue& r) { return r["guild_gift_id"].Int() == giftId; });
        if (counted == received.end())
            received.push_back(JsonValue::Object{{"guild_gift_id", giftId}, {"count", 1}});
        else
            (*counted)["count"] = (*counted)["count"].Int() + 1;
    }
    waiting["receive_gifts_count"] = static_cast<int>(waiting["receive_gifts"].Items().size());
    JsonValue answer = GiftPage(call, 0);
    answer["received_guild_gifts"] = received;
    answer["updated_items"] = updated;
    return answer;
}

JsonValue SendList(Call& call)
{
    return JsonValue::Object{{"target_members", GiftTargets(call)}};
}

/// A gift to one of the sample's members is gone with its sending; one to a server's player waits for her. One in no
/// guild, sent away since the list was read, sends nothing.
JsonValue Send(Call& call)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    const JsonValue::Array targets = GiftTargets(call);
    JsonValue::Array sent;
    for (const JsonValue& target : call.body["target_guild_members"].Items()) {
        const auto listed =
            std::ranges::find_if(targets, [&](const JsonValue& member) { return IsSameMember(member, target); });
        if (listed == targets.end() || Any(sent, [&](const JsonValue& member) { return IsSameMember(member, target); }))
            continue;
        JsonValue from = OwnGuildMember(call, call.Document("shared/guild/role")["role"].Int());
        JsonValue gift = JsonValue::Object{};
        for (const char* key : {"player_id", "world_id", "name", "profile_icon_id", "profile_icon_frame_id"})
            gift[key] = from[key];
        gift["gift_id"] = TodaysGiftId(call);
        gift["guild_gift_expire_at"] = DateText(call.now.AddHours(GiftKeptHours));
        SendGiftToPlayer(call, (*listed)["player_id"], (*listed)["world_id"], std::move(gift));
        JsonValue member =
            JsonValue::Object{{"player_id", (*listed)["player_id"]}, {"world_id", (*listed)["world_id"]}};
        SentToday(call).Items().push_back(member);
        sent.push_back(std::move(member));
    }
    if (sent.empty())
        throw Refusal{"Orvel.Guild.SendGiftNotFoundError"};
    return JsonValue::Object{{"sent_members", sent}};
}

/// The requests to join her guild, with those of the producers whom it has drawn since: its leader's list, which every
/// member reads and its leader alone answers.
JsonValue JoinRequests(Call& call)
{
    return JsonValue::Object{{"join_requests", JoinRequestsOfHerGuild(call)}};
}

const Routes guildDialogsRoutes{{"/api/guild/join_request/list", JoinRequests},
                                {"/api/guild/gift/receive/list", ReceiveList},
                                {"/api/guild/gift/receive", Receive},
                                {"/api/guild/gift/send", Send},
                                {"/api/guild/gift/send/list", SendList},
                                {"/api/guild/purge", Purge},
                                {"/api/guild/join_request/accept", AcceptJoinRequest},
                                {"/api/guild/join_request/reject", RejectJoinRequest},
                                {"/api/guild/gvg/notification/update", UpdateTourMessages}};

/// The producers of the sample who look for a guild, in the order that they ask to join one, and when they ask: the
/// first some minutes after her guild came to ask its joiners for approval, the others one each while after.
constexpr std::array<std::string_view, 3> GuildSeekers{"juri", "mao", "ran"};
constexpr double FirstSeekerMinutes = 5;
constexpr double SeekerMinutes = 10;
/// In her notes: the guild that draws them, since when it has asked for approval, and how many have come to it.
constexpr const char* SeekersNote = "guild_seekers";

} // namespace

void DrawGuildSeekers(Call& call)
{
    const JsonValue& membership = call.Document("shared/guild/role");
    const int guildId = membership["guild_id"].Int();
    JsonValue& note = call.player.notes[SeekersNote];
    if (!note.IsObject() || note["guild_id"].Int() != guildId)
        note = JsonValue::Object{{"guild_id", guildId}, {"asked", 0}};
    // The server's players who ask to join a guild that she leads wait for her answer.
    if (guildId != 0 && membership["role"].Int() == GuildAdminRole)
        TakeUpPlayersRequests(call, call.Document("/api/guild/join_request/list")["join_requests"].Items());
    const bool leads = guildId != 0 && membership["role"].Int() == GuildAdminRole && FoundedGuild(call, guildId);
    const JsonValue rule =
        leads ? call.player.Expand(call.Document("shared/guild/join_settings"), call.now) : JsonValue();
    if (!leads || !(rule["is_request_required"] == JsonValue(true))) {
        note.Remove("since");
        return;
    }
    if (!note.Find("since"))
        note["since"] = DateText(call.now);
    const std::optional<DateTimeOffset> since = DateTimeOffset::TryParse(note["since"].String());
    const double minutes = since ? (call.now - *since).TotalMinutes() : 0;
    const int due = minutes < FirstSeekerMinutes
                        ? 0
                        : std::min(static_cast<int>(GuildSeekers.size()),
                                   1 + static_cast<int>((minutes - FirstSeekerMinutes) / SeekerMinutes));
    JsonValue::Array& requests = call.Document("/api/guild/join_request/list")["join_requests"].Items();
    for (int asked = static_cast<int>(note["asked"].Int()); asked < due; ++asked) {
        note["asked"] = asked + 1;
        const std::string person = fmt::format("shared/guild/people/{}", GuildSeekers[static_cast<size_t>(asked)]);
        // One whose unit falls short of the power that the guild asks for does not ask.
        const JsonValue seeker = call.player.Expand(call.Document(person), call.now);
        if (seeker["deck_total_battle_point"].Long() < rule["min_deck_total_battle_point"].Long())
            continue;
        // A guild is of one world: who asks to join hers is a player of her world, as she meets the sample's people.
        requests.push_back(JsonValue::Object{{"$ref", person}, {"join_request_id", asked + 1}});
    }
}

void ShowGuildBadges(Call& call)
{
    DrawGuildSeekers(call);
    KeepWaitingGifts(call);
    const JsonValue& membership = call.Document("shared/guild/role");
    const bool isJoined = membership["guild_id"].Int() != 0;
    JsonValue& home = call.Document(HomeGuildDocument);
    home["has_gift"] = isJoined && !call.Document("/api/guild/gift/receive/list")["receive_gifts"].Items().empty();
    // The guild's page tells the same, not what its document said when the gifts were last counted.
    if (JsonValue& page = call.Document("/api/guild/info"); page["has_gift"] != home["has_gift"])
        page["has_gift"] = home["has_gift"];
    home["has_guild_join_request"] = isJoined && membership["role"].Int() == GuildAdminRole &&
                                     !call.Document("/api/guild/join_request/list")["join_requests"].Items().empty();
}

} // namespace Orvel::StandIn
