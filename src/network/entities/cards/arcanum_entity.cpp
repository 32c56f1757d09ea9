/*
 * Records which arcana the player has opened and which conditions were met with items, and works
 * out what can be opened next. Ids come in from the constructor or later calls, are resolved to
 * table rows and are stored once each. The badge is computed from the tables and ArcanumUtility at
 * each call, and the offers are built from the settings that the caller passes, so neither has to
 * be refreshed when the lists change.
 */
#include "network/entities/cards/arcanum_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/avatar.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel {
namespace {

using Condition = ArcanumResonanceItemSettingData;

/// None when the rarity has no price.
template <class Price, class Rarity>
std::optional<OpenArcanumByItemModel> OfferAt(Rarity rarity, bool isOwned, const Row<Condition>& condition)
{
    const auto price = Table<Price>().FirstWhere(&Price::Rarity, rarity);
    if (!price)
        return std::nullopt;
    // What is owned already costs nothing, yet the offer still names the item. At a price of 5 the
    // quantity is 0 when owned and 5 when not.
    return OpenArcanumByItemModel{isOwned ? 0 : price->Quantity, price->ConsumableItemId, condition};
}

std::optional<OpenArcanumByItemModel> OfferFor(const Row<Condition>& condition)
{
    // An id of 0 refers to no row. Leaving here also keeps the avatar lookup below from logging an
    // error for it.
    if (condition->ConditionId == 0)
        return std::nullopt;

    if (condition->ArcanumConditionType == ArcanumConditionType::memoria) {
        if (const auto card = Table<MemoriaData>().FirstOrDefault(condition->ConditionId))
            return OfferAt<ArcanumItemMemoriaData>(card->MemoriaRarity, IsOpen(*card), condition);
    } else if (condition->ArcanumConditionType == ArcanumConditionType::avatar) {
        // A missing avatar row is logged, a missing memoria row above is not. Both end without an
        // offer.
        if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(condition->ConditionId))
            return OfferAt<ArcanumItemAvatarData>(avatar->Rarity, IsOpen(*avatar), condition);
    }
    return std::nullopt;
}

} // namespace

ArcanumEntity::ArcanumEntity(const std::vector<int>& ids, const std::vector<int>& usedItemIds)
{
    // Goes through the same check as later additions, so a repeated id in the list is logged and
    // dropped.
    for (const int id : ids)
        OpenedArcanum(id);
    OpenedByItemArcanum(usedItemIds);
}

void ArcanumEntity::OpenedArcanum(int arcanumId)
{
    if (AnyEquals(openedArcana, &ArcanumData::Id, arcanumId)) {
        LogError("Tried to add synchro ({0}, which is already held", arcanumId);
    } else if (const auto arcanum = Table<ArcanumData>().FirstOrDefaultWithErrorLog(arcanumId)) {
        openedArcana.push_back(arcanum);
    }
}

void ArcanumEntity::OpenedByItemArcanum(const std::vector<int>& conditionIds)
{
    for (const int id : conditionIds)
        AddArcanumData(id);
}

void ArcanumEntity::AddArcanumData(int conditionId)
{
    // Compares the row's own Id, not its ConditionId, which names the card or avatar that is
    // wanted.
    if (AnyEquals(openedByItemArcana, &Condition::Id, conditionId))
        LogError("Tried to add synchro condition ({0}, which is already held", conditionId);
    else if (const auto condition = Table<Condition>().FirstOrDefaultWithErrorLog(conditionId))
        openedByItemArcana.push_back(condition);
}

bool ArcanumEntity::IsShowBadge() const
{
    return Any(Table<ArcanumData>(), [](const ArcanumData& arcanum) {
        // The profile lists may be empty here, because with `false` they are not read.
        return arcanum.IsValid() && !ArcanumUtility::IsResonated(arcanum) &&
               ArcanumUtility::CanResonate(arcanum.ResonanceItemSettings(), false, {}, {});
    });
}

std::vector<OpenArcanumByItemModel> ArcanumEntity::CreateOpenArcanumByItemModels(const Rows<Condition>& settings) const
{
    std::vector<OpenArcanumByItemModel> offers;
    for (const auto& condition : settings) {
        // Conditions without an offer are skipped, so positions in the result need not match those
        // in `settings`. Each offer carries its own condition for that reason.
        if (const auto offer = OfferFor(condition))
            offers.push_back(*offer);
    }
    return offers;
}

} // namespace Orvel
