#pragma once

#include "masterdata/produce/produce_campaign.h"
#include "masterdata/produce/produce_stage.h"
#include "network/apis/player/produce_records.h"
#include "network/entity_repository.h"
#include "network/models/produce_models.h"

namespace Orvel {

struct EquipmentBulkBattleAutoRemakeInfo;
struct EquipmentBulkBattleAutoSaleInfo;
struct FriendFriend;
struct MemoriaSkillEffectiveMemoriaSkill;
struct PassiveSkillEffectivePassiveSkill;
struct ProduceBatchBattleResult;
struct ProduceStageStartResponse;

/// The player's state in the produce mode, whose stages the server fights on the player's behalf.
class ProduceEntity : public Entity<ProduceEntity> {
public:
    ProduceEntity(Ref<ProduceBulkBattlePlayerStatus> bulkBattleStatus,
                  std::vector<Ref<EquipmentBulkBattleAutoSaleInfo>> bulkBattleAutoSales,
                  std::vector<Ref<EquipmentBulkBattleAutoRemakeInfo>> bulkBattleAutoRemakes);

    void Set(const ProduceStageStartResponse& response);
    void SetBatchBattleResult(const Ref<ProduceBatchBattleResult>& batchBattleResult, bool isBulk);
    void SetBulkBattleStatus(Ref<ProduceBulkBattlePlayerStatus> bulkBattleStatus);
    void SetCurrentStageId(int currentStageId) { CurrentStageId = currentStageId; }
    void SetClearedMaxStageId(int clearedMaxStageId);
    void SetStatistics(const ProduceStageStatistics& stageStatistics);
    /// Turns each on for the grades listed, and off for the rest.
    void UpdateBulkBattleSaleAndRemake(const std::vector<int>& validSaleGradeTypes,
                                       const std::vector<int>& validRemakeGradeTypes);

    const std::vector<Ref<FriendFriend>>& FriendList() const { return friendList; }
    void SetFriend(std::vector<Ref<FriendFriend>> friends) { friendList = std::move(friends); }
    void AddFriend(const Ref<FriendFriend>& newFriend);
    void RemoveFriend(const std::string& playerId, int worldId);

    /// Without the day's campaign.
    float ExpBonusPercentage() const;
    float MoneyBonusPercentage() const;
    ProducePerformanceType CurrentStagePerformanceType() const;
    /// When drops will have filled the equipment room. The minimum date if it is full already, or never will be.
    DateTimeOffset CalcInventoryCapacityFullDateTime() const;
    bool IsFreeBulkBattle() const;
    /// Whether one of those that the player's passes grant is left today.
    bool HasPassportBulkBattleLeft() const;
    /// The grades of equipment that a bulk battle sells as soon as they drop.
    std::vector<EquipmentGradeType> AutoSoldGrades() const;

    /// The last that held a battle.
    Ref<ProduceBatchBattleResult> LastBatchBattleResult;
    Ref<Orvel::Statistics> Statistics = New<Orvel::Statistics>(0);
    Rows<ProduceCampaignWeekdayData> CampaignWeekdays;
    /// Empty until the first stage start.
    Ref<Orvel::Boss> Boss;
    Ref<Orvel::LessonStage> LessonStage = New<Orvel::LessonStage>();
    int CurrentStageId = 0;
    int ClearedMaxStageId = 0;
    int ClearedMaxStageNumber = 0;
    Ref<ProduceBulkBattlePlayerStatus> BulkBattleStatus;
    bool IsRespondedFirstProduceStageStart = false;
    std::vector<Ref<PassiveSkillEffectivePassiveSkill>> EffectivePassiveSkills;
    std::vector<Ref<MemoriaSkillEffectiveMemoriaSkill>> EffectiveMemoriaSkill;
    std::vector<Ref<EquipmentBulkBattleAutoSaleInfo>> BulkBattleAutoSales;
    std::vector<Ref<EquipmentBulkBattleAutoRemakeInfo>> BulkBattleAutoRemakes;

private:
    Ref<FriendFriend> FindFriend(const std::string& playerId, int worldId) const;

    Row<ProduceCampaignWeekdayData> expCampaign;
    Row<ProduceCampaignWeekdayData> moneyCampaign;
    std::vector<Ref<FriendFriend>> friendList;
};

/// How far the player has come, from the produce and player entities that there are.
ProduceProgress CurrentProduceProgress();

} // namespace Orvel
