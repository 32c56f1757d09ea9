/*
 * Shows the members of a deck as a grid of thumbnails and answers with the unit id of the one
 * tapped. The grid is filled once from the deck number and the disabled unit in the properties. A
 * tap writes its answer into exitProperties and closes the dialog, and the close handler then pops
 * the view with whatever is stored there, so both ways of leaving share one path. Each appearance
 * also starts a short delay, after which the guide is focused according to the tutorial step.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "town/member/unit_dialog/unit_dialog_layer.h"
#include "town/member/unit_dialog/unit_dialog_model.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/member/tutorial_member_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

namespace {

/// The tutorial's member picker for a slot of the deck. It answers with the member tapped, or with the empty unit id.
class TutorialMemberUnitDialogLayer final : public ViewLayerOf<TutorialMemberUnitDialogProperties> {
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void FocusGuide();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> posessionText;
    CommonUniqueDialog::Parameters displayParameter;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    float delaySeconds = 0.3f;
    std::string focus1 = "TutorialMemberUnitJoin1";
    std::string focus2 = "TutorialMemberUnitJoin2";
    FIELDS(dialog, gridScroll, posessionText, displayParameter, sortButton, filterButton, delaySeconds, focus1, focus2)

    MemberSortFilter::Models models;
    // The answer, shared by the tap handler and the close handler. It holds the empty unit id
    // until a member is tapped.
    Ref<TutorialMemberUnitDialogExitProperties> exitProperties;
};

void TutorialMemberUnitDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(arguments->DeckNumber());
    constexpr bool isBonusIgnored = false;
    models = TownMemberUnitDialog::BuildModels(*deck, {arguments->DisabledUnitId()}, isBonusIgnored);

    // The tutorial offers too few members to sort or filter them.
    filterButton->SetIsOn(false);
    filterButton->SetInteractable(false);
    sortButton->SetIsAscendingOrder(true);
    sortButton->SetText(LocalizationText::Get("TutorialMemberUnitDialogLayer-SortJoined"));
    sortButton->SortButton()->SetInteractable(false);
    sortButton->OrderButton()->SetInteractable(false);
    // Nothing is filtered out here, so both numbers are the same: eight members give 8 and 8.
    posessionText->Format(Count(models), Count(models));

    // Reads exitProperties when the dialog closes, not when this subscription is made, so it can
    // be created further down.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(exitProperties); });
    gridScroll->Initialize();
    gridScroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
        dynamic_cast<AvatarThumbnailName&>(cell).Setup(*At(models, cell.Index())->Avatar());
    });
    gridScroll->Refresh();

    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // An index outside the list is ignored, and the dialog stays open.
        if (!IsInRange(models, index))
            return;
        // Has to come before Close, because the close handler hands over exitProperties as it then
        // stands.
        exitProperties->SetUnitId(models[static_cast<size_t>(index)]->Avatar()->Avatar()->GetUnitId());
        dialog->Close();
    });
    dialog->Open(displayParameter);
    dialog->IsDisableBgButton = true;
    // Has to exist before the first tap, whose handler dereferences it. Closing without a tap
    // answers with the empty id set here.
    exitProperties = New<TutorialMemberUnitDialogExitProperties>();
    exitProperties->SetUnitId(UnitConstants::EmptyUnitId);
}

void TutorialMemberUnitDialogLayer::OnLayerAppear()
{
    // The delayed call is not bound to this view and may come after it is gone, so a handle is
    // captured along with the pointer and tested before any member is used.
    RunAfter(Forever, delaySeconds, [this, self = Handle<TutorialMemberUnitDialogLayer>(this)] {
        if (self)
            FocusGuide();
    });
}

// The member screen moves the step on only when it resumes, so while this dialog is open the step
// is still the one that led here. Only the two joining steps have a target in this dialog; any
// other step is logged.
void TutorialMemberUnitDialogLayer::FocusGuide()
{
    const TutorialStepType step = TutorialManager::Instance()->CurrentStep();
    if (step == TutorialStepType::MemberJoin1)
        Broker::Publish(FocusTutorialGuideMessage{focus1});
    else if (step == TutorialStepType::MemberJoin2)
        Broker::Publish(FocusTutorialGuideMessage{focus2});
    else
        LogError("Step {0} is not implemented", step);
}

} // namespace

REGISTER_COMPONENT(TutorialMemberUnitDialogLayer);

} // namespace Orvel
