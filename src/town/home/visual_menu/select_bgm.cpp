/*
 * Builds the list of home music, marks which rows the player holds, has chosen or has not seen,
 * and plays the piece that is picked. Initialize makes one shared model for each listed row,
 * Refresh sets the new marks, and SetupScroll binds the models to the cells, so Initialize must
 * run before the others. PlayBgm changes the models and then refreshes the scroll, since a cell
 * does not watch its model.
 */
#include "town/home/visual_menu/select_bgm.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/tables/media/sounds.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

class SelectBgmCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<SelectBgmCellModel>& row)
    {
        // Kept so that the tap handler, subscribed once in OnWake, reads whichever row the cell
        // shows now.
        model = row;
        title->SetText(row->SwitchBgm->Name);
        price->SetActive(!row->HasBgm);
        if (!row->HasBgm) {
            price->Setup(ExchangeBgmPrice(), ItemType::medal, ExchangeBgmMedalId());
            price->SetPriceColor(row->IsShortage);
        }
        // The chosen row takes no taps, so the same music is not chosen twice in a row.
        button->SetInteractable(!row->IsSelect);
        button->SetIsOn(row->IsSelect);
        badge->SetActive(row->IsNew);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            ReportTap();
            // A tap on music still to be exchanged for leaves the button off, as the player may
            // yet refuse.
            button->SetIsOn(model->HasBgm);
        });
    }

private:
    Handle<CommonPushButton> button;
    Handle<Price> price;
    Handle<Text> title;
    Handle<EngineObject> badge;
    FIELDS(button, price, title, badge)

    Ref<SelectBgmCellModel> model;
};

REGISTER_COMPONENT(SelectBgmCell);

} // namespace

int ExchangeBgmMedalId()
{
    return ToValue(CommonSettingType::exchange_bgm_medal_id);
}

int ExchangeBgmPrice()
{
    return ToValue(CommonSettingType::exchange_bgm_medal_quantity);
}

SelectBgmCellModel::SelectBgmCellModel(Row<SwitchBgmData> switchBgm) : SwitchBgm(std::move(switchBgm))
{
    const auto current = EntityRepository::Get<PlayerHomePhotoEntity>()->Setting()->GetCurrentSwitchBgm();
    Update(current && current->Id == SwitchBgm->Id);
}

void SelectBgmCellModel::Update(bool isSelect)
{
    IsSelect = isSelect;
    HasBgm = !SwitchBgm->IsExchangeTarget() ||
             EntityRepository::Get<PlayerExchangedBgmEntity>()->HasBgm(SwitchBgm->ExchangeBgmId);
    // At a price of 5, holding 4 is a shortage and holding 5 is not.
    IsShortage = ToPossession(ItemType::medal, ExchangeBgmMedalId()) < ExchangeBgmPrice();
}

void SelectBgmTop::Initialize()
{
    for (const auto& bgm : OrderBy(Table<SwitchBgmData>().All(), &SwitchBgmData::Order)) {
        const auto model = New<SelectBgmCellModel>(bgm);
        // A home play target is listed even when it is not held, so that it can be offered for
        // exchange. Other exchange music appears only if it is already held.
        if (bgm->IsHomePlayTarget() || (bgm->IsExchangeTarget() && model->HasBgm))
            selectBgmCellModels.push_back(model);
    }
    scroll->Initialize();
}

void SelectBgmTop::Refresh()
{
    const auto seen = StoredSettingsJson::GetPrefs<JsonUtilityArray<int>>(StoredSettingsKeys::HomeBgmIds());
    JsonUtilityArray<int> listed;
    for (const auto& model : selectBgmCellModels) {
        // With nothing stored, each row is new. With 1 and 2 stored and rows 1, 2 and 3 listed,
        // only 3 is.
        model->RefreshBadge(!seen || !Contains(seen->array, model->SwitchBgm->Id));
        listed.array.push_back(model->SwitchBgm->Id);
    }
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::HomeBgmIds(), listed);
    scroll->Refresh();
}

void SelectBgmTop::SetupScroll()
{
    scroll->Bind<SelectBgmCell>(selectBgmCellModels);
    // The index is negative when the chosen music is not listed, and the scroll then stays where
    // it is.
    if (const int chosen = FindIndex(selectBgmCellModels, &SelectBgmCellModel::IsSelect); chosen >= 0)
        scroll->ScrollViewIndexToCenter(chosen);
}

void SelectBgmTop::PlayBgm(const SwitchBgmData& switchBgm)
{
    PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), switchBgm.FileName);
    // Updates every row, because an exchange changes what is held and may leave too few medals for
    // the others.
    for (const auto& model : selectBgmCellModels)
        model->Update(model->SwitchBgm->Id == switchBgm.Id);
    scroll->Refresh();
}

Stream<Ref<SelectBgmCellModel>> SelectBgmTop::OnBgmTapped() const
{
    return scroll->OnCellTapped().Select([this](int index) { return At(selectBgmCellModels, index); });
}

Possession SelectBgmTop::GetPossession() const
{
    return {Count(selectBgmCellModels, &SelectBgmCellModel::HasBgm), Count(selectBgmCellModels)};
}

REGISTER_COMPONENT(SelectBgmTop);

} // namespace Orvel
