#include "town/mission/mission_cells.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/tables/player/missions.h"
#include "messages/town_broker.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "town/mission/mission_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "ui/widgets/rect_slider.h"

namespace Orvel::Mission {

bool IsReceivable(const Ref<MissionListEntity>& entity)
{
    return entity && PlayerMissionListEntity::IsReceiveReward(entity);
}

const Rows<MissionRewardData>& CellData::Rewards() const
{
    static const Rows<MissionRewardData> none;
    return RewardList ? *RewardList : none;
}

std::shared_ptr<const Rows<MissionRewardData>> CellDataMaker::RewardsOf(int groupId)
{
    if (!rewardsByGroup) {
        rewardsByGroup.emplace();
        for (const MissionRewardData& reward : Table<MissionRewardData>()) {
            auto& group = (*rewardsByGroup)[reward.GroupId];
            if (!group)
                group = std::make_shared<Rows<MissionRewardData>>();
            group->push_back(RefTo(&reward));
        }
    }
    const auto found = rewardsByGroup->find(groupId);
    return found != rewardsByGroup->end() ? found->second : nullptr;
}

const CellDataMaker::RowCells* CellDataMaker::Find(const MissionListEntity& entity)
{
    auto rows = rowsByCategory.find(entity.mission_category);
    if (rows == rowsByCategory.end()) {
        rows = rowsByCategory.emplace(entity.mission_category, std::unordered_map<int, RowCells>()).first;
        for (const auto& row : PlayerMissionListEntity::GetMissionData(entity.MissionCategory()))
            if (!rows->second.contains(row->GetId()))
                rows->second.emplace(row->GetId(),
                                     RowCells{row, RewardsOf(row->GetRewardGroupId()), row->GetSortOrder()});
    }
    const auto found = rows->second.find(entity.mission_id);
    return found != rows->second.end() ? &found->second : nullptr;
}

CellData CellDataMaker::operator()(const Ref<MissionListEntity>& entity)
{
    const RowCells* row = Find(*entity);
    if (!row) {
        // The lookup that logs what is missing, and the claim test that logs the mission as broken.
        return {entity, PlayerMissionListEntity::GetMissionData(*entity), nullptr, 0, IsReceivable(entity)};
    }
    return {entity, row->MasterData, row->Rewards, row->SortOrder,
            PlayerMissionListEntity::IsReceiveReward(*entity, *row->MasterData)};
}

float GaugeFill(int points, int max)
{
    return max <= 0 ? 0.0f : static_cast<float>(points) / static_cast<float>(max);
}

void MissionCellBase::OnWake()
{
    if (const auto category = Category())
        InitializeOnce(*category);
}

void MissionCellBase::InitializeOnce(MissionCategory category)
{
    if (std::exchange(isInitialized, true))
        return;
    if (progressButton)
        progressButton->OnClickUp().Subscribe(
            this, [this] { TownBroker::PublishIfInTown(MissionTransitionMessage{transitionType, optionId}); });
    if (acceptButton)
        acceptButton->OnClickUp().Subscribe(this, [this, category] {
            TownBroker::PublishIfInTown(MissionRewardReceiveMessage{category, {missionId}});
        });
}

void MissionCellBase::Setup(const CellData& cellData, bool forceReceived)
{
    const Row<IMission>& row = cellData.MasterData;
    missionId = row ? row->GetId() : 0;
    transitionType = row ? row->GetTransitionType() : MissionTransitionType::none;
    optionId = row ? row->GetTransitionOptionId() : 0;
    titleText->SetDirectText(row ? row->GetTitle() : std::string());

    const Ref<MissionListEntity>& entity = cellData.Response;
    if (achievementRateText)
        achievementRateText->Format(entity ? entity->achieved_count : 0, row ? row->GetAchievedCount() : 0);

    const bool receivable = IsReceivable(entity);
    const bool received = entity ? entity->is_received : forceReceived;
    if (acceptButton)
        acceptButton->SetActive(receivable);
    badgeObject->SetActive(receivable);

    if (progressButton) {
        progressButton->SetActive(receivable || received || transitionType != MissionTransitionType::none);
        progressButton->SetInteractable(!received);
    }
    progressButtonText->SetLocalizationKey(received ? receivedKey : challengeButtonKey);
    if (progressText) {
        if (received)
            progressText->SetLocalizationKey(receivedKey);
        else if (receivable && !achievementKey.empty())
            progressText->SetLocalizationKey(achievementKey);
        else
            progressText->SetLocalizationKey(challengeTextKey);
    }

    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const bool isShown = i < cellData.Rewards().size();
        thumbnails[i]->SetActive(isShown);
        if (isShown) {
            const MissionRewardData& reward = *cellData.Rewards()[i];
            thumbnails[i]->Setup(reward.ItemType, reward.ItemId, reward.Quantity);
        }
    }
}

