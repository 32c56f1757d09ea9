#pragma once

#include "town/event/shared/game_event_error_handler.h"

#include <functional>

namespace Orvel {

/// The lists of quests, stages and guild quests, and the check of a tapped quest.
class GameEventQuestListErrorHandler final : public GameEventErrorHandlerBase {};

/// A battle fought alone at once: of a raid, a tower or an area.
class GameEventQuickStartErrorHandler final : public GameEventErrorHandlerBase {};

/// The poll of a room. A room that is gone is told at the event top.
class GameEventRoomCheckStatusErrorHandler final : public GameEventErrorHandlerBase {
public:
    bool IsToastRoomDissolutionOnTop() const override { return true; }
};

class GameEventRoomListErrorHandler final : public GameEventErrorHandlerBase {};

class GameEventRoomCreateErrorHandler final : public GameEventErrorHandlerBase {};

/// Hands the named errors of a room to the caller's callbacks. A named error whose callback is unset is swallowed:
/// the caller has said that nothing is to be shown for it.
class GameEventRoomErrorHandlerBase : public GameEventErrorHandlerBase {
public:
    using Callback = std::function<void(const Row<ErrorData>&)>;

    Callback OnErrorDeckTotalBattlePointNotEnough;
    Callback OnErrorDismissed;
    Callback OnErrorBattleExecuted;
    Callback OnErrorDissolution;
    Callback OnErrorThereIsMemberNotReady;
    Callback OnErrorRoomInBattle;
    Callback OnErrorRoomNotExited;

protected:
    bool HandleInternal(const Row<ErrorData>& error) override;

    /// Runs `callback` when it is set; the error counts as handled either way.
    static bool Route(const Callback& callback, const Row<ErrorData>& error);
};

/// Joining a room also meets a full room and a wrong password.
class GameEventRoomJoinErrorHandler final : public GameEventRoomErrorHandlerBase {
public:
    Callback OnErrorReachedRoomCapacity;
    Callback OnErrorPasswordNotMatchError;

protected:
    bool HandleInternal(const Row<ErrorData>& error) override;
};

class GameEventRoomQuickJoinErrorHandler final : public GameEventRoomErrorHandlerBase {};

class GameEventRoomLeaveErrorHandler final : public GameEventRoomErrorHandlerBase {
public:
    bool IsToastRoomDissolutionOnTop() const override { return true; }
};

class GameEventRoomDismissErrorHandler final : public GameEventRoomErrorHandlerBase {};

class GameEventRoomChangeConditionErrorHandler final : public GameEventRoomErrorHandlerBase {};

class GameEventRoomChangeReadyStateErrorHandler final : public GameEventRoomErrorHandlerBase {};

class GameEventRoomStartErrorHandler final : public GameEventRoomErrorHandlerBase {
public:
    bool IsToastRoomDissolutionOnTop() const override { return true; }
};

} // namespace Orvel
