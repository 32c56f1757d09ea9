/*
 * Runs the tutorial's member screen: it pages through the produce deck, shows the selected unit
 * and leads the player from step to step. After an enter or resume animation, Appear fetches the
 * deck, starts a delayed routine for the current step's action and rebuilds the list.
 * OnLayerResume moves the step on. What to do at a step and where it leads come from ActionAt and
 * AdvanceFrom, so this class only carries out their answers. A changed deck goes through
 * RefreshModels, and a changed selection through Select, which keeps the flag, the stored unit id
 * and the widgets in agreement.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/tables/player/player_ranks.h"
#include "media/scenario/scenario_properties.h"
#include "messages/application_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/top/member_top_background.h"
#include "town/member/top/member_top_rules.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/member/tutorial_member_properties.h"
#include "tutorial/member/tutorial_member_widgets.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/fixed_scroll.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using TutorialMemberTop::StepAction;

/// The tutorial's member screen: the produce deck in three teams, and the selected unit's picture, status and
/// equipment. The steps of the tutorial decide what it asks the player to do, from the first members joining to the
/// equipment.
class TutorialMemberLayer final : public ViewLayerOf<TutorialMemberProperties> {
    void InitializeOnce() override;
    void OnLayerEnter() override { RestartAnimations(); }
    void OnLayerRestore() override { RestartAnimations(); }
    void OnFinishEnterAnimation() override { Appear(); }
    void OnFinishResumeAnimation() override { Appear(); }
    void OnLayerResume() override;
    // A guide left focused would point at widgets of a screen that is no longer there.
    void OnLayerExit() override { Broker::Publish(HideTutorialGuideMessage{}); }

    void RestartAnimations();
    void Appear();
    void ShowLocks();
    Routine RunStepAction();
    void PerformStepAction(TutorialStepType step);
    void AdvanceStep(TutorialStepType step);
    void OnGuideClicked(const std::string& id);
    std::string FocusIdOf(StepAction::Target target) const;
    void PushScenario(TutorialAdvType type);

    void RefreshModels();
    void Select(const Ref<TutorialMemberTopAvatarIconModel>& model);
    void RefreshSelected();
    void ShowPicture(const IPlayerUnit& unit);
    void OnPageChanged(int newPage);
    std::string TeamTypeKey(TeamType teamType) const;

    void OnIconSelected(const Ref<TutorialMemberTopAvatarIconModel>& icon);
    void PushUnitDialog(int disabledUnitId);
    void OnUnitDialogExit(int unitId);
    void OnEquipmentSelected(const EquipmentSlotTap& slot);

    std::vector<Handle<TweenAnimation>> inAnimations;
    // Chooses between the 3D image and the flat picture in ShowPicture; the two are never active
    // together.
    bool isAvatar3D = false;
    Handle<MemberTopBackground> background;
    Handle<RenderingUnitImage> avatar3DImage;
    Handle<UITextureLoader> avatar2DBackground;
    Handle<CommonLock> trainingLock;
    Handle<CommonLock> lessonLock;
    Handle<CommonPushButton> trainingButton;
    Handle<CommonPushButton> lessonButton;
    std::vector<Handle<EngineObject>> subUnitButtonRoots;
    Handle<EngineObject> centerTypeButtonAmount;
    Handle<TutorialMemberTopStatusInformation> statusInformation;
    std::string teamTypeLocalization = "TutorialMemberLayer-Team";
    std::string mainUnitLocalization = "TutorialMemberLayer-MainUnit";
    std::string subUnitLocalization = "TutorialMemberLayer-SubUnit";
    Handle<EngineObject> cornerRootObject;
    Handle<UILocalizationText> cornerTeamTypeText;
    Handle<UILocalizationText> cornerUnitText;
    Handle<UILocalizationText> cornerPositionText;
    // Indexed by the number of the team type, so the order of this list has to follow the values
    // of TeamType.
    std::vector<Handle<EngineObject>> cornerObjects;
    Handle<InfiniteGridScroll> scroll;
    Handle<FixedScroll> fixedScroll;
    Handle<UILocalizationText> teamTypeText;
    Handle<EngineObject> topArrow;
    Handle<EngineObject> bottomArrow;
    Handle<CommonPushButton> selectButton;
    // In seconds. Used twice: before a step's action runs and before the guide moves from the
    // first produce target to the second.
    float delaySeconds = 0.3f;
    std::string memberJoin1FocusId = "TutorialMemberJoin1";
    std::string memberJoin2FocusId = "TutorialMemberJoin2";
    std::string produceGuideFocusId1 = "ProduceMenu";
    std::string produceGuideFocusId2 = "ProduceTab";
    std::string equipmentFocusId2 = "TutorialMemberEquipment";
    FIELDS(inAnimations, isAvatar3D, background, avatar3DImage, avatar2DBackground, trainingLock, lessonLock,
           trainingButton, lessonButton, subUnitButtonRoots, centerTypeButtonAmount, statusInformation,
           teamTypeLocalization, mainUnitLocalization, subUnitLocalization, cornerRootObject, cornerTeamTypeText,
           cornerUnitText, cornerPositionText, cornerObjects, scroll, fixedScroll, teamTypeText, topArrow, bottomArrow,
           selectButton, delaySeconds, memberJoin1FocusId, memberJoin2FocusId, produceGuideFocusId1,
           produceGuideFocusId2, equipmentFocusId2)

    Ref<Deck> deck;
    // The selected entry, one of allModels. After a rebuild it still points into the old list
    // until Select replaces it.
    Ref<TutorialMemberTopAvatarIconModel> model;
    TutorialMemberTopAvatarIconModels allModels;
    // The entries of allModels cut into pages: the first index is the page, the second the place
    // of the icon on it.
    std::vector<TutorialMemberTopAvatarIconModels> models;
    int page = 0;
    // The deck slot that the picker was last opened for by tapping an icon. It is kept until the
    // picker answers, and it also guides the selection when no unit id is stored.
    int assignDeckPosition = 0;
    // This and the next two fields remember what ShowPicture last showed, so that an unchanged
    // picture is not loaded again.
    int avatarId = 0;
    int costumeId = 0;
    bool shownAs3D = false;
    RoutineHandle stepAction;
};

// Guards both Appear and OnLayerResume, so that an ended tutorial neither performs an action nor
// moves a step on.
bool IsEnded()
{
    return TutorialManager::Instance()->IsTutorialEnd(TutorialManager::WorldId());
}

void TutorialMemberLayer::InitializeOnce()
{
    statusInformation->OnEquipmentTapped().Subscribe(this, [this](const EquipmentSlotTap& slot) {
        if (IsActiveInHierarchy())
            OnEquipmentSelected(slot);
    });
    selectButton->OnClickUp().Subscribe(this, [this] {
        // The button can be pressed before Appear has set the deck; there is no deck number to
        // hand over then.
        if (!deck)
            return;
        // No disabled unit is set here, so the dialog gets the empty unit id, and the answer goes
        // to the slot remembered in assignDeckPosition.
        const auto dialog = New<TutorialMemberUnitDialogProperties>();
        dialog->SetDeckNumber(deck->DeckNumber());
        Director()
            .Push(ViewNames::TutorialMemberUnitDialog, dialog)
            .OnResult(this,
                      [this](const TutorialMemberUnitDialogExitProperties& exit) { OnUnitDialogExit(exit.UnitId()); });
    });
    scroll->Initialize();
    const auto page = scroll->Settings().CellPrototype().As<TutorialMemberTopAvatarListCell>();
    // Each cell of the scroll is a whole page with several icons, so every place on the page gets
    // its own subscription. The index that arrives is the page: a tap on place 2 of page 1 reads
    // models[1][2]. The lookup happens at the time of the tap, because RefreshModels replaces the
    // pages, and a place without an entry gives null and is ignored.
    for (int place = 0; place < page->IconCount(); ++place)
        scroll->OnCellAction(TutorialMemberTopAvatarListCell::IconAction(place))
            .Subscribe(this, [this, place](int index) {
                if (const auto icon = AtOrDefault(AtOrDefault(models, index), place))
                    OnIconSelected(icon);
            });
    fixedScroll->OnPageChange().Subscribe(this, [this](int newPage) { OnPageChanged(newPage); });
    ComponentLocator::Get<TutorialGuideTaps>()->OnTapped().Subscribe(
        this, [this](const std::string& id) { OnGuideClicked(id); });
}

void TutorialMemberLayer::RestartAnimations()
{
    for (const auto& animation : inAnimations)
        animation->Restart();
    statusInformation->ResetAnimation();
    statusInformation->PlayAnimation(TutorialMemberTopStatusInformation::AnimationType::In);
}

// Runs after entering and after each resume, so everything in it has to bear repetition. The deck
// must be set before RefreshModels, which dereferences it.
void TutorialMemberLayer::Appear()
{
    if (IsEnded())
        return;
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    if (!decks)
        return;
    deck = decks->ProduceDeck();
    ShowLocks();

    Broker::Publish(GlobalMenuActiveMessage{true});
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    // Stops a routine still waiting from an earlier appearance, which would otherwise perform its
    // action in addition to the new one.
    stepAction.Stop();
    // During a scene transition the action waits for the curtain to have risen, so that no guide
    // or dialog opens behind it. Take(1) keeps later curtains from starting the action again.
    if (SceneTransition::IsCurrentLoading())
        Broker::Receive<FinishedCurtainRising>().Take(1).Subscribe(
            this, [this] { stepAction = RunRoutine(this, RunStepAction()); });
    else
        stepAction = RunRoutine(this, RunStepAction());
    RefreshModels();
}

void TutorialMemberLayer::ShowLocks()
{
    // Sets the cover and the button together in both directions, so a repeated call also lifts a
    // lock once the rank has been reached. The target rank is asked for only while the bonus is
    // locked.
    const auto lock = [](CommonLock& cover, CommonPushButton& button, PlayerRankBonusType bonus) {
        const bool isLocked = IsLocked(bonus);
        cover.SetActive(isLocked);
        if (isLocked)
            cover.Setup(GetTargetRank(bonus));
        button.SetInteractable(!isLocked);
    };
    lock(*trainingLock, *trainingButton, PlayerRankBonusType::unlock_training);
    lock(*lessonLock, *lessonButton, PlayerRankBonusType::unlock_lesson);
}

Routine TutorialMemberLayer::RunStepAction()
{
    co_await WaitSeconds(delaySeconds);
    // The step is read after the wait, not before it, so a step changed during the delay is the
    // one performed.
    PerformStepAction(TutorialManager::Instance()->CurrentStep());
}

// Carries out what ActionAt answers for the step. Focus leaves the player on this screen with a
// target to tap, while the other two handled kinds hide the guide first and open a view on top. A
// step without an entry in the table is only logged.
void TutorialMemberLayer::PerformStepAction(TutorialStepType step)
{
    const StepAction action = TutorialMemberTop::ActionAt(step);
    switch (action.kind) {
    case StepAction::Kind::Unhandled: LogError("Step {0} is not implemented", step); return;
    case StepAction::Kind::Focus: Broker::Publish(FocusTutorialGuideMessage{FocusIdOf(action.focus)}); return;
    case StepAction::Kind::Scenario:
        Broker::Publish(HideTutorialGuideMessage{});
        // Has to happen before the scenario opens, since the step is read again when this screen
        // resumes. MemberGuide, for example, is stored as BeforeMemberJoin1Adv, from which
        // AdvanceFrom leads to MemberJoin1; MemberGuide itself has no entry there.
        if (action.stepBefore)
            TutorialManager::Instance()->SetStep(*action.stepBefore);
        return PushScenario(action.scenario);
    case StepAction::Kind::TextDialog: {
        Broker::Publish(HideTutorialGuideMessage{});
        const auto dialog = New<TutorialTextDialogProperties>();
        dialog->SetDialogType(TutorialDialogType::Produce);
        Director().Push(ViewNames::TutorialTextDialog, dialog);
        return;
    }
    }
}

// Both equipment steps share one target. For ProduceGuide only the first of two ids is given;
// OnGuideClicked supplies the second after the tap. None yields an empty id.
std::string TutorialMemberLayer::FocusIdOf(StepAction::Target target) const
{
    switch (target) {
    case StepAction::Target::MemberJoin1: return memberJoin1FocusId;
    case StepAction::Target::MemberJoin2: return memberJoin2FocusId;
    case StepAction::Target::ProduceGuide: return produceGuideFocusId1;
    case StepAction::Target::Equipment: return equipmentFocusId2;
    case StepAction::Target::None: break;
    }
    return {};
}

void TutorialMemberLayer::PushScenario(TutorialAdvType type)
{
    const auto scenario = New<ScenarioProperties>();
    scenario->SetFileName(ResourcePath(type));
    // Her scenes call her by the name that she gave.
    scenario->SetIsTutorial(true);
    Director().Push(ViewNames::ScenarioPop, scenario);
}

void TutorialMemberLayer::OnLayerResume()
{
    if (IsEnded())
        return;
    // The step alone decides what follows; which view was closed, and with what result, is not
    // looked at here.
    AdvanceStep(TutorialManager::Instance()->CurrentStep());
}

// Applies the parts of the advance that are present. MemberJoin2 sends the EditDeck passing point
// and then stores BeforeProduceAdv, whereas EquipmentEnhanceTips stores nothing and only publishes
// the reboot.
void TutorialMemberLayer::AdvanceStep(TutorialStepType step)
{
    const auto advance = TutorialMemberTop::AdvanceFrom(step);
    if (!advance)
        return LogError("Step {0} is not implemented", step);
    const auto tutorial = TutorialManager::Instance();
    if (advance->passingPoint)
        tutorial->SendPassingPointLog(*advance->passingPoint);
    if (advance->next)
        tutorial->SetStep(*advance->next);
    if (advance->isReboot)
        Broker::Publish(AfterTutorialRebootMessage{});
}

void TutorialMemberLayer::OnGuideClicked(const std::string& id)
{
    // The delayed call is not bound to this layer's lifetime, so the ids are copied into it and it
    // touches no member. Only a tap on the first produce target does anything: the guide is hidden
    // and then focused on the second.
    RunAfter(Forever, delaySeconds, [id, first = produceGuideFocusId1, second = produceGuideFocusId2] {
        if (id != first)
            return;
        Broker::Publish(HideTutorialGuideMessage{});
        Broker::Publish(FocusTutorialGuideMessage{second});
    });
}

// Rebuilds everything from the deck, because the icon models copy its state when they are made and
// do not follow later changes. The selection is made before paging, so that the page of the
// selected model can be looked up below.
void TutorialMemberLayer::RefreshModels()
{
    allModels = TutorialMemberTop::BuildModels(*deck);
    Select(TutorialMemberTop::ChooseSelected(allModels, GetProperties()->UnitId(), assignDeckPosition));

    const auto cell = scroll->Settings().CellPrototype().As<TutorialMemberTopAvatarListCell>();
    models = MemberTop::Paginate(allModels, cell->IconCount());
    const int count = Count(models);
    scroll->BindCells(count, [this](InfiniteGridCell& cell) {
        dynamic_cast<TutorialMemberTopAvatarListCell&>(cell).Setup(At(models, cell.Index()));
    });
    fixedScroll->SetMaxPage(count);
    // The lookup goes by the model object itself, so the pages have to be cut from the same list
    // that the selection was made from.
    const int selectedPage = MemberTop::PageOf(models, model.Get());
    fixedScroll->JumpPage(selectedPage);
    // Called directly, so that the title and the arrows fit the new pages without depending on an
    // event from the scroll.
    OnPageChanged(selectedPage);
}

// Clears the old flag before setting the new one, so choosing the same model twice still leaves it
// selected. Null, the answer for an empty list, changes nothing. The unit id is written to the
// properties, where the next RefreshModels reads it; an empty slot stores the empty unit id.
void TutorialMemberLayer::Select(const Ref<TutorialMemberTopAvatarIconModel>& chosen)
{
    if (!chosen)
        return;
    if (model)
        model->IsSelected = false;
    model = chosen;
    model->IsSelected = true;
    GetProperties()->SetUnitId(model->HasMember() ? model->PlayerUnit->UnitId() : UnitConstants::EmptyUnitId);
    RefreshSelected();
}

void TutorialMemberLayer::RefreshSelected()
{
    // An empty slot has no unit to show, so the status and the picture of the previous member
    // stay.
    if (model->HasMember()) {
        statusInformation->Setup(model, *deck);
        ShowPicture(*model->PlayerUnit);
    }
    scroll->Refresh();

    const bool isMainUnit = model->IsMainUnit();
    for (const auto& root : subUnitButtonRoots)
        root->SetActive(!isMainUnit);
    const TeamType teamType = model->TeamType();
    cornerRootObject->SetActive(teamType != TeamType::Waiting);
    // The bench has no corner label, so its texts are left as they were under the hidden root.
    if (teamType == TeamType::Waiting)
        return;
    cornerUnitText->SetLocalizationKey(isMainUnit ? mainUnitLocalization : subUnitLocalization);
    cornerTeamTypeText->SetLocalizationKey(TeamTypeKey(teamType));
    for (int i = 0; i < Count(cornerObjects); ++i)
        cornerObjects[i]->SetActive(i == ToInt(teamType));
    cornerPositionText->SetActive(!isMainUnit);
    centerTypeButtonAmount->SetActive(isMainUnit);
    if (!isMainUnit)
        cornerPositionText->Format(model->TeamPosition);
}

void TutorialMemberLayer::ShowPicture(const IPlayerUnit& unit)
{
    const auto character = unit.Character();
    const int shownAvatar = character->avatar_id;
    const int shownCostume = unit.CostumeId();
    avatar3DImage->SetActive(isAvatar3D);
    avatar2DBackground->SetActive(!isAvatar3D);
    // Compares with the remembered values before avatarId is overwritten below; the other way
    // round, a changed avatar would go unnoticed here. A new costume on the same avatar sets up
    // the 3D image again but does not reload the background.
    if (shownCostume != costumeId || shownAvatar != avatarId || isAvatar3D != shownAs3D) {
        costumeId = shownCostume;
        shownAs3D = isAvatar3D;
        if (isAvatar3D)
            avatar3DImage->Setup(New<RenderingUnitInfo>(shownAvatar, shownCostume, character->hair_id));
    }
    // Stores the new id and compares the old one in a single step. With 0 remembered and 12 to
    // show, the exchange returns 0 and the loads below run; the next call with 12 returns 12 and
    // stops here.
    if (std::exchange(avatarId, shownAvatar) == shownAvatar)
        return;
    background->Setup(avatarId);
    avatar2DBackground->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, avatarId));
}

// With three pages, page 0 hides the top arrow and shows the bottom one, page 1 shows both, and
// page 2 hides the bottom one because 2 < 2 is false.
void TutorialMemberLayer::OnPageChanged(int newPage)
{
    page = newPage;
    teamTypeText->SetLocalizationKey(TeamTypeKey(MemberTop::TeamTypeOfPage(models, page)));
    topArrow->SetActive(page > 0);
    bottomArrow->SetActive(page < Count(models) - 1);
}

std::string TutorialMemberLayer::TeamTypeKey(TeamType teamType) const
{
    // The key is the prefix followed by the text of the team type, so each team type shown needs a
    // localization entry of that form.
    return teamTypeLocalization + ToString(teamType);
}

// The first tap on a member selects it, and a tap on the one already selected opens the picker for
// its slot. An empty slot opens the picker at once. A selected member on the bench has no slot, so
// tapping it again does nothing.
void TutorialMemberLayer::OnIconSelected(const Ref<TutorialMemberTopAvatarIconModel>& icon)
{
    if (!icon)
        return LogError("null is not allowed");
    if (!icon->IsSelected && icon->HasMember()) {
        Select(icon);
        return;
    }
    if (!icon->IsDeckUnit)
        return;
    // Remembered before the dialog opens, since the dialog's answer carries only a unit id and not
    // the slot.
    assignDeckPosition = icon->Position();
    PushUnitDialog(icon->HasMember() ? icon->PlayerUnit->UnitId() : deck->GetLastUnitId());
}

void TutorialMemberLayer::PushUnitDialog(int disabledUnitId)
{
    const auto dialog = New<TutorialMemberUnitDialogProperties>();
    dialog->SetDeckNumber(deck->DeckNumber());
    dialog->SetDisabledUnitId(disabledUnitId);
    Director()
        .Push(ViewNames::TutorialMemberUnitDialog, dialog)
        .OnResult(this,
                  [this](const TutorialMemberUnitDialogExitProperties& exit) { OnUnitDialogExit(exit.UnitId()); });
}

// The unit id is stored first, so that RefreshModels selects the member just placed; with the
// empty id, the selection falls back on the slot last used. The main unit is updated only after
// the deck has changed, and the list is rebuilt last.
void TutorialMemberLayer::OnUnitDialogExit(int unitId)
{
    GetProperties()->SetUnitId(unitId);
    TutorialMemberTop::AssignUnit(*deck, MemberTop::GetAssignDeckPosition(*deck, assignDeckPosition), unitId);
    if (const auto tutorial = EntityRepository::GetOrNull<TutorialEntity>())
        tutorial->UpdateMainUnit();
    RefreshModels();
}

void TutorialMemberLayer::OnEquipmentSelected(const EquipmentSlotTap& slot)
{
    // A filled slot opens a dialog without arguments. An empty one opens the change dialog, which
    // needs the slot's unit type and equipment type to know what fits.
    if (!slot.IsEmpty()) {
        Director().Push(ViewNames::TutorialEquipmentDialog);
        return;
    }
    const auto change = New<TutorialMemberEquipmentChangeDialogProperties>();
    change->SetEquipableUnitType(slot.EquipableUnitType);
    change->SetEquipmentType(slot.EquipmentType);
    change->SetSelectedPlayerEquipmentId(slot.PlayerEquipmentId);
    Director().Push(ViewNames::TutorialMemberEquipmentChangeDialog, change);
}

} // namespace

REGISTER_COMPONENT(TutorialMemberLayer);

} // namespace Orvel
