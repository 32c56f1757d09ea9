/*
 * Answers whether a tutorial condition is met by looking at the top view or at the player's
 * entities at the moment of the call. The methods here store nothing, so an answer can change from
 * one check to the next. They compare what they find with fields of the condition such as `rank`
 * or `tabType`. Conditions about an open screen go through TopPropertiesOf, where a missing or
 * different view means not met. An entity fetched with GetOrNull may be absent, which also counts
 * as not met; those fetched with Get are used without a test.
 */
#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/units/unit.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team.h"
#include "network/models/deck/team_unit.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/inventory/inventory_properties.h"
#include "tutorial/sequence/conditions/tutorial_conditions.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "tutorial/sequence/sequence_views.h"
#include "view/view_director.h"

// The conditions that read the player's state, or the screen, at the moment of the check.

namespace Orvel::SequenceKinds {
namespace {

/// The properties of the top view, when it has that name and they are of that class.
template <class T>
Ref<T> TopPropertiesOf(std::string_view viewName)
{
    // No view, another name and properties of another class all come back as null, so callers need
    // a single test.
    const Ref<View> top = TopScreenView();
    if (!top || top->Name() != viewName)
        return nullptr;
    return top->Properties.template As<T>();
}

// Returns the first main unit in team order. Null covers a missing deck entity, no deck for the
// stage mode and a deck without a main unit; empty places in a team are passed over.
Ref<TeamUnit> ProduceDeckMainUnit()
{
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    const Ref<Deck> deck = decks ? decks->GetDeckOrNull(GameMode::stage) : nullptr;
    if (!deck)
        return nullptr;
    for (const Ref<Team>& team : deck->Teams()) {
        for (const Ref<TeamUnit>& unit : team->TeamUnits()) {
            if (unit && unit->IsMainUnit())
                return unit;
        }
    }
    return nullptr;
}

} // namespace

REGISTER_TUTORIAL_CONDITION(TransitionView);
REGISTER_TUTORIAL_CONDITION(PlayerRank);
REGISTER_TUTORIAL_CONDITION(MemoriaPossession);
REGISTER_TUTORIAL_CONDITION(OtherTutorialCompleted);
REGISTER_TUTORIAL_CONDITION(IsSubUnitSetToDeck);
REGISTER_TUTORIAL_CONDITION(HasOpenableMemoriaFragment);
REGISTER_TUTORIAL_CONDITION(CanFlowerStandEnhance);
REGISTER_TUTORIAL_CONDITION(IsBackstageSlotAssigned);
REGISTER_TUTORIAL_CONDITION(IsMainUnitEquippedWithCustomizableWeapon);
REGISTER_TUTORIAL_CONDITION(OpenCustomizableEquipmentDialog);
REGISTER_TUTORIAL_CONDITION(GvgZemServerInternalStatus);
REGISTER_TUTORIAL_CONDITION(CanGvgEntryGuildRole);
REGISTER_TUTORIAL_CONDITION(GetEyecatchMovie);

bool TransitionView::IsMeetCondition()
{
    const Ref<View> top = TopScreenView();
    // A view without a name matches nothing, whatever `viewNames` holds.
    return top && !top->Name().empty() && Contains(viewNames, top->Name());
}

bool PlayerRank::IsMeetCondition()
{
    // The rank itself is enough: a condition of 5 is met at 5 and at 6, but not at 4.
    return EntityRepository::Get<PlayerEntity>()->Player->rank >= rank;
}

bool MemoriaPossession::IsMeetCondition()
{
    // Reaching the number exactly is enough, so with `possession` at 3 the third memoria meets it.
    return Count(EntityRepository::Get<MemoriaEntity>()->Memorias()) >= possession;
}

bool OtherTutorialCompleted::IsMeetCondition()
{
    const auto finished = EntityRepository::Get<PlayerTutorialEntity>();
    // One listed tutorial that is not finished fails the whole condition. The finished sequences
    // are looked up by the enum's number.
    return All(tutorialTypes, [&](TutorialAfterSignupType type) { return finished->IsSequenceFinished(ToInt(type)); });
}

bool IsSubUnitSetToDeck::IsMeetCondition()
{
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    const Ref<Deck> deck = decks ? decks->GetDeckOrNull(GameMode::stage) : nullptr;
    // A slot may be empty, hence the null test before the unit is asked for its kind. One sub unit
    // in the deck is enough.
    return deck && Any(deck->SubUnitSlots(), [](const Ref<TeamUnit>& unit) { return unit && unit->IsSubUnit(); });
}

bool HasOpenableMemoriaFragment::IsMeetCondition()
{
    const auto fragments = EntityRepository::GetOrNull<MemoriaFragmentEntity>();
    return fragments && Any(fragments->MemoriaFragments(), &MemoriaMemoriaFragment::IsOpenable);
}

bool CanFlowerStandEnhance::IsMeetCondition()
{
    const auto flowerStand = EntityRepository::GetOrNull<GuildFlowerStandEntity>();
    // With no enhancement left the answer is no, whatever IsLevelUp says; with some left,
    // IsLevelUp must still be false.
    return flowerStand && flowerStand->RemainingEnhanceCount >= 1 && !flowerStand->IsLevelUp();
}

bool IsBackstageSlotAssigned::IsMeetCondition()
{
    // Compared with the wanted value, so the same condition can also ask for the opposite: with
    // `isSlotAssigned` false it is met while the slot is unassigned.
    return EntityRepository::Get<BackstageEntity>()->IsSlotAssigned() == isSlotAssigned;
}

bool IsMainUnitEquippedWithCustomizableWeapon::IsMeetCondition()
{
    // The main unit, its weapon and the weapon's equipment may each be missing. They are tested in
    // that order, and the first gap answers no before anything is read through it.
    const Ref<TeamUnit> mainUnit = ProduceDeckMainUnit();
    const Ref<TeamUnitEquipment> weapon = mainUnit ? mainUnit->GetEquipment(EquipmentType::weapon) : nullptr;
    return weapon && weapon->Equipment() && weapon->Equipment()->Customizable();
}

bool OpenCustomizableEquipmentDialog::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<CommonEquipmentDialogProperties>(ViewNames::CommonEquipmentDialog);
    if (!properties)
        return false;
    // The dialog's properties give just an id, so the equipment is looked up among the player's
    // own; an id that is not found there means not met.
    const Ref<EquipmentEquipment> equipment =
        EntityRepository::Get<PlayerEquipmentEntity>()->Get(properties->PlayerEquipmentId());
    return equipment && equipment->Customizable();
}

