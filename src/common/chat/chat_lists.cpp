/*
 * Fills and scrolls the lists of chat messages: a tab's own list and its optional panel of pinned
 * ones. Choosing a tab, a guild update or a pull past the top leads to a refresh or straight to
 * Show; a refresh may first request messages and show them in its callback. SetupScroll then takes
 * what the chat entity holds, drops blocked players, marks date changes, sizes the cells and
 * places the scroll. Both kinds of list share that base and draw on the read state in the entity.
 */
#include "common/chat/chat_lists.h"

#include "base/containers/collections.h"
#include "common/chat/chat_message_cell.h"
#include "common/chat/chat_notices.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "messages/guild_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/chat.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "ui/gestures/gestures.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel::Chat {
namespace {

Ref<ChatEntity> ChatOrNull()
{
    return EntityRepository::GetOrNull<ChatEntity>();
}

bool IsFromBlockedPlayer(const Ref<ChatMessage>& message)
{
    // Both ids have to match, so a player with the same player_id in another world stays visible.
    return Any(EntityRepository::Get<PlayerEntity>()->BlockPlayers, [&](const auto& blocked) {
        return blocked->player_id == message->PlayerId() && blocked->world_id == message->WorldId();
    });
}

} // namespace

REGISTER_COMPONENT(EmptyMessage);
REGISTER_COMPONENT(FixedMessages);
REGISTER_COMPONENT(ChatList);

bool IsGuildChatUnavailable(ChatTabType tabType)
{
    return tabType == ChatTabType::Group && !EntityRepository::Get<GuildEntity>()->IsGuildJoined();
}

ChatTabType TabOf(const CommonPushButton& button)
{
    // Button indexes start at 0 and tab values at 1: the button with Index 0 gives the tab of
    // value 1.
    return static_cast<ChatTabType>(button.Index + 1);
}

void EmptyMessage::Setup(bool isEnabled, bool isGuildChatUnavailable)
{
    title->SetLocalizationKey(isGuildChatUnavailable ? unavailableGuildTitleKey : normalTitleKey);
    message->SetLocalizationKey(isGuildChatUnavailable ? unavailableGuildMessageKey : normalMessageKey);
    SetActive(isEnabled);
}

void ChatListBase::Initialize()
{
    gridScroll->Settings().OnScrollToStartPosition().Subscribe(this, [this] { OnReachedTop(); });
    dragDetector->OnBegin().Subscribe(this, [this] { isDragging = true; });
    dragDetector->OnEnd().Subscribe(this, [this] {
        isDragging = false;
        // A top reached during the drag is acted on here, once: the exchange clears the flag, so
        // the next drag starts without it.
        if (std::exchange(isEndTop, false))
            OnAddLoadCellData();
    });
    gridScroll->Initialize();
}

void ChatListBase::OnReachedTop()
{
    if (isSettingUp)
        return;
    isEndTop = isDragging;
    if (!isDragging)
        OnAddLoadCellData();
}

void ChatListBase::OnAddLoadCellData()
{
    if (currentMessageList.empty())
        return;
    // Older messages start one below the oldest held: with serial 41 at the front, the request
    // starts from 40. If nothing older arrives, the front stays 41 and the next pull gives 40
    // again, which the exchange stops. The remembered value begins at 0, so a first pull with
    // serial 1 at the front sends nothing.
    const int64_t startSerial = currentMessageList.front()->SerialNumber() - 1;
    if (std::exchange(lastRequestStartSerial, startSerial) != startSerial)
        Refresh(true, startSerial);
}

void ChatListBase::RequestMessages(int64_t startSerial, std::function<void()> done)
{
    QueueRequestIf(true, ChatGetMessageRequest(ShownType(), Constants::OneTimeLoadCount, startSerial), this,
                   std::move(done));
}

