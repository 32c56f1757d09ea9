#pragma once

#include "common/chat/chat_types.h"
#include "network/apis/guild/chat_records.h"
#include "network/entity_repository.h"

#include <map>

namespace Orvel {

/// The messages loaded so far of each chat, how far the server has got in it, and how far the player has read.
class ChatEntity : public Entity<ChatEntity> {
public:
    using Messages = std::vector<Ref<ChatMessage>>;

    struct MessagesToShow {
        Messages messages;
        /// The last change was the player's own post.
        bool isMoveToBottom = false;
    };

    ChatEntity();

    /// The last message read, or 0. It is kept on the device.
    int64_t GetCurrentSerialNumber(Chat::ChatType type);
    void UpdateSerialNumber(int64_t serialNumber, Chat::ChatType type);
    /// The next use reads the device's copy again.
    void ClearSerialInfo() { serialInfoListCache.clear(); }

    /// The newest message on the server, or 0.
    int64_t GetNewMessageSerialNumber(Chat::ChatType type) const;
    Chat::NewMessageState IsNewMessage(Chat::ChatType type);
    void ForceAlreadyReadSerialNumber(Chat::ChatType type);
    /// Publishes whether the tab has unread messages, pinned ones included.
    void UpdateTabBadge(Chat::ChatTabType tabType);

    /// Newest first.
    Messages GetCachedMessages(Chat::ChatType type) const;
    MessagesToShow GetMessages(Chat::ChatType type) const;

    void UpdateCheckNewMessages(const std::vector<Ref<ChatNewMessageInfo>>& infoList);
    /// A page that is older than all that is held goes behind it. Any other takes its place.
    void UpdateMessages(Chat::ChatType type, const Messages& messages);
    void AddNewMessages(Chat::ChatType type, const Messages& messages, bool isPosted);
    /// Also forgets how far the chat was read.
    void RemoveMessages(Chat::ChatType type);

private:
    std::vector<Chat::SerialInfo>& SerialInfoList();
    void StoreSerialInfoList() const;
    /// Null for a type that is not a chat.
    Messages* FindMessages(Chat::ChatType type);

    std::vector<Chat::SerialInfo> serialInfoListCache;
    std::map<Chat::ChatType, Messages> messagesByType;
    std::map<Chat::ChatType, int64_t> newMessageSerialNumbers;
    bool isMoveToBottom = false;
};

/// The stamps that the player owns, and those posted lately.
class ChatStampEntity : public Entity<ChatStampEntity> {
public:
    static constexpr int RecentPostStampMax = 40;

    explicit ChatStampEntity(const std::vector<int>& stampIds);

    const std::vector<int>& StampItems() const { return stampItems; }
    bool HasStampItem(int stampId) const;
    void ReceivedStampItem(int itemId);

    /// The latest first. They are kept on the device.
    const std::vector<int>& RecentPostStamps() const { return recentPostStamps; }
    void UpdatePostRecent(int stampId);

private:
    std::vector<int> stampItems;
    std::vector<int> recentPostStamps;
};

} // namespace Orvel
