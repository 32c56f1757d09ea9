#include "network/entities/lottery/gacha_caches.h"

#include "base/containers/collections.h"

namespace Orvel {

GachaDetailEntity::Details GachaDetailEntity::GetachaDetail(int menuGroupId) const
{
    return GetOrDefault(details, menuGroupId);
}

GachaRateEntity::GachaRateEntity(int menuGroupId, int menuItemId, int keyId, std::string rate)
{
    Add(menuGroupId, menuItemId, keyId, std::move(rate));
}

void GachaRateEntity::Add(int menuGroupId, int menuItemId, int keyId, std::string rate)
{
    rates[menuGroupId].try_emplace({keyId, menuItemId}, std::move(rate));
}

std::string GachaRateEntity::Get(int menuGroupId, int menuItemId, int keyId) const
{
    const auto group = rates.find(menuGroupId);
    return group == rates.end() ? std::string() : GetOrDefault(group->second, {keyId, menuItemId});
}

std::string GachaAnnouncementEntity::Get(const std::string& id) const
{
    return GetOrDefault(announcements, id);
}

Ref<GachaStepupGachaBonusResponse> StepupGachaEntity::GetOrNull(int menuItemId) const
{
    return GetOrDefault(stepupDict, menuItemId);
}

} // namespace Orvel