bool GvgZemServerInternalStatus::IsMeetCondition()
{
    // An exact match and not a threshold: the condition stops being met once the status moves on.
    return EntityRepository::Get<GvgEntity>()->InternalStatus == status;
}

bool CanGvgEntryGuildRole::IsMeetCondition()
{
    return EntityRepository::Get<GvgEntity>()->CanEntryGuildRole();
}

bool GetEyecatchMovie::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<GetMovieProperties>(ViewNames::CommonGetMovie);
    // A movie id without a row in the table gives null, which counts as not met, like the screen
    // not being open.
    const Row<MovieData> movie = properties ? Table<MovieData>().FirstOrDefault(properties->MovieId()) : nullptr;
    return movie && movie->IsEyecatch();
}

bool IsSelectSubUnitInMemberTop::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<TownMemberProperties>(ViewNames::TownMember);
    // Having a row in the sub unit table is the whole test, so the id of a unit that is not listed
    // there fails.
    return properties && Table<SubUnitData>().FirstOrDefault(properties->UnitId()) != nullptr;
}

bool IsOwnGvgMapTop::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<GvgMapProperties>(ViewNames::TownGvgMap);
    // The map must have finished its initialization before the entity is asked whose tour it is,
    // so the condition stays unmet while the screen is still being set up.
    return properties && properties->IsFinishInitializeStep() && EntityRepository::Get<GvgEntity>()->IsOwnTour;
}

bool SelectStatusTabInMemberTop::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<TownMemberProperties>(ViewNames::TownMember);
    // Follows the tab that the properties report now, so moving to another tab makes the condition
    // unmet again.
    return properties && properties->TabType() == tabType;
}

bool SelectTabInMemoriaList::IsMeetCondition()
{
    const auto properties = TopPropertiesOf<MemoriaListProperties>(ViewNames::TownMemoriaList);
    return properties && properties->SelectTab() == tabType;
}

} // namespace Orvel::SequenceKinds
