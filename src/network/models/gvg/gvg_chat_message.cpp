/*
 * Brings live lines and history lines of the guild war chat into one message type, with SetSender
 * settling the sender for both.
 */
#include "network/models/gvg/gvg_chat_message.h"

#include "masterdata/localization_text.h"
#include "messages/chat_enums.h"

#include <models/chat/message.pb.h>
#include <models/gvg_chat_message.pb.h>

namespace Orvel {

GvgChatMessage::GvgChatMessage(const Protobufs::GvgChatMessage& line)
    : SerialNumber(line.serial_number()), Message(line.message()), StampId(line.stamp_id())
{
    SetSender(line.sender_type(), line.sender_name());
}

GvgChatMessage::GvgChatMessage(const Protobufs::Message& line, const std::string& name)
    : SerialNumber(line.serial_number()), Message(line.message()), StampId(line.stamp_id())
{
    SetSender(line.sender_type(), name);
}

void GvgChatMessage::SetSender(int senderType, const std::string& name)
{
    IsSystemMessage = senderType == ToInt(Chat::ApiSenderType::System);
    // Depends on the flag set just before: a system line takes the localized name, and the name
    // handed in is dropped.
    PlayerName = IsSystemMessage ? LocalizationText::Get("CommonChatLayer-SystemName") : name;
}

} // namespace Orvel
