/*
 * Keeps one table of generators by extension, which Generator objects enter when constructed and
 * leave when destroyed.
 */
#include "tools/content/generator.h"

namespace Orvel {
namespace {

std::map<std::string_view, const Generator*>& Registered()
{
    // Built on first use, so it is there for static generators of other files, whatever their
    // order, and outlasts them.
    static std::map<std::string_view, const Generator*> generators;
    return generators;
}

} // namespace

Generator::Generator(std::string_view extension, int version, Plan plan)
    : name(fmt::format("{} {}", extension, version)), plan(std::move(plan))
{
    // The table's key is a view of the caller's text, which must outlast the generator.
    if (!Registered().try_emplace(extension, this).second)
        throw std::logic_error(fmt::format("Two generators take {} files", extension));
}

Generator::~Generator()
{
    std::erase_if(Registered(), [this](const auto& entry) { return entry.second == this; });
}

const std::map<std::string_view, const Generator*>& Generator::All()
{
    return Registered();
}

} // namespace Orvel
