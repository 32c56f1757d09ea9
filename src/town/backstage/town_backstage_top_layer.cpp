/*
 * The main backstage screen reads slots, gauge and lunches from the cached entity, and passes
 * changes on to dialogs pushed over it. Setup binds widgets to slots and rows and ends with
 * Refresh, which also runs on a timer to keep the time-based values current. On entering, Setup is
 * followed by ShowDialog, which opens at most one dialog: the status report first, or else the
 * empty gauge notice. Coming back from another view normally runs Setup again, with exceptions
 * where a redraw is needless or too early.
 */
#include "common/arguments/unit_dialog_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/backstage.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "network/entities/units/deck_entity.h"
#include "town/backstage/backstage_widgets.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Backstage {
namespace {

// Looked up on each call instead of being held, so callers work with the entity the repository has
// at that moment. It is dereferenced without a check, so it must be loaded before this layer
// enters.
Ref<BackstageEntity> Backstage()
{
    return EntityRepository::Get<BackstageEntity>();
}

/// The backstage itself: its slots, the food gauge and the box lunches whose effect is running.
class TownBackstageTopLayer final : public ViewLayerOf<TownBackstageTopProperties> {
public:
    static constexpr std::string_view EmptyGaugeComfirmationViewName = "EmptyGaugeComfirmationViewName";

private:
    void InitializeOnce() override
    {
        // Hidden until the first Setup has filled the widgets, so their layout defaults do not
        // show.
        rootObject->SetActive(false);
        RunEvery(this, updateEntityIntervalSeconds, [this] {
            if (IsActiveInHierarchy())
                Refresh();
        });
        for (const Handle<BackstageTopSlot>& slot : slots) {
            slot->OnMemberTapped().Subscribe(this, [this](const SlotMemberTap& tap) {
                // A tap that arrives while the layer is inactive is ignored, so it cannot push a
                // second dialog from beneath another view.
                if (IsActiveInHierarchy())
                    ChooseMember(tap);
            });
            slot->OnParameterTapped().Subscribe(this, [this](const SlotParameterTap& tap) {
                if (IsActiveInHierarchy())
                    ChooseParameter(tap);
            });
        }
        useButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::TownBackstageManagementDialog); });
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    }

    void OnLayerEnter() override
    {
        // The widgets are filled first, so that a dialog opens over a finished screen.
        Setup();
        ShowDialog();
    }

    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override
    {
        if (viewName == ViewNames::TownBackstageStatusUpDialog) {
            Setup();
            // ShowDialog stops after pushing the status report, so it is asked again here; this is
            // how an empty gauge still gets its notice after the report.
            return ShowDialog();
        }
        // A box over the backstage, the empty gauge's own included, leaves its slots as they were.
        if (viewName == ViewNames::CommonDialog)
            return;
        // A member chosen for a slot is seated, and the slots shown once the server has it.
        if (std::exchange(isMemberChosen, false))
            return;
        Setup();
    }

    /// One widget per slot that the server sends; a widget without one stays hidden.
    void Setup()
    {
        // The list can be null as well as shorter than the widgets, and both cases hide the
        // widgets left over.
        const auto& slotList = Backstage()->Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            const bool hasSlot = slotList && i < slotList->size();
            slots[i]->SetActive(hasSlot);
            if (hasSlot)
                slots[i]->Setup(New<BackstageTopSlotModel>((*slotList)[i]));
        }
        // The same helper as in the management dialog, but ordered by this screen's own priority.
        const Rows<BackstageBoxLunchData> rows = OrderedBoxLunches(&BackstageBoxLunchData::TopPriority, lunches.size());
        for (size_t i = 0; i < lunches.size(); ++i) {
            lunches[i]->SetActive(i < rows.size());
            if (i < rows.size())
                lunches[i]->Setup(*rows[i]);
        }
        // Runs after the new models are bound, so that they show current values at once and do not
        // wait for the timer.
        Refresh();
        // Shown last, when everything beneath it is filled.
        rootObject->SetActive(true);
    }

    void Refresh()
    {
        const auto backstage = Backstage();
        const float statusUpRate = backstage->GetStatusUpRate();
        for (const Handle<BackstageTopSlot>& slot : slots)
            slot->Refresh(backstage->FlowerStandStatusUpRate(), statusUpRate);
        const bool isPaused = backstage->IsPaused();
        // Taken once and passed to each lunch widget, so they all measure against the same gauge
        // time within one refresh.
        const DateTimeOffset gaugeAt = backstage->Gauge()->GetGaugeAt(isPaused);
        for (const Handle<BackstageTopBoxLunch>& lunch : lunches)
            lunch->Refresh(gaugeAt);
        foodGauge->Refresh(isPaused);
    }

    void ShowDialog()
    {
        // Until the tutorial is finished neither the report nor the empty gauge notice comes up.
        if (!IsBackstageTutorialFinished())
            return;
        const auto backstage = Backstage();
        if (backstage->IsUpdatedUnits()) {
            // Marked as reviewed before the push, because the return from the report calls
            // ShowDialog again and would open it once more if the entity still counted as updated.
            // The pushed dialog reads the list of updated members from the same entity, so
            // reviewing must not empty it.
            backstage->ReviewUpdatedUnits();
            Director().Push(ViewNames::TownBackstageStatusUpDialog);
            return;
        }
        if (!backstage->Gauge()->IsOutOfTime(backstage->IsPaused()))
            return;
        const auto box = New<CommonDialogProperties>();
        box->SetViewName(std::string(EmptyGaugeComfirmationViewName));
        box->SetTitle(LocalizationText::Get(dialogTitleLocalization));
        box->SetMessage(LocalizationText::Get(dialogMessageLocalization));
        box->SetBackButton(LocalizationText::Get(dialogBackLocalization));
        box->SetPrimaryButton(LocalizationText::Get(dialogPrimaryLocalization));
        // Any answer but the primary button leaves the player on the backstage with the gauge as
        // it is.
        Director().Push(ViewNames::CommonDialog, box).OnResult(this, [](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                Director().Push(ViewNames::TownBackstageManagementDialog);
        });
    }

    void ChooseMember(const SlotMemberTap& message)
    {
        // Kept in the properties because the answer arrives later, when the tap is gone, and the
        // request needs the slot then.
        GetProperties()->SetSlotIndex(message.SlotIndex);
        const auto choice = New<TownMemberUnitDialogProperties>();
        // An occupied slot also offers to remove its member; an empty one has nobody to take out.
        choice->SetDisplayMode(message.SubUnitId != UnitConstants::EmptyUnitId ? UnitDialogDisplayMode::EditRemovable
                                                                               : UnitDialogDisplayMode::Edit);
        choice->SetDeck(EntityRepository::Get<DeckEntity>()->GetDeck(DeckConstants::ProduceDeckNumber));
        // The ids come from all slots, the tapped one included, so a member already seated cannot
        // be chosen for a second slot.
        std::vector<int> seated;
        if (const auto& slotList = Backstage()->Slots()) {
            for (const Ref<BackstageSlot>& slot : *slotList)
                seated.push_back(slot->sub_unit_id);
        }
        choice->SetDisabledUnitIds(std::move(seated));
        choice->SetIsBonusIgnored(true);
        choice->SetDisablePromotionDialog(true);
        Director()
            .Push(ViewNames::TownMemberUnitDialog, choice)
            .OnResult(this, [this](const TownMemberUnitDialogExitProperties& member) {
                // The dialog's back button leaves with no answer.
                if (!member.Has("KeyUnitId"))
                    return;
                // Set before the request goes out, so that the resume which follows the dialog
                // leaves the slots alone until the server has answered.
                isMemberChosen = true;
                BackstageUnitChangeRequest request;
                request.slot_index = GetProperties()->SlotIndex();
                request.sub_unit_id = member.UnitId();
                QueueRequest(std::move(request), this, [this](const auto&) { Setup(); });
            });
    }

    // No answer is awaited here: the dialog sends the change itself and pops afterwards, and the
    // Setup on resume shows the result. The current parameter goes along so that the dialog can
    // tell whether anything changed.
    void ChooseParameter(const SlotParameterTap& message)
    {
        const auto choice = New<TownBackstageParameterSelectProperties>();
        choice->SetSlotIndex(message.SlotIndex);
        choice->SetParameterType(ToInt(message.ParameterType));
        Director().Push(ViewNames::TownBackstageParameterSelectDialog, choice);
    }

    std::string dialogTitleLocalization = "TownBackstageTopLayer-EmptyTitle";
    std::string dialogMessageLocalization = "TownBackstageTopLayer-EmptyMessage";
    std::string dialogBackLocalization = "dialog_button_close";
    std::string dialogPrimaryLocalization = "TownBackstageTopLayer-EmptyPrimary";
    double updateEntityIntervalSeconds = 1;
    Handle<EngineObject> rootObject;
    std::vector<Handle<BackstageTopSlot>> slots;
    Handle<BackstageFoodGauge> foodGauge;
    std::vector<Handle<BackstageTopBoxLunch>> lunches;
    Handle<CommonPushButton> useButton;
    Handle<CommonPushButton> closeButton;
    FIELDS(dialogTitleLocalization, dialogMessageLocalization, dialogBackLocalization, dialogPrimaryLocalization,
           updateEntityIntervalSeconds, rootObject, slots, foodGauge, lunches, useButton, closeButton)

    /// The member dialog came back with a member, whom a request is seating.
    bool isMemberChosen = false;
};

REGISTER_COMPONENT(TownBackstageTopLayer);

} // namespace
} // namespace Orvel::Backstage
