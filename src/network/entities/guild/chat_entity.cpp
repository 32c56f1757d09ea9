/*
 * Tracks two numbers for each chat: the newest serial the server has reported and the last one
 * read. A chat is unread while the second is below the first. Loaded messages are held newest
 * first, and taking in a new batch marks it read, except in pinned chats. Read positions go
 * through a cached list that is written back to the device after each change, partly by way of the
 * free functions in `Orvel::Chat`.
 */
#include "network/entities/guild/chat_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "messages/chat_messages.h"

namespace Orvel {
namespace {

bool IsPinned(Chat::ChatType type)
{
    return Any(Chat::Constants::SupportFixedMessageTabs, [&](const auto& entry) { return entry.second == type; });
}

void Prepare(Chat::ChatType type, const ChatEntity::Messages& messages)
{
    SetWorldName(messages);
    if (IsPinned(type))
        SetFixed(messages);
}

/// Pinned messages stay unread until the player dismisses them.
void MarkRead(Chat::ChatType type, const ChatEntity::Messages& messages)
{
    if (!IsPinned(type))
        SaveAlreadyReadMessageSerial(type, MaxOf(messages, &ChatMessage::serial_number));
}

} // namespace

ChatEntity::ChatEntity()
{
    using enum Chat::ChatType;
    // These four keys decide which types can hold messages: `FindMessages` gives null for others,
    // and updates for them are ignored. `CurrentSerialNumber` asks the repository for the chat
    // entity, so the start value is 0 if none is registered yet. A chat read up to 57 then counts
    // as having nothing new, as 57 < 0 is false.
    for (const Chat::ChatType type : {Universal, World, Group, GroupFixed}) {
        messagesByType[type] = {};
        newMessageSerialNumbers[type] = CurrentSerialNumber(type);
    }
}

int64_t ChatEntity::GetCurrentSerialNumber(Chat::ChatType type)
{
    return FindEquals(SerialInfoList(), &Chat::SerialInfo::key, ToSearchKey(type)).serialNumber;
}

void ChatEntity::UpdateSerialNumber(int64_t serialNumber, Chat::ChatType type)
{
    // A reference into the cache, so edits must be followed by `StoreSerialInfoList`, or they are
    // lost at the next `ClearSerialInfo`. A lower number is accepted too, which `CheckNewMessages`
    // relies on to wind back.
    auto& list = SerialInfoList();
    if (const int index = FindIndex(list, [&](const auto& info) { return info.IsMatchKey(type); }); index >= 0)
        list[index].serialNumber = serialNumber;
    else
        list.push_back({ToSearchKey(type), serialNumber});
    StoreSerialInfoList();
}

int64_t ChatEntity::GetNewMessageSerialNumber(Chat::ChatType type) const
{
    return GetOrDefault(newMessageSerialNumbers, type);
}

Chat::NewMessageState ChatEntity::IsNewMessage(Chat::ChatType type)
{
    const int64_t newest = GetNewMessageSerialNumber(type);
    // Read up to 40 with 42 as the newest gives true, and equal numbers give false.
    return {GetCurrentSerialNumber(type) < newest, newest};
}

void ChatEntity::ForceAlreadyReadSerialNumber(Chat::ChatType type)
{
    SaveAlreadyReadMessageSerial(type, GetNewMessageSerialNumber(type));
}

void ChatEntity::UpdateTabBadge(Chat::ChatTabType tabType)
{
    // Only the group tab has a second, pinned chat. For the other tabs both calls ask about the
    // same type.
    const bool hasNew =
        IsNewMessage(ToChatType(tabType, false)).hasNew || IsNewMessage(ToChatType(tabType, true)).hasNew;
    Broker::Publish(Orvel::UpdateTabBadge{tabType, hasNew});
}

ChatEntity::Messages ChatEntity::GetCachedMessages(Chat::ChatType type) const
{
    return GetOrDefault(messagesByType, type);
}

ChatEntity::MessagesToShow ChatEntity::GetMessages(Chat::ChatType type) const
{
    if (!messagesByType.contains(type))
        LogError("Unsupported chat type => {0}", type);
    return {GetCachedMessages(type), isMoveToBottom};
}

void ChatEntity::UpdateCheckNewMessages(const std::vector<Ref<ChatNewMessageInfo>>& infoList)
{
    for (const auto& info : infoList) {
        const Chat::ChatType type = info->ChatType();
        // May also lower the stored read position. The newest number is kept even when nothing is
        // unread, but messages are published only for unread chats.
        const auto [hasNew, newest] = CheckNewMessages(type, info->newest_serial_number);
        newMessageSerialNumbers[type] = newest;
        if (hasNew) {
            Broker::Publish(Orvel::UpdateTabBadge{ToTabType(type), true});
            Broker::Publish(RefreshChatWindow{ToTabType(type), true});
        }
    }
}

void ChatEntity::UpdateMessages(Chat::ChatType type, const Messages& messages)
{
    isMoveToBottom = false;
    Messages* held = FindMessages(type);
    if (!held || messages.empty())
        return;

    Prepare(type, messages);
    // With 101 to 200 held, a page of 1 to 100 is appended, as 100 < 101, while one of 100 to 199
    // overlaps and replaces everything. The append returns before `MarkRead`, which would
    // otherwise set the read position back from 200 to 100.
    if (!held->empty() && MaxOf(messages, &ChatMessage::serial_number) < MinOf(*held, &ChatMessage::serial_number)) {
        Append(*held, messages);
        return;
    }
    *held = messages;
    MarkRead(type, messages);
}

// Puts the batch in front without comparing serials, so it must be newer than what is held for the
// newest-first order to last.
void ChatEntity::AddNewMessages(Chat::ChatType type, const Messages& messages, bool isPosted)
{
    isMoveToBottom = isPosted;
    Messages* held = FindMessages(type);
    if (!held || messages.empty())
        return;

    Prepare(type, messages);
    *held = Concat(messages, *held);
    MarkRead(type, messages);
}

void ChatEntity::RemoveMessages(Chat::ChatType type)
{
    // Empties the list but keeps its key, so the chat can be filled again. With the newest number
    // and the read position both back at 0, it does not count as unread.
    if (Messages* held = FindMessages(type))
        held->clear();
    newMessageSerialNumbers[type] = Chat::Constants::EmptySerialNumber;
    std::erase_if(SerialInfoList(), [&](const auto& info) { return info.IsMatchKey(type); });
    StoreSerialInfoList();
}

std::vector<Chat::SerialInfo>& ChatEntity::SerialInfoList()
{
    // An empty cache means not loaded, so while the device holds no entries each call reads it
    // again.
    if (serialInfoListCache.empty())
        serialInfoListCache =
            StoredSettingsJson::GetPrefsList<Chat::SerialInfo>(StoredSettingsKeys::ChatSerialNumbers());
    return serialInfoListCache;
}

void ChatEntity::StoreSerialInfoList() const
{
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::ChatSerialNumbers(), serialInfoListCache);
}

ChatEntity::Messages* ChatEntity::FindMessages(Chat::ChatType type)
{
    const auto found = messagesByType.find(type);
    return found == messagesByType.end() ? nullptr : &found->second;
}

ChatStampEntity::ChatStampEntity(const std::vector<int>& stampIds)
{
    // Goes through `ReceivedStampItem`, so one message is published for each stamp owned at the
    // start.
    for (const int stampId : stampIds)
        ReceivedStampItem(stampId);
    recentPostStamps = StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ChatRecentPostStamps());
}

bool ChatStampEntity::HasStampItem(int stampId) const
{
    return Contains(stampItems, stampId);
}

void ChatStampEntity::ReceivedStampItem(int itemId)
{
    stampItems.push_back(itemId);
    Broker::Publish(UpdateChatStampEntity{});
}

void ChatStampEntity::UpdatePostRecent(int stampId)
{
    // The posted stamp goes first and its older place is dropped: posting 7 onto 3, 7, 9 gives 7,
    // 3, 9. Beyond `RecentPostStampMax` the oldest fall off.
    recentPostStamps = Take(Union(std::array{stampId}, recentPostStamps), RecentPostStampMax);
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::ChatRecentPostStamps(), recentPostStamps);
}

} // namespace Orvel
