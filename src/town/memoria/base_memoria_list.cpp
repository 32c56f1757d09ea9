/*
 * Wires the shared widgets of a memoria list and gives the subclass setters to show its results.
 * Presses on the filter, sort and order buttons go to the subclass's handlers, and it reports back
 * through SetupScroll and the other setters. OnWake readies the scroll, so it has to run before
 * cells are bound.
 */
#include "town/memoria/base_memoria_list.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/lists/edge_menus.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void MemoriaListPanel::OnWake()
{
    SetBadge(false);
    scroll->Initialize();
    filterButton->OnClickUp().Subscribe(this, [this] { OnClickFilter(); });
    sortButton->SortButton()->OnClickUp().Subscribe(this, [this] { OnClickSort(); });
    sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { OnClickOrder(); });
}

void MemoriaListPanel::SetActive(bool isActive)
{
    for (const Handle<EngineObject>& part : goParts)
        part->SetActive(isActive);
    isActive ? footerMenu->In() : footerMenu->Out();
}

void MemoriaListPanel::SetupScroll(int count, int heldCount, std::string_view noneKey)
{
    scroll->BindCells(count, [this](InfiniteGridCell& cell) { FillCell(Handle<InfiniteGridCell>(&cell)); });
    goEmpty->SetActive(count == 0);
    // The text is chosen by what is held: 0 shown of 12 held gives the filter's text, 0 of 0 gives
    // noneKey. With cells to show, the marker is hidden and its text left alone.
    if (count == 0)
        goEmpty->GetComponent<UILocalizationText>()->SetLocalizationKey(heldCount == 0 ? noneKey
                                                                                       : "TownMemoriaListLayer-Empty");
}

void MemoriaListPanel::SetPossession(int count)
{
    possessionText->Set(count);
}

void MemoriaListPanel::SetFilterState(bool isFilterOn)
{
    filterButton->SetStateOn(isFilterOn, true);
}

void MemoriaListPanel::SetSortName(std::string_view name)
{
    sortButton->SetText(name);
}

void MemoriaListPanel::SetSortAscendingOrder(bool isAscending)
{
    sortButton->SetIsAscendingOrder(isAscending);
}

} // namespace Orvel
