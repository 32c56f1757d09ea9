/*
 * Runs the shared event error handling first, then answers the invalid deck units error with a
 * dialog and leaves other errors unhandled.
 */
#include "town/event/encore/encore_event_error_handler.h"

#include "masterdata/error_table.h"

namespace Orvel {

bool EncoreEventErrorHandler::HandleInternal(const Row<ErrorData>& error)
{
    if (GameEventErrorHandlerBase::HandleInternal(error))
        return true;
    if (!error || error->NameType != ErrorNameType::OrvelGameEventInvalidDeckUnitsError)
        return false;
    PushErrorDialog(*error);
    return true;
}

} // namespace Orvel
