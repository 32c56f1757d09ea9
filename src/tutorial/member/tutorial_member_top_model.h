#pragma once

#include "masterdata/cards/equipment_types.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "network/models/deck/team_unit.h"

#include <optional>

namespace Orvel {

class Deck;

/// One unit of the produce deck as the tutorial's member screen lists it: the centre, a member, an empty slot of the
/// front or the support, or a member on the bench.
class TutorialMemberTopAvatarIconModel : public Shared {
public:
    TutorialMemberTopAvatarIconModel(Ref<Orvel::TeamUnit> teamUnit, int listIndex);

    const Ref<Orvel::TeamUnit>& TeamUnit() const { return teamUnit; }
    /// Its place among all the units of the deck, front first.
    int ListIndex() const { return listIndex; }

    bool IsDeckUnit = false;
    Ref<IPlayerUnit> PlayerUnit;
    Row<IAvatar> Avatar;
    int Generation = 0;
    /// In the member top's words, "1st Generation".
    std::string GenerationName;
    bool IsSelected = false;
    /// Counted on after the front, in the support.
    int TeamPosition = 0;
    bool IsEquipmentBadge = false;
    bool IsMemoriaBadge = false;

    /// An empty slot of the front or the support.
    bool IsBlank() const { return IsDeckUnit && !Avatar; }
    bool IsBadge() const { return IsEquipmentBadge || IsMemoriaBadge; }
    bool HasMember() const { return static_cast<bool>(PlayerUnit); }
    bool IsMainUnit() const { return teamUnit->IsMainUnit(); }
    int Position() const;
    const std::vector<Ref<TeamUnitEquipment>>& Equipments() const { return teamUnit->Equipments(); }
    Orvel::TeamType TeamType() const { return teamUnit->TeamType(); }

private:
    Ref<Orvel::TeamUnit> teamUnit;
    int listIndex = 0;
};

using TutorialMemberTopAvatarIconModels = std::vector<Ref<TutorialMemberTopAvatarIconModel>>;

/// The rules of the tutorial's member screen, apart from the screen.
namespace TutorialMemberTop {

/// Front, then support, then the bench.
TutorialMemberTopAvatarIconModels BuildModels(const Deck& deck);
/// With no unit asked for, the last member placed no later than the slot last filled; else the last model of that unit.
/// The first model when nothing matches, and none of an empty list.
Ref<TutorialMemberTopAvatarIconModel> ChooseSelected(const TutorialMemberTopAvatarIconModels& models, int unitId,
                                                     int assignDeckPosition);
// Its pages are cut as the member top's (`MemberTop::Paginate`, `PageOf`, `TeamTypeOfPage`).

/// Puts the member into that slot of a copy of the deck's record, moves the members up, and has the deck show it. The
/// empty unit id empties the slot. Where she goes is the member top's `GetAssignDeckPosition`.
void AssignUnit(Deck& deck, int deckPosition, int unitId);

/// What the screen does once it has appeared at a step.
struct StepAction {
    NESTED_ENUM(Kind, Unhandled, Focus, Scenario, TextDialog);
    NESTED_ENUM(Target, None, MemberJoin1, MemberJoin2, ProduceGuide, Equipment);

    Kind kind = Kind::Unhandled;
    Target focus = Target::None;
    TutorialAdvType scenario{};
    /// Stored before the scenario opens.
    std::optional<TutorialStepType> stepBefore;
};
StepAction ActionAt(TutorialStepType step);

/// What a view above closing moves the step on to.
struct StepAdvance {
    std::optional<TutorialStepType> next;
    std::optional<TutorialLogPassingPointType> passingPoint;
    /// The tutorial is over: the client starts again, into the town.
    bool isReboot = false;
};
/// Empty for a step that the screen does not move on.
std::optional<StepAdvance> AdvanceFrom(TutorialStepType step);

} // namespace TutorialMemberTop

} // namespace Orvel
