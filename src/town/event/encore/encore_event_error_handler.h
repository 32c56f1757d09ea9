#pragma once

#include "town/event/shared/game_event_error_handler.h"

namespace Orvel {

/// The encore screens' answers to errors: besides an event that has closed, a deck with a unit that is out of the run.
class EncoreEventErrorHandler : public GameEventErrorHandlerBase {
protected:
    bool HandleInternal(const Row<ErrorData>& error) override;
};

} // namespace Orvel
