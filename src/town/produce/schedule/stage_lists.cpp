/*
 * Keeps a scrolling list of stages, the elevator beside it and the friends on its rows in step.
 * The base Setup asks the subclass for the stages, binds or refreshes the rows, then builds the
 * elevator from the same stages, so CreateStages has to run before the floor conversions that read
 * its result. Row actions arrive as an index into Stages and either leave as a StageChoice or open
 * the friend dialog. As the list scrolls, OnUpdate finds the leading row and moves the elevator's
 * marker to its floor.
 */
#include "town/produce/schedule/stage_lists.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "network/apis/guild/friend_records.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/stage_cells.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {

void StageListBase::OnWake()
{
    // Rows in view change at once; the others take IsEnableSkip when they are next bound.
    Broker::Receive<ChangeSkipMode>().Subscribe(this, [this](const ChangeSkipMode& mode) {
        IsEnableSkip = mode.IsEnable;
        for (const Handle<StageCellBase>& cell : ShownCells())
            cell->SetChallengeButton(mode.IsEnable);
    });
    stageElevator->OnFloorTapped().Subscribe(this, [this](int number) {
        ScrollToViewStage(StageOfNumber(ToStageNumber(number)), SelectStageElevatorScrollOffset());
    });
    scroll->OnCellAction(StageCellBase::FriendAction).Subscribe(this, [this](int index) {
        if (const auto stage = AtOrDefault(Stages, index))
            OnSelectFriend(StageIdOf(*stage));
    });
    scroll->OnCellAction(StageCellBase::ChallengeAction).Subscribe(this, [this](int index) {
        Choose(ChallengeType(), index);
    });
    scroll->OnCellAction(StageCellBase::SkipAction).Subscribe(this, [this](int index) {
        Choose(ChallengeType(), index, true);
    });
    scroll->OnCellAction(StageCellBase::SelectAction).Subscribe(this, [this](int index) {
        Choose(ProduceType::Stage, index);
    });
    topButton->OnClickUp().Subscribe(this, [this] { ScrollToViewStage(TopStage, 0); });

    scroll->Initialize();
}

void StageListBase::Setup(bool isEnableSkip, const FriendList& friends, bool isForceScrollTop)
{
    IsEnableSkip = isEnableSkip;
    SetFriends(friends);
    // Only the lengths are compared. Stages is empty before the first Setup, so any list with
    // stages in it counts as changed and gets bound.
    const size_t lengthBefore = std::exchange(Stages, CreateStages()).size();
    const bool isSameLength = lengthBefore == Stages.size();
    const std::optional<float> released = std::exchange(releasedScroll, std::nullopt);
    // Rows let go by Release have to be bound again even when the length is the same.
    if (!isSameLength || released) {
        scroll->BindCells(Count(Stages), [this](InfiniteGridCell& cell) {
            // A newly bound row lets OnUpdate look for the leading row again, and the reset makes
            // it look even if the scroll position has not moved.
            isUpdate = true;
            viewScrollValue.reset();
            OnUpdateCell(dynamic_cast<StageCellBase&>(cell));
        });
    }
    if (Stages.empty())
        return;

    const ProduceProgress progress = CurrentProduceProgress();
    // The rows run from highest to lowest, so the first unlocked stage is the highest one.
    TopStage = TryFirst(Stages, [&](const Row<ProduceStageBase>& stage) {
                   return stage->IsUnlocked(progress);
               }).value_or(Stages.back());
    const int markerFloor = ToElevatorNumber(TopStage->StageNumber());
    // CurrantStage returns TopStage unless overridden, so TopStage must already be set here.
    const int selectedFloor = ToElevatorNumber(CurrantStage()->StageNumber());
    if (isSameLength)
        stageElevator->Refresh(CreateStageElevatorCellParameters(), markerFloor, selectedFloor);
    else
        stageElevator->Setup(CreateStageElevatorCellParameters(), markerFloor, selectedFloor);

    // The saved position is used only if the length is unchanged and no jump to the top is asked
    // for; otherwise it is dropped.
    if (isForceScrollTop || !isSameLength)
        ScrollToViewStage(TopStage, 0);
    else if (released)
        scroll->ScrollToPosition(*released);
    if (isSameLength && !released)
        scroll->Refresh();
}

void StageListBase::Release()
{
    // A second call before the next Setup keeps the position that the first one saved.
    if (releasedScroll || scroll->GetCellList().empty())
        return;
    releasedScroll = scroll->GetScrollRect()->Content()->AnchoredPosition().y;
    scroll->Clear();
}

