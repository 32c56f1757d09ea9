/*
 * Turns the server's lottery answers into page models and keeps them by menu group in the
 * EntityRepository. ToDetailModels feeds CacheDetailModels, CachedDetailModels reads back, and the
 * two clearing functions drop what is out of date. Entities are looked up with GetOrNull, so a
 * cache that does not exist yet counts as empty.
 */
#include "town/lottery/gacha_detail_cache.h"

#include "network/apis/lottery/gacha.h"
#include "network/entities/lottery/gacha_caches.h"
#include "network/entity_repository.h"
#include "town/lottery/models/detail_models.h"

namespace Orvel::Lottery {

namespace {

// The rank-up model is built from the list's entry as it is, the others from what the entry points
// to. The choice has to be made with if constexpr, because both forms need not compile for the
// same model.
template <class Model, class Response>
std::vector<Ref<DetailModelBase>> Pages(const Response& response)
{
    std::vector<Ref<DetailModelBase>> models;
    for (const auto& detail : response.gacha_list)
        if constexpr (std::is_same_v<Model, RankupGachaDetailModel>)
            models.push_back(New<Model>(detail));
        else
            models.push_back(New<Model>(*detail));
    return models;
}

template <class T>
void ClearIfHeld()
{
    if (const auto entity = EntityRepository::GetOrNull<T>())
        entity->Clear();
}

} // namespace

std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaSwitchingGachaDetailResponse& response)
{
    return Pages<SwitchingGachaDetailModel>(response);
}

std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaStepupGachaDetailResponse& response)
{
    return Pages<StepupGachaDetailModel>(response);
}

std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaRankupGachaDetailResponse& response)
{
    return Pages<RankupGachaDetailModel>(response);
}

std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaDuplicationGachaDetailResponse& response)
{
    return Pages<DuplicationGachaDetailModel>(response);
}

void CacheDetailModels(int menuId, std::vector<Ref<DetailModelBase>> models, bool isForce)
{
    // The first group to be cached creates the entity along with its pages; later groups are added
    // to it.
    const auto entity = EntityRepository::GetOrNull<GachaDetailEntity>();
    if (!entity) {
        EntityRepository::Set(New<GachaDetailEntity>(menuId, std::move(models)));
        return;
    }
    // Adding keeps pages that are already held, so a forced update must remove them first.
    if (isForce)
        entity->Remove(menuId);
    entity->AddGachaDetail(menuId, std::move(models));
}

std::vector<Ref<DetailModelBase>> CachedDetailModels(int menuId)
{
    const auto entity = EntityRepository::GetOrNull<GachaDetailEntity>();
    return entity ? entity->GetachaDetail(menuId) : std::vector<Ref<DetailModelBase>>{};
}

void ClearGachaEntity()
{
    ClearIfHeld<GachaDetailEntity>();
    ClearIfHeld<GachaRateEntity>();
    ClearIfHeld<GachaAnnouncementEntity>();
    ClearIfHeld<GachaHistoryEntity>();
    ClearIfHeld<StepupGachaEntity>();
}

// The caches have different keys: pages and rates go by menu group, the step bonus by lottery, the
// text by its own id. Other groups therefore stay cached, while the history is dropped whole.
void ForgetAfterDraw(int menuId, int menuItemId, const std::string& bodyTextId)
{
    if (const auto details = EntityRepository::GetOrNull<GachaDetailEntity>())
        details->Remove(menuId);
    if (const auto bonuses = EntityRepository::GetOrNull<StepupGachaEntity>())
        bonuses->Remove(menuItemId);
    if (const auto rates = EntityRepository::GetOrNull<GachaRateEntity>())
        rates->Remove(menuId);
    if (const auto texts = EntityRepository::GetOrNull<GachaAnnouncementEntity>())
        texts->Remove(bodyTextId);
    ClearIfHeld<GachaHistoryEntity>();
}

} // namespace Orvel::Lottery