void MissionCellDaily::Setup(const CellData& cellData, bool forceReceived)
{
    dailyPointText->Set(cellData.MasterData ? cellData.MasterData->GetPoint() : 0);
    MissionCellBase::Setup(cellData, forceReceived);
}

void MissionLimitedRewardCell::Setup(const Row<MissionRewardData>& reward)
{
    thumbnail->Setup(reward->ItemType, reward->ItemId, reward->Quantity);
}

void MissionCellLimited::OnWake()
{
    MissionCellBase::OnWake();
    rewardScroll->Initialize();
    detailButton->OnClickUp().Subscribe(this, [this] {
        TownBroker::PublishIfInTown(MissionDetailMessage{MissionCategory::limited, currentMissionId});
    });
}

void MissionCellLimited::Setup(const LimitedCellData& cellData)
{
    currentMissionId = cellData.MasterData ? cellData.MasterData->GetId() : 0;
    limitedPointText->Set(cellData.MasterData ? cellData.MasterData->GetPoint() : 0);
    const MissionListGroup& group = *cellData.ResponseGroup;
    getPointText->Format(group.current_mission_point, group.total_mission_point);
    achievementMissionRateText->Format(group.achieved_mission_count, group.total_mission_count);
    rewardScroll->Bind<MissionLimitedRewardCell>(cellData.Rewards());
    rewardScroll->Refresh(true);
    MissionCellBase::Setup(cellData, false);
}

void MissionCellSummary::Setup(const SummaryCellData& cellData)
{
    const int point = cellData.MasterData ? cellData.MasterData->GetPoint() : 0;
    pointTextContainer->SetActive(point != 0);
    pointText->Set(point);
    MissionCellBase::Setup(cellData, cellData.ForceReceived);
}

void MissionPointRewardThumbnail::OnWake()
{
    receiveButton->OnClickUp().Subscribe(this, [this] {
        if (canReceive)
            TownBroker::PublishIfInTown(MissionRewardReceiveMessage{category, {missionId}});
        else
            TownBroker::PublishIfInTown(MissionBonusRewardDetailMessage{missionRewardGroupId});
    });
}

void MissionPointRewardThumbnail::Setup(const MissionListEntity& entity, const IMission& mission,
                                        const Row<MissionRewardData>& reward, bool canReceiveNow)
{
    category = entity.MissionCategory();
    missionId = mission.GetId();
    missionRewardGroupId = mission.GetRewardGroupId();
    canReceive = canReceiveNow;
    getValueText->Set(mission.GetAchievedCount());
    rewardThumbnail->SetActive(static_cast<bool>(reward));
    if (reward) {
        rewardThumbnail->Setup(reward->ItemType, reward->ItemId, reward->Quantity);
        rewardThumbnail->SetEnableTooltip(false);
    }
    for (const auto& effect : receiveEffectObject)
        effect->SetActive(canReceive);
    receiveButton->SetInteractable(!entity.is_received);
}

