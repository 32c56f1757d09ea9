/*
 * The first dialog picks the parameter a slot trains: taps only change a local choice, and the
 * closed event compares it with the one in the properties and sends it if it differs. The second
 * shows gains that the backstage entity already holds, and sends nothing. Both take their data
 * when the layer appears, and both leave by popping their view.
 */
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/back_button_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "town/backstage/backstage_widgets.h"
#include "view/view_layer.h"

namespace Orvel::Backstage {
namespace {

/// Which parameter a slot's member trains. The choice is sent as the dialog closes, and only when it changed.
class TownBackstageParameterSelectDialogLayer final : public ViewLayerOf<TownBackstageParameterSelectProperties> {
public:
    /// One offered parameter; the layout lists which, in its order.
    struct UnitParameterTypeButton {
        Orvel::UnitParameterType parameterType{};
        Handle<CommonPushButton> button;
        FIELDS(parameterType, button)

        Orvel::UnitParameterType ParameterType() const { return parameterType; }
        const Handle<CommonPushButton>& Button() const { return button; }
    };

private:
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { Commit(); });
        for (const UnitParameterTypeButton& type : typeButtons) {
            const Orvel::UnitParameterType chosen = type.ParameterType();
            // The parameter is captured by value, so the handler does not depend on the list
            // element the loop refers to.
            type.Button()->OnClickUp().Subscribe(this, [this, chosen] { Select(chosen); });
        }
    }

    void OnLayerAppearOnce() override { dialog->Open(); }
    // Each appearance starts from the parameter in the properties and drops a choice that was not
    // sent, while the frame is opened the first time only.
    void OnLayerAppear() override { Select(static_cast<Orvel::UnitParameterType>(GetProperties()->ParameterType())); }

    void Select(Orvel::UnitParameterType type)
    {
        parameterType = type;
        // If the layout has no button for the parameter, an empty handle goes to the group instead
        // of a dereferenced end iterator. The choice is kept all the same.
        const auto marked = std::ranges::find(typeButtons, type, &UnitParameterTypeButton::parameterType);
        buttonGroup->UpdateSelectButton(marked == typeButtons.end() ? Handle<CommonPushButton>() : marked->Button());
    }

    /// The frame has gone by now, so the view pops however the request ends.
    void Commit()
    {
        // Compares the final choice, not the taps: opening with 2, tapping 3 and then 2 again
        // sends nothing.
        if (ToInt(parameterType) == GetProperties()->ParameterType())
            return PopView();
        BackstageUnitParameterChangeRequest request;
        request.parameter_type = ToInt(parameterType);
        request.slot_index = GetProperties()->SlotIndex();
        QueueRequest(std::move(request), this, [this](const auto&) { PopView(); })->OnGivenUp(this, [this] {
            PopView();
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<UnitParameterTypeButton> typeButtons;
    FIELDS(dialog, buttonGroup, typeButtons)

    Orvel::UnitParameterType parameterType{};
};

/// What the members gained since the last report, one slot widget each.
class TownBackstageStatusUpDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        // The message is broadcast, so a view lying beneath another must ignore it or both would
        // pop on one press. On top, it does the same as the close button, whose click sound it
        // plays itself.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (GetView()->IsTopView()) {
                closeButton->PlaySe();
                PopView();
            }
        });
    }

    void OnLayerAppear() override
    {
        const auto backstage = EntityRepository::GetOrNull<BackstageEntity>();
        // The entity may be absent here, so it is checked before its list is read. An empty report
        // pops at once rather than showing bare slots.
        if (!backstage || backstage->UpdatedUnits().empty()) {
            LogError("No unit to show");
            return PopView();
        }
        const float statusUpRate = backstage->GetStatusUpRate();
        const auto& updated = backstage->UpdatedUnits();
        // Widgets are filled in the order of the updated members, not of the slots they sit in.
        // The number of widgets is the limit; members beyond it are not shown.
        for (size_t i = 0; i < slots.size(); ++i) {
            // The slot is looked up by the member's id. A null result hides the widget, both past
            // the end of the list and when no slot holds that member, which leaves a gap and does
            // not move later ones up.
            const Ref<BackstageSlot> slot = i < updated.size() ? backstage->GetSlot(updated[i]->sub_unit_id) : nullptr;
            slots[i]->SetActive(slot != nullptr);
            if (!slot)
                continue;
            // The model gets the slot together with the member's update, whereas the backstage
            // screen builds it from the slot alone.
            slots[i]->Setup(New<BackstageTopSlotModel>(slot, updated[i]));
            slots[i]->Refresh(backstage->FlowerStandStatusUpRate(), statusUpRate);
        }
    }

    Handle<CommonPushButton> closeButton;
    std::vector<Handle<BackstageTopSlot>> slots;
    FIELDS(closeButton, slots)
};

REGISTER_COMPONENT(TownBackstageParameterSelectDialogLayer);
REGISTER_COMPONENT(TownBackstageStatusUpDialogLayer);

} // namespace
} // namespace Orvel::Backstage
