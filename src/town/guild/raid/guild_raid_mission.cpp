/*
 * Fills the mission tab: the status model goes to MissionStatus, which passes the two figures on
 * to MissionGauge, while the reward contents go to a scrolling grid. GuildRaidBossRewards builds
 * such contents from the master table. The gauge and the achieved mark both count the quota as met
 * once the current figure reaches the maximum.
 */
#include "town/guild/raid/guild_raid_mission.h"

#include "base/containers/collections.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::Guild {

std::vector<CommonItemListContent> GuildRaidBossRewards(int bossId)
{
    return Select(
        Table<GuildRaidBossRewardData>().Where(&GuildRaidBossRewardData::GuildRaidBossId, bossId),
        [](const auto& row) { return CommonItemListContent(row->RewardType, row->RewardItemId, row->RewardQuantity); });
}

float MissionGauge::Fill(int64_t current, int64_t max)
{
    // Damage and HP go far beyond what a float holds exactly, so the share is taken in double.
    if (max < 1)
        return 0.0f;
    // 750 of 1000 gives 0.75, 1200 of 1000 is held at 1 and a negative figure at 0.
    return static_cast<float>(std::clamp(static_cast<double>(current) / static_cast<double>(max), 0.0, 1.0));
}

// Updates only the maximum's text. The bar and the colour of the current figure follow at the next
// SetCurrent.
void MissionGauge::SetMax(int64_t value)
{
    max = value;
    maxGaugeText->Format(max);
}

void MissionGauge::SetCurrent(int64_t value)
{
    current = value;
    currentGaugeText->Format(current);
    currentGaugeText->SetColor(current >= max ? scoreNowAchieveColor : Color::White());
    gaugeImage->SetFillAmount(Fill(current, max));
}

// The maximum goes first because SetCurrent compares and divides by it; the other way round, the
// bar and colour would be worked out against the previous maximum.
void MissionGauge::Setup(int64_t currentValue, int64_t maxValue)
{
    SetMax(maxValue);
    SetCurrent(currentValue);
}

void MissionStatus::Setup(const MissionStatusModel& model)
{
    bossThumbnail->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarThumbnail, model.GuestAvatarId()));
    groupName->Format(model.GroupName());
    achieveObj->SetActive(model.CurrentGauge() >= model.MaxGauge());
    missionGauge->Setup(model.CurrentGauge(), model.MaxGauge());
    values.Show(*groupExperienceText, model.GroupExperience());
    values.Show(*groupPointText, model.GroupPoint());
}

void MissionRewardTab::Setup(const MissionStatusModel& model, std::vector<CommonItemListContent> contents)
{
    status->Setup(model);
    // Kept in the member because the cell callback reads it through `this` whenever a cell is
    // filled, which can be after Setup has returned. It must be in place before the cells are
    // bound, as its size gives their number.
    rewards = std::move(contents);
    gridScroll->Initialize();
    gridScroll->BindCells(Count(rewards), [this](InfiniteGridCell& cell) {
        if (const auto item = cell.GetComponent<CommonItemListCell>())
            item->Setup(rewards.at(static_cast<size_t>(cell.Index())));
    });
}

REGISTER_COMPONENT(MissionGauge);
REGISTER_COMPONENT(MissionStatus);
REGISTER_COMPONENT(MissionRewardTab);

} // namespace Orvel::Guild
