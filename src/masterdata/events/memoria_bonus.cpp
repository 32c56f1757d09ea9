#include "base/containers/collections.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"

namespace Orvel {

std::vector<int> ToMemoriaGameModeGroupIds(RaidType type, int id)
{
    // The event's own settings first, few as they are: the modes are then matched without a list of their settings
    // each, as the bonus of every running event asks for this.
    std::vector<int> eventGroupIds;
    for (const MemoriaEventSettingData& event : Table<MemoriaEventSettingData>()) {
        if (event.RaidType == type && event.RaidId == id)
            eventGroupIds.push_back(event.GroupId);
    }
    std::vector<int> groupIds;
    if (eventGroupIds.empty())
        return groupIds;
    for (const MemoriaModeSettingData& mode : Table<MemoriaModeSettingData>()) {
        if (mode.GameMode == GameMode::raid && Contains(eventGroupIds, mode.Value))
            groupIds.push_back(mode.GameModeGroupId);
    }
    return groupIds;
}

Rows<MemoriaSkillEffectData> MemoriaBonusSkillEffects(RaidType raidType, int raidId)
{
    const std::vector<int> groupIds = ToMemoriaGameModeGroupIds(raidType, raidId);

    Rows<MemoriaSkillEffectData> effects;
    for (const MemoriaSkillData& skill : Table<MemoriaSkillData>()) {
        if (!Contains(groupIds, skill.GameModeGroupId))
            continue;
        const Row<MemoriaSkillMappingData> mapping = skill.SkillMapping();
        if (!mapping || mapping->IsOutOfDate())
            continue;
        if (Row<MemoriaSkillEffectData> effect = skill.SkillEffect())
            effects.push_back(std::move(effect));
    }
    return effects;
}

} // namespace Orvel
