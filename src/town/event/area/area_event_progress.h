#pragma once

#include "base/json/fields.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "masterdata/events/area_event.h"
#include "masterdata/table.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel {

struct GameEventRaidInfo;
class Properties;

/// One area on the map of an area event: whether it is open, closed or still to come, and what keeps it locked.
class AreaEventAreaCellModel {
public:
    enum class AreaState { Open = 0, Closed = 1, ComingSoon = 2 };

    AreaEventAreaCellModel(int areaEventId, Row<AreaEventAreaData> area, std::span<const int> clearedQuestIds);

    void Refresh(std::span<const int> clearedQuestIds);

    /// Why the area is locked, for a notice.
    std::string GetUnlockConditionToast() const;
    std::string BuildTargetQuestNames() const;
    static std::string GetKeyReleaseConditionLockToast(AreaEventReleaseConditionType type);

    /// On the clock each time it is read.
    bool IsLocked() const;
    /// Every one of the area's stories has been played.
    bool HasStoryButton() const;

    Row<AreaEventAreaData> Area;
    bool IsViewable = false;
    bool IsExistCloseAt = false;
    /// True for an area without conditions.
    bool IsMatchCondition = false;
    bool HasCondition = false;
    /// The kind of condition the player is shown; 0 until one is known.
    AreaEventReleaseConditionType ConditionType{};
    /// Shown locked, though it is not, while its opening is being presented.
    bool IsLockedForDisplay = false;
    std::string BannerRawAssetsPath;
    AreaState TargetAreaState = AreaState::Open;
};

/// Remembers, in each world, ids seen in one area event: the areas whose opening was shown, or the stories played.
/// Another event's ids are forgotten.
struct AreaEventViewedRecord {
    int areaEventId = 0;
    std::vector<int> viewedIds;
    FIELDS(areaEventId, viewedIds)

    /// Not stored.
    bool IsDirty = false;

    void ReplaceAreaEventId(int id);
    void Add(int id);
    bool Contains(int id) const;
    const std::vector<int>& ViewedIds() const { return viewedIds; }
};

/// A record kept under one key of the stored settings, written back once in a frame after it changes. The town's
/// layout makes one of each.
class AreaEventViewedRecordKeeper : public Component {
public:
    AreaEventViewedRecord& Viewed() { return viewed; }
    const AreaEventViewedRecord& Viewed() const { return viewed; }

    void Load();
    void Save();

    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

protected:
    virtual std::string Key() const = 0;

private:
    AreaEventViewedRecord viewed;
};

/// The openings of areas that were already presented.
class AreaEventOpenAreaManager final : public AreaEventViewedRecordKeeper {
public:
    using ViewedOpenedArea = AreaEventViewedRecord;

private:
    std::string Key() const override;
};

/// One story of an area event, told by a live demo or by a scenario.
class AreaEventAdv {
public:
    explicit AreaEventAdv(Row<AreaEventAdvData> event) : Event(std::move(event)) {}

    bool HasEventLiveDemo() const { return Event->EventLiveDemoId != 0; }
    bool HasAdvFileName() const { return !Event->AdvFileName.empty(); }
    /// The view that tells it and its arguments; no name when the story has nothing to show.
    std::pair<std::string_view, Ref<Properties>> ViewToShow() const;
    /// Answers whether a view was pushed.
    bool Execute() const;

    Row<AreaEventAdvData> Event;
};

/// Plays the stories of an area event that are due, one after another, each once. A story counts as played when its
/// view closes.
class AreaEventsAdvManager final : public AreaEventViewedRecordKeeper {
public:
    using ViewedAreaEventAdvs = AreaEventViewedRecord;

    bool IsRunning() const { return eventAdv.has_value(); }

    /// Queues the stories that are due and were not played, and begins the first. Answers whether there was any.
    bool TryPlayAdvs(int areaEventId, std::span<const int> openedAreaIds, std::span<const int> clearedQuestIds);
    /// Every story of the area, played or not.
    void Replay(int areaEventId, int areaId);
    void EnqueueAdvs(const Rows<AreaEventAdvData>& advs, bool checkViewed);
    void OnStep();
    void Clear();

    void OnWake() override;

private:
    std::string Key() const override;

    std::deque<AreaEventAdv> eventAdvQueue;
    std::optional<AreaEventAdv> eventAdv;
};

/// The areas of one area event as the map shows them, and those that opened since the player last looked.
class AreaEventAreaSelectorModel {
public:
    explicit AreaEventAreaSelectorModel(const GameEventRaidInfo& gameEvent);

    void UpdateModels(const GameEventRaidInfo& gameEvent);
    void RefreshOpenedAreas(std::span<const int> prevOpenedAreaIds);
    void SaveToViewedCurrentOpenedAreas();
    void SetLockedForDisplay(bool locked);
    /// The newly opened area of the highest display order. Only while there is one.
    Ref<AreaEventAreaCellModel> LastOpenedArea() const;
    void ClearCurrentOpenedIds();
    Ref<AreaEventAreaCellModel> GetCellModel(int areaId) const;

    /// Viewable areas, highest display order first.
    std::vector<Ref<AreaEventAreaCellModel>> AreaModels;
    /// The area to show first.
    Ref<AreaEventAreaCellModel> PlayableModel;
    /// The area to jump to before an opening is presented, or none.
    Ref<AreaEventAreaCellModel> PrevFocusModel;
    std::vector<int> OpenedAreaIds;
    std::vector<int> CurrentOpenedAreaIds;
    bool IsPlayableAreaSingle = false;
    bool IsAreaOpening = false;

private:
    std::vector<int> initialOpenedIds;
    std::vector<Ref<AreaEventAreaCellModel>> currentOpenedCells;
};

} // namespace Orvel
