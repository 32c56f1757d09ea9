#pragma once

#include "base/containers/collections.h"
#include "engine/reactive/stream.h"
#include "engine/tween/tween.h"
#include "masterdata/table.h"
#include "masterdata/tables/player/mission.h"
#include "network/apis/rewards/mission_records.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class RectSlider;
class UILocalizationText;
struct MissionRewardData;

namespace Mission {

/// The rewards of these missions, to be claimed.
struct MissionClaim {
    Orvel::MissionCategory MissionCategory{};
    std::vector<int> MissionIds;
};

/// A "go to" of a mission's row: where, and its option.
struct MissionGo {
    MissionTransitionType Type = MissionTransitionType::none;
    int OptionId = 0;
};

/// The names under which a mission cell reports its buttons to its list (`InfiniteGridScroll::OnCellAction`): its
/// claim, its "go to", and a limited chain's stages.
inline constexpr std::string_view ClaimAction = "claim";
inline constexpr std::string_view GoAction = "go";
inline constexpr std::string_view StagesAction = "stages";

/// Whether a mission's row has been reached and not yet claimed. A mission that is not listed never is.
bool IsReceivable(const Ref<MissionListEntity>& entity);

/// The bits of a packed sort key below its order, which hold a cell's place in the list.
constexpr int PlaceBits = 30;

/// Sorts keys made in the order of their places by the bits above `PlaceBits`, keeping that order among equals, which
/// comes to sorting them whole. It takes a byte at a time, lowest first, and no comparison: a list in the server's
/// order is as good as shuffled, and a sort that compares mispredicts half its branches.
void SortPackedKeys(std::vector<uint64_t>& keys);

/// Received missions last, receivable ones first, then by their rows' order; the server's order among equals. The
/// keys are those the cells were made with, and the cells move rather than copy.
template <class Data>
void SortMissions(std::vector<Data>& list)
{
    // One number a cell, highest bits first: received, not receivable, the order (its sign turned so that the unsigned
    // order is the signed one) and last the place in the list, which keeps equals as they were.
    std::vector<uint64_t> keys;
    keys.reserve(list.size());
    for (size_t place = 0; place < list.size(); ++place) {
        const Data& data = list[place];
        const bool received = data.Response && data.Response->is_received;
        const uint64_t order = static_cast<uint32_t>(data.SortOrder()) ^ 0x8000'0000u;
        keys.push_back(uint64_t{received} << 63 | uint64_t{!data.IsReceivable} << 62 | order << PlaceBits | place);
    }
    SortPackedKeys(keys);
    std::vector<Data> sorted;
    sorted.reserve(list.size());
    for (const uint64_t key : keys)
        sorted.push_back(std::move(list[key & ((uint64_t{1} << PlaceBits) - 1)]));
    list = std::move(sorted);
}

/// What every cell of a mission's row shares: the row, the rewards of its group and its order.
struct CellRow {
    Row<IMission> MasterData;
    /// One list for all the rows of the group. Null for none.
    std::shared_ptr<const Rows<MissionRewardData>> Rewards;
    int SortOrder = 0;
};

/// A row shared by the cells of a list, counted without atomic instructions: cells are made, copied and let go of on
/// the main thread only, and a list of 2,000 missions spent a fifth of its making on the atomic counts of its rows.
using CellRowRef = std::__shared_ptr<const CellRow, __gnu_cxx::_S_single>;

inline CellRowRef MakeCellRow(CellRow row)
{
    return std::__make_shared<const CellRow, __gnu_cxx::_S_single>(std::move(row));
}

/// One mission of a list, its row and its rewards.
struct CellData {
    Ref<MissionListEntity> Response;
    /// One for all the cells of the row, so that a cell made or let go of counts one reference to it and not one to
    /// each of its parts. Null for a mission without a row.
    CellRowRef RowData;
    /// Reached and not yet claimed when the list was built.
    bool IsReceivable = false;

