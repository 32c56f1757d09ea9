/*
 * Keeps the labels, icon and toasts of the two relation buttons on a player's profile in step with
 * what the server answered. Setup stores a state and redraws; OnResponse shows a toast for the
 * state being left and then goes through Setup. The block button publishes its state on the town's
 * broker whenever it redraws, and the friend button listens there to grey itself.
 */
#include "town/other_player/player_relation_buttons.h"

#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"

namespace Orvel::OtherPlayer {
namespace {

/// One of four keys: for friends, a request received, a request sent, and no relation (or an unknown one).
const std::string& ByStatus(std::optional<FriendStatusType> status, const std::string& friends,
                            const std::string& requested, const std::string& request, const std::string& none)
{
    // An empty status equals none of the three values and so falls to `none`. The result refers to
    // an argument, so callers must pass strings that outlive it, as the buttons' own fields do.
    if (status == FriendStatusType::friend_)
        return friends;
    if (status == FriendStatusType::friend_requested)
        return requested;
    if (status == FriendStatusType::friend_request)
        return request;
    return none;
}

} // namespace

void PlayerBlockButton::Setup(bool isBlocked)
{
    isBlockUser = isBlocked;
    UpdateButtonLabel();
}

void PlayerBlockButton::UpdateButtonLabel()
{
    button->SetLabelText(LocalizationText::Get(isBlockUser ? unblockButtonTitleKey : blockButtonTitleKey));
    TownBroker::CurrentOrGlobal().Publish(UpdateBlockUserMessage{isBlockUser});
}

void PlayerBlockButton::OnResponse(bool isBlock)
{
    // Read before Setup overwrites `isBlockUser`: a player who was blocked until now gets the
    // unblocked toast.
    ShowLocalizedToast(this, isBlockUser ? unblockedToastKey : blockedToastKey);
    Setup(isBlock);
}

void PlayerFriendButton::Listen()
{
    // Set-up and wake both come here; only the first call subscribes.
    if (std::exchange(isListening, true))
        return;
    TownBroker::CurrentOrGlobal().Receive<UpdateBlockUserMessage>().Subscribe(
        this, [this](const UpdateBlockUserMessage& message) { button->SetColor(!message.IsBlock); });
}

void PlayerFriendButton::Setup(std::optional<FriendStatusType> value)
{
    Listen();
    status = value;
    UpdateButtonLabel();
}

void PlayerFriendButton::UpdateButtonLabel()
{
    button->SetLabelText(LocalizationText::Get(
        ByStatus(status, friendButtonTitleKey, acceptButtonTitleKey, requestButtonTitleKey, notFriendButtonTitleKey)));
    if (icon)
        icon->SetIcon(ByStatus(status, friendIcon, acceptIcon, requestIcon, notFriendIcon));
}

void PlayerFriendButton::OnResponse(std::optional<FriendStatusType> value)
{
    ShowLocalizedToast(this, ByStatus(status, friendToastKey, acceptToastKey, requestToastKey, releaseToastKey));
    Setup(value);
}

REGISTER_COMPONENT(PlayerBlockButton);
REGISTER_COMPONENT(PlayerFriendButton);

} // namespace Orvel::OtherPlayer