void ChatListBase::SetupScroll()
{
    // Read before the list is replaced: an empty old list means a first fill, which goes to the
    // bottom.
    bool keepsPlace = !currentMessageList.empty();
    if (const auto chat = ChatOrNull()) {
        const ChatEntity::MessagesToShow held = chat->GetMessages(ShownType());
        currentMessageList = Reversed(held.messages);
        keepsPlace &= !held.isMoveToBottom;
    }
    std::erase_if(currentMessageList, IsFromBlockedPlayer);
    if (currentMessageList.empty())
        return gridScroll->Clear();

    // Dates are compared after the filter, so a blocked message cannot take a date header with it.
    // Posts of 1 May 23:50, 2 May 00:10 and 2 May 09:00 get true, true, false. The flag has to be
    // set before BindCells, since CellSizeOf adds the header's height by it and
    // ChatMessageCell::Show reads it later.
    std::optional<DateTime> previousDate;
    for (const Ref<ChatMessage>& message : currentMessageList) {
        const DateTime date = message->PostDateTime().Date();
        message->IsChangeDate = !previousDate || date > *previousDate;
        previousDate = date;
    }

    isSettingUp = true;
    gridScroll->BindCells(
        Select(currentMessageList, [this](const Ref<ChatMessage>& message) { return CellSizeOf(*message); }),
        [this](InfiniteGridCell& cell) {
            if (IsInRange(currentMessageList, cell.Index()))
                cell.GetComponent<ChatMessageCell>()->Show(currentMessageList[cell.Index()]);
        });
    gridScroll->Refresh();
    if (!keepsPlace) {
        gridScroll->ScrollToBottom();
    } else if (currentPositionSerial != NoSerial) {
        const auto isWanted = [this](const Ref<ChatMessage>& message) {
            return message->SerialNumber() == currentPositionSerial;
        };
        // The wanted message can be absent, for instance when a blocked player wrote it; max then
        // turns the not-found index into 0, the oldest message.
        gridScroll->ScrollToViewIndex(std::max(FindIndex(currentMessageList, isWanted), 0));
    }
    isSettingUp = false;
}

// Only the height varies. With the default sizes, a plain message with a text extra of 44 and a
// date header takes 80 + 44 + 43 = 167. An extra of 350 is cut to 300 and gives 423, because the
// cap leaves the header out.
Vector2 ChatListBase::CellSizeOf(const ChatMessage& message) const
{
    const float width = targetPrototypeText->GetRectTransform()->GetRect().Size().x;
    const float textExtra = VariableScrollUtils::GetPreCalcTextHeightDiff(message.Message(), VariableLine(),
                                                                          lineHeightDiff, *targetPrototypeText, width);
    return (message.HasStamp() ? stampCellSize : baseCellSize) +
           Vector2(0, std::min(textExtra, textLimitHeight) + (message.IsChangeDate ? addDateHeightDiff : 0));
}

void ChatListBase::SetupEmptyMessage()
{
    emptyMessage->Setup(currentMessageList.empty(), IsGuildChatUnavailable(chatTabType));
}

void FixedMessages::Initialize()
{
    ChatListBase::Initialize();
    openCloseButton->OnClickUp().Subscribe(this, [this] { OnClickOpen(); });
    messagesFadeGroup->SetBlocksRaycasts(false);
    messagesFadeGroup->SetAlpha(0);
}

void FixedMessages::Refresh(bool isApiRequest, int64_t startSerial)
{
    currentPositionSerial = startSerial;
    if (!isApiRequest)
        return Show();

    // A refresh from the newest end is skipped when the newest serial is unchanged; a pull for
    // older messages passes a serial and goes on to the request. The serial is stored before the
    // request is made, so a second refresh in the meantime does not repeat it.
    if (startSerial == NoSerial) {
        const auto chat = ChatOrNull();
        const int64_t newest = chat ? chat->GetNewMessageSerialNumber(ShownType()) : Constants::EmptySerialNumber;
        if (std::exchange(displayedMessageSerialNumber, newest) == newest)
            return;
    }
    // The two calls divide the work by isOpen: a folded panel raises the banner for unread
    // messages, an open one marks them as read.
    RequestMessages(startSerial, [this] {
        Show();
        ReadWithUpdateBadge();
    });
}

