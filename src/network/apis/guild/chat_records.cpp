#include "network/apis/guild/chat_records.h"

#include "masterdata/tables/social/worlds.h"
#include "network/api.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

// On the game's clock, as the header shows it, whatever the device's zone.
DateTime ChatMessage::PostDateTime() const
{
    const std::optional<DateTimeOffset> date = TryParseServerDate(sent_at);
    return date ? date->DateTime() : DateTime();
}

Chat::SenderType ChatMessage::SenderType() const
{
    if (isFixed)
        return Chat::SenderType::Fixed;
    const auto type = static_cast<Chat::ApiSenderType>(sender->sender_type);
    if (type == Chat::ApiSenderType::System)
        return Chat::SenderType::Information;
    if (type == Chat::ApiSenderType::Player && EntityRepository::Get<PlayerEntity>()->IsMyself(PlayerId(), WorldId()))
        return Chat::SenderType::Myself;
    return Chat::SenderType::Others;
}

void SetFixed(const std::vector<Ref<ChatMessage>>& messages)
{
    for (const auto& message : messages)
        message->SetFixedMessage();
}

void SetWorldName(const std::vector<Ref<ChatMessage>>& messages)
{
    for (const auto& message : messages) {
        const auto world = Table<WorldData>().FirstOrDefault(message->WorldId());
        message->WorldName = world ? world->Name : "";
    }
}

} // namespace Orvel
