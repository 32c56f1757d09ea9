#pragma once

#include "base/fields.h"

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

// TODO(chat): build TabBadgeUpdater and UnreadHeadMessage with the chat window.

/// The last message that the player has read in one chat.
struct SerialInfo {
    std::string key;
    int64_t serialNumber = 0;
    FIELDS(key, serialNumber)

    bool IsMatchKey(ChatType type) const;
};

inline namespace ChatTypeExtensions {

/// What a `SerialInfo` of this chat is stored under.
std::string ToSearchKey(ChatType type);
ChatTabType ToTabType(ChatType type);

// TODO(chat): add CurrentSerialNumber, CheckNewMessages and SaveAlreadyReadMessageSerial, over the chat entity.

} // namespace ChatTypeExtensions

inline namespace ChatTabTypeExtensions {

ChatType ToChatType(ChatTabType tabType, bool isFixed = false);

} // namespace ChatTabTypeExtensions

} // namespace Orvel::Chat
