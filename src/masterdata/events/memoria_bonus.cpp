#include "base/containers/collections.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"

namespace Orvel {

std::vector<int> RaidTypeExtensions::ToMemoriaGameModeGroupIds(RaidType type, int id)
{
    const auto isThisEvent = [&](const Row<MemoriaEventSettingData>& event) {
        return event->RaidType == type && event->RaidId == id;
    };

    std::vector<int> groupIds;
    for (const MemoriaModeSettingData& mode : Table<MemoriaModeSettingData>()) {
        if (Any(mode.EventSettings(), isThisEvent))
            groupIds.push_back(mode.GameModeGroupId);
    }
    return groupIds;
}

Rows<MemoriaSkillEffectData> RaidTypeExtensions::MemoriaBonusSkillEffects(RaidType raidType, int raidId)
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
