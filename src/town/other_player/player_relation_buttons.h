#pragma once

#include "engine/scene/component.h"
#include "network/apis/guild/friend_records.h"

#include <optional>

namespace Orvel {

class CommonPushButton;
class Icon;

namespace OtherPlayer {

/// Whether the player now blocks the one whose profile is shown. On the town's broker.
struct UpdateBlockUserMessage {
    explicit UpdateBlockUserMessage(bool isBlock) : IsBlock(isBlock) {}
    bool IsBlock = false;
};

/// Blocks or unblocks the player of a profile, and tells the friend button which it is.
class PlayerBlockButton final : public Component {
public:
    Handle<CommonPushButton> Button() const { return button; }
    bool IsBlockUser() const { return isBlockUser; }

    void Setup(bool isBlockUser);
    void UpdateButtonLabel();
    /// After the server has blocked (or unblocked) the player.
    void OnResponse(bool isBlock);

private:
    Handle<CommonPushButton> button;
    std::string blockButtonTitleKey = "TownOtherPlayerProfileLayer-18";
    std::string unblockButtonTitleKey = "TownOtherPlayerProfileLayer-23";
    std::string blockedToastKey = "TownOtherPlayerProfileLayer-24";
    std::string unblockedToastKey = "TownOtherPlayerProfileLayer-25";
    FIELDS(button, blockButtonTitleKey, unblockButtonTitleKey, blockedToastKey, unblockedToastKey)

    bool isBlockUser = false;
};

/// Sends, cancels or accepts a friend request, or says that the two are friends. Greyed while the player is blocked.
class PlayerFriendButton final : public Component {
public:
    Handle<CommonPushButton> Button() const { return button; }
    /// None for no relation.
    std::optional<FriendStatusType> Status() const { return status; }

    void Setup(std::optional<FriendStatusType> status);
    void UpdateButtonLabel();
    /// After the server has answered; the toast says what changed from the status before.
    void OnResponse(std::optional<FriendStatusType> status);

    void OnWake() override { Listen(); }

private:
    /// Hears the block button from the first of its wake and its set-up: the screen sets it up, and the block button
    /// tells whether the player is blocked, before the buttons under the screen have woken.
    void Listen();

    Handle<CommonPushButton> button;
    std::string notFriendButtonTitleKey = "TownOtherPlayerProfileLayer-20";
    std::string friendButtonTitleKey = "TownOtherPlayerProfileLayer-27";
    std::string requestButtonTitleKey = "TownOtherPlayerProfileLayer-26";
    std::string acceptButtonTitleKey = "TownOtherPlayerProfileLayer-31";
    std::string friendToastKey = "TownOtherPlayerProfileLayer-30";
    std::string requestToastKey = "TownOtherPlayerProfileLayer-29";
    std::string releaseToastKey = "TownOtherPlayerProfileLayer-28";
    std::string acceptToastKey = "TownOtherPlayerProfileLayer-32";
    /// The mark before the label, which tells the relation as the label does.
    Handle<Icon> icon;
    std::string notFriendIcon = "person_add";
    std::string friendIcon = "people";
    std::string requestIcon = "cancel_schedule_send";
    std::string acceptIcon = "how_to_reg";
    FIELDS(button, notFriendButtonTitleKey, friendButtonTitleKey, requestButtonTitleKey, acceptButtonTitleKey,
           friendToastKey, requestToastKey, releaseToastKey, acceptToastKey, icon, notFriendIcon, friendIcon,
           requestIcon, acceptIcon)

    std::optional<FriendStatusType> status;
    bool isListening = false;
};

} // namespace OtherPlayer
} // namespace Orvel
