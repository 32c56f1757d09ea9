/*
 * Keeps gacha data in memory by id, so that what was fetched once can be read again. In the keyed
 * caches the first value added for a key stays until Remove or Clear drops it, and reading an
 * absent key gives an empty value and adds nothing. The history is a single list that is set on
 * construction.
 */
#include "network/entities/lottery/gacha_caches.h"

#include "base/containers/collections.h"

namespace Orvel {

GachaDetailEntity::GachaDetailEntity(int menuGroupId, Details models)
{
    AddGachaDetail(menuGroupId, std::move(models));
}

GachaDetailEntity::~GachaDetailEntity() = default;

// Does nothing if the group already has details; to refresh them, call Remove first.
void GachaDetailEntity::AddGachaDetail(int menuGroupId, Details models)
{
    details.try_emplace(menuGroupId, std::move(models));
}

GachaDetailEntity::Details GachaDetailEntity::GetachaDetail(int menuGroupId) const
{
    return GetOrDefault(details, menuGroupId);
}

void GachaDetailEntity::Remove(int menuGroupId)
{
    details.erase(menuGroupId);
}

void GachaDetailEntity::Clear()
{
    details.clear();
}

GachaRateEntity::GachaRateEntity(int menuGroupId, int menuItemId, int keyId, std::string rate)
{
    Add(menuGroupId, menuItemId, keyId, std::move(rate));
}

GachaRateEntity::~GachaRateEntity() = default;

// Creates the group on its first rate. After Add(3, 7, 20, "1.5%") the rate is in group 3 under
// {20, 7}, and a second Add with the same ids leaves it unchanged.
void GachaRateEntity::Add(int menuGroupId, int menuItemId, int keyId, std::string rate)
{
    rates[menuGroupId].try_emplace({keyId, menuItemId}, std::move(rate));
}

// The inner key puts keyId before menuItemId, unlike the parameters, and must match the order used
// in Add. An unknown group and an unknown key both give an empty string.
std::string GachaRateEntity::Get(int menuGroupId, int menuItemId, int keyId) const
{
    const auto group = rates.find(menuGroupId);
    return group == rates.end() ? std::string() : GetOrDefault(group->second, {keyId, menuItemId});
}

// Drops all rates of the group at once; a single rate cannot be removed.
void GachaRateEntity::Remove(int menuGroupId)
{
    rates.erase(menuGroupId);
}

void GachaRateEntity::Clear()
{
    rates.clear();
}

GachaAnnouncementEntity::GachaAnnouncementEntity(const std::string& id, std::string announcement)
{
    Add(id, std::move(announcement));
}

GachaAnnouncementEntity::~GachaAnnouncementEntity() = default;

void GachaAnnouncementEntity::Add(const std::string& id, std::string announcement)
{
    announcements.try_emplace(id, std::move(announcement));
}

std::string GachaAnnouncementEntity::Get(const std::string& id) const
{
    return GetOrDefault(announcements, id);
}

void GachaAnnouncementEntity::Remove(const std::string& id)
{
    announcements.erase(id);
}

void GachaAnnouncementEntity::Clear()
{
    announcements.clear();
}

StepupGachaEntity::StepupGachaEntity() = default;
StepupGachaEntity::~StepupGachaEntity() = default;

void StepupGachaEntity::Add(int menuItemId, const Ref<GachaStepupGachaBonusResponse>& response)
{
    stepupDict.try_emplace(menuItemId, response);
}

// Null means that nothing is held for the item, unless a null response was itself added.
Ref<GachaStepupGachaBonusResponse> StepupGachaEntity::GetOrNull(int menuItemId) const
{
    return GetOrDefault(stepupDict, menuItemId);
}

void StepupGachaEntity::Remove(int menuItemId)
{
    stepupDict.erase(menuItemId);
}

void StepupGachaEntity::Clear()
{
    stepupDict.clear();
}

// Inside the initializer's parentheses, history is the parameter, which hides the member of the
// same name.
GachaHistoryEntity::GachaHistoryEntity(std::vector<Ref<GachaHistory>> history) : history(std::move(history)) {}

GachaHistoryEntity::~GachaHistoryEntity() = default;

void GachaHistoryEntity::Clear()
{
    history.clear();
}

} // namespace Orvel
