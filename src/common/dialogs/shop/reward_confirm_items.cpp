/*
 * Wraps the reward records of a pack in items that the purchase confirmation can list, keeping
 * their order. Each wrapper holds a reference to its record and reads type, id and quantity from
 * it when asked. The section title travels with the first item.
 */
#include "common/dialogs/shop/reward_confirm_items.h"

#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "network/apis/player/item_records.h"

namespace Orvel {
namespace {

class RewardConfirmItem final : public IConfirmItem {
public:
    RewardConfirmItem(Ref<ItemEntity> reward, std::string title) : reward(std::move(reward)), title(std::move(title)) {}

    Orvel::ItemType ItemType() const override { return reward->ItemType(); }
    int ItemId() const override { return reward->id; }
    std::string Name() const override { return ToName(ItemType(), ItemId()).value_or(""); }
    int64_t Quantity() const override { return reward->quantity; }
    std::string SectionHeaderTitle() const override { return title; }

private:
    Ref<ItemEntity> reward;
    std::string title;
};

} // namespace

ConfirmItemList ToRewardConfirmItems(const std::vector<Ref<ItemEntity>>& rewards)
{
    return ToRewardConfirmItems(rewards, LocalizationText::Get("ShopPackItemSectionTitle-01"));
}

ConfirmItemList ToRewardConfirmItems(const std::vector<Ref<ItemEntity>>& rewards, const std::string& sectionTitle)
{
    ConfirmItemList items;
    // The list is empty only before the first reward is added, so three rewards carry the titles
    // sectionTitle, "" and "". Without rewards the title appears nowhere.
    for (const Ref<ItemEntity>& reward : rewards)
        items.push_back(New<RewardConfirmItem>(reward, items.empty() ? sectionTitle : ""));
    return items;
}

} // namespace Orvel
