#include "common/notices/resume_result.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/drop_order.h"
#include "masterdata/produce/produce_stage.h"
#include "messages/bg_movie_messages.h"
#include "messages/overlay_messages.h"
#include "messages/produce_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "sound/voice_playback.h"
#include "ui/effects/separation_transition.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

class ResumeRewardCell final : public InfiniteGridCell {
public:
    void Setup(const ResumeRewardModel& model)
    {
        // A piece is one piece: it shows no count, where an item shows what came of it.
        if (model.Equipment) {
            itemTypeThumbnail->Setup(ItemType::equipment, model.Equipment->player_equipment_id);
            itemTypeThumbnail->HideOuterBottom();
        } else {
            itemTypeThumbnail->Setup(model.Item->ItemType(), model.Item->id, model.Item->GainedQuantity());
            itemTypeThumbnail->ExposeOuterBottom();
        }
        goBonus->SetActive(model.IsBonus);
        goRemake->SetActive(model.IsRemake);
    }

private:
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<EngineObject> goBonus;
    Handle<EngineObject> goRemake;
    FIELDS(itemTypeThumbnail, goBonus, goRemake)
};

} // namespace

/// The figures and the drops of the last batch.
class ResumeResultContents final : public Component {
public:
    void Refresh(const Ref<ProduceBatchBattleResult>& result)
    {
        const auto stage = result ? Table<ProduceStageData>().FirstOrDefault(result->stage_id) : nullptr;
        if (!stage)
            return;

        stageNumber->Set(stage->Number);
        winRate->Set(result->win_rate * 100);
        battleCount->Set(result->battle_count);
        averageBattleSeconds->Set(result->average_battle_seconds);
        gainedExp->Set(result->gained_exp);
        gainedMoney->Set(result->gained_money);
        const TimeSpan span = TimeSpan::FromSeconds(result->total_seconds);
        totalSpan->Format(static_cast<int>(span.TotalHours()), span);

        const auto disposal =
            result->disposal_response_info ? result->disposal_response_info : New<EquipmentDisposalResponseInfo>();
        ShowSales(*disposal);
        ShowDrops(*result, disposal->sold_count);
    }

    void OnWake() override
    {
        for (const auto& figure : {stageNumber, winRate, battleCount, averageBattleSeconds, gainedExp, gainedMoney})
            figure->SetDirectText("");
        rewardScroll->Initialize();
    }

    void OnDisable() override
    {
        if (rewardScroll)
            rewardScroll->Clear();
    }

private:
    void ShowSales(const EquipmentDisposalResponseInfo& disposal)
    {
        const bool isRemake = disposal.remake_count >= 1;
        salesCountLabel->SetLocalizationKey(isRemake ? remakesCountLabelLocalizationKey
                                                     : salesCountLabelLocalizationKey);
        salesAmountLabel->SetLocalizationKey(isRemake ? remakesAmountLabelLocalizationKey
                                                      : salesAmountLabelLocalizationKey);
        salesCount->Set(isRemake ? disposal.remake_count : disposal.sold_count);
        salesAmount->Set(isRemake ? disposal.remake_point : disposal.money);
    }

    void ShowDrops(const ProduceBatchBattleResult& result, int soldCount)
    {
        const auto equipment = EntityRepository::Get<PlayerEquipmentEntity>();
        const int held = Count(InInventory(equipment->Equipments()));
        possessionCount->Format(held, equipment->MaxEquipmentCount());

        dropRewards = ResumeRewardModel::AllOf(result);
        const bool wereSold = held >= equipment->MaxEquipmentCount() && soldCount >= 1;
        // A full inventory whose pieces were sold is told whenever no piece is shown, also below the items that the
        // lives dropped: a run that sold every piece drops items too, and would otherwise never say why none came.
        const bool showsPieces = Any(dropRewards, [](const ResumeRewardModel& model) { return !IsDroppedItem(model); });
        const bool tellsSale = wereSold && !showsPieces;
        rewardScroll->SetActive(!dropRewards.empty());
        alert->SetActive(dropRewards.empty() || tellsSale);
        if (!alertPlace)
            alertPlace = alert->GetRectTransform()->AnchoredPosition();
        alert->GetRectTransform()->SetAnchoredPosition(dropRewards.empty() ? *alertPlace : *alertPlace + BelowTheDrops);
        alertTitle->SetLocalizationKey(wereSold ? autoSaleEquipmentsTitleLocalizationKey
                                                : noneOfDropEquipmentsTitleLocalizationKey);
        alertMessage->SetLocalizationKey(wereSold ? autoSaleEquipmentsMessageLocalizationKey
                                                  : noneOfDropEquipmentsMessageLocalizationKey);
        if (dropRewards.empty())
            return;
        rewardScroll->BindCells(Count(dropRewards), [this](InfiniteGridCell& cell) {
            cell.GetComponent<ResumeRewardCell>()->Setup(At(dropRewards, cell.Index()));
        });
        rewardScroll->Refresh();
    }