void FixedMessages::Show()
{
    const auto chat = ChatOrNull();
    if (!chat)
        return;
    SetupScroll();
    SetupEmptyMessage();
    // front() needs a non-empty list. The highest serial is taken after the filter, so a blocked
    // player's message is not put on the banner.
    if (!currentMessageList.empty() && !isOpen && chat->IsNewMessage(ShownType()).hasNew)
        unreadHeadMessage->ShowMessage(chatTabType,
                                       *OrderByDescending(currentMessageList, &ChatMessage::serial_number).front());
}

void FixedMessages::OnClickOpen()
{
    isOpen = !isOpen;
    openCloseButton->SetIsOn(isOpen);
    float wait = 0;
    for (const Handle<TweenAnimation>& animation : openCloseAnimations) {
        animation->RestartById(isOpen ? openTweenKey : closeTweenKey);
        wait = std::max(wait, animation->Duration());
    }
    messagesFadeGroup->SetBlocksRaycasts(isOpen);
    // Runs on folding as well as on opening, so either one marks the pinned messages as read.
    unreadHeadMessage->OnClickClose(chatTabType);
    SetTapsBlocked(this, true);
    RunAfter(this, wait, [this] { SetTapsBlocked(this, false); });
}

void FixedMessages::SetShown(bool isShown)
{
    // Folds at once, without the animations, so that the panel is closed when it is next shown.
    if (!isShown && std::exchange(isOpen, false)) {
        openCloseButton->SetIsOn(false);
        messagesFadeGroup->SetBlocksRaycasts(false);
        messagesFadeGroup->SetAlpha(0);
    }
    SetActive(isShown);
}

void FixedMessages::ReadWithUpdateBadge()
{
    if (const auto chat = ChatOrNull(); chat && isOpen) {
        chat->ForceAlreadyReadSerialNumber(ShownType());
        chat->UpdateTabBadge(chatTabType);
    }
}

void ChatList::Initialize()
{
    ChatListBase::Initialize();
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        SetActive(TabOf(*button) == chatTabType);
        if (IsActiveSelf())
            Refresh(true);
    });
    if (chatTabType == ChatTabType::Group)
        Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, [this] { OnGuildChanged(); });
    if (fixedMessages)
        fixedMessages->Initialize();
}

void ChatList::OnGuildChanged()
{
    // Pinned and plain messages are kept under separate chat types, so both have to go once the
    // player is in no guild. The list and its panel are then refilled from what the entity still
    // holds.
    if (const auto chat = ChatOrNull(); chat && IsGuildChatUnavailable(chatTabType)) {
        chat->RemoveMessages(ChatType::Group);
        chat->RemoveMessages(ChatType::GroupFixed);
    }
    Show();
    if (fixedMessages)
        fixedMessages->ForceSetupScroll();
}

bool ChatList::IsApiRequestRequired() const
{
    const auto chat = ChatOrNull();
    if (!chat)
        return false;
    const auto [hasNew, newest] = chat->IsNewMessage(ShownType());
    // An empty serial number means there is no message to fetch. Otherwise a list with nothing in
    // it asks even when nothing is new.
    return newest != Constants::EmptySerialNumber && (currentMessageList.empty() || hasNew);
}

void ChatList::Refresh(bool isApiRequest, int64_t startSerial)
{
    currentPositionSerial = startSerial;
    fader->PlayForward();
    const bool mayRequest = isApiRequest && !IsGuildChatUnavailable(chatTabType);
    if (fixedMessages)
        fixedMessages->Refresh(mayRequest);
    if (!mayRequest)
        return Show();

    if (startSerial != NoSerial || IsApiRequestRequired()) {
        emptyMessage->SetActive(false);
        RequestMessages(startSerial, [this] { Show(); });
    }
}

void ChatList::Show()
{
    // A player in no guild is told so by the list, and has no pinned messages to open.
    if (fixedMessages)
        fixedMessages->SetShown(!IsGuildChatUnavailable(chatTabType));
    if (const auto chat = ChatOrNull()) {
        SetupScroll();
        SetupEmptyMessage();
        chat->UpdateTabBadge(chatTabType);
    }
}

} // namespace Orvel::Chat
