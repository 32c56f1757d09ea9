/*
 * Shows a reward dialog with the wallet bar: the boss's rewards fill a grid, and the guild's
 * experience and points go through the shared value style. Everything is built once from the
 * properties as the layer first appears, and the dialog is opened last. Closing it puts the wallet
 * bar away and removes the layer.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_item_list_content.h"
#include "messages/wallet_messages.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_mission.h"
#include "town/guild/raid/guild_raid_values.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// The guild has met the boss's quota: what it pays everyone, and the guild's experience and points.
class TownGuildRaidMissionRewardLayer final : public ViewLayerOf<TownGuildRaidMissionRewardProperties> {
    void OnLayerAppearOnce() override
    {
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::coin, 0}, {ItemType::money, 0}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true,
                                        .IsSpecialCommercialCode = false});
        const auto& properties = *GetProperties();
        // Must be filled before the cells are bound: the count is taken once there, while each
        // cell reads this member by its index when it is set up, so the list may not shrink
        // afterwards.
        rewards = GuildRaidBossRewards(properties.BossId());
        gridScroll->Initialize();
        gridScroll->BindCells(Count(rewards), [this](InfiniteGridCell& cell) {
            // A cell without this component is passed over.
            if (const auto item = cell.GetComponent<CommonItemListCell>())
                item->Setup(rewards.at(static_cast<size_t>(cell.Index())));
        });
        values.Show(*groupExperienceText, properties.GroupExperience());
        values.Show(*groupPointText, properties.GroupPoint());
        // Subscribed before the dialog opens, so that a close finds the handler in place.
        dialog->OnClosed().Subscribe(this, [this] {
            Broker::Publish(ActiveWalletBar{.IsActive = false,
                                            .IsEnabledBgImage = true,
                                            .IsInteractableChargeButton = true,
                                            .IsSpecialCommercialCode = false});
            PopOwnView();
        });
        dialog->Open();
    }

    Handle<Text> groupExperienceText;
    Handle<Text> groupPointText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonUniqueDialog> dialog;
    GuildRaidValueStyle values;
    FIELDS(groupExperienceText, groupPointText, gridScroll, dialog, values)

    std::vector<CommonItemListContent> rewards;
};

REGISTER_COMPONENT(TownGuildRaidMissionRewardLayer);

} // namespace
} // namespace Orvel::Guild
