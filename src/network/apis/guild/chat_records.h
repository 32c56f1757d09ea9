#pragma once

#include "base/time/date_time.h"
#include "messages/chat_enums.h"
#include "network/apis/other_player_profile.h"

namespace Orvel {

struct ChatSender {
    int emblem_id = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    std::string sender_id;
    std::string sender_name;
    /// An `ApiSenderType`.
    int sender_type = 0;
    int sender_world_id = 0;
    FIELDS(emblem_id, profile_icon_frame_id, profile_icon_id, sender_id, sender_name, sender_type, sender_world_id)
};

/// A text or a stamp. The profile is its sender's.
struct ChatMessage : IOtherPlayerProfile {
    std::string message;
    Ref<ChatSender> sender;
    std::string sent_at;
    /// Grows within its chat.
    int64_t serial_number = 0;
    int stamp_id = 0;
    FIELDS(message, sender, sent_at, serial_number, stamp_id)

    /// The list sets it on the first message of a day.
    bool IsChangeDate = false;
    std::string WorldName;

    const std::string& Message() const { return message; }
    int StampId() const { return stamp_id; }
    bool HasStamp() const { return stamp_id > 0; }
    int64_t SerialNumber() const { return serial_number; }
    const std::string& PostDate() const { return sent_at; }
    /// Not moved to the server's zone. The minimum date for a text that is not a date.
    DateTime PostDateTime() const;
    Chat::SenderType SenderType() const;
    void SetFixedMessage() { isFixed = true; }

    int WorldId() const override { return sender->sender_world_id; }
    std::string PlayerId() const override { return sender->sender_id; }
    std::string PlayerName() const override { return sender->sender_name; }
    int ThumbnailId() const override { return sender->profile_icon_id; }
    int ThumbnailFrameId() const override { return sender->profile_icon_frame_id; }
    int EmblemId() const override { return sender->emblem_id; }

private:
    bool isFixed = false;
};

/// How far one chat has got.
struct ChatNewMessageInfo {
    int chat_type = 0;
    bool has_new = false;
    int64_t newest_serial_number = 0;
    FIELDS(chat_type, has_new, newest_serial_number)

    Chat::ChatType ChatType() const { return static_cast<Chat::ChatType>(chat_type); }
};

void SetFixed(const std::vector<Ref<ChatMessage>>& messages);
/// A world that the table lacks has an empty name.
void SetWorldName(const std::vector<Ref<ChatMessage>>& messages);

} // namespace Orvel
