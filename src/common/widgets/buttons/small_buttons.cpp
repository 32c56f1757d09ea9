/*
 * Small widgets that put labels, counts and settings on top of push buttons. Most keep no state of
 * their own: the sort order, for one, is simply whether its button is on. The number input does
 * hold its value, and passes each change through `Refresh`, which brings the text and its four
 * buttons into line.
 */
#include "common/widgets/buttons/small_buttons.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/produce_entity.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

const std::string& CommonSortButton::GetText() const
{
    return sortText->GetText();
}

void CommonSortButton::SetText(std::string_view value)
{
    sortText->SetText(value);
}

bool CommonSortButton::IsAscendingOrder() const
{
    return orderButton->IsOn();
}

void CommonSortButton::SetIsAscendingOrder(bool value)
{
    orderButton->SetIsOn(value);
}

void CommonItemSelectButton::Setup(const ConsumableItemData& item)
{
    thumbnail->Setup(ItemType::consumable_item, item.Id, ToPossession(ItemType::consumable_item, item.Id));
    nameText->SetText(item.Name);
}

void CommonItemSelectButton::SetUseNum(int num)
{
    useNumText->SetText(std::to_string(num));
    useNumObject->SetActive(num > 0);
}

void CommonAutoRemakeConfigButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // The click has flipped the light, though no setting has changed yet.
        button->ToggleUpdateButtonState();
        ViewDirector::Current().Push(ViewNames::CommonEquipmentAutoRemakeConfigDialog);
    });
}

// One flagged entry in either list is enough to light the button, and two empty lists leave it
// dark. Nothing here listens for changes, so the owner calls this again after the settings have
// changed.
void CommonAutoRemakeConfigButton::Setup()
{
    const auto produce = EntityRepository::Get<ProduceEntity>();
    const bool sells = Any(produce->BulkBattleAutoSales, [](const auto& sale) { return sale->is_auto_sale; });
    const bool remakes = Any(produce->BulkBattleAutoRemakes, [](const auto& remake) { return remake->is_auto_remake; });
    button->SetIsOn(sells || remakes);
}

// The resting height is taken once. Taken again while the label is sunk, it would make the label
// sink further each time.
void RadioButtonPosition::Initialize()
{
    if (!labelDefaultPositionY)
        labelDefaultPositionY = label->AnchoredPosition().y;
}

// Works from the resting height, so repeated calls give the same result: with a rest of 10 and a
// `DownDeltaY` of -8, the label stands at 2 when on and at 10 when off.
void RadioButtonPosition::ChangePosition(bool isOn)
{
    Initialize();
    shadow->SetActive(!isOn);
    const float sunk = isOn ? commonPushButton->DownDeltaY() : 0;
    label->SetAnchoredPosition({label->AnchoredPosition().x, *labelDefaultPositionY + sunk});
}

void CommonButtonInputNumber::OnWake()
{
    minButton->OnClickUp().Subscribe(this, [this] { Reset(); });
    decrementButton->OnClickUp().Subscribe(this, [this] { SetNumber(number - 1); });
    incrementButton->OnClickUp().Subscribe(this, [this] { SetNumber(number + 1); });
    maxButton->OnClickUp().Subscribe(this, [this] { onClickMax.Invoke(this); });
    Refresh();
}

void CommonButtonInputNumber::Setup(int maximum)
{
    max = maximum;
    Refresh();
}

void CommonButtonInputNumber::SetNumber(int value, bool isNotify)
{
    // With a maximum of 5 the range is 6: -1 gives 5 % 6 = 5, and 6 gives 12 % 6 = 0. The 64-bit
    // sum cannot overflow, even for the largest maximum.
    const int64_t range = int64_t{max} + 1;
    const auto wrapped = static_cast<int>(Remainder(range + value, range));
    if (wrapped == number)
        return;
    // The difference is taken after wrapping, so a step from 5 round to 0 reports -5, not 1.
    if (isNotify)
        onValueChanged.Invoke(wrapped - number);
    number = wrapped;
    Refresh();
}

void CommonButtonInputNumber::SetIsDecrementable(bool value)
{
    isDecrementable = value;
    Refresh();
}

void CommonButtonInputNumber::SetIsIncrementable(bool value)
{
    isIncrementable = value;
    Refresh();
}

// Must follow every change to the number, the maximum or either permission. Until `Setup` gives a
// maximum above 0, all four buttons are off, whatever the owner allows.
void CommonButtonInputNumber::Refresh()
{
    for (const Handle<CommonPushButton>& button : {minButton, decrementButton})
        button->SetInteractable(isDecrementable && number > 0);
    for (const Handle<CommonPushButton>& button : {incrementButton, maxButton})
        button->SetInteractable(isIncrementable && number < max);
    countText->SetText(std::to_string(number));
}

REGISTER_COMPONENT(CommonSortButton);
REGISTER_COMPONENT(CommonItemSelectButton);
REGISTER_COMPONENT(CommonAutoRemakeConfigButton);
REGISTER_COMPONENT(RadioButtonPosition);
REGISTER_METHOD(RadioButtonPosition, ChangePosition);
REGISTER_COMPONENT(CommonButtonInputNumber);

} // namespace Orvel
