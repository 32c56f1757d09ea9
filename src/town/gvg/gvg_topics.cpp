/*
 * Fills the topic templates and lists which requests are kept for a retry or timed.
 */
#include "town/gvg/gvg_topics.h"

#include <fmt/format.h>

namespace Orvel::Gvg {

std::string Topics::Format(const char* format, int battleGroupId, int secondId)
{
    // The template arrives at run time, so fmt cannot check it while compiling. Surplus arguments
    // are ignored, which lets templates holding only {0} omit `secondId`.
    return fmt::format(fmt::runtime(format), battleGroupId, secondId);
}

const std::vector<GvgSectionType> SectionTypeSettings::RetrySectionTypes = {
    GvgSectionType::request_get_info,       GvgSectionType::request_declare_war, GvgSectionType::request_attacker_stack,
    GvgSectionType::request_defender_stack, GvgSectionType::request_battle_log,  GvgSectionType::request_get_site_info,
};

const std::map<GvgSectionType, GvgSectionType> SectionTypeSettings::TimeoutCheckSectionTypePairs = {
    {GvgSectionType::request_get_info, GvgSectionType::response_get_info},
    {GvgSectionType::request_get_site_info, GvgSectionType::response_get_site_info},
    {GvgSectionType::request_battle_log, GvgSectionType::response_battle_log},
};

} // namespace Orvel::Gvg
