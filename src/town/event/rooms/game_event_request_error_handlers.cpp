/*
 * Sorts a failed room request's error by its name and hands it to the callback the caller has set
 * for that name. Each level asks its base class first and looks at its own names only when the
 * base has declined, so an error taken lower down never reaches a callback here. A false result
 * means that no level knew the error.
 */
#include "town/event/rooms/game_event_request_error_handlers.h"

#include "masterdata/error_table.h"

namespace Orvel {

bool GameEventRoomErrorHandlerBase::Route(const Callback& callback, const Row<ErrorData>& error)
{
    // An empty std::function throws when called, so an unset callback is passed over.
    if (callback)
        callback(error);
    return true;
}

bool GameEventRoomErrorHandlerBase::HandleInternal(const Row<ErrorData>& error)
{
    if (GameEventErrorHandlerBase::HandleInternal(error))
        return true;
    // The base has already been offered the null error; from here on the row is dereferenced.
    if (!error)
        return false;
    switch (error->NameType) {
    case ErrorNameType::OrvelGameEventDeckTotalBattlePointNotEnoughError:
        return Route(OnErrorDeckTotalBattlePointNotEnough, error);
    case ErrorNameType::OrvelGameEventDismissedError: return Route(OnErrorDismissed, error);
    case ErrorNameType::OrvelGameEventRoomBattleExecutedError: return Route(OnErrorBattleExecuted, error);
    case ErrorNameType::OrvelGameEventRoomDissolutionError: return Route(OnErrorDissolution, error);
    case ErrorNameType::OrvelGameEventThereIsMemberNotReadyError: return Route(OnErrorThereIsMemberNotReady, error);
    case ErrorNameType::OrvelGameEventRoomInBattleError: return Route(OnErrorRoomInBattle, error);
    case ErrorNameType::OrvelGameEventRoomNotExitedError: return Route(OnErrorRoomNotExited, error);
    default: return false;
    }
}

bool GameEventRoomJoinErrorHandler::HandleInternal(const Row<ErrorData>& error)
{
    // A wrong password, for example, is declined by the room switch through its default and is
    // then matched below, while a dissolved room ends here.
    if (GameEventRoomErrorHandlerBase::HandleInternal(error))
        return true;
    if (!error)
        return false;
    switch (error->NameType) {
    case ErrorNameType::OrvelGameEventPasswordNotMatchError: return Route(OnErrorPasswordNotMatchError, error);
    case ErrorNameType::OrvelGameEventEntryCountReachedRoomCapacityError:
        return Route(OnErrorReachedRoomCapacity, error);
    default: return false;
    }
}

} // namespace Orvel
