/*
 * Draws the contents of a set box as choosable cells, and the box itself as a thumbnail. Building
 * a cell model looks up the master rows that the content's kind needs, and Setup later turns those
 * rows and the player's holdings into texts. A tap goes through SetIsOn, which writes the model
 * and the button, and on to OnUpdateToggle when the drawn state differs. Cells can be set up again
 * with another model, so Setup writes every part afresh.
 */
#include "town/inventory/boxes/set_treasure_box_widgets.h"

#include "common/dialogs/items/treasure_box_utility.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Inventory {

REGISTER_COMPONENT(SetTreasureBoxCell);
REGISTER_COMPONENT(SetTreasureBoxThumbnail);

// The row must not be null, as it is read at once. Only the fields of the content's own kind are
// filled, so Setup has to check the others before use.
SetTreasureBoxCellModel::SetTreasureBoxCellModel(Row<TreasureBoxSelectData> row) : SelectData(std::move(row))
{
    const int id = SelectData->ItemId;
    switch (SelectData->ItemType) {
    case ItemType::memoria_fragment:
        MemoriaFragmentData = Table<Orvel::MemoriaFragmentData>().FirstOrDefaultWithErrorLog(id);
        break;
    case ItemType::avatar_fragment: SubUnitData = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id); break;
    case ItemType::equipment_fragment:
        EquipmentFragmentData = Table<Orvel::EquipmentFragmentData>().FirstOrDefaultWithErrorLog(id);
        // The level is reached through the fragment's destination equipment, so without a fragment
        // row there is no level row either and Setup shows level 0.
        if (EquipmentFragmentData)
            EquipmentLevelData = Table<Orvel::EquipmentLevelData>().FirstWhere(
                &EquipmentLevelData::EquipmentId, EquipmentFragmentData->DestinationEquipmentId);
        break;
    // Avatar fragments never get here and keep an empty ItemName; Setup takes their name from the
    // avatar row.
    default: ItemName = ToName(SelectData->ItemType, id).value_or(""); break;
    }
}

int SetTreasureBoxCellModel::Quantity() const
{
    return SelectData->Quantity;
}

void SetTreasureBoxCell::OnWake()
{
    // A tap can only turn the cell on. Turning it off is left to whoever calls SetIsOn(false).
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            SetIsOn(true);
    });
}

// shownOn remembers what this cell last drew, not what the model says. A cell last drawn off that
// receives a model with IsOn true gets false back from the exchange, so OnUpdateToggle(true) runs;
// a second call with true gets true back and stops there.
void SetTreasureBoxCell::SetIsOn(bool value)
{
    if (!model)
        return;
    model->IsOn = value;
    button->SetIsOn(value);
    // The button's own on and off: a cell that is drawn again as it was changes nothing.
    if (std::exchange(shownOn, value) != value)
        OnUpdateToggle(value);
}

void SetTreasureBoxCell::OnUpdateToggle(bool isOn)
{
    if (!model)
        return;
    // Only choosing is announced; turning off just makes the button tappable again.
    if (isOn)
        PublishMessage();
    button->SetInteractable(!isOn);
}

// No bottom text hides that line, while an empty string would leave it active. The active flag is
// written both ways, so a cell that hid the line shows it again for its next content.
void SetTreasureBoxCell::SetTexts(std::string name, std::string left, std::string right,
                                  std::optional<std::string> bottom)
{
    nameText->SetDirectText(name);
    bodyLeftText->SetDirectText(left);
    bodyRightText->SetDirectText(right);
    bottomText->SetActive(bottom.has_value());
    if (bottom)
        bottomText->SetDirectText(*bottom);
}

