/*
 * Draws one chat message in a scroll cell, with a date header when the message opens a new day.
 * ChatMessageCell::Show picks a look by the sender's type, hides the other looks and hands the
 * message to MessageContent::Setup, which fills in the text, the sender and the ranking title.
 * LookFrom creates a look once and then reuses it, so a set-up has to undo what the message before
 * it left behind.
 */
#include "common/chat/chat_message_cell.h"

#include "base/containers/collections.h"
#include "common/thumbnails/pictures.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "network/apis/guild/chat_records.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/models/pvp_ex_utility.h"

namespace Orvel::Chat {

REGISTER_COMPONENT(MessageContent);
REGISTER_COMPONENT(ChatMessageCell);

void MessageContent::OnWake()
{
    // Kept so that SetupSender can go back to it after a system message has put overrideColor on.
    if (baseColorImage)
        baseColor = baseColorImage->GetColor();
}

void MessageContent::Setup(const Ref<ChatMessage>& shown)
{
    postDateTime->SetText(TimeUtility::ToStringForHourMinute(shown->PostDateTime()));
    messageBase->SetActive(true);
    message->SetText(shown->Message());
    // A pinned look has only a time and a text, so the steps below, which use the optional sender
    // parts, must not run for it.
    if (shown->SenderType() == SenderType::Fixed)
        return;

    SetupSender(shown);
    SetupPvpExTitle(*shown);
    messageBase->SetActive(!shown->HasStamp());
    stamp->SetActive(shown->HasStamp());
    if (shown->HasStamp())
        stamp->Setup(shown->StampId());
}

void MessageContent::SetupSender(const Ref<ChatMessage>& shown)
{
    const bool isSystem = shown->SenderType() == SenderType::Information;
    if (!isSystem) {
        playerThumbnail->SetupProfile(shown);
        playerEmblem->SetupById(shown->EmblemId());
    }
    playerThumbnail->SetActive(!isSystem);
    playerEmblem->SetActive(!isSystem);
    playerName->SetText(isSystem ? LocalizationText::Get("CommonChatLayer-SystemName") : shown->PlayerName());
    serverName->SetActive(!isSystem);
    serverName->SetText(shown->WorldName);
    if (informationThumbnail)
        informationThumbnail->SetActive(isSystem);
    // Set in both cases because system messages and other players' messages share one look;
    // otherwise the system's colour would stay on the next player's message. A clear overrideColor
    // means no override.
    if (baseColorImage)
        baseColorImage->SetColor(isSystem && overrideColor != Color::Clear() ? overrideColor : baseColor);
}

void MessageContent::SetupPvpExTitle(const ChatMessage& shown)
{
    const Ref<PvpExTopPlayer> top = PvpExUtility::FindTopPlayer(shown.PlayerId(), shown.WorldId());
    // Both bounds count and the first match wins: a range of 1 to 3 takes ranking 3 but not 4. A
    // top player outside all the ranges still gets the title image, but the default gradient
    // colours.
    const auto title =
        TryFirst(nameBaseColorParameters, [&](const auto& look) { return top && look.IsWithinRanking(top->ranking); });
    if (pvpExTitleImage) {
        pvpExTitleImage->SetActive(static_cast<bool>(top));
        pvpExTitleImage->SetIcon(title ? title->icon : "");
    }

    ShapeStyle style = nameBaseGradient->Style();
    style.fill = title ? title->color1 : defaultNameBaseGradientColor1;
    style.fillEnd = title ? title->color2 : defaultNameBaseGradientColor2;
    nameBaseGradient->SetStyle(style);
}

void ChatMessageCell::Show(const Ref<ChatMessage>& message)
{
    const DateTime posted = message->PostDateTime();
    dateTimeLabel->SetText(TimeUtility::ToStringDate(posted) +
                           LocalizationText::Format(dayOfWeekFormatKey, TimeUtility::ToStringForDayOfWeek(posted)));
    dateTimeHeader->SetActive(message->IsChangeDate);

    const SenderType sender = message->SenderType();
    // A sender that is neither Myself nor Fixed, the system included, takes the others' look.
    const Handle<MessageContent> content = sender == SenderType::Myself  ? LookFrom(myselfMessage)
                                           : sender == SenderType::Fixed ? fixedMessage
                                                                         : LookFrom(othersInfomationMessage);
    fixedMessage->SetActive(content == fixedMessage);
    for (const auto& [layout, look] : looks)
        look->SetActive(look == content);
    content->Setup(message);
}

Handle<MessageContent> ChatMessageCell::LookFrom(const Handle<EngineObject>& layout)
{
    if (const auto made = TryFirst(looks, [&](const auto& entry) { return entry.first == layout; }))
        return made->second;
    const Handle<MessageContent> look = Instantiate(layout, GetTransform())->GetComponent<MessageContent>();
    look->GetTransform()->SetSiblingIndex(dateTimeHeader->GetTransform()->SiblingIndex() + 1);
    looks.emplace_back(layout, look);
    return look;
}

void ChatMessageCell::OnCloned(const Component& original)
{
    // A copy of a cell that has made looks holds copies of them, at the same places: they are its own.
    const auto& source = static_cast<const ChatMessageCell&>(original);
    // Show can hide only the looks listed here, so a copied look left out would stay visible
    // beside the right one. The sibling index is read from the source now, not remembered, since a
    // later look goes in directly under the header and moves the earlier one down.
    for (const auto& [layout, look] : source.looks) {
        const Handle<Transform> copy = GetTransform()->Child(look->GetTransform()->SiblingIndex());
        looks.emplace_back(layout, copy->GetObject()->GetComponent<MessageContent>());
    }
}

void ChatMessageCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

} // namespace Orvel::Chat
