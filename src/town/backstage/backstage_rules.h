#pragma once

#include "masterdata/table.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/backstage_records.h"

#include <functional>

namespace Orvel {
class AvatarThumbnailCellModel;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Backstage {

/// A slot as one slot widget shows it, with the gain of the last report when it is built for that report.
class BackstageTopSlotModel {
public:
    explicit BackstageTopSlotModel(Ref<BackstageSlot> slot, Ref<BackstageUpdatedSubUnit> updatedUnit = nullptr);

    const BackstageSlot& Slot() const { return *model; }
    const Ref<AvatarThumbnailCellModel>& Avatar() const { return avatar; }
    /// Of a closed slot only; empty when the stand has no row.
    const std::string& FlowerStandName() const { return flowerStandName; }

    bool IsLocked() const { return !model->is_open; }
    bool IsEmpty() const;
    bool IsAssigned() const { return model->is_open && !IsEmpty(); }
    int SlotIndex() const { return model->slot_index; }
    int UnlockFlowerStandLevel() const { return model->opened_flower_stand_level; }
    UnitParameterType ParameterType() const { return model->ParameterType(); }
    int ParameterValue() const { return model->ParameterValue(); }
    bool IsMax() const { return model->IsMax(); }
    bool IsUpdatedUnit() const { return updatedUnit != nullptr; }
    int UppedParameterValue() const { return updatedUnit ? updatedUnit->upped_parameter_value : 0; }
    float ParameterPerHour(float flowerStandStatusUpRate, float backstageStatusUpRate) const
    {
        return model->ParameterPerHour(flowerStandStatusUpRate, backstageStatusUpRate);
    }

private:
    Ref<BackstageSlot> model;
    Ref<BackstageUpdatedSubUnit> updatedUnit;
    Ref<AvatarThumbnailCellModel> avatar;
    std::string flowerStandName;
};

/// The box lunches of the table, highest `priority` first and ties in table order, at most `limit` of them.
Rows<BackstageBoxLunchData> OrderedBoxLunches(int BackstageBoxLunchData::* priority, size_t limit);

/// What a bulk use eats: per candidate, in the order that they were picked.
struct BulkPick {
    /// Indexes into the rows that were offered.
    std::vector<size_t> candidates;
    /// One per candidate, quantities of 0 included, for the server expects them all.
    std::vector<Ref<ItemEntity>> useItems;
    int64_t recoveryCount = 0;
};

/// Fills up to `required` points without ever going over: as many of the largest owned box lunch as fit, then the
/// next smaller ones in the space that is left. Equal points keep the order of `rows`.
BulkPick PickBulkUse(const Rows<BackstageBoxLunchData>& rows, int64_t required,
                     const std::function<int64_t(const BackstageBoxLunchData&)>& possessionOf);

/// How many can be bought at once: what the wallet allows, capped; 0 when the price is 0.
int MaxPurchaseCount(int64_t possession, int unitPrice, int cap);

/// The coins that the shortage dialog can make up for; any other currency only gets a toast.
bool IsCoinType(ItemType type);

/// A time left: the max key from `maxDisplayHours` on, else hours, minutes and seconds.
void ShowRemainingTime(UILocalizationText& text, TimeSpan remaining, double maxDisplayHours, const std::string& maxKey,
                       const std::string& remainingKey);

/// The player has been through the backstage's tutorial, before which it prompts nothing.
bool IsBackstageTutorialFinished();

} // namespace Orvel::Backstage
