/*
 * Runs the shared EveryView check on the DevViewsShortcut view.
 */
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, DevViewsShortcut)
{
    Check(ViewNames::DevViewsShortcut);
}

} // namespace
} // namespace Orvel
