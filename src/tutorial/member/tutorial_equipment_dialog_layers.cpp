/*
 * Runs the two equipment dialogs of the tutorial, each led by guide messages. The first lists the
 * pieces that fit a slot, previews one and, on its button, writes a worn copy into the cached
 * equipment and refreshes the cached deck. The second shows the main unit's weapon and leads the
 * player from the strengthen tab to its button, then sets the next step and opens a tips dialog.
 * Both read the current step from TutorialManager and leave the screen through the dialog's closed
 * event.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "messages/application_messages.h"
#include "messages/equipment_messages.h"
#include "messages/wallet_messages.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "sound/se_playback.h"
#include "town/equipment/customize_tab.h"
#include "town/member/equipment/equipment_change_rules.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/home/tutorial_strengthen_tab.h"
#include "tutorial/member/tutorial_member_properties.h"
#include "view/view_layer.h"

namespace Orvel {

namespace {

// Does nothing when there is no tutorial entity.
void CopyMainUnitIntoCache()
{
    if (const auto tutorial = EntityRepository::GetOrNull<TutorialEntity>())
        tutorial->UpdateMainUnit();
}

Ref<Deck> ProduceDeck()
{
    return EntityRepository::Get<DeckEntity>()->ProduceDeck();
}

/// Fills an empty slot of the tutorial's main unit with the best piece that fits. Only the cache changes: the player
/// does not exist on the server yet.
class TutorialMemberEquipmentChangeDialogLayer final
    : public ViewLayerOf<TutorialMemberEquipmentChangeDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void ShowOnRight(const Ref<EquipmentEquipment>& piece);
    void Change();

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentSelector> selector;
    Handle<EquipmentPanel> leftSidePanel;
    Handle<EquipmentPanel> rightSidePanel;
    float delaySeconds = 0.3f;
    std::string equipmentFocusId1 = "TutorialEquipmentChange";
    FIELDS(dialog, selector, leftSidePanel, rightSidePanel, delaySeconds, equipmentFocusId1)

    EquipmentList models;
    // The piece that Change will put on. It stays null until ShowOnRight has accepted one, and
    // Change does nothing while it is null.
    Ref<EquipmentEquipment> destModel;
};

void TutorialMemberEquipmentChangeDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    models = EquipmentChange::Candidates(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                                         arguments->EquipableUnitType(), arguments->EquipmentType(),
                                         arguments->SelectedPlayerEquipmentId());
    selector->Setup(models);
    // The view is popped from the closed event, so code that wants to leave just closes the
    // dialog, as Change does.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Change();
    });
}

void TutorialMemberEquipmentChangeDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    dialog->IsDisableBgButton = true;
    leftSidePanel->ShowEmpty();
    // Null when no piece fits. The right panel then shows empty, destModel stays null and the
    // button has no effect.
    const auto first = FirstOrDefault(models);
    selector->Select(first);
    if (first)
        ShowOnRight(first);
    else
        rightSidePanel->ShowEmpty();
}

// Looks the piece up in the list by its id, so destModel is always one of the candidates. A piece
// outside the list, or the one already shown, leaves the panel as it is.
void TutorialMemberEquipmentChangeDialogLayer::ShowOnRight(const Ref<EquipmentEquipment>& piece)
{
    const auto model = FindEquals(models, &EquipmentEquipment::player_equipment_id, piece->player_equipment_id);
    if (!model || model == destModel)
        return;
    destModel = model;
    // The slot is empty, so there is no growth to hand on.
    rightSidePanel->Setup(EquipmentChange::DestPanelParameter(nullptr, destModel, 0));
}

void TutorialMemberEquipmentChangeDialogLayer::OnLayerAppear()
{
    // Runs on the global host, so it may fire after the layer has gone. For that reason it
    // captures a copy of the focus id and not the layer, and it reads the step only when it fires.
    RunAfter(Forever, delaySeconds, [focus = equipmentFocusId1] {
        const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
        if (step == TutorialStepType::EquipmentMember)
            Broker::Publish(FocusTutorialGuideMessage{focus});
        else
            LogError("Step {0} is not implemented", step);
    });
}

void TutorialMemberEquipmentChangeDialogLayer::Change()
{
    if (!destModel)
        return;
    // Has to come before the deck is produced, since the ids written below are taken from that
    // deck's main unit.
    CopyMainUnitIntoCache();
    const auto character = ProduceDeck()->MainUnit()->MainPlayerUnit()->Character();
    // A copy takes the unit's ids, so the candidate in the list is not altered before the cache is
    // updated.
    const auto worn = New<EquipmentEquipment>(*destModel);
    worn->unit_id = character->unit_id;
    worn->is_main_unit = character->is_main_unit;
    EntityRepository::Get<PlayerEquipmentEntity>()->Update(worn, this);
    // No town director is there to refresh the slots in the tutorial, and the member screen shows them next.
    EntityRepository::Get<DeckEntity>()->UpdateEquipments();

    PlaySe(SeType::EquipmentAttaching);
    // Closing raises the closed event, which pops this view.
    dialog->Close(true);
}

/// The tutorial's equipment dialog, through whose strengthen tab the guide leads the player to strengthen the main
/// unit's weapon before the tutorial ends.
class TutorialEquipmentDialogLayer final : public ViewLayer {
public:
    // Stands for no weapon. OnLayerAppearOnce passes it to Refresh when the slot is empty, and
    // updates that carry it are skipped.
    static constexpr int EmptyPlayerEquipmentId = EquipmentConstants::EmptyEquipmentPlayerId;

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void Refresh(int playerEquipmentId, bool isResetCustomizeTab, bool isIgnoreCustomizeTab);
    void OnGuideClicked(const std::string& id);
    Routine FocusWhenOpened(std::string id);

    void ShowPage(int index);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> pageTabs;
    std::vector<Handle<EngineObject>> pageContents;
    Handle<EquipmentPanel> informationTab;
    Handle<TutorialStrengthenTab> strengthenTab;
    Handle<Equipment::CustomizeTab> customizeTab;
    std::string enhanceTabFocusId = "TutorialEquipmentEnhanceTab";
    std::string enhanceButtonFocusId = "TutorialEquipmentEnhanceButton";
    FIELDS(dialog, pageTabs, pageContents, informationTab, strengthenTab, customizeTab, enhanceTabFocusId,
           enhanceButtonFocusId)

    Ref<EquipmentEquipment> model;
};

// Subscribes and initializes the tabs before OnLayerAppearOnce fills them through Refresh. The
// first page is shown by a direct call, so it does not depend on the tab group raising its event
// for the initial selection.
void TutorialEquipmentDialogLayer::InitializeOnce()
{
    Broker::Receive<IUpdatePlayerEquipmentMessage>().Subscribe(
        this, [this](const IUpdatePlayerEquipmentMessage& update) {
            // An update to any other piece switches the dialog to that piece, since Refresh
            // replaces the model with the one named here.
            if (update.UpdatedPlayerEquipmentId() != EmptyPlayerEquipmentId)
                Refresh(update.UpdatedPlayerEquipmentId(), false, false);
        });
    ComponentLocator::Get<TutorialGuideTaps>()->OnTapped().Subscribe(
        this, [this](const std::string& id) { OnGuideClicked(id); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    pageTabs->OnUpdateSelectButton().Subscribe(this, [this](Handle<CommonPushButton> button) {
        ShowPage(FindIndex(pageTabs->Buttons(), [&](const auto& tab) { return tab == button; }));
    });
    strengthenTab->Initialize();
    customizeTab->Initialize();
    pageTabs->SelectedIndex(0);
    ShowPage(0);
}

// Shows one page and hides the rest. A negative index, as for a button that was not found, counts
// as 0: of three pages, -1 shows the first and 2 the last. An index past the end hides them all.
void TutorialEquipmentDialogLayer::ShowPage(int index)
{
    for (int i = 0; i < Count(pageContents); ++i)
        pageContents[i]->SetActive(i == std::max(index, 0));
}

void TutorialEquipmentDialogLayer::OnLayerAppearOnce()
{
    const auto weapon = ProduceDeck()->MainUnit()->GetEquipment(EquipmentType::weapon);
    Refresh(weapon ? weapon->PlayerEquipmentId() : EmptyPlayerEquipmentId, false, false);
    dialog->IsDisableBgButton = true;
    dialog->Open();
}

// Reloads the piece from the cache and hands it to all three tabs. It runs at the first appearance
// and again on each equipment update, so it must cope with being repeated.
void TutorialEquipmentDialogLayer::Refresh(int playerEquipmentId, bool isResetCustomizeTab, bool isIgnoreCustomizeTab)
{
    model = EntityRepository::Get<PlayerEquipmentEntity>()->Get(playerEquipmentId);
    if (!model) {
        informationTab->ShowEmpty();
        strengthenTab->SetActive(false);
        customizeTab->SetActive(false);
        // Leaves before the strengthen tab's Setup, which dereferences the piece.
        return;
    }
    EquipmentPanel::Parameter parameter(model, true, 0);
    parameter.ResetCustomizeTab = isResetCustomizeTab;
    parameter.IgnoreCustomizeTab = isIgnoreCustomizeTab;
    informationTab->Setup(parameter);
    // Needed after an earlier call found no piece and switched the tabs off.
    strengthenTab->SetActive(true);
    strengthenTab->Setup(model);
    customizeTab->Setup(model, isResetCustomizeTab, isIgnoreCustomizeTab);
}

void TutorialEquipmentDialogLayer::OnLayerAppear()
{
    const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
    // OnGuideClicked sets this step before it opens the tips, so the strengthen button is not
    // focused again here. In steps other than these two, just the wallet bar is set.
    if (step == TutorialStepType::EquipmentEnhanceTips)
        Broker::Publish(AfterTutorialRebootMessage{});
    else if (step == TutorialStepType::EquipmentEnhance)
        RunRoutine(this, FocusWhenOpened(enhanceTabFocusId));
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

// Keeps its own copy of the id, because it is suspended for several frames and the caller's string
// may be gone by then.
Routine TutorialEquipmentDialogLayer::FocusWhenOpened(std::string id)
{
    // The guide lifts its target where it stands, so the window must have stopped growing and the page be laid out.
    co_await WaitWhile([this] { return dialog->IsAnimating(); });
    // The order matters: the animation ends, a frame passes, the layout is settled, and only then
    // is the target focused.
    co_await NextFrame();
    Arrangement::Settle();
    Broker::Publish(FocusTutorialGuideMessage{id});
}

// Takes the guide through two taps. With the default ids, a tap on TutorialEquipmentEnhanceTab
// focuses TutorialEquipmentEnhanceButton, and a tap on that ends the guide. Ids from other guides
// are ignored, as the taps component is shared.
void TutorialEquipmentDialogLayer::OnGuideClicked(const std::string& id)
{
    if (id == enhanceTabFocusId) {
        RunRoutine(this, FocusWhenOpened(enhanceButtonFocusId));
        return;
    }
    if (id != enhanceButtonFocusId)
        return;
    // Set before the tips are pushed, so that OnLayerAppear finds the new step if the layer
    // appears again after them.
    TutorialManager::Instance()->SetStep(TutorialStepType::EquipmentEnhanceTips);
    // A tap ends the guide but leaves the cover up, so it is taken down here before the tips open.
    Broker::Publish(HideTutorialGuideMessage{});
    const auto tips = New<TutorialTipsDialogProperties>();
    tips->SetTipsType(TutorialTipsType::AboutEquipment);
    Director().Push(ViewNames::TutorialTipsDialog, tips);
}

} // namespace

REGISTER_COMPONENT(TutorialMemberEquipmentChangeDialogLayer);
REGISTER_COMPONENT(TutorialEquipmentDialogLayer);

} // namespace Orvel
