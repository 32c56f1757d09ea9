#pragma once

#include "town/mission/mission_cells.h"

namespace Orvel {

class InfiniteGridScroll;
class PlayerMissionListEntity;

namespace Mission {

/// A page of the mission dialog: one category's missions in a list, and its point bonus if it has one. What its cells
/// and its bonus ask for, it passes on to the dialog.
class MissionTabBase : public Component {
public:
    virtual void Initialize();
    /// Builds the list afresh from the entity, sorted, and shows it.
    virtual void Setup(const PlayerMissionListEntity& missions) = 0;
    /// Has the point bonus fill from where it stood when the list comes back after these claims.
    void Claiming(const MissionClaim& claim);

    Stream<MissionClaim> OnClaim() const { return claimed; }
    Stream<MissionGo> OnGo() const { return went; }
    /// The reward group of a point reward whose contents are to be listed.
    Stream<int> OnRewardList() const { return rewardListed; }
    /// The mission of a limited chain whose stages are to be shown.
    Stream<int> OnStages() const { return stagesShown; }

protected:
    virtual MissionCategory Category() const = 0;
    /// Hears the buttons of cells shown from `list`.
    template <class Data>
    void HearCells(const std::vector<Data>& list)
    {
        HearMissionCells(
            *scroll, this, list, [this](int id) { claimed.Publish(MissionClaim{Category(), {id}}); },
            [this](MissionTransitionType type, int optionId) { went.Publish(MissionGo{type, optionId}); });
    }

    Handle<InfiniteGridScroll> scroll;
    OptionalHandle<MissionPointBonus> missionPointBonus;
    FIELDS(scroll, missionPointBonus)

    Subject<MissionClaim> claimed;
    Subject<MissionGo> went;
    Subject<int> rewardListed;
    Subject<int> stagesShown;
};

class MissionTabDaily final : public MissionTabBase {
public:
    void Initialize() override;
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    MissionCategory Category() const override { return MissionCategory::daily; }

    std::vector<CellData> list;
};

class MissionTabMain final : public MissionTabBase {
public:
    void Initialize() override;
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    MissionCategory Category() const override { return MissionCategory::main; }

    std::vector<CellData> list;
};

class MissionTabLimited final : public MissionTabBase {
public:
    void Initialize() override;
    void Setup(const PlayerMissionListEntity& missions) override;

private:
    MissionCategory Category() const override { return MissionCategory::limited; }

    Handle<UILocalizationText> termText;
    FIELDS_WITH_BASE(MissionTabBase, termText)

    std::vector<LimitedCellData> list;
};

/// The main list's cells, in the order that the tab shows them. Rows are read once for the whole list.
std::vector<CellData> BuildMainList(const std::vector<Ref<MissionListEntity>>& entities);

} // namespace Mission
} // namespace Orvel
