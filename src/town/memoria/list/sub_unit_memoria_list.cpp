/*
 * Lists the member cards and collected fragments together with their level bonuses. Refresh reads
 * the bonuses and rebuilds models, then UpdateSortFilter derives displayModels from them by the
 * stored filter and sort and hands the counts and labels to the panel. Cell indices refer to
 * displayModels, both when a cell is filled and when it is tapped. A change of order thus reruns
 * the second step alone, while new player data needs Refresh.
 */
#include "town/memoria/list/sub_unit_memoria_list.h"

#include "base/containers/collections.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_list_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::SubUnitMemoria {

void SubUnitMemoriaListCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void SubUnitMemoriaListCell::Setup(const SubUnitMemoriaListModel& model)
{
    thumbnail->Setup(model);
    // Both texts are switched at each setup, so a cell that last showed fragments comes out right
    // when it is given a card.
    fragmentText->SetActive(model.IsFragment);
    levelText->SetActive(!model.IsFragment);
    if (model.IsFragment)
        fragmentText->Format(model.FragmentQuantity, model.RequiredFragmentQuantityForOpen);
    else
        levelText->Format(model.Level, model.MaxLevel());
    goBadge->SetActive(model.IsBadge);
}

void SubUnitMemoriaList::OnWake()
{
    // The override replaces the base setup unless that is called here.
    MemoriaListPanel::OnWake();
    scroll->OnCellTapped().Subscribe(this, [this](int cellIndex) {
        // The layer hides this list by deactivating it, so a tap reported while it is hidden is
        // dropped.
        if (IsActiveInHierarchy())
            OnClickSubUnitMemoria(cellIndex);
    });
    bonusInformationButton->OnClickUp().Subscribe(this, [this] { OnClickBonusInformation(); });
    subUnitMemoriaFragmentButton->OnClickUp().Subscribe(
        this, [] { ViewDirector::Current().Push(ViewNames::TownSubUnitMemoriaFragmentDialog); });
}

void SubUnitMemoriaList::Refresh()
{
    // Before the entity has arrived the bonuses are shown as 0 rather than left with old text.
    const auto entity = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    const auto bonus = [&](SubUnitMemoriaLevelUpBonusEffectType type) {
        return entity ? entity->GetBonusValue(type) : 0.0f;
    };
    produceExpBonusText->Format(bonus(SubUnitMemoriaLevelUpBonusEffectType::produce_exp_up_ratio));
    produceDropBonusText->Format(bonus(SubUnitMemoriaLevelUpBonusEffectType::produce_drop_up_ratio));
    trainingBonusText->Format(bonus(SubUnitMemoriaLevelUpBonusEffectType::train_sub_unit_limit_up_ratio));

    models = SubUnitMemoriaSortFilter::BuildModels();
    // Looks at the full models, so a badge on a card that the filter hides still counts.
    SetBadge(std::ranges::any_of(models, [](const auto& model) { return model->IsBadge; }));
    UpdateSortFilter();
}

void SubUnitMemoriaList::UpdateSortFilter()
{
    const auto filter = SubUnitMemoriaSortFilter::StoredFilter();
    const auto sort = SubUnitMemoriaSortFilter::StoredSort();
    displayModels = SubUnitMemoriaSortFilter::ExecuteSortFilter(models, *filter, *sort);
    SetupScroll(Count(displayModels), Count(models), "TownSubUnitMemoriaList-None");
    // Counts cards among the displayed cells: 10 shown, 3 of them fragments, give 7.
    SetPossession(Count(displayModels, [](const auto& model) { return !model->IsFragment; }));
    SetFilterState(filter->UseFilter());
    SetSortName(
        SubUnitMemoriaSortFilter::GetSortLabel(static_cast<SubUnitMemoriaSortFilter::SortType>(sort->SortType())));
    SetSortAscendingOrder(sort->IsAscending());
}

void SubUnitMemoriaList::OnUpdateCell(Handle<SubUnitMemoriaListCell> cell)
{
    // The index may lie outside displayModels, for instance after a filter has shortened it; such
    // a cell is left as it was.
    if (cell && cell->Index() >= 0 && cell->Index() < Count(displayModels))
        cell->Setup(*displayModels[cell->Index()]);
}

void SubUnitMemoriaList::OnClickFilter()
{
    const auto arguments = New<TownSubUnitMemoriaFilterDialogProperties>();
    // The unfiltered models go in, so cards that the present filter hides are among them too.
    arguments->SetSubUnitMemoriaModels(models);
    ViewDirector::Current().Push(ViewNames::TownSubUnitMemoriaFilterDialog, arguments);
}

void SubUnitMemoriaList::OnClickSort()
{
    ViewDirector::Current().Push(ViewNames::TownSubUnitMemoriaSortDialog);
}

void SubUnitMemoriaList::OnClickOrder()
{
    const auto sort = SubUnitMemoriaSortFilter::StoredSort();
    sort->SetIsAscending(!sort->IsAscending());
    // Saved before the list is updated, since UpdateSortFilter fetches the stored sort again.
    ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
    UpdateSortFilter();
}

void SubUnitMemoriaList::OnClickSubUnitMemoria(int cellIndex)
{
    // A tap from before the last refresh may name a cell that is gone.
    if (cellIndex < 0 || cellIndex >= Count(displayModels))
        return;
    const SubUnitMemoriaListModel& model = *displayModels[cellIndex];
    using DetailDialogType = SubUnitMemoriaDetailProperties::DetailDialogType;
    const auto arguments = New<SubUnitMemoriaDetailProperties>();
    arguments->SetDialogType(model.IsFragment ? DetailDialogType::MaxStatus : DetailDialogType::Self);
    arguments->SetSubUnitMemoriaId(model.SubUnitMemoria->Id);
    arguments->SetIsFragment(model.IsFragment);
    arguments->SetIsDisplayFragmentCount(true);
    ViewDirector::Current().Push(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
}

void SubUnitMemoriaList::OnClickBonusInformation()
{
    const auto arguments = New<SubUnitMemoriaLevelBonusInformationProperties>();
    // Opens focused on the first of the three bonuses that Refresh shows.
    arguments->SetFocusBonusType(ToInt(SubUnitMemoriaLevelUpBonusEffectType::produce_exp_up_ratio));
    ViewDirector::Current().Push(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog, arguments);
}

REGISTER_COMPONENT(SubUnitMemoriaListCell);
REGISTER_COMPONENT(SubUnitMemoriaList);

} // namespace Orvel::SubUnitMemoria
