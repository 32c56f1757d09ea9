#pragma once

#include "town/mission/mission_cells.h"

namespace Orvel {

class InfiniteGridScroll;
class PlayerMissionListEntity;

namespace Mission {

/// A page of the mission dialog: one category's missions in a list, and its point bonus if it has one.
class MissionTabBase : public Component {
public:
    /// Hooks the list's cells to `OnCellUpdated`.
    virtual void Initialize();
    /// Builds the list afresh from the entity, sorted, and shows it.
    virtual void Setup(const PlayerMissionListEntity& missions) = 0;

protected:
    virtual void OnCellUpdated(InfiniteGridCell& cell) = 0;
    /// Sizes the list to so many cells and has each one shown again.
    void Refresh(int count);

    Handle<InfiniteGridScroll> scroll;
    OptionalHandle<MissionPointBonus> missionPointBonus;
    FIELDS(scroll, missionPointBonus)
};

class MissionTabDaily final : public MissionTabBase {
public:
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    void OnCellUpdated(InfiniteGridCell& cell) override;

    std::vector<CellData> list;
};

class MissionTabMain final : public MissionTabBase {
public:
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    void OnCellUpdated(InfiniteGridCell& cell) override;

    std::vector<CellData> list;
};

class MissionTabLimited final : public MissionTabBase {
public:
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    void OnCellUpdated(InfiniteGridCell& cell) override;

    Handle<UILocalizationText> termText;
    FIELDS_WITH_BASE(MissionTabBase, termText)

    std::vector<LimitedCellData> list;
};

/// The main list's cells, in the order that the tab shows them. Rows are read once for the whole list.
std::vector<CellData> BuildMainList(const std::vector<Ref<MissionListEntity>>& entities);

} // namespace Mission
} // namespace Orvel
