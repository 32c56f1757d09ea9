#pragma once

#include "common/widgets/buttons/repeat_click_locker.h"
#include "engine/scene/component.h"
#include "town/event/preparation/corps_choice_properties.h"
#include "ui/scroll/scroll_settings.h"

#include <functional>

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
class ProfileThumbnail;
class Text;
class UILocalizationText;
struct GameEventRoom;
struct GameEventRoomRoomMember;

/// An empty place of a room in the list was pressed: the player would join it. On the town broker.
struct GameEventCorpsChoiceEmptyMemberMessage {
    Ref<GameEventRoom> Room;
    /// The place's last member, if it had one.
    Ref<GameEventRoomRoomMember> Member;
};

/// One place of a room in the list: a member, or a way in.
class RaidCorpsChoiceMember final : public Component {
public:
    void Setup(const Ref<GameEventRoom>& room, const Ref<GameEventRoomRoomMember>& member);
    void SetEmpty(const Ref<GameEventRoom>& room);
    bool IsEmpty() const { return isEmpty; }

    void OnWake() override;

private:
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> playerName;
    Handle<EngineObject> empty;
    Handle<CommonPushButton> placeButton;
    FIELDS(profileThumbnail, rankText, playerName, empty, placeButton)

    Ref<GameEventRoom> roomModel;
    Ref<GameEventRoomRoomMember> memberModel;
    bool isEmpty = false;
};

/// One open room of a quest: whose it is, how strong, what it asks, and its places.
class RaidCorpsChoiceCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GameEventRoom>& room);

private:
    Handle<UILocalizationText> corpsNameText;
    Handle<UILocalizationText> totalBattlePoint;
    Handle<UILocalizationText> joinConditionText;
    Handle<EngineObject> passwordLockObject;
    std::vector<Handle<RaidCorpsChoiceMember>> choiceMembers;
    FIELDS(corpsNameText, totalBattlePoint, joinConditionText, passwordLockObject, choiceMembers)

    Ref<GameEventRoom> roomModel;
};

/// The open rooms of a multi-player quest, with the ways to make one, to be put into one, and to leave.
class RaidCorpsChoice final : public Component {
public:
    std::function<void()> OnClose;
    std::function<void()> OnCreateRoom;
    std::function<void()> OnQuickJoin;

    void Setup(Ref<GameEventCorpsChoiceProperties> properties);
    void Show();
    void Hide() { SetActive(false); }
    void Refresh();

    void OnWake() override;

private:
    void AskOwnPower();
    void ShowOwnPower();
    void ShowRooms(const std::vector<Ref<GameEventRoom>>& rooms);

    Handle<UILocalizationText> selfPartyTotalBattlePoint;
    Handle<Text> questNameText;
    Handle<CommonPushButton> refreshButton;
    Handle<CommonPushButton> cancelButton;
    Handle<CommonPushButton> createButton;
    Handle<CommonPushButton> quickJoinButton;
    Handle<EngineObject> nothingRoom;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(selfPartyTotalBattlePoint, questNameText, refreshButton, cancelButton, createButton, quickJoinButton,
           nothingRoom, scroll)

    Ref<GameEventCorpsChoiceProperties> properties;
    Ref<RepeatClickLocker::LockerHandle> clickLocker;
};

} // namespace Orvel