void StageListBase::UpdateFriends(const FriendList& friends)
{
    SetFriends(friends);
    scroll->Refresh();
}

void StageListBase::SetFriends(const FriendList& friends)
{
    // Sorting here lets FriendsAt hand on the same order, so the first friend a row is given is
    // the strongest.
    Friends = OrderByDescending(friends, &FriendFriend::deck_total_battle_point);
}

FriendList StageListBase::FriendsAt(int stageId) const
{
    // The match is exact: a friend whose furthest stage has id 12 shows on that row and not on the
    // rows of stages cleared earlier.
    return Where(Friends, [&](const Ref<FriendFriend>& player) { return ClearedStageIdOf(*player) == stageId; });
}

void StageListBase::OnSelectFriend(int stageId)
{
    const auto arguments = New<TownProduceFriendListDialogProperties>();
    arguments->SetGameMode(FriendGameMode());
    arguments->SetFriends(FriendsAt(stageId));
    ViewDirector::Current()
        .Push(ViewNames::TownProduceFriendListDialog, arguments)
        .OnResult(this, [this](const PopTownProduceFriendListDialogProperties& answer) {
            // Friends is a sorted list made by SetFriends, so after a removal it is built again
            // from the entity's list and the rows are refreshed.
            if (answer.IsRemovedPlayer())
                UpdateFriends(EntityRepository::Get<ProduceEntity>()->FriendList());
        });
}

void StageListBase::Choose(ProduceType type, int index, bool isSkip)
{
    if (const auto stage = AtOrDefault(Stages, index))
        chosen.Publish({type, StageIdOf(*stage), isSkip});
}

Row<ProduceStageBase> StageListBase::StageOfNumber(int stageNumber) const
{
    return FindEquals(Stages, &ProduceStageBase::StageNumber, stageNumber);
}

void StageListBase::ScrollToViewStage(const Row<ProduceStageBase>& stage, int offset)
{
    if (!stage)
        return;
    // A scroll still gliding would carry the view away from the target.
    scroll->GetScrollRect()->StopMovement();
    // A stage at index 5 scrolls to 4 with offset 0, which puts it second, and to 5 with offset 1,
    // which puts it first. The top row would give -1 and is held at 0.
    scroll->ScrollToViewIndex(std::max(offset + IndexOf(Stages, stage) - 1, 0));
}

std::vector<Handle<StageCellBase>> StageListBase::ShownCells() const
{
    std::vector<Handle<StageCellBase>> cells;
    for (const Handle<InfiniteGridCell>& cell : scroll->GetCellList()) {
        if (cell->IsActiveSelf())
            cells.push_back(cell.As<StageCellBase>());
    }
    return cells;
}

void StageListBase::OnUpdate()
{
    const float scrolled = scroll->GetScrollRect()->Content()->AnchoredPosition().y;
    // The position is stored only while isUpdate is set; an unchanged position ends the work for
    // this update.
    if (!isUpdate || std::exchange(viewScrollValue, scrolled) == scrolled)
        return;

    // Rows lie at negative y and the content's y grows with scrolling, so the sum is 0 at the
    // reading line. Scrolled by 300 with a height of 40, the line is at -340: a row at -330 scores
    // 10 and beats one at -230, which scores 110.
    const Handle<StageCellBase> leading = MinBy(ShownCells(), [&](const Handle<StageCellBase>& cell) {
        return std::abs(cellEffectiveHeight + scrolled + cell->GetRectTransform()->AnchoredPosition().y);
    });
    if (!leading)
        return;

    OnViewMaxStageNumber(leading->StageNumber());
    if (const int marker = ToElevatorNumber(leading->StageNumber()); marker != stageElevator->MarkerNumber()) {
        stageElevator->SetMarkerNumber(marker);
        // Once the marker has moved, the search rests until another row is bound.
        isUpdate = false;
    }
}

void StageList::Setup(Row<ProduceStageData> current, bool isEnableSkip, const FriendList& friends,
                      bool isForceScrollTop)
{
    // Has to be set before the base Setup, which reads it for the selected floor and for each row
    // it binds.
    currantStage = std::move(current);
    StageListBase::Setup(isEnableSkip, friends, isForceScrollTop);
}

