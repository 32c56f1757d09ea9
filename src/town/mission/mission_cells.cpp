/*
 * Prepares and draws the cells of mission lists and the point gauge with its rewards, and sorts
 * packed keys. CellDataMaker pairs a list entity with its master row and rewards, which it caches,
 * and the Setup methods draw the resulting CellData, with fallbacks where the row is absent. The
 * specialised cells fill their own parts and leave the rest to MissionCellBase::Setup. On the
 * gauge, Claiming has to precede the Setup that brings the new total, or the gauge jumps there
 * instead of growing.
 */
#include "town/mission/mission_cells.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/tables/player/missions.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "ui/widgets/rect_slider.h"

namespace Orvel::Mission {

bool IsReceivable(const Ref<MissionListEntity>& entity)
{
    return entity && PlayerMissionListEntity::IsReceiveReward(entity);
}

// A radix sort, lowest digit first, over the bits from PlaceBits upwards. The bits below are not
// compared: keys that agree above them keep the order they came in.
void SortPackedKeys(std::vector<uint64_t>& keys)
{
    constexpr int DigitBits = 8;
    // Rounded up, so a last partial digit is still sorted. If PlaceBits were 20, the 44 bits left
    // would take (44 + 7) / 8 = 6 digits.
    constexpr int Digits = (64 - PlaceBits + DigitBits - 1) / DigitBits;
    constexpr uint64_t DigitMask = (uint64_t{1} << DigitBits) - 1;
    if (keys.empty())
        return;
    // The bits in which some key differs from the first. A digit that all the keys share, as the high bytes of small
    // orders do, would leave them as they are: it is neither counted nor passed over, and counting it would add one to
    // the same count for every key, each addition waiting for the last.
    uint64_t differing = 0;
    for (const uint64_t key : keys)
        differing |= key ^ keys.front();
    std::array<int, Digits> shifts{};
    int digits = 0;
    for (int digit = 0; digit < Digits; ++digit) {
        const int shift = PlaceBits + digit * DigitBits;
        if (differing >> shift & DigitMask)
            shifts[static_cast<size_t>(digits++)] = shift;
    }
    // How many keys hold each value of each digit, all counted in one pass.
    std::array<std::array<uint32_t, DigitMask + 1>, Digits> counts{};
    // One count serves all the passes, because a pass reorders the keys but never changes which
    // values they hold.
    for (const uint64_t key : keys)
        for (int digit = 0; digit < digits; ++digit)
            ++counts[digit][key >> shifts[digit] & DigitMask];
    std::vector<uint64_t> sorted(keys.size());
    for (int digit = 0; digit < digits; ++digit) {
        const int shift = shifts[digit];
        std::array<uint32_t, DigitMask + 1>& starts = counts[digit];
        uint32_t start = 0;
        // Turns each count into the index where its value's run begins: counts of 2, 0, 3 become
        // starts of 0, 2, 2.
        for (uint32_t& count : starts)
            start += std::exchange(count, start);
        // Walking forwards and advancing the start after each write keeps equal digits in order.
        // Each later pass relies on this to preserve the work of the earlier ones.
        for (const uint64_t key : keys)
            sorted[starts[key >> shift & DigitMask]++] = key;
        // The next pass reads from keys, and after the last one the result is already there.
        keys.swap(sorted);
    }
}

const Row<IMission>& CellData::MasterData() const
{
    // The method returns a reference, so the empty row has to outlive the call. Callers test the
    // row instead of RowData.
    static const Row<IMission> none;
    return RowData ? RowData->MasterData : none;
}

const Rows<MissionRewardData>& CellData::Rewards() const
{
    static const Rows<MissionRewardData> none;
    return RowData && RowData->Rewards ? *RowData->Rewards : none;
}

// The first call indexes the whole reward table by group, and later calls only look up. Cells of
// one group share its list, and a group without rewards gives null, which CellData::Rewards turns
// into an empty list.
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

const CellRowRef* CellDataMaker::Find(const MissionListEntity& entity)
{
    // A list is of one category, or mostly: its rows are looked up once a list and not once a cell.
    if (!lastRows || lastCategory != entity.mission_category) {
        // A category is loaded once, even if it has no rows: its empty map is found next time.
        // Pointers to entries of an unordered_map survive later insertions, so lastRows and the
        // returned row stay valid as more categories are added.
        auto rows = rowsByCategory.find(entity.mission_category);
        if (rows == rowsByCategory.end()) {
            rows = rowsByCategory.emplace(entity.mission_category, std::unordered_map<int, CellRowRef>()).first;
            // If an id occurs twice, the first row wins, and no cell row is built for the second.
            for (const auto& row : PlayerMissionListEntity::GetMissionData(entity.MissionCategory()))
                if (!rows->second.contains(row->GetId()))
                    rows->second.emplace(row->GetId(), MakeCellRow(CellRow{row, RewardsOf(row->GetRewardGroupId()),
                                                                           row->GetSortOrder()}));
        }
        lastCategory = entity.mission_category;
        lastRows = &rows->second;
    }
    const auto found = lastRows->find(entity.mission_id);
    return found != lastRows->end() ? &found->second : nullptr;
}

// The entity must not be null. Without a master row the cell is still made, with a null RowData
// that the accessors above answer with empty values.
CellData CellDataMaker::operator()(const Ref<MissionListEntity>& entity)
{
    const CellRowRef* row = Find(*entity);
    if (!row) {
        // The lookup that logs what is missing, and the claim test that logs the mission as broken.
        PlayerMissionListEntity::GetMissionData(*entity);
        return {entity, nullptr, IsReceivable(entity)};
    }
    // Passing the row already found spares the claim test a lookup of its own.
    return {entity, *row, PlayerMissionListEntity::IsReceiveReward(*entity, *(*row)->MasterData)};
}

// The cast comes before the division, which would otherwise drop the fraction. The result is not
// clamped: 150 points of 100 give 1.5.
float GaugeFill(int points, int max)
{
    return max <= 0 ? 0.0f : static_cast<float>(points) / static_cast<float>(max);
}

int MissionIdOf(const CellData& data)
{
    return data.MasterData() ? data.MasterData()->GetId() : 0;
}

void MissionCellBase::OnWake()
{
    if (Category())
        InitializeOnce();
}

// May be called repeatedly: the flag keeps a button from being subscribed twice, which would
// report each tap twice. Either button may be absent from a cell.
void MissionCellBase::InitializeOnce()
{
    if (std::exchange(isInitialized, true))
        return;
    if (progressButton)
        progressButton->OnClickUp().Subscribe(this, [this] { ReportAction(GoAction); });
    if (acceptButton)
        acceptButton->OnClickUp().Subscribe(this, [this] { ReportAction(ClaimAction); });
}

// Both the row and the entity may be absent. Each part is set in both directions, shown or hidden,
// so nothing remains from a mission the cell showed before.
void MissionCellBase::Setup(const CellData& cellData, bool forceReceived)
{
    const Row<IMission>& row = cellData.MasterData();
    const MissionTransitionType transitionType = row ? row->GetTransitionType() : MissionTransitionType::none;
    titleText->SetDirectText(row ? row->GetTitle() : std::string());

    const Ref<MissionListEntity>& entity = cellData.Response;
    if (achievementRateText) {
        // The count goes on past the goal (a chain's next stage takes it up), but a mission reads at most its goal.
        const int goal = row ? row->GetAchievedCount() : 0;
        const int achieved = entity ? entity->achieved_count : 0;
        // With a goal of 5, a count of 7 reads as 5. Without a row there is no goal to cap it, so
        // the count stands as it is beside a 0.
        achievementRateText->Format(row ? std::min(achieved, goal) : achieved, goal);
    }

    const bool receivable = IsReceivable(entity);
    // forceReceived counts only when there is no entity; otherwise the entity decides.
    const bool received = entity ? entity->is_received : forceReceived;
    if (acceptButton)
        acceptButton->SetActive(receivable);
    badgeObject->SetActive(receivable);

    if (progressButton) {
        // A received mission keeps its button, disabled, because the button's text is what says it
        // was received. A mission with nowhere to go and nothing to claim has none.
        progressButton->SetActive(receivable || received || transitionType != MissionTransitionType::none);
        progressButton->SetInteractable(!received);
    }
    progressButtonText->SetLocalizationKey(received ? receivedKey : challengeButtonKey);
    // Received takes precedence over receivable, and a cell without an achievementKey shows the
    // challenge text even when its reward can be claimed.
    if (progressText) {
        if (received)
            progressText->SetLocalizationKey(receivedKey);
        else if (receivable && !achievementKey.empty())
            progressText->SetLocalizationKey(achievementKey);
        else
            progressText->SetLocalizationKey(challengeTextKey);
    }

    // The slots are fixed in number: with three slots, five rewards show the first three, and one
    // reward hides the other two.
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
    dailyPointText->Set(cellData.MasterData() ? cellData.MasterData()->GetPoint() : 0);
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
    detailButton->OnClickUp().Subscribe(this, [this] { ReportAction(StagesAction); });
}

void MissionCellLimited::Setup(const LimitedCellData& cellData)
{
    limitedPointText->Set(cellData.MasterData() ? cellData.MasterData()->GetPoint() : 0);
    // The group must be present, unlike the master row, which may be empty.
    const MissionListGroup& group = *cellData.ResponseGroup;
    getPointText->Format(group.current_mission_point, group.total_mission_point);
    achievementMissionRateText->Format(group.achieved_mission_count, group.total_mission_count);
    rewardScroll->Bind<MissionLimitedRewardCell>(cellData.Rewards());
    rewardScroll->Refresh(true);
    MissionCellBase::Setup(cellData, false);
}

void MissionCellSummary::Setup(const SummaryCellData& cellData)
{
    const int point = cellData.MasterData() ? cellData.MasterData()->GetPoint() : 0;
    // A summary mission worth no points hides the whole point display instead of showing 0.
    pointTextContainer->SetActive(point != 0);
    pointText->Set(point);
    MissionCellBase::Setup(cellData, cellData.ForceReceived);
}

void MissionPointRewardThumbnail::OnWake()
{
    // One button serves two purposes, chosen at the time of the tap from what Setup stored last. A
    // reused thumbnail therefore needs no new subscription.
    receiveButton->OnClickUp().Subscribe(this, [this] {
        if (canReceive)
            claimed.Publish(MissionClaim{category, {missionId}});
        else
            listed.Publish(missionRewardGroupId);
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
    // Once received, the button is disabled altogether, so it no longer opens the reward list
    // either.
    receiveButton->SetInteractable(!entity.is_received);
}

void MissionPointBonus::OnWake()
{
    // This object is the template that Setup copies, so it stays hidden itself.
    rewardThumbnailContent->SetActive(false);
}

// Records the points a claim is about to add, so the next Setup can start the gauge from the old
// total. Claims for a category other than the one last set up are ignored.
void MissionPointBonus::Claiming(const MissionClaim& claim)
{
    if (claim.MissionCategory != category)
        return;
    isGaugeAnimation = true;
    animationPoint = Sum(PlayerMissionListEntity::GetMissionData(category, claim.MissionIds),
                         [](const Row<IMission>& row) { return row->GetPoint(); });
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
    // The text uses the caller's maximum, whereas the gauge below is scaled to the highest goal
    // among the missions.
    possessionValueText->Format(current, displayPointMax);

    const std::vector<int> ids = Select(pointInfo->entities, &MissionListEntity::mission_id);
    // The ascending order matters twice: the last row gives the gauge's maximum, and the first
    // goal above the current points is the next reward.
    const Rows<IMission> pointMissions = OrderBy(PlayerMissionListEntity::GetMissionData(category, ids),
                                                 [](const Row<IMission>& row) { return row->GetAchievedCount(); });
    const int max = pointMissions.empty() ? 0 : pointMissions.back()->GetAchievedCount();

    // A tween still running from an earlier Setup would go on overwriting the value set below.
    gaugeTween.Kill();
    if (std::exchange(isGaugeAnimation, false)) {
        // With a new total of 60, 20 of it just claimed, and a maximum of 100, the gauge starts at
        // 0.4 and grows to 0.6. The flag is cleared on reading, so an ordinary refresh does not
        // replay this.
        gaugeValue->SetValue(GaugeFill(current - animationPoint, max));
        gaugeTween = gaugeValue->DoValue(GaugeFill(current, max), duration);
    } else {
        gaugeValue->SetValue(GaugeFill(current, max));
    }

    // A goal that is exactly met counts as passed: with goals of 20, 50 and 100 and 50 points, the
    // next is 100 and the text reads 50. Past the last goal it reads 0.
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
        // Thumbnails are pooled: one is made only when the list runs out, and it is subscribed
        // just that once, so reuse cannot forward a claim twice.
        if (used == rewardThumbnailContentList.size()) {
            const Handle<MissionPointRewardThumbnail> made =
                Instantiate(rewardThumbnailContent, rewardThumbnailContainer->GetTransform());
            made->OnClaim().Subscribe(this, [this](const MissionClaim& claim) { claimed.Publish(claim); });
            made->OnList().Subscribe(this, [this](int groupId) { listed.Publish(groupId); });
            rewardThumbnailContentList.push_back(made);
        }
        const Handle<MissionPointRewardThumbnail> thumbnail = rewardThumbnailContentList[used++];
        // A reused thumbnail may have been hidden by an earlier, shorter list.
        thumbnail->SetActive(true);
        const Rows<MissionRewardData> rewards = PlayerMissionListEntity::GetRewards(mission->GetRewardGroupId());
        // A group may hold several rewards; the one with the lowest Id stands for it on the gauge.
        const auto reward = MinBy(rewards, &MissionRewardData::Id);
        thumbnail->Setup(*entity, *mission, reward, IsReceivable(entity));
        const Handle<RectTransform> place = thumbnail->GetRectTransform();
        // Places the reward in proportion to its goal: on a span of 400, a goal of 50 out of 100
        // lies at 200. The height keeps its present value.
        const float x =
            max <= 0 ? 0.0f : span * static_cast<float>(mission->GetAchievedCount()) / static_cast<float>(max);
        place->SetAnchoredPosition({x, place->AnchoredPosition().y});
    }
    // Hides the thumbnails left over from a longer list, keeping them for later use.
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
