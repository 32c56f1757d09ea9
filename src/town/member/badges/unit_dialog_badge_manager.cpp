/*
 * Keeps the ids of units already seen in one stored list, and an owned unit whose id is absent
 * from it has a badge. Waking loads the list into memory, the queries read that copy, and marking
 * extends it and writes it back to the stored settings.
 */
#include "town/member/badges/unit_dialog_badge_manager.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {

namespace {

std::vector<int> OwnedUnitIds()
{
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    // No entity counts as owning no units, so AnyBadge is then false and marking adds nothing.
    if (!units)
        return {};
    return Select(units->SubUnits(), [](const Ref<UnitPlayerSubUnit>& unit) { return unit->Character()->unit_id; });
}

} // namespace

bool UnitDialogBadgeManager::UnitDialogBadge::Contains(int unitId) const
{
    // The namespace is needed because this method's own name hides the free function.
    return Orvel::Contains(viewedUnitIds, unitId);
}

bool UnitDialogBadgeManager::AnyBadge() const
{
    return Any(OwnedUnitIds(), [this](int unitId) { return IsUnitBadgeOn(unitId); });
}

void UnitDialogBadgeManager::MarkAsViewedAndSave()
{
    for (const int unitId : OwnedUnitIds()) {
        // Each added id is seen by the next check, so two owned units with the same id leave one
        // entry.
        if (!badge.Contains(unitId))
            badge.Add(unitId);
    }
    Save();
}

void UnitDialogBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::UnitDialogBadge());
    badge = {};
}

void UnitDialogBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<UnitDialogBadge>(StoredSettingsKeys::UnitDialogBadge());
    badge = stored ? *stored : UnitDialogBadge();
}

void UnitDialogBadgeManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::UnitDialogBadge(), badge);
    StoredSettings::Save();
}

REGISTER_COMPONENT(UnitDialogBadgeManager);

} // namespace Orvel
