#include "core/environment.h"

namespace Orvel {

Environment Environment::Current;

} // namespace Orvel
