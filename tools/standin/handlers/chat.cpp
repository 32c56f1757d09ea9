#include "base/containers/collections.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

/// Newest first.
JsonValue::Array& MessagesOf(Call& call, const JsonValue& chatType)
{
    return call.Document(fmt::format("shared/chat/{}", chatType.Int())).Items();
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

/// She posts as she is now: her name, icon and emblem.
JsonValue Sender(Call& call)
{
    const JsonValue player = call.player.Expand(call.Document("shared/player"), call.now);
    JsonValue sender = call.Document("shared/chat/sender");
    sender["sender_id"] = player["player_id"];
    sender["sender_world_id"] = player["world_id"];
    sender["sender_name"] = player["name"];
    for (const char* key : {"emblem_id", "profile_icon_id", "profile_icon_frame_id"})
        sender[key] = player[key];
    return sender;
}

JsonValue PostMessage(Call& call)
{
    JsonValue::Array& messages = MessagesOf(call, call.body["chat_type"]);
    const JsonValue post = JsonValue::Object{{"serial_number", NewestOf(messages) + 1},
                                             {"sent_at", "$now"},
                                             {"message", call.body["message"]},
                                             {"stamp_id", call.body["stamp_id"]},
                                             {"sender", Sender(call)}};
    messages.insert(messages.begin(), call.player.Expand(post, call.now));

    const int64_t read = call.body["current_serial_number"].Long();
    return AnswerWith(call, Where(messages, [&](const JsonValue& message) { return SerialOf(message) > read; }));
}

const Routes chatRoutes{{"/api/chat/check_new_message", CheckNewMessage},
                        {"/api/chat/get_message", GetMessage},
                        {"/api/chat/post_message", PostMessage}};

} // namespace
} // namespace Orvel::StandIn
