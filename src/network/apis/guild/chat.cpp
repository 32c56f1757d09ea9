#include "network/apis/guild/chat.h"

#include "base/log.h"
#include "network/endpoint.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/guild_entity.h"

namespace Orvel {
namespace {

/// The newest message on the server when that is known, and otherwise the last one read.
int64_t NewestKnownSerialNumber(Chat::ChatType type)
{
    const auto chat = EntityRepository::GetOrNull<ChatEntity>();
    const int64_t newest = chat ? chat->GetNewMessageSerialNumber(type) : Chat::Constants::EmptySerialNumber;
    return newest > Chat::Constants::EmptySerialNumber ? newest : CurrentSerialNumber(type);
}

} // namespace

REGISTER_ENDPOINT(ChatCheckNewMessageRequest);
REGISTER_ENDPOINT(ChatGetMessageRequest);
REGISTER_ENDPOINT(ChatPostMessageRequest);

ChatCheckNewMessageRequest& ChatCheckNewMessageRequest::ToActiveTypes()
{
    using enum Chat::ChatType;
    std::vector types{Universal, World};
    if (EntityRepository::Get<GuildEntity>()->IsGuildJoined())
        types.insert(types.end(), {Group, GroupFixed});

    chat_types.clear();
    for (const Chat::ChatType type : types)
        chat_types.push_back({.chat_type = ToInt(type), .current_serial_number = CurrentSerialNumber(type)});
    return *this;
}

void ChatCheckNewMessageResponse::OnAfterDeserialize()
{
    if (!EntityRepository::GetOrNull<ChatEntity>())
        EntityRepository::Set(New<ChatEntity>());
    EntityRepository::Get<ChatEntity>()->UpdateCheckNewMessages(new_message_info_list);
}

ChatGetMessageRequest::ChatGetMessageRequest(Chat::ChatType chatType, int getCount, int64_t startSerial)
{
    if (chatType < Chat::ChatType::Universal || chatType >= Chat::ChatType::Length) {
        LogError("Unsupported chat type => {0}", chatType);
        return;
    }
    chat_type = ToInt(chatType);
    count = getCount;
    start_serial_number = startSerial == FromNewest ? NewestKnownSerialNumber(chatType) : startSerial;
}

void ChatGetMessageResponse::OnAfterDeserialize()
{
    EntityRepository::Get<ChatEntity>()->UpdateMessages(static_cast<Chat::ChatType>(chat_type), messages);
}

ChatPostMessageRequest::ChatPostMessageRequest(Chat::ChatTabType chatTabType, bool isFixed, std::string text,
                                               int stampId)
{
    if (!IsDefined(chatTabType)) {
        LogError("A chat tab type or chat type that cannot be posted to => {0}, {1}", chatTabType,
                 Chat::ChatType::World);
        return;
    }
    const Chat::ChatType type = ToChatType(chatTabType, isFixed);
    chat_type = ToInt(type);
    current_serial_number = CurrentSerialNumber(type);
    message = stampId == 0 ? std::move(text) : "";
    stamp_id = stampId;
}

void ChatPostMessageResponse::OnAfterDeserialize()
{
    EntityRepository::Get<ChatEntity>()->AddNewMessages(ChatType(), messages, true);
}

} // namespace Orvel