void SetTreasureBoxCell::Setup(const Ref<Model>& given)
{
    model = given;
    // The model has to be stored first, because SetIsOn returns early without one.
    SetIsOn(model->IsOn);
    // Only the unlocked avatar case below turns the cover on, so a reused cell must start without
    // it.
    disableCover->SetActive(false);
    const auto& content = model->Content;
    const auto& row = *content.SelectData;
    const int quantity = content.Quantity();
    const auto possession = [](ItemType type, int id) { return ToPossession(type, id); };
    const auto held = LocalizationText::Get("TownInventorySetTreasureBoxDialogLayer-Possession");

    // This covers every content that resolves to an avatar, not just avatar fragments, and returns
    // before the switch. The picture is the avatar's fragment in each case; the name and the held
    // count still depend on the row's own type.
    if (const auto avatar = TreasureBoxUtility::GetTreasureThumbnailSubUnitAvatar(row.ItemType, row.ItemId)) {
        itemThumbnail->Setup(ItemType::avatar_fragment, avatar->Id, quantity);
        itemThumbnail->HideOuterBottom();
        const bool isFragment = row.ItemType == ItemType::avatar_fragment;
        const std::string name = isFragment ? avatar->Name : content.ItemName;
        if (IsOpen(*avatar)) {
            SetTexts(name, LocalizationText::Get("SetTreasureBoxCell-Unlocked"), "", std::nullopt);
            disableCover->SetActive(true);
        } else if (isFragment) {
            SetTexts(name, held,
                     LocalizationText::Format("format_separator", possession(ItemType::avatar_fragment, avatar->Id)),
                     LocalizationText::Format("TownInventorySetTreasureBoxDialogLayer-OtherFragmentDetail",
                                              avatar->RequiredFragment));
        } else {
            SetTexts(name, held, LocalizationText::Format("format_separator", possession(row.ItemType, row.ItemId)),
                     std::nullopt);
        }
        return;
    }

    itemThumbnail->Setup(row.ItemType, row.ItemId, quantity);
    switch (row.ItemType) {
    case ItemType::equipment_fragment: {
        // Missing master rows still give a drawn cell, with an empty name and zeros.
        const auto& fragment = content.EquipmentFragmentData;
        SetTexts(fragment ? fragment->Name : "",
                 LocalizationText::Format("TownInventorySetTreasureBoxDialogLayer-Level",
                                          content.EquipmentLevelData ? content.EquipmentLevelData->EquipmentLevel : 0),
                 LocalizationText::Format("SetTreasureBoxCell-EquipmentFragmentRightText",
                                          fragment ? fragment->NecessaryNumber : 0),
                 LocalizationText::Format("SetTreasureBoxCell-EquipmentFragmentPossession",
                                          possession(row.ItemType, row.ItemId)));
        return;
    }
    case ItemType::memoria_fragment: {
        const auto& fragment = content.MemoriaFragmentData;
        const auto record = EntityRepository::Get<MemoriaFragmentEntity>()->GetOrNull(row.ItemId);
        // No record counts as not complete. Once the memoria is open or can be opened, a fixed
        // text takes the place of the held count.
        const bool complete = record && (record->IsOpen() || record->IsOpenable());
        const auto memoria = fragment ? fragment->Memoria() : nullptr;
        SetTexts(fragment ? fragment->FullName().value_or("") : "", held,
                 complete ? LocalizationText::Get("CommonPossessionText-MemoriaFragment")
                          : LocalizationText::Format("format_separator", possession(row.ItemType, row.ItemId)),
                 LocalizationText::Format("TownInventorySetTreasureBoxDialogLayer-OtherFragmentDetail",
                                          memoria ? memoria->RequiredFragment() : 0));
        return;
    }
    default:
        SetTexts(content.ItemName, held,
                 LocalizationText::Format("format_separator", possession(row.ItemType, row.ItemId)), std::nullopt);
        return;
    }
}

// The held count comes from the caller and is not looked up here. An unknown id empties the name
// and leaves the picture untouched.
void SetTreasureBoxThumbnail::Setup(int id, int64_t possession)
{
    const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(id);
    nameText->SetDirectText(box ? box->Name : "");
    if (box)
        itemThumbnail->Set(box->ThumbnailId, possession);
}

} // namespace Orvel::Inventory
