/*
 * Maps chat types to tabs and back, and reads or moves the stored read position through the chat
 * entity in the repository.
 */
#include "network/entities/guild/chat_types.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/chat_messages.h"
#include "network/entities/guild/chat_entity.h"

namespace Orvel::Chat {

bool SerialInfo::IsMatchKey(ChatType type) const
{
    return key == ToSearchKey(type);
}

std::string ToSearchKey(ChatType type)
{
    // This text is saved on the device as the key, so if it changed, saved read positions would no
    // longer be found.
    return ToString(type);
}

ChatTabType ToTabType(ChatType type)
{
    switch (type) {
    case ChatType::Universal: return ChatTabType::Universal;
    case ChatType::World: return ChatTabType::World;
    case ChatType::Group:
    case ChatType::GroupFixed: return ChatTabType::Group;
    default: LogError("A ChatType that has no ChatTabType."); return ChatTabType::World;
    }
}

int64_t CurrentSerialNumber(ChatType type)
{
    const auto chat = EntityRepository::GetOrNull<ChatEntity>();
    return chat ? chat->GetCurrentSerialNumber(type) : Constants::EmptySerialNumber;
}

NewMessageState CheckNewMessages(ChatType type, int64_t serialNumber)
{
    const int64_t current = CurrentSerialNumber(type);
    // Read up to 50 with the server at 30 stores 30 and returns false with 30. Without an entity
    // `current` is 0, so a serial of 0 or more never gets in here.
    if (serialNumber < current) {
        const auto chat = EntityRepository::Get<ChatEntity>();
        chat->UpdateSerialNumber(serialNumber, type);
        chat->ClearSerialInfo();
    }
    return {serialNumber > current, serialNumber};
}

void SaveAlreadyReadMessageSerial(ChatType type, int64_t serialNumber)
{
    // Only an equal number is skipped. A lower one is stored as well, so callers must not pass the
    // serial of an older page.
    if (serialNumber == CurrentSerialNumber(type))
        return;
    Broker::Publish(RefreshChatWindow{ToTabType(type), false});
    EntityRepository::Get<ChatEntity>()->UpdateSerialNumber(serialNumber, type);
}

ChatType ToChatType(ChatTabType tabType, bool isFixed)
{
    switch (tabType) {
    case ChatTabType::Universal: return ChatType::Universal;
    case ChatTabType::World: return ChatType::World;
    case ChatTabType::Group: return isFixed ? ChatType::GroupFixed : ChatType::Group;
    }
    // Reached only by a value outside the enumerators above.
    LogError("A ChatTabType that has no ChatType: {0}", tabType);
    return ChatType::World;
}

} // namespace Orvel::Chat
