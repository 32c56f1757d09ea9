/*
 * Registers the sign-in requests as endpoints; their constructors are in the header.
 */
#include "network/apis/authentication.h"

#include "network/endpoint.h"

namespace Orvel {

REGISTER_ENDPOINT(RegisterRequest);
REGISTER_ENDPOINT(AccessTokenRequest);
REGISTER_ENDPOINT(AccessTokenVerifyRequest);

} // namespace Orvel
