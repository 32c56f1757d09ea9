#pragma once

#include "network/api.h"
#include "network/apis/guild/chat_records.h"

namespace Orvel {

/// One chat to ask about, and how far the player has read it.
struct ChatCheckNewMessageRequestChatTypes {
    int chat_type = 0;
    std::string current_client_message_datetime;
    int64_t current_serial_number = 0;
    FIELDS(chat_type, current_client_message_datetime, current_serial_number)
};

struct ChatCheckNewMessageResponse : ApiResponse {
    std::vector<Ref<ChatNewMessageInfo>> new_message_info_list;
    FIELDS(new_message_info_list)

    void OnAfterDeserialize() override;
};

struct ChatCheckNewMessageRequest : ApiRequest<ChatCheckNewMessageResponse> {
    static constexpr std::string_view Path = "/api/chat/check_new_message";
    std::vector<ChatCheckNewMessageRequestChatTypes> chat_types;
    FIELDS(chat_types)

    /// Asks about every chat that the player is in.
    ChatCheckNewMessageRequest& ToActiveTypes();
};

struct ChatGetMessageResponse : ApiResponse {
    int chat_type = 0;
    std::vector<Ref<ChatMessage>> messages;
    int64_t newest_serial_number = 0;
    FIELDS(chat_type, messages, newest_serial_number)

    void OnAfterDeserialize() override;
};

struct ChatGetMessageRequest : ApiRequest<ChatGetMessageResponse> {
    static constexpr std::string_view Path = "/api/chat/get_message";
    int chat_type = 0;
    int count = 0;
    int64_t start_serial_number = 0;
    std::string target_sent_datetime;
    FIELDS(chat_type, count, start_serial_number, target_sent_datetime)

    /// As `startSerial`: from the newest message known.
    static constexpr int64_t FromNewest = -1;

    ChatGetMessageRequest() = default;
    /// A type that is not a chat is logged, and leaves every field at its default.
    ChatGetMessageRequest(Chat::ChatType chatType, int getCount, int64_t startSerial = FromNewest);
};

struct ChatPostMessageResponse : ApiResponse {
    int chat_type = 0;
    std::vector<Ref<ChatMessage>> messages;
    int64_t newest_serial_number = 0;
    FIELDS(chat_type, messages, newest_serial_number)

    Chat::ChatType ChatType() const { return static_cast<Chat::ChatType>(chat_type); }
    void OnAfterDeserialize() override;
};

struct ChatPostMessageRequest : ApiRequest<ChatPostMessageResponse> {
    static constexpr std::string_view Path = "/api/chat/post_message";
    int chat_type = 0;
    std::string current_client_message_datetime;
    int64_t current_serial_number = 0;
    std::string message;
    int stamp_id = 0;
    FIELDS(chat_type, current_client_message_datetime, current_serial_number, message, stamp_id)

    ChatPostMessageRequest() = default;
    /// A stamp goes without the text. An unknown tab is logged, and leaves every field at its default.
    ChatPostMessageRequest(Chat::ChatTabType chatTabType, bool isFixed, std::string text, int stampId);
};

} // namespace Orvel
