/*
 * Registers the three environment requests as endpoints, the token-free server lookup included.
 */
#include "network/apis/environment.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(PassApiEnvironmentServerUrlRequest);
REGISTER_ENDPOINT(EnvironmentRequest);
REGISTER_ENDPOINT(EnvironmentDlcVersionRequest);

} // namespace Orvel
