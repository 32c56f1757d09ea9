/*
 * Registers the six debug requests as endpoints, in the order in which debug.h declares them.
 */
#include "network/apis/developer/debug.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(DebugErrorInternalErrorRequest);
REGISTER_ENDPOINT(DebugErrorSafetyErrorRequest);
REGISTER_ENDPOINT(DebugItemGiveRequest);
REGISTER_ENDPOINT(DebugPlayerGetRequest);
REGISTER_ENDPOINT(DebugPlayerRegisterRequest);
REGISTER_ENDPOINT(DebugPresentGrantRequest);

} // namespace Orvel
