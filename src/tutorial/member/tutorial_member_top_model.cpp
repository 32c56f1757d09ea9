/*
 * Holds the list entries and the rules of the tutorial's member screen, without touching any
 * widget. BuildModels turns the teams of the deck into a flat list, and ChooseSelected picks an
 * entry from it. ActionAt and AdvanceFrom are two tables over the same steps: the first says what
 * to do on appearing, the second where to go when the screen resumes. A step that opens a scenario
 * or a dialog needs a matching entry in the second table, under its own step or under the one
 * stored beforehand.
 */
#include "tutorial/member/tutorial_member_top_model.h"

#include "base/containers/collections.h"
#include "masterdata/units/character.h"
#include "network/models/deck/deck.h"
#include "town/member/top/member_top_rules.h"

namespace Orvel {

// Copies the unit's state once, in stages. An empty slot stops after IsDeckUnit and keeps the
// defaults; a member on the bench gets the avatar and generation, but no team position and no
// equipment badge.
TutorialMemberTopAvatarIconModel::TutorialMemberTopAvatarIconModel(Ref<Orvel::TeamUnit> unit, int index)
    : teamUnit(std::move(unit)), listIndex(index)
{
    IsDeckUnit = teamUnit->DeckUnit() != nullptr;
    PlayerUnit = teamUnit->PlayerUnit();
    if (!PlayerUnit)
        return;
    Avatar = PlayerUnit->Avatar();
    if (Avatar)
        if (const auto wearer = Avatar->GetWearableUnit())
            if (const auto character = wearer->GetCharacter()) {
                Generation = character->Generation;
                GenerationName = character->GetGenerationName();
            }
    if (TeamType() == TeamType::Waiting)
        return;
    // A support position is shown one higher than it is stored: 4 becomes 5 in the support and
    // stays 4 in the front.
    TeamPosition = teamUnit->TeamPosition() + (TeamType() == TeamType::Support ? 1 : 0);
    IsEquipmentBadge = teamUnit->IsEquipmentsBadge();
}

// The 0 for a unit without a deck slot is no slot number, so IsDeckUnit has to be asked first, as
// OnIconSelected does.
int TutorialMemberTopAvatarIconModel::Position() const
{
    return teamUnit->DeckUnit() ? teamUnit->DeckUnit()->Position() : 0;
}

namespace TutorialMemberTop {

TutorialMemberTopAvatarIconModels BuildModels(const Deck& deck)
{
    TutorialMemberTopAvatarIconModels models;
    for (const TeamType type : {TeamType::Front, TeamType::Support, TeamType::Waiting}) {
        const auto team = deck.GetTeam(type);
        if (!team)
            continue;
        // The index is the size of the list before the entry is added, so it runs on across teams:
        // after five front entries the first support entry gets 5. A missing team leaves no gap.
        for (const auto& unit : team->TeamUnits())
            models.push_back(New<TutorialMemberTopAvatarIconModel>(unit, Count(models)));
    }
    return models;
}

Ref<TutorialMemberTopAvatarIconModel> ChooseSelected(const TutorialMemberTopAvatarIconModels& models, int unitId,
                                                     int assignDeckPosition)
{
    // With no unit id and a last slot of 3, members at list indexes 0, 1 and 4 give the one at 1,
    // since 4 lies beyond the slot. The fallback to the first model may yield an empty slot.
    const auto chosen = unitId == UnitConstants::EmptyUnitId
                            ? LastOrDefault(models,
                                            [&](const auto& model) {
                                                return model->HasMember() && model->ListIndex() <= assignDeckPosition;
                                            })
                            : LastOrDefault(models, [&](const auto& model) {
                                  return model->HasMember() && model->PlayerUnit->UnitId() == unitId;
                              });
    return chosen ? chosen : FirstOrDefault(models);
}

void AssignUnit(Deck& deck, int deckPosition, int unitId)
{
    deck.SetPlayerDeck(*MemberTop::AssignedDeck(deck, deckPosition, unitId));
}

StepAction ActionAt(TutorialStepType step)
{
    using Kind = StepAction::Kind;
    using Target = StepAction::Target;
    switch (step) {
    case TutorialStepType::MemberGuide:
        return {Kind::Scenario, Target::None, TutorialAdvType::MemberJoin1, TutorialStepType::BeforeMemberJoin1Adv};
    case TutorialStepType::MemberJoin1: return {Kind::Focus, Target::MemberJoin1};
    case TutorialStepType::BeforeMemberJoin2Adv: return {Kind::Scenario, Target::None, TutorialAdvType::MemberJoin2};
    case TutorialStepType::MemberJoin2: return {Kind::Focus, Target::MemberJoin2};
    case TutorialStepType::BeforeProduceAdv: return {Kind::Scenario, Target::None, TutorialAdvType::BeforeProduce};
    case TutorialStepType::ProduceGuide: return {Kind::TextDialog};
    case TutorialStepType::ProduceMovie: return {Kind::Focus, Target::ProduceGuide};
    case TutorialStepType::EquipmentMember: return {Kind::Focus, Target::Equipment};
    case TutorialStepType::EquipmentEnhanceAdv:
        return {Kind::Scenario, Target::None, TutorialAdvType::EquipmentEnhance};
    case TutorialStepType::EquipmentEnhance: return {Kind::Focus, Target::Equipment};
    // The default action has the kind Unhandled, which the screen logs as an error.
    default: return {};
    }
}

// The steps form two chains. One runs from BeforeMemberJoin1Adv to ProduceMovie, which has no
// entry and so ends it; the other runs from EquipmentMember to EquipmentEnhanceTips.
std::optional<StepAdvance> AdvanceFrom(TutorialStepType step)
{
    using Step = TutorialStepType;
    switch (step) {
    case Step::BeforeMemberJoin1Adv: return StepAdvance{Step::MemberJoin1};
    case Step::MemberJoin1: return StepAdvance{Step::BeforeMemberJoin2Adv};
    case Step::BeforeMemberJoin2Adv: return StepAdvance{Step::MemberJoin2};
    case Step::MemberJoin2: return StepAdvance{Step::BeforeProduceAdv, TutorialLogPassingPointType::EditDeck};
    case Step::BeforeProduceAdv: return StepAdvance{Step::ProduceGuide};
    case Step::ProduceGuide: return StepAdvance{Step::ProduceMovie};
    case Step::EquipmentMember:
        return StepAdvance{Step::EquipmentEnhanceAdv, TutorialLogPassingPointType::EquipmentMember};
    case Step::EquipmentEnhanceAdv: return StepAdvance{Step::EquipmentEnhance};
    case Step::EquipmentEnhance: return StepAdvance{Step::EquipmentEnhanceTips};
    // Has no next step, so the stored step stays as it is and only the reboot is asked for.
    case Step::EquipmentEnhanceTips: return StepAdvance{{}, {}, true};
    default: return std::nullopt;
    }
}

} // namespace TutorialMemberTop

} // namespace Orvel