void MissionPointBonus::OnWake()
{
    rewardThumbnailContent->SetActive(false);
    if (TownBroker* town = TownBroker::Current())
        town->Receive<MissionRewardReceiveMessage>().Subscribe(this, [this](const MissionRewardReceiveMessage& claim) {
            if (claim.MissionCategory != category)
                return;
            isGaugeAnimation = true;
            animationPoint = Sum(PlayerMissionListEntity::GetMissionData(category, claim.MissionIds),
                                 [](const Row<IMission>& row) { return row->GetPoint(); });
        });
}

void MissionPointBonus::Setup(const Ref<MissionPointInfo>& pointInfo, MissionCategory shownCategory,
                              int displayPointMax)
{
    category = shownCategory;
    const bool isShown = pointInfo && !pointInfo->entities.empty();
    SetActive(isShown);
    if (!isShown)
        return;
    const int current = pointInfo->current_point;
    possessionValueText->Format(current, displayPointMax);

    const std::vector<int> ids = Select(pointInfo->entities, &MissionListEntity::mission_id);
    const Rows<IMission> pointMissions = OrderBy(PlayerMissionListEntity::GetMissionData(category, ids),
                                                 [](const Row<IMission>& row) { return row->GetAchievedCount(); });
    const int max = pointMissions.empty() ? 0 : pointMissions.back()->GetAchievedCount();

    gaugeTween.Kill();
    if (std::exchange(isGaugeAnimation, false)) {
        gaugeValue->SetValue(GaugeFill(current - animationPoint, max));
        gaugeTween = gaugeValue->DoValue(GaugeFill(current, max), duration);
    } else {
        gaugeValue->SetValue(GaugeFill(current, max));
    }

    const auto next =
        FirstOrDefault(pointMissions, [&](const Row<IMission>& row) { return row->GetAchievedCount() > current; });
    nextRewardValueText->Set(next ? next->GetAchievedCount() - current : 0);

    const float span = std::abs(pointMaxTransform->AnchoredPosition().x - pointMinTransform->AnchoredPosition().x);
    size_t used = 0;
    for (const Ref<MissionListEntity>& entity : pointInfo->entities) {
        const auto mission =
            FirstOrDefault(pointMissions, [&](const Row<IMission>& row) { return row->GetId() == entity->mission_id; });
        // A reward without its row is left off the gauge: the entity has logged it.
        if (!mission)
            continue;
        if (used == rewardThumbnailContentList.size())
            rewardThumbnailContentList.push_back(
                Instantiate(rewardThumbnailContent, rewardThumbnailContainer->GetTransform()));
        const Handle<MissionPointRewardThumbnail> thumbnail = rewardThumbnailContentList[used++];
        thumbnail->SetActive(true);
        const Rows<MissionRewardData> rewards = PlayerMissionListEntity::GetRewards(mission->GetRewardGroupId());
        const auto reward = MinBy(rewards, &MissionRewardData::Id);
        thumbnail->Setup(*entity, *mission, reward, IsReceivable(entity));
        const Handle<RectTransform> place = thumbnail->GetRectTransform();
        const float x =
            max <= 0 ? 0.0f : span * static_cast<float>(mission->GetAchievedCount()) / static_cast<float>(max);
        place->SetAnchoredPosition({x, place->AnchoredPosition().y});
    }
    for (size_t i = used; i < rewardThumbnailContentList.size(); ++i)
        rewardThumbnailContentList[i]->SetActive(false);
}

REGISTER_COMPONENT(MissionCellMain);
REGISTER_COMPONENT(MissionCellDaily);
REGISTER_COMPONENT(MissionLimitedRewardCell);
REGISTER_COMPONENT(MissionCellLimited);
REGISTER_COMPONENT(MissionCellSummary);
REGISTER_COMPONENT(MissionPointRewardThumbnail);
REGISTER_COMPONENT(MissionPointBonus);

} // namespace Orvel::Mission
