/*
 * Tells the player of unread chat messages in two ways: badges on the tabs, and a banner with a
 * pinned message. The badges follow UpdateTabBadge from the broker, and a change that finds its
 * tab's badge is passed on as ShowBadgeForChat. The banner is opened by ShowMessage and closed by
 * OnClickClose, which also marks the tab's pinned messages as read in the chat entity and updates
 * the tab's badge.
 */
#include "common/chat/chat_notices.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "messages/badge_messages.h"
#include "messages/chat_messages.h"
#include "network/entities/guild/chat_entity.h"

namespace Orvel {

REGISTER_COMPONENT(TabBadgeUpdater);
REGISTER_COMPONENT(UnreadHeadMessage);

void TabBadgeUpdater::OnWake()
{
    Broker::Receive<UpdateTabBadge>().Subscribe(this, [this](const UpdateTabBadge& badge) { Show(badge); });
}

void TabBadgeUpdater::Show(const UpdateTabBadge& badge)
{
    // Tab value 1 is targets[0]. A tab with no target ends here and publishes nothing for the
    // header.
    const auto target = AtOrDefault(targets, ToInt(badge.TargetTabType) - 1);
    if (!target)
        return;
    target->SetActive(badge.IsEnabled);
    Broker::Publish(ShowBadgeForChat{{badge.IsEnabled && Contains(globalMenuBadgeTargets, badge.TargetTabType)}});
}

void UnreadHeadMessage::OnWake()
{
    closeButton->OnClick().Subscribe(this, [this] { OnClickClose(shownTab); });
    closeAnimation->OnComplete().Subscribe(this, [this] { banner->SetActive(false); });
    banner->SetActive(false);
    closeAnimation->Complete();
}

void UnreadHeadMessage::ShowMessage(Chat::ChatTabType tabType, const ChatMessage& message)
{
    shownTab = tabType;
    // A banner that is fading out after its close is not brought back: the read marking that the close makes
    // refreshes the pinned list before the serial is kept, and would show the message she has just dismissed.
    if (!banner->IsActiveSelf()) {
        banner->SetActive(true);
        openAnimation->RestartById(openTweenKey);
    }
    timeText->SetText(TimeUtility::ToStringForHourMinute(message.PostDateTime()));
    messageText->SetText(LocalizationText::Format(messageKey, message.Message()));
}

void UnreadHeadMessage::OnClickClose(Chat::ChatTabType tabType)
{
    // The banner stays active until the close animation completes. The marking below runs without
    // a banner too, which FixedMessages::OnClickOpen relies on.
    if (banner->IsActiveSelf())
        closeAnimation->RestartById(closeTweenKey);
    if (const auto chat = EntityRepository::GetOrNull<ChatEntity>()) {
        chat->ForceAlreadyReadSerialNumber(ToChatType(tabType, true));
        chat->UpdateTabBadge(tabType);
    }
}

} // namespace Orvel
