#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_item_list_content.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_mission.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// What the boss of the day and the schedule can pay: the boss's quota and the guild's progress toward it.
class TownGuildRaidRewardConfirmationLayer final : public ViewLayerOf<TownGuildRaidRewardConfirmationProperties> {
    void InitializeOnce() override
    {
        const auto& properties = *GetProperties();
        missionStatusModel.SetGuestAvatarId(properties.BossAvatarId());
        missionStatusModel.SetCurrentGauge(properties.BossDamage());
        missionStatusModel.SetMaxGauge(properties.BossHp());
        missionStatusModel.SetGroupName(properties.GroupName());
        missionStatusModel.SetGroupExperience(properties.GroupExperience());
        missionStatusModel.SetGroupPoint(properties.GroupPoint());
        missionRewardModels = GuildRaidBossRewards(properties.BossId());
        dialog->OnClosed().Subscribe(this, [this] { PopView(); });
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) { OnTabChanged(index, isOn); });
        dialog->Open();
    }

    void OnTabChanged(int index, bool isOn)
    {
        if (!isOn)
            return;
        if (index == 0)
            missionTab->Setup(missionStatusModel, missionRewardModels);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<MissionRewardTab> missionTab;
    FIELDS(dialog, missionTab)

    MissionStatusModel missionStatusModel;
    std::vector<CommonItemListContent> missionRewardModels;
};

REGISTER_COMPONENT(TownGuildRaidRewardConfirmationLayer);

} // namespace
} // namespace Orvel::Guild
