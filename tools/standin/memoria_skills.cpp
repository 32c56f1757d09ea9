/*
 * Joins the memoria tables of the master data to find which skills act in a mode or an event.
 * `EventModeGroups` or `ModeGroups` gives group ids, `HeldMemoriaSkills` picks a held memoria's
 * skills by them, and a skill's id leads to its effects. The pointers returned lead into the
 * cached rows of `MasterRows`, so callers do not own them.
 */
#include "tools/standin/memoria_skills.h"

#include "base/containers/collections.h"

namespace Orvel::StandIn {

std::vector<int> EventModeGroups(const Player& player, int raidType, int raidId)
{
    // The event's rows give setting groups, and the raid modes whose `Value` is one of those give
    // the result: an event row with `GroupId` 7 and a raid mode with `Value` 7 and
    // `GameModeGroupId` 12 give 12.
    std::vector<int> settings;
    for (const MasterRow& row : MasterRows(player, "memoria_skills.table", "MemoriaEventSetting"))
        if (MasterInt(row, "RaidType") == raidType && MasterInt(row, "RaidId") == raidId)
            settings.push_back(MasterInt(row, "GroupId"));
    std::vector<int> groups;
    for (const MasterRow& row : MasterRows(player, "memoria_skills.table", "MemoriaModeSetting"))
        if (row.at("GameMode") == "raid" && Contains(settings, MasterInt(row, "Value")))
            groups.push_back(MasterInt(row, "GameModeGroupId"));
    return groups;
}

std::vector<int> ModeGroups(const Player& player, std::string_view gameMode)
{
    std::vector<int> groups;
    for (const MasterRow& row : MasterRows(player, "memoria_skills.table", "MemoriaModeSetting"))
        if (row.at("GameMode") == gameMode)
            groups.push_back(MasterInt(row, "GameModeGroupId"));
    return groups;
}

std::vector<const MasterRow*> HeldMemoriaSkills(const Player& player, const JsonValue& held,
                                                const std::vector<int>& groups, std::string_view now)
{
    std::vector<const MasterRow*> skills;
    // A key that is missing or not a number reads as 0, so an entry without a level has no skills.
    const auto number = [&](std::string_view key) {
        const JsonValue* value = held.Find(key);
        return value && value->IsNumber() ? value->Int() : 0;
    };
    if (groups.empty() || number("level") <= 0)
        return skills;
    // Dates are compared as text, which orders them rightly only while `now` is written in the
    // same format as the cells. Both ends count as within, and an empty or absent date sets no
    // bound.
    const auto isCurrent = [&](const MasterRow& mapping) {
        const auto starts = mapping.find("StartAt");
        const auto ends = mapping.find("EndAt");
        return (starts == mapping.end() || starts->second.empty() || starts->second <= now) &&
               (ends == mapping.end() || ends->second.empty() || now <= ends->second);
    };
    for (const MasterRow& mapping : MasterRows(player, "memoria_skills.table", "MemoriaSkillMapping")) {
        // The awakening must match exactly: a mapping for 2 does not serve a memoria at 3.
        if (MasterInt(mapping, "MemoriaId") != held["id"].Int() ||
            MasterInt(mapping, "AwakeningCount") != number("awakening_count") || !isCurrent(mapping))
            continue;
        for (const MasterRow& skill : MasterRows(player, "memoria_skills.table", "MemoriaSkill"))
            if (MasterInt(skill, "Id") == MasterInt(mapping, "MemoriaSkillId") &&
                Contains(groups, MasterInt(skill, "GameModeGroupId")))
                skills.push_back(&skill);
    }
    return skills;
}

std::vector<const MasterRow*> MemoriaSkillEffects(const Player& player, int skillId)
{
    std::vector<const MasterRow*> effects;
    for (const MasterRow& effect : MasterRows(player, "memoria_skills.table", "MemoriaSkillEffect"))
        if (MasterInt(effect, "MemoriaSkillId") == skillId)
            effects.push_back(&effect);
    return effects;
}

} // namespace Orvel::StandIn
