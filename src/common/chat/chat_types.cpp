/*
 * Maps chat types to the tabs that show them and back, and to the keys of the stored read
 * positions. The two chat mappings are not inverses: `GroupFixed` becomes the `Group` tab, which
 * turns back into it only with `isFixed` set.
 */
#include "common/chat/chat_types.h"

#include "base/log.h"

namespace Orvel::Chat {

bool SerialInfo::IsMatchKey(ChatType type) const
{
    return key == ToSearchKey(type);
}

std::string ChatTypeExtensions::ToSearchKey(ChatType type)
{
    return ToString(type);
}

ChatTabType ChatTypeExtensions::ToTabType(ChatType type)
{
    switch (type) {
    case ChatType::Universal: return ChatTabType::Universal;
    case ChatType::World: return ChatTabType::World;
    case ChatType::Group:
    case ChatType::GroupFixed: return ChatTabType::Group;
    default: LogError("ChatTabTypeに対応していないChatTypeです。"); return ChatTabType::World;
    }
}

ChatType ChatTabTypeExtensions::ToChatType(ChatTabType tabType, bool isFixed)
{
    switch (tabType) {
    case ChatTabType::Universal: return ChatType::Universal;
    case ChatTabType::World: return ChatType::World;
    case ChatTabType::Group: return isFixed ? ChatType::GroupFixed : ChatType::Group;
    }
    // Reached by a value outside the three tabs, which then counts as the world chat.
    LogError("ChatTypeに対応していないChatTabTypeです。{}", tabType);
    return ChatType::World;
}

} // namespace Orvel::Chat
