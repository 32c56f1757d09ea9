/*
 * Keeps the list of centre skills already seen and compares it with the skills that are open now.
 * The list is read from the stored settings on waking, grows when the open skills are marked as
 * viewed, and is written back at once. A badge is due while any open skill is absent from it.
 */
#include "town/member/badges/center_skill_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

namespace {

// Gives an empty list while the skill entity does not exist, so that no badge is due and marking
// as viewed adds no ids.
std::vector<Ref<BattleSkillLevelInfo>> OpenCenterSkills()
{
    const auto skills = EntityRepository::GetOrNull<SkillEntity>();
    if (!skills)
        return {};
    return Where(skills->CenterSkills(), [](const Ref<BattleSkillLevelInfo>& skill) { return skill->is_open; });
}

} // namespace

bool CenterSkillBadgeManager::CenterSkillBadge::Contains(int64_t battleSkillId) const
{
    return Orvel::Contains(viewedOpenSkillIds, battleSkillId);
}

bool CenterSkillBadgeManager::AnyBadge() const
{
    return Any(OpenCenterSkills(), [this](const auto& skill) { return !badge.Contains(skill->battle_skill_id); });
}

void CenterSkillBadgeManager::MarkAsViewedAndSave()
{
    for (const auto& skill : OpenCenterSkills()) {
        // Checked before adding, so repeated viewing does not make the stored list grow.
        if (!badge.Contains(skill->battle_skill_id))
            badge.Add(skill->battle_skill_id);
    }
    Save();
}

void CenterSkillBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::CenterSkillBadge);
    badge = {};
}

void CenterSkillBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<CenterSkillBadge>(StoredSettingsKeys::CenterSkillBadge);
    // With nothing stored, the list starts empty and every open skill counts as unseen.
    badge = stored ? *stored : CenterSkillBadge();
}

void CenterSkillBadgeManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::CenterSkillBadge, badge);
    StoredSettings::Save();
}

REGISTER_COMPONENT(CenterSkillBadgeManager);

} // namespace Orvel
