/*
 * Shows what a grant brought in two dialogs, one for items received and one for things that were
 * converted. Both read their lists from the view's properties and fill a grid with one cell for
 * each row. Repeated items are first merged into one row, which adds up the counts inside the
 * property lists themselves, so whatever needs the single entries has to read them before. Style
 * conversions go to the grid unmerged.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

bool IsSameItem(const CommonItemListContent& a, const CommonItemListContent& b)
{
    return a.ItemType == b.ItemType && a.Id == b.Id;
}

/// Pieces of equipment are separate possessions, and never merge.
bool Absorb(CommonItemListContent& row, const CommonItemListContent& grant)
{
    // Testing the grant's type is enough: a row of equipment meeting another kind of grant already
    // fails the comparison of types.
    if (grant.ItemType == ItemType::equipment || !IsSameItem(row, grant))
        return false;
    row.AddCount(grant.Count);
    return true;
}

bool Absorb(CommonItemConvertContent& row, const CommonItemConvertContent& conversion)
{
    // What was converted decides the row, and the result is not compared. The row keeps the After
    // of its first entry, and later counts are added to it.
    if (!IsSameItem(row.Before, conversion.Before))
        return false;
    row.Before.AddCount(conversion.Before.Count);
    row.After.AddCount(conversion.After.Count);
    return true;
}

/// One row for each item, in the order of first appearance. Its first entry is left holding the total.
template <class Content>
std::vector<Content> Merge(std::vector<Content>& entries)
{
    // Points into entries and copies nothing, so entries must not grow or shrink while the rows
    // are in use. The copies are made at the end, when the totals are complete.
    std::vector<Content*> rows;
    for (Content& entry : entries) {
        // Absorb does the adding as a side effect of the search. Entries of 5 A, 2 B and 3 A give
        // the rows 8 A and 2 B: the third is absorbed by the first and gets no row. Rows never
        // repeat an item that can merge, so at most one of them takes the entry.
        if (!Any(rows, [&](Content* row) { return Absorb(*row, entry); }))
            rows.push_back(&entry);
    }
    return Select(rows, [](const Content* row) { return *row; });
}

/// Lists the items that an answer granted.
class CommonItemReceivedDialogLayer final : public ViewLayerOf<CommonItemReceivedDialogProperties> {
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<Text> dialogBody;
    FIELDS(dialog, gridScroll, dialogBody)
};

void CommonItemReceivedDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    dialog->OnClosed().Subscribe(this, [this] {
        // Undoes the PauseUnveiling(false) with which the opening ends, before the layer is
        // popped.
        PauseUnveiling(true);
        PopOwnView();
    });
    dialog->CurrentParameters().titleLocalization = arguments->DialogHead();
    dialog->Open();
    // Counts the entries as granted and not the rows: 5 A, 2 B and 3 A make 3 here, though the
    // grid shows two rows.
    dialogBody->SetText(LocalizationText::Format(arguments->DialogBody(), Count(arguments->ReceivedItems)));

    // Subscribed before the grid is filled, so that cells created by the filling get the setting
    // too. The lambda holds the arguments itself and does not go through the layer.
    gridScroll->Settings().OnCellCreated().Subscribe(this, [arguments](const Handle<InfiniteGridCell>& cell) {
        cell.As<CommonItemListCell>()->SetHideTooltipDetailButton(arguments->IsHideTooltipDetailButton());
    });
    FillGrid<CommonItemListCell>(*gridScroll, Merge(arguments->ReceivedItems));
    PauseUnveiling(false);
}

/// An item or a costume, and the item that it became.
class CommonItemConvertCell final : public InfiniteGridCell {
public:
    void Setup(const CommonItemConvertContent& content)
    {
        // Both overloads set the choice each time, because a cell that served one kind of content
        // may be given the other. The cell for the result is shared and stays as it is.
        ShowStyle(false);
        beforeCell->Setup(content.Before);
        afterCell->Setup(content.After);
    }

    void Setup(const CommonStyleConvertContent& content)
    {
        ShowStyle(true);
        beforeCellForStyle->Setup(content.Before);
        afterCell->Setup(content.After);
    }

private:
    void ShowStyle(bool isStyle)
    {
        beforeCell->SetActive(!isStyle);
        beforeCellForStyle->SetActive(isStyle);
    }

    Handle<CommonItemListCell> beforeCell;
    Handle<CommonStyleListCell> beforeCellForStyle;
    Handle<CommonItemListCell> afterCell;
    FIELDS(beforeCell, beforeCellForStyle, afterCell)
};

/// Lists what the server turned into something else on granting it.
class CommonItemConvertDialogLayer final : public ViewLayerOf<CommonItemConvertDialogProperties> {
    void OnLayerAppearOnce() override;

    // The layer's own keys, used when the caller passes an empty one.
    std::string dialogTitleLocalization;
    std::string dialogBodyLocalization;
    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<Text> dialogBody;
    FIELDS(dialogTitleLocalization, dialogBodyLocalization, dialog, gridScroll, dialogBody)
};

void CommonItemConvertDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    const std::string titleKey = arguments->DialogTitleLocalization();
    const std::string bodyKey = arguments->DialogBodyLocalization();

    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // Set before Open, and chosen separately from the body: a caller may replace the title and
    // keep the usual text.
    dialog->CurrentParameters().titleLocalization = titleKey.empty() ? dialogTitleLocalization : titleKey;
    dialog->Open();
    dialogBody->SetText(LocalizationText::Get(bodyKey.empty() ? dialogBodyLocalization : bodyKey));

    // The two lists are alternatives. If there are any style results, ConvertResults is not shown.
    if (!arguments->ConvertStyleResults.empty())
        FillGrid<CommonItemConvertCell>(*gridScroll, arguments->ConvertStyleResults);
    else
        FillGrid<CommonItemConvertCell>(*gridScroll, Merge(arguments->ConvertResults));
}

REGISTER_COMPONENT(CommonItemReceivedDialogLayer);
REGISTER_COMPONENT(CommonItemConvertCell);
REGISTER_COMPONENT(CommonItemConvertDialogLayer);

} // namespace
} // namespace Orvel
