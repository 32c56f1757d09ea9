#pragma once

#include "town/memoria/base_memoria_list.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_list_model.h"

namespace Orvel {

class SubUnitMemoriaThumbnail;

namespace SubUnitMemoria {

/// One member card of the list, with its level or, for fragments, how many of them the card takes. Its list hears
/// its taps.
class SubUnitMemoriaListCell final : public InfiniteGridCell {
public:
    void Setup(const SubUnitMemoriaListModel& model);

    void OnWake() override;

private:
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> fragmentText;
    Handle<EngineObject> goBadge;
    FIELDS(thumbnail, button, levelText, fragmentText, goBadge)
};

/// The member cards that the player owns or collects the fragments of, with the bonuses that their levels add up to.
/// A tap opens a card's details.
class SubUnitMemoriaList final : public BaseMemoriaList<SubUnitMemoriaListCell> {
public:
    /// Reads the cards anew.
    void Refresh();
    void UpdateSortFilter() override;
    const SubUnitMemoriaSortFilter::Models& DisplayModels() const { return displayModels; }

    void OnWake() override;

private:
    void OnUpdateCell(Handle<SubUnitMemoriaListCell> cell) override;
    void OnClickFilter() override;
    void OnClickSort() override;
    void OnClickOrder() override;
    void OnClickSubUnitMemoria(int cellIndex);
    void OnClickBonusInformation();

    Handle<CommonPushButton> bonusInformationButton;
    Handle<UILocalizationText> produceExpBonusText;
    Handle<UILocalizationText> produceDropBonusText;
    Handle<UILocalizationText> trainingBonusText;
    Handle<CommonPushButton> subUnitMemoriaFragmentButton;
    FIELDS_WITH_BASE(MemoriaListPanel, bonusInformationButton, produceExpBonusText, produceDropBonusText,
                     trainingBonusText, subUnitMemoriaFragmentButton)

    SubUnitMemoriaSortFilter::Models models;
    SubUnitMemoriaSortFilter::Models displayModels;
};

} // namespace SubUnitMemoria
} // namespace Orvel
