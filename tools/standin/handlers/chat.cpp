#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/chats.h"
#include "tools/standin/guilds.h"
#include "tools/standin/handler.h"
#include "tools/standin/names.h"
#include "tools/standin/other_players.h"

namespace Orvel::StandIn {
namespace {

/// The chats' kinds, as the client numbers them.
constexpr int UniversalChat = 1;
constexpr int GuildChat = 3;
constexpr int GuildPinnedChat = 4;
/// The guild whose chats begin with the sample's lines.
constexpr int SampleChatGuild = 1;

bool IsGuildChat(int chatType)
{
    return chatType == GuildChat || chatType == GuildPinnedChat;
}

/// Where what the accounts share keeps, by the chat's key, the highest serial number that a chat gave before a deleted
/// account's lines were taken out of it.
constexpr const char* HighestSerials = "chat_highest_serials";

bool IsOfDeletedAccount(Call& call, const JsonValue& message)
{
    const JsonValue& sender = message["sender"];
    return IsDeletedCharacter(call, sender["sender_id"], sender["sender_world_id"]);
}

/// Where what the accounts share keeps the lines of that chat for her: the universal chat one for every world, the
/// world's for its players, and the guild's two for its members.
std::string ChatKey(Call& call, int type)
{
    const int worldId = call.Document("shared/player")["world_id"].Int();
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    return type == UniversalChat ? fmt::format("{}", type)
           : IsGuildChat(type)   ? fmt::format("{}/guild/{}", type, guildId)
                                 : fmt::format("{}/world/{}", type, worldId);
}

/// The lines of a chat, newest first, as all who read it share them among what the accounts share: the universal chat
/// one for every world, the world's for its players, and the guild's two for its members. The universal chat, each
/// world's, where the sample's people talk as they do in the sample's world, and the sample guild's begin with the
/// sample's lines, their times told once, as they are first read; any other begins empty, as the guild's chats of one
/// in no guild stay.
JsonValue::Array& MessagesOf(Call& call, const JsonValue& chatType)
{
    const int type = chatType.Int();
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    const std::string key = ChatKey(call, type);
    JsonValue& chats = call.accounts.shared["chats"];
    if (!chats.IsObject())
        chats = JsonValue::Object{};
    JsonValue& lines = chats[key];
    if (!lines.IsArray()) {
        const std::string sample = fmt::format("shared/chat/{}", type);
        const bool isSamples = !IsGuildChat(type) || guildId == SampleChatGuild;
        lines = isSamples && call.player.Has(sample) ? call.player.Expand(call.player.Document(sample), call.now)
                                                     : JsonValue(JsonValue::Array{});
        std::erase_if(lines.Items(), [&](const JsonValue& message) { return IsOfDeletedAccount(call, message); });
    }
    return lines.Items();
}

/// She as her lines name her: her player's record as it is now, her name, icon and emblem.
JsonValue Sender(Call& call)
{
    const JsonValue player = call.player.Expand(call.Document("shared/player"), call.now);
    return JsonValue::Object{{"emblem_id", player["emblem_id"]},
                             {"profile_icon_frame_id", player["profile_icon_frame_id"]},
                             {"profile_icon_id", player["profile_icon_id"]},
                             {"sender_id", player["player_id"]},
                             {"sender_name", player["name"]},
                             {"sender_type", 2},
                             {"sender_world_id", player["world_id"]}};
}

int64_t SerialOf(const JsonValue& message)
{
    return message["serial_number"].Long();
}

int64_t NewestOf(const JsonValue::Array& messages)
{
    return messages.empty() ? 0 : SerialOf(messages.front());
}

JsonValue AnswerWith(Call& call, JsonValue::Array messages)
{
    return JsonValue::Object{{"chat_type", call.body["chat_type"]},
                             {"messages", std::move(messages)},
                             {"newest_serial_number", NewestOf(MessagesOf(call, call.body["chat_type"]))}};
}

JsonValue CheckNewMessage(Call& call)
{
    const auto describe = [&](const JsonValue& asked) -> JsonValue {
        const int64_t newest = NewestOf(MessagesOf(call, asked["chat_type"]));
        return JsonValue::Object{{"chat_type", asked["chat_type"]},
                                 {"has_new", newest > asked["current_serial_number"].Long()},
                                 {"newest_serial_number", newest}};
    };
    return JsonValue::Object{{"new_message_info_list", Select(call.body["chat_types"].Items(), describe)}};
}

JsonValue GetMessage(Call& call)
{
    const int64_t start = call.body["start_serial_number"].Long();
    const auto isAsked = [&](const JsonValue& message) { return SerialOf(message) <= start; };
    return AnswerWith(call, Take(Where(MessagesOf(call, call.body["chat_type"]), isAsked), call.body["count"].Int()));
}

/// The serial number that the next line of that chat takes.
int64_t NextSerial(Call& call, const JsonValue::Array& messages)
{
    const std::string key = ChatKey(call, call.body["chat_type"].Int());
    const JsonValue* highest = std::as_const(call.accounts.shared).Find(HighestSerials);
    const JsonValue* before = highest && highest->IsObject() ? highest->Find(key) : nullptr;
    return std::max(NewestOf(messages), before ? before->Long() : 0) + 1;
}

JsonValue PostMessage(Call& call)
{
    if (IsGuildChat(call.body["chat_type"].Int()) && call.Document("shared/guild/role")["guild_id"].Int() == 0)
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    // The guild's pinned messages are its leader's to post.
    if (call.body["chat_type"].Int() == GuildPinnedChat)
        RequireGuildAdmin(call);
    // A line goes to everybody who reads the chat, so the words that a name may not hold it may not hold either.
    if (call.body["message"].IsString() && HoldsForbiddenWord(call, call.body["message"].String()))
        throw Refusal{"Orvel.NgWord.NgWordToastError"};
    JsonValue::Array& messages = MessagesOf(call, call.body["chat_type"]);
    const JsonValue post = JsonValue::Object{{"serial_number", NextSerial(call, messages)},
                                             {"sent_at", "$now"},
                                             {"message", call.body["message"]},
                                             {"stamp_id", call.body["stamp_id"]},
                                             {"sender", Sender(call)}};
    messages.insert(messages.begin(), call.player.Expand(post, call.now));

    const int64_t read = call.body["current_serial_number"].Long();
    return AnswerWith(call, Where(messages, [&](const JsonValue& message) { return SerialOf(message) > read; }));
}

} // namespace

void TakeBackHerLines(Call& call)
{
    JsonValue& chats = call.accounts.shared["chats"];
    if (!chats.IsObject())
        return;
    std::vector<std::pair<std::string, int64_t>> shortened;
    for (auto& [key, lines] : chats.Members()) {
        if (!lines.IsArray())
            continue;
        const int64_t newest = NewestOf(lines.Items());
        std::erase_if(lines.Items(), [&](const JsonValue& message) { return IsOfDeletedAccount(call, message); });
        if (NewestOf(lines.Items()) < newest)
            shortened.emplace_back(key, newest);
    }
    if (shortened.empty())
        return;
    JsonValue& highest = call.accounts.shared[HighestSerials];
    if (!highest.IsObject())
        highest = JsonValue::Object{};
    for (const auto& [key, newest] : shortened)
        highest[key] = newest;
}

namespace {

const Routes chatRoutes{{"/api/chat/check_new_message", CheckNewMessage},
                        {"/api/chat/get_message", GetMessage},
                        {"/api/chat/post_message", PostMessage}};

} // namespace
} // namespace Orvel::StandIn
