/*
 * Declares the centre's card list and the cell that shows one entry of it. A cell takes a
 * MemoriaCellData, which stands for an owned card or for fragments, and has a separate setup for
 * the two kinds. The list keeps two vectors of references to the same kind of cell data, so an
 * entry can sit in both without being copied, and it overrides the base list's hooks for cell
 * updates and for the filter, sort and order buttons.
 */
#pragma once

#include "town/memoria/base_memoria_list.h"
#include "town/memoria/list/memoria_sort_filter.h"

namespace Orvel {

class CommonBadge;
class CommonMemoriaBonus;
class MemoriaThumbnail;
struct MemoriaMakeResponse;

namespace Memoria {

/// One card or fragment of the centre's memoria list. Its list hears its taps.
class MemoriaListCell final : public InfiniteGridCell {
public:
    void Setup(const MemoriaCellData& cellData);

    void OnWake() override;

private:
    void SetupFragment(const MemoriaCellData& cellData);
    void SetupMemoria(const MemoriaCellData& cellData);

    Handle<CommonPushButton> button;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<UILocalizationText> memoriaLabelText;
    Handle<UILocalizationText> fragmentLabelText;
    Handle<CommonMemoriaBonus> commonMemoriaBonus;
    Handle<EngineObject> equipmentIcon;
    Handle<CommonBadge> fragmentBadge;
    Handle<EngineObject> favoriteIcon;
    FIELDS(button, memoriaThumbnail, memoriaLabelText, fragmentLabelText, commonMemoriaBonus, equipmentIcon,
           fragmentBadge, favoriteIcon)
};

/// The centre's cards and the fragments of those not yet owned. A tap opens a card, or makes one from fragments that
/// are enough.
class CenterMemoriaList final : public BaseMemoriaList<MemoriaListCell> {
public:
    // TownMemoriaListLayer calls this whenever it appears and again on MakedMemoriaMessage, so it
    // has to bear repeated calls on one instance.
    void Refresh();
    void UpdateSortFilter() override;
    // Returns the list's own vector, not a copy, so its contents change when the list does.
    const MemoriaSortFilter::Cells& DisplayModels() const { return displayModels; }

    void OnWake() override;

private:
    void OnUpdateCell(Handle<MemoriaListCell> cell) override;
    void OnClickFilter() override;
    void OnClickSort() override;
    void OnClickOrder() override;
    void OnClickCell(int cellIndex);
    void MakeMemoria(int fragmentId);
    void EnqueueResults(const MemoriaMakeResponse& response) const;

    std::string receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Content-Title";
    std::string receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Content-Header";
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    FIELDS_WITH_BASE(MemoriaListPanel, receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey,
                     convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey)

    MemoriaSortFilter::Cells models;
    MemoriaSortFilter::Cells displayModels;
};

} // namespace Memoria
} // namespace Orvel
