/*
 * Connects the slot display and the two rows of choices to the recommendation model. A choice in
 * either row runs a new pick, while a tap on a slot opens another dialog whose result replaces the
 * ids. Both paths write to the model's arguments and then call the owner's `onSetup`, instead of
 * redrawing the slots themselves. The parameterless `Setup` does the redrawing, and needs the
 * model to have been handed over first.
 */
#include "town/memoria/recommendation/memoria_recommendation_dialog.h"

#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/widgets/members/memoria_recommendation_widgets.h"
#include "engine/scene/component_registry.h"
#include "network/apis/cards/constants.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Memoria::RecommendationDialog {

void MemoriaRecommendationDialog::OnWake()
{
    Subscribe();
}

// Both `OnWake` and `Setup` call this, in either order. `std::exchange` hands back the old flag,
// so only the first call subscribes; a second subscription would handle each tap twice.
void MemoriaRecommendationDialog::Subscribe()
{
    // In place before the layer sets the dialog up, since the bonus row's first report is what fills the slots.
    if (std::exchange(isSubscribed, true))
        return;
    // The handlers test `model` because waking can subscribe them before `Setup` has supplied one.
    memoriaSlotSet->OnEmptySlotTapped().Subscribe(this, [this](MemoriaSlotType slot) {
        if (model && IsFront())
            OnEmptySlot(slot);
    });
    memoriaSlotSet->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& card) {
        if (model && IsFront())
            OnFilledSlot(card);
    });
    memoriaBonusTypeSetting->OnClicked().Subscribe(this, [this](BonusType bonusType) {
        if (model && (isApplyingFirst || IsFront()))
            Apply(bonusType, model->SelectRecommendationType);
    });
    memoriaAutoEditSetting->OnClicked().Subscribe(this, [this](RecommendationType recommendationType) {
        if (model && IsFront())
            Apply(model->SelectBonusType, recommendationType);
    });
}

// Keeps taps from acting while another view lies on top. A dialog with no layer, or whose layer
// has no view, counts as being in front.
bool MemoriaRecommendationDialog::IsFront() const
{
    if (!IsActiveInHierarchy())
        return false;
    const Handle<ViewLayer> layer = GetComponentInParent<ViewLayer>();
    return !layer || !layer->GetView() || layer->GetView() == ViewDirector::Current().TopView();
}

void MemoriaRecommendationDialog::Setup(Ref<MemoriaRecommendationModel> value, std::function<void()> setup)
{
    Subscribe();
    // The model and the callback are stored before the bonus row is clicked below, since that
    // click leads straight into `Apply`, which uses both.
    model = std::move(value);
    onSetup = std::move(setup);
    memoriaBonusTypeSetting->SelectedIndex(model->SelectBonusType);
    if (!model->IsInvalid())
        memoriaAutoEditSetting->SelectedIndex(model->SelectRecommendationType);
    // The layer is not active yet while it is set up, so this one message is taken as the dialog's own.
    isApplyingFirst = true;
    memoriaBonusTypeSetting->OnClick(model->SelectBonusType);
    isApplyingFirst = false;
}

void MemoriaRecommendationDialog::Setup()
{
    // The model renews its slot copies first, so that `GetModel` hands out the current ids to the
    // slot display.
    model->Setup();
    if (!model->IsInvalid())
        memoriaSlotSet->Setup([this](MemoriaSlotType slotType) { return model->GetModel(slotType); });
}

// Picks all four slots anew, so cards that were set by hand are replaced as well.
void MemoriaRecommendationDialog::Apply(BonusType bonusType, RecommendationType recommendationType)
{
    model->SelectBonusType = bonusType;
    model->SelectRecommendationType = recommendationType;
    model->IsNeedShowChangeConfirm = false;
    model->SetMemoriaIds(model->ApplyRecommendMemoria());
    if (onSetup)
        onSetup();
}

void MemoriaRecommendationDialog::OnEmptySlot(MemoriaSlotType slot)
{
    const auto arguments = New<TownMemoriaChangeDialogProperties>();
    arguments->SetDeck(model->Properties()->Deck());
    arguments->SetSlotType(slot);
    arguments->SetMemoriaId(MemoriaConstants::EmptyMemoriaId);
    arguments->SetMemoriaIds(model->Properties()->MemoriaIds());
    ViewDirector::Current()
        .Push(ViewNames::TownMemoriaChangeDialog, arguments)
        .OnResult(this, [this](const TownMemoriaExitProperties& exit) { OnSlotChanged(exit); });
}

void MemoriaRecommendationDialog::OnFilledSlot(const MemoriaThumbnailTap& cell)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsRemovable(true);
    arguments->SetDeck(model->Properties()->Deck());
    arguments->SetSlotType(cell.SlotType);
    arguments->SetMemoriaId(cell.MemoriaId);
    arguments->SetMemoriaIds(model->Properties()->MemoriaIds());
    // Worked out at the tap, so the detail dialog gets the bonus state of that moment.
    arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(cell.MemoriaId));
    ViewDirector::Current()
        .Push(ViewNames::TownMemoriaDetailDialog, arguments)
        .OnResult(this, [this](const TownMemoriaExitProperties& exit) { OnSlotChanged(exit); });
}

void MemoriaRecommendationDialog::OnSlotChanged(const TownMemoriaExitProperties& exit)
{
    // An empty list means that there are no ids to take over: the present ones stay and nothing is
    // refreshed.
    if (exit.MemoriaIds().empty())
        return;
    const auto& arguments = model->Properties();
    // A slot set by hand is the player's own pick: sending it needs no confirmation.
    if (exit.MemoriaIds() != arguments->MemoriaIds())
        model->IsNeedShowChangeConfirm = false;
    arguments->SetMemoriaIds(exit.MemoriaIds());
    // Once one dialog has reported an update, a later one that reports none cannot clear it: true
    // followed by false stays true.
    arguments->SetIsUpdated(arguments->IsUpdated() || exit.IsUpdated());
    if (onSetup)
        onSetup();
}

REGISTER_COMPONENT(MemoriaRecommendationDialog);

} // namespace Orvel::Memoria::RecommendationDialog
