/*
 * Gathers the names of test-only components in one set, built on first use because registrations
 * run during static initialisation.
 */
#include "tests/support/test_components.h"

namespace Orvel::TestComponents {
namespace {

std::set<std::string>& Names()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

bool Note(std::string name)
{
    Names().insert(std::move(name));
    return true;
}

const std::set<std::string>& All()
{
    return Names();
}

} // namespace Orvel::TestComponents
