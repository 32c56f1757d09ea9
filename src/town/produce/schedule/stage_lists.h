#pragma once

#include "masterdata/produce/produce_lesson.h"
#include "town/produce/produce_properties.h"
#include "town/produce/produce_screen_messages.h"
#include "town/produce/schedule/stage_elevator.h"

namespace Orvel::Produce {

class StageCellBase;

/// A stage that the player chose from a list: to produce on (`ProduceType::Stage`), or to challenge or skip.
struct StageChoice {
    ProduceType Type{};
    int StageId = 0;
    bool IsSkip = false;
};

/// A list of stages, the highest on top, with an elevator beside it. It opens the friends of a row's stage itself, and
/// hands the other choices of its rows on by `OnChosen`.
class StageListBase : public Component {
public:
    Stream<StageChoice> OnChosen() const { return chosen; }
    /// It stays where it is scrolled to, unless told otherwise or the number of stages has changed.
    void Setup(bool isEnableSkip, const FriendList& friends, bool isForceScrollTop);
    void UpdateFriends(const FriendList& friends);
    /// Lets its rows go while nobody sees the list; the next `Setup` makes them again where it was scrolled to.
    void Release();

    void OnWake() override;
    void OnUpdate() override;

protected:
    virtual Rows<ProduceStageBase> CreateStages() = 0;
    virtual StageElevator::Floors CreateStageElevatorCellParameters() const = 0;
    virtual void OnUpdateCell(StageCellBase& cell) = 0;
    virtual int ToElevatorNumber(int stageNumber) const = 0;
    virtual int ToStageNumber(int elevatorNumber) const = 0;
    /// How far a friend has got in this kind of stage, and the mode of their profiles.
    virtual int ClearedStageIdOf(const FriendFriend& player) const = 0;
    virtual GameMode FriendGameMode() const = 0;
    /// What a row's challenge and skip buttons take on.
    virtual ProduceType ChallengeType() const = 0;
    virtual int StageIdOf(const ProduceStageBase& stage) const = 0;
    /// The stage whose floor is selected.
    virtual Row<ProduceStageBase> CurrantStage() const { return TopStage; }
    /// With 0, a floor's stage comes second in the view.
    virtual int SelectStageElevatorScrollOffset() const { return 0; }
    /// Told the stage at the top of the view, as it scrolls.
    virtual void OnViewMaxStageNumber(int /*stageNumber*/) {}

    Row<ProduceStageBase> StageOfNumber(int stageNumber) const;
    /// Those who have got just that far, the strongest first.
    FriendList FriendsAt(int stageId) const;

    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> topButton;
    Handle<StageElevator> stageElevator;
    int minElevatorNumber = 1;
    /// How far below the top of the view the row is read that sets the marker.
    float cellEffectiveHeight = 40;
    FIELDS(scroll, topButton, stageElevator, minElevatorNumber, cellEffectiveHeight)

    Rows<ProduceStageBase> Stages;
    /// The highest that is unlocked, or else the lowest.
    Row<ProduceStageBase> TopStage;
    bool IsEnableSkip = false;

private:
    void SetFriends(const FriendList& friends);
    void ScrollToViewStage(const Row<ProduceStageBase>& stage, int offset);
    void OnSelectFriend(int stageId);
    void Choose(ProduceType type, int index, bool isSkip = false);
    std::vector<Handle<StageCellBase>> ShownCells() const;

    FriendList Friends;
    /// A row has been bound since the marker last moved.
    bool isUpdate = false;
    std::optional<float> viewScrollValue;
    /// Where it was scrolled to when its rows went.
    std::optional<float> releasedScroll;
    Subject<StageChoice> chosen;
};

/// The normal stages whose date has come, ten to a floor.
class StageList final : public StageListBase {
public:
    void Setup(Row<ProduceStageData> current, bool isEnableSkip, const FriendList& friends, bool isForceScrollTop);
    /// 0 before the first `Setup`.
    int SetupCurrentStageId() const { return currantStage ? currantStage->Id : ProduceStageBase::EmptyStageId; }

private:
    Rows<ProduceStageBase> CreateStages() override;
    StageElevator::Floors CreateStageElevatorCellParameters() const override;
    void OnUpdateCell(StageCellBase& cell) override;
    int ToElevatorNumber(int stageNumber) const override;
    int ToStageNumber(int elevatorNumber) const override { return elevatorNumber; }
    int ClearedStageIdOf(const FriendFriend& player) const override;
    GameMode FriendGameMode() const override { return GameMode::boss; }
    ProduceType ChallengeType() const override { return ProduceType::Boss; }
    int StageIdOf(const ProduceStageBase& stage) const override
    {
        return dynamic_cast<const ProduceStageData&>(stage).Id;
    }
    Row<ProduceStageBase> CurrantStage() const override { return currantStage; }
    void OnViewMaxStageNumber(int stageNumber) override { missionMarker->SetActive(stageNumber < targetMissionNumber); }

    int stageElevatorStep = 10;
    /// Says that a stage with a mission's reward lies further up.
    Handle<EngineObject> missionMarker;
    FIELDS_WITH_BASE(StageListBase, stageElevatorStep, missionMarker)

    Row<ProduceStageData> currantStage;
    int targetMissionNumber = 0;
};

/// The lessons of the areas whose date has come, an area to a floor.
class LessonStageList final : public StageListBase {
private:
    Rows<ProduceStageBase> CreateStages() override;
    StageElevator::Floors CreateStageElevatorCellParameters() const override;
    void OnUpdateCell(StageCellBase& cell) override;
    int ToElevatorNumber(int stageNumber) const override;
    int ToStageNumber(int elevatorNumber) const override;
    int ClearedStageIdOf(const FriendFriend& player) const override;
    GameMode FriendGameMode() const override { return GameMode::lesson; }
    ProduceType ChallengeType() const override { return ProduceType::Lesson; }
    int StageIdOf(const ProduceStageBase& stage) const override
    {
        return dynamic_cast<const ProduceLessonStageData&>(stage).Id;
    }
    int SelectStageElevatorScrollOffset() const override { return 1; }

    /// The first lesson of each area, in the list's order.
    Rows<ProduceLessonStageData> entryStages;
};

} // namespace Orvel::Produce