    static bool IsDroppedItem(const ResumeRewardModel& model) { return model.Item && !model.IsRemake; }

    /// Where the notice stands when the items take the box's first line.
    static inline const Vector2 BelowTheDrops{0.0f, -78.0f};
    std::optional<Vector2> alertPlace;

    Handle<UILocalizationText> stageNumber, winRate, battleCount, averageBattleSeconds, gainedExp, gainedMoney;
    Handle<UILocalizationText> totalSpan, possessionCount;
    Handle<UILocalizationText> salesCount, salesCountLabel, salesAmount, salesAmountLabel;
    Handle<InfiniteGridScroll> rewardScroll;
    Handle<EngineObject> alert;
    Handle<UILocalizationText> alertTitle, alertMessage;
    /// The labels of the disposed equipment: sold for money, or remade into points.
    std::string salesCountLabelLocalizationKey = "ResumeResult-SalesCount";
    std::string salesAmountLabelLocalizationKey = "ResumeResult-SalesAmount";
    std::string remakesCountLabelLocalizationKey = "ResumeResult-RemakesCount";
    std::string remakesAmountLabelLocalizationKey = "ResumeResult-RemakesAmount";
    /// The notice in place of the drops: none fell, or all were sold as the inventory was full.
    std::string noneOfDropEquipmentsTitleLocalizationKey = "ResumeResult-NoDropTitle";
    std::string noneOfDropEquipmentsMessageLocalizationKey = "ResumeResult-NoDropMessage";
    std::string autoSaleEquipmentsTitleLocalizationKey = "ResumeResult-AutoSaleTitle";
    std::string autoSaleEquipmentsMessageLocalizationKey = "ResumeResult-AutoSaleMessage";
    FIELDS(stageNumber, winRate, battleCount, averageBattleSeconds, gainedExp, gainedMoney, totalSpan, possessionCount,
           salesCount, salesCountLabel, salesAmount, salesAmountLabel, rewardScroll, alert, alertTitle, alertMessage,
           salesCountLabelLocalizationKey, salesAmountLabelLocalizationKey, remakesCountLabelLocalizationKey,
           remakesAmountLabelLocalizationKey, noneOfDropEquipmentsTitleLocalizationKey,
           noneOfDropEquipmentsMessageLocalizationKey, autoSaleEquipmentsTitleLocalizationKey,
           autoSaleEquipmentsMessageLocalizationKey)

    std::vector<ResumeRewardModel> dropRewards;
};

REGISTER_COMPONENT(ResumeRewardCell);
REGISTER_COMPONENT(ResumeResultContents);
REGISTER_COMPONENT(ResumeResult);

std::vector<ResumeRewardModel> ResumeRewardModel::AllOf(const ProduceBatchBattleResult& result)
{
    std::vector<ResumeRewardModel> models;
    const auto rankOf = [](const Ref<ItemUpdatedItem>& item) { return DropOrderValue(item->ItemType()); };
    for (const auto& item : OrderByDescending(result.remake_items, rankOf))
        models.push_back({.Item = item, .IsRemake = true});
    // The items that the lives dropped are hers as much as the pieces are: a report without them would leave her
    // holding more than it told her of.
    for (const auto& item : OrderByDescending(result.drop_items, rankOf))
        models.push_back({.Item = item});

    const auto add = [&](const EquipmentList& pieces, bool isBonus, bool isRemake) {
        for (const auto& piece :
             OrderByDescending(pieces, &EquipmentEquipment::grade_type, &EquipmentEquipment::equipment_id))
            models.push_back({.Equipment = piece, .IsBonus = isBonus, .IsRemake = isRemake});
    };
    add(result.bonus_equipments, true, false);
    add(result.drop_equipments, false, false);
    add(result.remake_equipments, false, true);
    return models;
}

namespace {

struct UnshownBulkResult {
    std::string playerId;
    Ref<ProduceBatchBattleResult> result;
    FIELDS(playerId, result)
};

constexpr StoredSettingsKeys::WorldKey UnshownReportKey = StoredSettingsKeys::UnshownBulkProduceResult;

void KeepUnshownReport(const Ref<ProduceBatchBattleResult>& result)
{
    if (result)
        StoredSettingsJson::SetPrefs(UnshownReportKey(), UnshownBulkResult{PlayerEntity::PlayerId(), result});
}

void ForgetUnshownReport()
{
    if (StoredSettings::HasKey(UnshownReportKey()))
        StoredSettings::DeleteKey(UnshownReportKey());
}

} // namespace

