#pragma once

#include "base/json/fields.h"
#include "messages/chat_enums.h"

namespace Orvel::Chat {

namespace Constants {

constexpr int64_t EmptySerialNumber = 0;
/// How many messages one request asks for.
constexpr int OneTimeLoadCount = 100;
/// The tabs that also show pinned messages, each with the chat type of those.
constexpr std::pair<ChatTabType, ChatType> SupportFixedMessageTabs[] = {{ChatTabType::Group, ChatType::GroupFixed}};

} // namespace Constants

/// The last message that the player has read in one chat.
struct SerialInfo {
    std::string key;
    int64_t serialNumber = 0;
    FIELDS(key, serialNumber)

    bool IsMatchKey(ChatType type) const;
};

/// Whether a chat has messages that the player has not read.
struct NewMessageState {
    bool hasNew = false;
    int64_t newest = 0;
};

/// What a `SerialInfo` of this chat is stored under.
std::string ToSearchKey(ChatType type);
ChatTabType ToTabType(ChatType type);

/// The last message read. 0 while there is no chat entity.
int64_t CurrentSerialNumber(ChatType type);
/// Compares the server's newest message with the last one read, which it winds back if the server is behind it.
NewMessageState CheckNewMessages(ChatType type, int64_t serialNumber);
/// Unless that is the last one read already, has the chat's tab drawn again and then stores it.
void SaveAlreadyReadMessageSerial(ChatType type, int64_t serialNumber);

ChatType ToChatType(ChatTabType tabType, bool isFixed = false);

} // namespace Orvel::Chat