    /// Empty for a mission without a row.
    const Row<IMission>& MasterData() const;
    const Rows<MissionRewardData>& Rewards() const;
    /// The row's order, read once when the list is built; 0 without a row.
    int SortOrder() const { return RowData ? RowData->SortOrder : 0; }
};

/// Makes the cells of one list: a mission's row and the rewards of the row's group. Each table it reads is indexed the
/// first time, so that a list of thousands reads it once. Make one for each list: it keeps what the tables held then.
class CellDataMaker {
public:
    CellData operator()(const Ref<MissionListEntity>& entity);

private:
    /// Null when the category has no row of that id.
    const CellRowRef* Find(const MissionListEntity& entity);
    std::shared_ptr<const Rows<MissionRewardData>> RewardsOf(int groupId);

    std::unordered_map<int, std::unordered_map<int, CellRowRef>> rowsByCategory;
    /// The rows of the category that the last lookup was of, in `rowsByCategory`.
    int lastCategory = 0;
    const std::unordered_map<int, CellRowRef>* lastRows = nullptr;
    std::optional<std::unordered_map<int, std::shared_ptr<Rows<MissionRewardData>>>> rewardsByGroup;
};

/// A mission with its title, progress, rewards and its two buttons: "go to", and claim.
class MissionCellBase : public InfiniteGridCell {
public:
    /// Hooks the buttons up once, to report them to the list.
    void InitializeOnce();
    /// A row without a mission reads as received when `forceReceived`, as an earlier stage of a chain does.
    virtual void Setup(const CellData& cellData, bool forceReceived = false);

    void OnWake() override;

protected:
    /// The category that a variant's cells claim in. None for cells whose buttons do nothing.
    virtual std::optional<MissionCategory> Category() const = 0;

    Handle<UILocalizationText> titleText;
    OptionalHandle<UILocalizationText> achievementRateText;
    OptionalHandle<UILocalizationText> progressText;
    Handle<UILocalizationText> progressButtonText;
    OptionalHandle<CommonPushButton> progressButton;
    OptionalHandle<CommonPushButton> acceptButton;
    Handle<EngineObject> badgeObject;
    std::vector<Handle<CommonItemTypeThumbnail>> thumbnails;
    std::string challengeButtonKey = "MissionCell-Challenge";
    std::string challengeTextKey = "MissionCell-InProgress";
    std::string achievementKey = "MissionCell-Achieved";
    std::string receivedKey = "MissionCell-Received";
    FIELDS(titleText, achievementRateText, progressText, progressButtonText, progressButton, acceptButton, badgeObject,
           thumbnails, challengeButtonKey, challengeTextKey, achievementKey, receivedKey)

private:
    bool isInitialized = false;
};

class MissionCellMain final : public MissionCellBase {
    std::optional<MissionCategory> Category() const override { return MissionCategory::main; }
};

/// Also shows the points that the mission earns.
class MissionCellDaily final : public MissionCellBase {
public:
    void Setup(const CellData& cellData, bool forceReceived = false) override;

private:
    std::optional<MissionCategory> Category() const override { return MissionCategory::daily; }

    Handle<UILocalizationText> dailyPointText;
    FIELDS_WITH_BASE(MissionCellBase, dailyPointText)
};

/// A limited chain by its current stage.
struct LimitedCellData : CellData {
    Ref<MissionListGroup> ResponseGroup;
};

class MissionLimitedRewardCell final : public InfiniteGridCell {
public:
    void Setup(const Row<MissionRewardData>& reward);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    FIELDS(thumbnail)
};

class MissionCellLimited final : public MissionCellBase {
public:
    using MissionCellBase::Setup;
    void Setup(const LimitedCellData& cellData);
    void OnWake() override;

private:
    std::optional<MissionCategory> Category() const override { return MissionCategory::limited; }

    Handle<UILocalizationText> limitedPointText;
    Handle<UILocalizationText> getPointText;
    Handle<UILocalizationText> achievementMissionRateText;
    Handle<CommonPushButton> detailButton;
    Handle<InfiniteGridScroll> rewardScroll;
    FIELDS_WITH_BASE(MissionCellBase, limitedPointText, getPointText, achievementMissionRateText, detailButton,
                     rewardScroll)
};

/// A stage of a chain in its summary. Its buttons do nothing.
struct SummaryCellData : CellData {
    bool ForceReceived = false;
};

class MissionCellSummary final : public MissionCellBase {
public:
    using MissionCellBase::Setup;
    void Setup(const SummaryCellData& cellData);

private:
    std::optional<MissionCategory> Category() const override { return std::nullopt; }

