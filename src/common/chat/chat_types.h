#pragma once

#include "base/json/fields.h"

// The master data has a `ChatType` of its own.
namespace Orvel::Chat {

/// `Group` is the guild's chat, and `GroupFixed` its pinned messages. `Length` is not a chat.
NAMED_ENUM(ChatType, Universal = 1, World, Group, GroupFixed, Length);
NAMED_ENUM(ChatTabType, Universal = 1, World, Group);
NAMED_ENUM(SenderType, Myself = 1, Others, Information, Fixed);
NAMED_ENUM(ApiSenderType, System = 1, Player);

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

inline namespace ChatTypeExtensions {

/// What a `SerialInfo` of this chat is stored under.
std::string ToSearchKey(ChatType type);
ChatTabType ToTabType(ChatType type);

/// The last message read. 0 while there is no chat entity.
int64_t CurrentSerialNumber(ChatType type);
/// Compares the server's newest message with the last one read, which it winds back if the server is behind it.
NewMessageState CheckNewMessages(ChatType type, int64_t serialNumber);
/// Unless that is the last one read already, has the chat's tab drawn again and then stores it.
void SaveAlreadyReadMessageSerial(ChatType type, int64_t serialNumber);

} // namespace ChatTypeExtensions

inline namespace ChatTabTypeExtensions {

ChatType ToChatType(ChatTabType tabType, bool isFixed = false);

} // namespace ChatTabTypeExtensions

} // namespace Orvel::Chat
