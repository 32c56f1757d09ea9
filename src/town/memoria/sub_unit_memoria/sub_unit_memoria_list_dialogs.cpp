/*
 * Supplies the dialogs of the member-card list: a filter dialog, a sort dialog and the fragment
 * catalogue. The first two are registered as descriptions that point at the list's stored filter
 * and sort, so they share their state with the list through those names. The catalogue layer
 * builds and sorts its models once, binds them to a grid of cells, and opens its frame when the
 * layer appears. A tap comes back as an index into those models and pushes the detail dialog.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/member_filter_options.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_list_dialog_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_list_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::SubUnitMemoria {

/// A card of the fragment catalogue: its fragment's name and how many of them the player holds.
class SubUnitMemoriaFragmentDialogCell final : public InfiniteGridCell {
public:
    // Fills the cell from one model. A fragment without a name in the item tables shows blank
    // text, and a count of 0 is still written out.
    void Setup(const Ref<SubUnitMemoriaFragmentDialogModel>& model)
    {
        thumbnail->Setup(*model);
        nameText->SetDirectText(ToName(ItemType::sub_unit_memoria_fragment, model->SubUnitMemoria->Id).value_or(""));
        countText->SetDirectText(LocalizationText::Format("CommonItemThumbnail-01", model->FragmentQuantity));
    }

    void OnWake() override
    {
        // Subscribed on waking and not in Setup, so that filling the cell with another model adds
        // no second subscription.
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> countText;
    FIELDS(thumbnail, button, nameText, countText)
};

namespace {

// The member-card list's dialogs, kept under the list's own names.

REGISTER_FILTER_DIALOG(
    TownSubUnitMemoriaFilterDialogLayer,
    {.storedUnder = Always(SubUnitMemoriaSortFilter::FilterViewName),
     .groups = [](const Ref<Properties>&) -> std::vector<FilterGroup> {
         // The category index given here is the one that Passes later casts back to FilterType, so
         // the ticked values are matched against a card's CharacterIds.
         return {{MemberOptions(), ToInt(SubUnitMemoriaSortFilter::FilterType::Member)}};
     },
     .count =
         [](const Ref<Properties>& arguments, const FilterData& filter) {
             const auto models =
                 PropertiesAs<TownSubUnitMemoriaFilterDialogProperties>(arguments)->SubUnitMemoriaModels();
             // The cards kept come first, then the total: 3 kept out of 10 gives (3, 10). Counting
             // needs no order, so only the filter is run.
             return std::pair(Count(SubUnitMemoriaSortFilter::ExecuteFilter(models, filter)), Count(models));
         }});

// Calling StoredSort beforehand makes sure that the stored entry exists with this list's own
// default.
REGISTER_SORT_DIALOG(TownSubUnitMemoriaSortDialogLayer, {.storedUnder = Always(SubUnitMemoriaSortFilter::SortViewName),
                                                         .prepare = [] { SubUnitMemoriaSortFilter::StoredSort(); }});

/// Every member card that has been released, with how many of its fragments the player holds, even none.
class TownSubUnitMemoriaFragmentDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnClickFragment(int index) const;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    std::vector<Ref<SubUnitMemoriaFragmentDialogModel>> models;
};

void TownSubUnitMemoriaFragmentDialogLayer::InitializeOnce()
{
    // Without the entity the catalogue is still filled, with every count at 0.
    const auto entity = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    for (const Row<SubUnitMemoriaData>& card : Table<SubUnitMemoriaData>().All()) {
        if (!card->IsValid())
            continue;
        const auto record = entity ? entity->GetOrNull(card->Id) : nullptr;
        models.push_back(New<SubUnitMemoriaFragmentDialogModel>(card, record ? record->fragment_quantity : 0));
    }
    models = Sorted(models, [](const auto& a, const auto& b) {
        const auto key = [](const SubUnitMemoriaFragmentDialogModel& model) {
            // Rarity is negated so that the highest comes first, with the lower id first among
            // equals. Rarity 4 with id 20, rarity 4 with id 7 and rarity 3 with id 1 become (-4,
            // 20), (-4, 7) and (-3, 1), shown as ids 7, 20, 1.
            return std::pair(-ToInt(model.SubUnitMemoria->RarityType), model.SubUnitMemoria->Id);
        };
        return key(*a) < key(*b);
    });
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) { OnClickFragment(index); });
    // The models must have their final order by now, since OnClickFragment uses the tapped index
    // to look into the same vector.
    scroll->Bind<SubUnitMemoriaFragmentDialogCell>(models);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

void TownSubUnitMemoriaFragmentDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
}

// Opens the detail dialog in its fragment form, at maximum status and with the fragment count.
// This holds for cards that the player already owns too, because the catalogue treats each entry
// as a fragment.
void TownSubUnitMemoriaFragmentDialogLayer::OnClickFragment(int index) const
{
    // An index outside the models is ignored, which also covers an empty catalogue.
    if (index < 0 || index >= Count(models))
        return;
    const auto arguments = New<SubUnitMemoriaDetailProperties>();
    arguments->SetDialogType(SubUnitMemoriaDetailProperties::DetailDialogType::MaxStatus);
    arguments->SetSubUnitMemoriaId(models[index]->SubUnitMemoria->Id);
    arguments->SetIsFragment(true);
    arguments->SetIsDisplayFragmentCount(true);
    Director().Push(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
}

} // namespace

REGISTER_COMPONENT(SubUnitMemoriaFragmentDialogCell);
REGISTER_COMPONENT(TownSubUnitMemoriaFragmentDialogLayer);

} // namespace Orvel::SubUnitMemoria
