/*
 * Keeps the backstage's decisions apart from its widgets: what a slot can show, which box lunches
 * a refill eats, how many can be bought and how a time left reads. The slot model looks up its
 * avatar and stand name once, when it is built. The free functions hold no state and work from
 * their arguments, the master tables and the entity repository.
 */
#include "town/backstage/backstage_rules.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "masterdata/guild/flower_stand.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "masterdata/tables/items/backstage.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Backstage {

// `avatar` reads `model`, since `slot` has been moved from by then; this needs `model` to stay
// declared before `avatar`.
BackstageTopSlotModel::BackstageTopSlotModel(Ref<BackstageSlot> slot, Ref<BackstageUpdatedSubUnit> updatedUnit)
    : model(std::move(slot)),
      updatedUnit(std::move(updatedUnit)),
      avatar(New<AvatarThumbnailCellModel>(model->sub_unit_id))
{
    if (!model->is_open) {
        if (const auto stand = Table<FlowerStandData>().FirstOrDefaultWithErrorLog(model->opened_flower_stand_id))
            flowerStandName = stand->Name;
    }
}

bool BackstageTopSlotModel::IsEmpty() const
{
    return !avatar || !avatar->Avatar();
}

Rows<BackstageBoxLunchData> OrderedBoxLunches(int BackstageBoxLunchData::* priority, size_t limit)
{
    // Sorted before the cut, so the limit drops the lowest priorities.
    Rows<BackstageBoxLunchData> rows = OrderByDescending(Table<BackstageBoxLunchData>().All(), priority);
    if (rows.size() > limit)
        rows.resize(limit);
    return rows;
}

BulkPick PickBulkUse(const Rows<BackstageBoxLunchData>& rows, int64_t required,
                     const std::function<int64_t(const BackstageBoxLunchData&)>& possessionOf)
{
    std::vector<size_t> owned;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (possessionOf(*rows[i]) >= 1)
            owned.push_back(i);
    }
    BulkPick pick;
    // With 250 required, two lunches of 100 and five of 30, it takes 2 and then 1: 230 points, the
    // last 20 left unfilled.
    pick.candidates = OrderByDescending(owned, [&](size_t i) { return rows[i]->RecoveryGaugePoint; });
    for (const size_t i : pick.candidates) {
        const BackstageBoxLunchData& row = *rows[i];
        // A negative `required` counts as 0, and a lunch worth no points gets quantity 0 instead
        // of a division by zero.
        const int64_t fits = row.RecoveryGaugePoint > 0 ? std::max<int64_t>(required, 0) / row.RecoveryGaugePoint : 0;
        const auto item = New<ItemEntity>();
        item->type = ToInt(ItemType::consumable_item);
        item->id = row.ConsumableItemId;
        item->quantity = std::min(fits, possessionOf(row));
        required -= item->quantity * row.RecoveryGaugePoint;
        pick.recoveryCount += item->quantity * row.RecoveryGaugePoint;
        pick.useItems.push_back(item);
    }
    return pick;
}

int MaxPurchaseCount(int64_t possession, int unitPrice, int cap)
{
    if (unitPrice <= 0)
        return 0;
    // The cap applies in 64 bits, before the narrowing to int. 950 coins at 300 each give 3.
    return static_cast<int>(std::min<int64_t>(possession / unitPrice, cap));
}

bool IsCoinType(ItemType type)
{
    return type == ItemType::coin || type == ItemType::paid_coin || type == ItemType::common_coin ||
           type == ItemType::free_coin;
}

void ShowRemainingTime(UILocalizationText& text, TimeSpan remaining, double maxDisplayHours, const std::string& maxKey,
                       const std::string& remainingKey)
{
    if (remaining.TotalHours() >= maxDisplayHours) {
        text.SetLocalizationKey(maxKey);
        return;
    }
    text.SetLocalizationKey(remainingKey);
    // Hours are the whole total, so one day and two hours read as 26 hours.
    text.Format(static_cast<int>(remaining.TotalHours()), remaining.Minutes(), remaining.Seconds());
}

bool IsBackstageTutorialFinished()
{
    const auto tutorial = EntityRepository::GetOrNull<PlayerTutorialEntity>();
    // No tutorial entity counts as not finished.
    return tutorial && tutorial->IsSequenceFinished(ToInt(TutorialAfterSignupType::Backstage));
}

} // namespace Orvel::Backstage