    Handle<EngineObject> pointTextContainer;
    Handle<UILocalizationText> pointText;
    FIELDS_WITH_BASE(MissionCellBase, pointTextContainer, pointText)
};

/// A point reward on the gauge: claims it once reached, and otherwise lists what it holds.
class MissionPointRewardThumbnail final : public Component {
public:
    void Setup(const MissionListEntity& entity, const IMission& mission, const Row<MissionRewardData>& reward,
               bool canReceive);
    void OnWake() override;
    Stream<MissionClaim> OnClaim() const { return claimed; }
    /// The reward group whose contents are to be listed.
    Stream<int> OnList() const { return listed; }

private:
    Handle<CommonPushButton> receiveButton;
    Handle<CommonItemTypeThumbnail> rewardThumbnail;
    Handle<UILocalizationText> getValueText;
    std::vector<Handle<EngineObject>> receiveEffectObject;
    FIELDS(receiveButton, rewardThumbnail, getValueText, receiveEffectObject)

    MissionCategory category = MissionCategory::daily;
    int missionId = 0;
    int missionRewardGroupId = 0;
    bool canReceive = false;
    Subject<MissionClaim> claimed;
    Subject<int> listed;
};

/// The points that a list's claims have earned, on a gauge with the rewards at their thresholds.
class MissionPointBonus final : public Component {
public:
    /// Hidden when the list rewards no points. The gauge ends at the highest threshold.
    void Setup(const Ref<MissionPointInfo>& pointInfo, MissionCategory category, int displayPointMax);
    void OnWake() override;
    /// Has the next `Setup` fill the gauge from where it stood before these claims.
    void Claiming(const MissionClaim& claim);
    /// A reached reward's claim, from its thumbnail.
    Stream<MissionClaim> OnClaim() const { return claimed; }
    /// The reward group whose contents are to be listed, from a thumbnail not yet reached.
    Stream<int> OnList() const { return listed; }

private:
    Handle<UILocalizationText> possessionValueText;
    Handle<UILocalizationText> nextRewardValueText;
    Handle<RectTransform> pointMinTransform;
    Handle<RectTransform> pointMaxTransform;
    Handle<RectSlider> gaugeValue;
    Handle<RectTransform> rewardThumbnailContainer;
    Handle<MissionPointRewardThumbnail> rewardThumbnailContent;
    float duration = 0.8f;
    FIELDS(possessionValueText, nextRewardValueText, pointMinTransform, pointMaxTransform, gaugeValue,
           rewardThumbnailContainer, rewardThumbnailContent, duration)

    MissionCategory category = MissionCategory::daily;
    bool isGaugeAnimation = false;
    int animationPoint = 0;
    std::vector<Handle<MissionPointRewardThumbnail>> rewardThumbnailContentList;
    Tween gaugeTween;
    Subject<MissionClaim> claimed;
    Subject<int> listed;
};

/// The id of a cell's mission, 0 for one without a row.
int MissionIdOf(const CellData& data);

/// Hears the buttons of a list's mission cells, shown from `list`: `claim` for a claim, `go` for a "go to" with the
/// row's transition and its option.
template <class Data, class Claim, class Go>
void HearMissionCells(InfiniteGridScroll& scroll, Component* owner, const std::vector<Data>& list, Claim claim, Go go)
{
    scroll.OnCellAction(ClaimAction).Subscribe(owner, [&list, claim](int index) {
        if (index >= 0 && index < Count(list))
            claim(MissionIdOf(list[static_cast<size_t>(index)]));
    });
    scroll.OnCellAction(GoAction).Subscribe(owner, [&list, go](int index) {
        if (index < 0 || index >= Count(list))
            return;
        const Row<IMission>& row = list[static_cast<size_t>(index)].MasterData();
        go(row ? row->GetTransitionType() : MissionTransitionType::none, row ? row->GetTransitionOptionId() : 0);
    });
}

/// The gauge's fill for so many points of a track that ends at `max`: 0 for a track of nothing.
float GaugeFill(int points, int max);

} // namespace Mission
} // namespace Orvel
