#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "engine/routine/routine.h"
#include "masterdata/table.h"
#include "town/event/preparation/game_event_preparation_context.h"

#include <memory>

namespace Orvel {

class IGameEventRoom;
class RaidRoomCheckStatusPolling;
struct GameEventRoomCheckStatusResponse;
struct ErrorData;
struct GameEventRoomViewCondition;

/// What the owner and the members of a room share: the room as last seen, and the poll that keeps it so.
class RaidPreparationMultiRoomContextBase : public GameEventPreparationContextBase {
public:
    RaidPreparationMultiRoomContextBase(TownGameEventCorpsChoiceLayer& owner, Ref<IGameEventRoom> room);
    ~RaidPreparationMultiRoomContextBase() override;

    bool ChallengeCountVisibility() const override { return true; }
    std::string RoomName() const override;
    std::string OverridePlayerName() const override { return RoomName(); }

    const Ref<IGameEventRoom>& RoomModel() const { return roomModel; }

protected:
    /// Stops the running poll, if any, and starts a new one.
    void StartPolling(bool immediate);
    void StopPolling();
    bool PollingHasError() const;
    void OnCheckStatus(const GameEventRoomCheckStatusResponse& response);
    virtual void OnRoomStatus(const GameEventRoomCheckStatusResponse& response) = 0;
    void OnCheckStatusError(const Row<ErrorData>& error);
    /// Takes a changed room in, and shows its members.
    void TakeRoom(const Ref<IGameEventRoom>& room);
    virtual void RefreshMembers() = 0;
    /// Leaves the panel for the list, which is asked for again, with the toast.
    void BackToRoomList(std::string_view toastKey);
    void ShowBattle(const Ref<IGameEventBattleResponse>& response, bool deactivate);

    Ref<IGameEventRoom> roomModel;
    std::unique_ptr<RaidRoomCheckStatusPolling> polling;
    bool disablePolling = false;
    bool isInitialized = false;
};

/// The room that the player made: its conditions, its members, and the start of its battle.
class RaidPreparationMultiRoomOwnerContext final : public RaidPreparationMultiRoomContextBase {
public:
    RaidPreparationMultiRoomOwnerContext(TownGameEventCorpsChoiceLayer& owner, Ref<IGameEventRoom> room,
                                         std::string password);

    void Setup() override;
    void Leave() override;
    void GoOrReady() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;
    void UpdateConditionView(const Ref<GameEventRoomViewCondition>& condition, const std::string& password);

private:
    void OnRoomStatus(const GameEventRoomCheckStatusResponse& response) override;
    void RefreshMembers() override;
    void Kick(const IGameEventRoomMember& member);
    Routine LeaveWhenConfirmed();
    void SendLeave();
    void ResumePolling();

    std::string password;
    /// The leave asked about, until the box has answered.
    RoutineHandle asking;
    Lifetime panelSubscriptions;
};

/// A room that the player joined: waiting for its owner's start, or leaving it.
class RaidPreparationMultiRoomMemberContext final : public RaidPreparationMultiRoomContextBase {
public:
    /// Failures of the leave that are shown with the server's message, and retried.
    static constexpr int LeaveRetryCount = 2;

    RaidPreparationMultiRoomMemberContext(TownGameEventCorpsChoiceLayer& owner, Ref<IGameEventRoom> room);

    void Setup() override;
    void Leave() override;
    void GoOrReady() override {}
    void Enabled() override;
    void Disabled() override;

private:
    void OnRoomStatus(const GameEventRoomCheckStatusResponse& response) override;
    void RefreshMembers() override;
    void RequestMemberBattle();
    void OnResponseMemberBattle(const Ref<IGameEventBattleResponse>& response);
    /// Leaves when the box closes by `leaveButton`; a battle that came meanwhile goes first.
    Routine LeaveWhenAnswered(Ref<CommonDialogProperties> box, ViewButtonType leaveButton);
    void SendLeave();
    void ResumePolling();
    void ShowLeaveErrorDialog(const Row<ErrorData>& error);

    /// The leave asked about, until the box has answered.
    RoutineHandle asking;
    int leaveErrorCount = 0;
    Ref<IGameEventBattleResponse> battleResponse;
};

} // namespace Orvel