Rows<ProduceStageBase> StageList::CreateStages()
{
    const Rows<ProduceStageData> started =
        Table<ProduceStageData>().Where([](const ProduceStageData& stage) { return stage.IsStarted(); });

    const ProduceProgress progress = CurrentProduceProgress();
    const auto missions = Where(started, [&](const Row<ProduceStageData>& stage) {
        return stage->MissionReward() && !stage->IsCleared(progress);
    });
    // The lowest uncleared stage with a mission reward is the target. With 12 and 25 open it is
    // 12, so the marker shows while stage 8 leads the view and goes at 12. 0 stands for no such
    // stage and keeps the marker hidden.
    targetMissionNumber = missions.empty() ? 0 : MinOf(missions, &ProduceStageData::Number);
    missionMarker->SetActive(targetMissionNumber > 0);

    return ToListOf<Row<ProduceStageBase>>(OrderByDescending(started, &ProduceStageData::Order));
}

StageElevator::Floors StageList::CreateStageElevatorCellParameters() const
{
    const ProduceProgress progress = CurrentProduceProgress();
    StageElevator::Floors floors{{minElevatorNumber, false}};
    // Ends at the first multiple of the step that has no stage. Stages 1 to 34 with a step of 10
    // give floors 1, 10, 20 and 30, then turned round to put 30 first.
    for (int number = stageElevatorStep; const Row<ProduceStageBase> stage = StageOfNumber(number);
         number += stageElevatorStep)
        floors.push_back({number, !stage->IsUnlocked(progress)});
    return OrderByDescending(floors, &StageElevatorCell::Parameter::Number);
}

void StageList::OnUpdateCell(StageCellBase& cell)
{
    const auto stage = At(Stages, cell.Index()).As<const ProduceStageData>();
    dynamic_cast<StageCell&>(cell).Setup(stage, stage->Id == currantStage->Id, IsEnableSkip,
                                         FirstOrDefault(FriendsAt(stage->Id)));
}

int StageList::ToElevatorNumber(int stageNumber) const
{
    // With a step of 10, stage 37 belongs to floor 30, and stage 7 would give 0 and is raised to
    // the lowest floor, 1.
    return std::max(minElevatorNumber, Divide(stageNumber, stageElevatorStep) * stageElevatorStep);
}

int StageList::ClearedStageIdOf(const FriendFriend& player) const
{
    return player.cleared_max_stage_id;
}

Rows<ProduceStageBase> LessonStageList::CreateStages()
{
    entryStages.clear();
    Rows<ProduceStageBase> stages;
    for (const Row<ProduceLessonAreaData>& area :
         OrderByDescending(Table<ProduceLessonAreaData>().All(), &ProduceLessonAreaData::Order)) {
        const auto lessons = Table<ProduceLessonStageData>().Where(&ProduceLessonStageData::AreaId, area->Id);
        // MinBy below needs at least one lesson, and an area passed over here gets neither rows
        // nor a floor.
        if (!area->IsStarted() || lessons.empty())
            continue;
        // Entries follow the order of the areas, highest first, and the elevator's floors take
        // that order from them. Each entry is the last row of its area's block.
        entryStages.push_back(MinBy(lessons, &ProduceLessonStageData::Order));
        Append(stages, OrderByDescending(lessons, &ProduceLessonStageData::Order));
    }
    return stages;
}

StageElevator::Floors LessonStageList::CreateStageElevatorCellParameters() const
{
    const ProduceProgress progress = CurrentProduceProgress();
    return Select(entryStages, [this, &progress](const Row<ProduceLessonStageData>& entry) {
        const int number = entry->LessonArea()->Number;
        // The lowest floor is never overlaid, even if its entry lesson is not open.
        return StageElevatorCell::Parameter{number, !entry->IsOpened(progress) && number != minElevatorNumber};
    });
}

void LessonStageList::OnUpdateCell(StageCellBase& cell)
{
    const auto stage = At(Stages, cell.Index()).As<const ProduceLessonStageData>();
    dynamic_cast<LessonStageCell&>(cell).Setup(stage, IsEnableSkip, FirstOrDefault(FriendsAt(stage->Id)));
}

int LessonStageList::ToElevatorNumber(int stageNumber) const
{
    // The number must belong to a lesson in Stages, as the found row is used without a check.
    // Callers pass the number of a listed stage or of a shown row.
    return StageOfNumber(stageNumber).As<const ProduceLessonStageData>()->LessonArea()->Number;
}

int LessonStageList::ToStageNumber(int elevatorNumber) const
{
    // The floors are built from entryStages too, so a tapped floor has its entry here.
    return First(entryStages, [=](const auto& entry) { return entry->LessonArea()->Number == elevatorNumber; })->Number;
}

int LessonStageList::ClearedStageIdOf(const FriendFriend& player) const
{
    return player.cleared_max_lesson_stage_id;
}

REGISTER_COMPONENT(StageList);
REGISTER_COMPONENT(LessonStageList);

} // namespace Orvel::Produce