void ResumeResult::StandByUnshown()
{
    const Ref<UnshownBulkResult> kept = StoredSettingsJson::GetPrefs<UnshownBulkResult>(UnshownReportKey());
    if (!kept || !kept->result || kept->playerId != PlayerEntity::PlayerId())
        return ForgetUnshownReport();
    const auto produce = EntityRepository::Get<ProduceEntity>();
    const Ref<ProduceBatchBattleResult> inFront = produce->LastBatchBattleResult;
    if (inFront && inFront != kept->result) {
        // Already in front, it keeps its place, and the kept run follows it.
        if (IsShow())
            return following.push_back({kept->result, true});
        // Waiting: the lives of her time away came after the kept run, and are told after it.
        if (isWaiting)
            following.push_front({inFront, isFrontBulk});
    }
    produce->SetBatchBattleResult(kept->result, true);
    keptInFront = kept->result;
}

Routine ResumeResult::FollowKept(bool isBulk)
{
    // The entity holds the result once the message that told of it has passed.
    co_await NextFrame();
    const Ref<ProduceBatchBattleResult> arrived = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
    if (!arrived || arrived == keptInFront || arrived == front)
        co_return;
    if (keptInFront)
        following.push_back({arrived, isBulk});
    else // the kept run was closed meanwhile
        EntityRepository::Get<ProduceEntity>()->SetBatchBattleResult(arrived, isBulk);
}

void ResumeResult::SetPortraitMode(bool isDefault)
{
    const float scale = isDefault ? 1 : 0.5f;
    touchCloseArea->SetActive(isDefault);
    showObject->GetTransform()->SetLocalScale({scale, scale, 1});
    // The button goes on covering the whole screen.
    closeButton->GetTransform()->SetLocalScale({1 / scale, 1 / scale, 1});
}

void ResumeResult::OnWake()
{
    NoticePopup::OnWake();
    Broker::Receive<UpdateProduceEntityMessage>().Subscribe(this, [this](const UpdateProduceEntityMessage& message) {
        if (!message.HasBatchBattle)
            return;
        // The run kept over a stop keeps its place until she closes it: a result that comes meanwhile, as the lives
        // that a live's answer brings after the start-up, is told after it.
        if (keptInFront) {
            RunRoutine(this, FollowKept(message.IsBulk));
            return;
        }
        currentEnumerator.Stop();
        currentEnumerator = RunRoutine(this, ShowWhenFree(message.IsBulk));
    });
    Broker::Receive<ResumeResultSuppressMessage>().Subscribe(
        this, [this](const ResumeResultSuppressMessage& message) { suppressPublisher.Apply(message); });
}

Routine ResumeResult::ShowWhenFree(bool isBulk)
{
    isWaiting = true;
    isFrontBulk = isBulk;
    SetTapsBlocked(this, true);
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    // The entity holds the result once the message that told of it has passed. Its pictures load while it waits, so
    // that it comes up whole, and not with blank drops and no member beside it for as long as they take to load.
    co_await NextFrame();
    front = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult;
    if (isBulk)
        KeepUnshownReport(front);
    avatarLarge->SetupCenterAvatar();
    contents->Refresh(front);
    // Whichever screen is holding it back must stay usable.
    SetTapsBlocked(this, !suppressPublisher.IsSuppressed());
    while (!CanAppear()) {
        co_await NextFrame();
        SetTapsBlocked(this, !suppressPublisher.IsSuppressed());
    }
    co_await WaitSeconds(DelayTimeShow);
    SetTapsBlocked(this, false);
    isWaiting = false;
    Show(isBulk);
}

void ResumeResult::Show(bool isBulk)
{
    if (IsPortraitMode())
        CaptureBlur();
    else
        DestroyBlur();
    showObject->SetActive(true);
    avatarLarge->SetupCenterAvatar();
    Broker::Publish(TogglePauseForBgMovie{.IsPause = true});
    for (const auto& transition : separationTransitions)
        transition->Reverse();
    contents->Refresh(front);
    PlayEntrance(isBulk ? VoicePlayType::ProduceSkip : VoicePlayType::ResumeResult);

    Broker::Publish(ShowResumeResultMessage{isBulk});
    TakeBackKey();
}

void ResumeResult::Close()
{
    showObject->SetActive(false);
    avatarLarge->ClearTexture();
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(TogglePauseForBgMovie{.IsPause = false});
    DestroyBlur();
    Broker::Publish(HideResumeResultMessage{});
    ReleaseBackKey();

    SetPortraitMode(true);
    ForgetUnshownReport();
    Broker::Publish(CloseResumeResultMessage{});
    keptInFront = nullptr;
    if (following.empty())
        return;
    const Following next = following.front();
    following.pop_front();
    EntityRepository::Get<ProduceEntity>()->SetBatchBattleResult(next.result, next.isBulk);
}

} // namespace Orvel
