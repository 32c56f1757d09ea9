#pragma once

#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/memoria_filter_dialog.h"
#include "core/settings/sort_filter_data_manager.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <vector>

namespace Orvel {

class CommonSortList;

namespace Inventory {

/// What a filter dialog of the inventory answers: whether the applied ticks differ from the stored ones.
class PopInventoryFilterProperties : public Properties {
public:
    bool IsChanged = false;
};

/// What a sort dialog of the inventory answers.
class PopInventorySortProperties : public Properties {
public:
    bool IsChanged = false;
};

/// The members offered as ticks: those with a released avatar who are still in the group, or whom `characterIds`
/// names, in the order of the member lists.
std::vector<FilterOption> InventoryMemberOptions(const std::vector<int>& characterIds);

/// A filter dialog whose choice is stored under its own view's name, with a category of members. The derived dialog
/// says which members beyond the current ones to offer, where they go, and how many of its entries pass.
template <class T>
class BaseInventoryFilterDialogLayer : public ViewLayerOf<T> {
protected:
    /// Members who have left but must be offered.
    virtual std::vector<int> GetCharacterIds() = 0;
    virtual int GetMemberFilterIndex() = 0;
    /// Recounts with the ticks as they stand.
    virtual void UpdateFilter(const FilterData& filter) = 0;

    void SetPossessionText(int filteredCount, int maxCount) { possessionText->Format(filteredCount, maxCount); }

    void OnLayerAppearOnce() override
    {
        // An index out of range adds nothing.
        filterList->AddCheckBoxFilter(InventoryMemberOptions(GetCharacterIds()), GetMemberFilterIndex(), "");
        filterData = WireFilterDialog(
            this, filterList, dialog, this->GetView()->Name(),
            [this](const FilterData& filter) { UpdateFilter(filter); },
            [this](bool isChanged) { popProperties->IsChanged = isChanged; });
        dialog->OnClosed().Subscribe(this, [this] { this->Director().Pop(popProperties); });
        dialog->Open();
    }

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<PopInventoryFilterProperties> popProperties = New<PopInventoryFilterProperties>();
    Ref<FilterData> filterData;
};

/// A sort dialog whose choice is stored under its own view's name. Only its apply button is handled.
class BaseInventorySortDialogLayer : public ViewLayer {
protected:
    void OnLayerAppearOnce() override;

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<PopInventorySortProperties> popProperties = New<PopInventorySortProperties>();
};

} // namespace Inventory
} // namespace Orvel
