/*
 * Builds the dialog with a stand's level chart from the id and level handed over in its
 * properties. The title is set and the dialog opened at initialization; the rows are filled when
 * the layer first appears, one for each list that ChartEffectLists returns.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "town/guild/flower_stand/flower_stand_properties.h"
#include "town/guild/flower_stand/flower_stand_widgets.h"
#include "view/view_layer.h"

namespace Orvel::FlowerStand {
namespace {

/// A stand's levels, each with what it unlocks, and a mark on those the stand has reached.
class TownFlowerStandDetailDialogLayer final : public ViewLayerOf<TownFlowerStandDetailDialogProperties> {
    void InitializeOnce() override
    {
        // The view is popped only once the dialog reports itself closed.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        const auto stand = Table<FlowerStandData>().FirstOrDefaultWithErrorLog(GetProperties()->Id());
        // A stand missing from the table leaves the name in the title empty, and the dialog still
        // opens.
        dialog->CurrentParameters().title = LocalizationText::Format(titleKey, stand ? stand->Name : std::string());
        dialog->Open();
    }

    void OnLayerAppearOnce() override
    {
        const int id = GetProperties()->Id();
        const int reached = GetProperties()->Level();
        unlockEffectsList = ChartEffectLists(id);
        while (chartCellList.size() < unlockEffectsList.size()) {
            const auto row = Instantiate(chartCell, content->GetTransform());
            row->Index = static_cast<int>(chartCellList.size());
            chartCellList.push_back(row);
        }
        for (size_t i = 0; i < chartCellList.size(); ++i) {
            chartCellList[i]->SetActive(i < unlockEffectsList.size());
            if (i < unlockEffectsList.size()) {
                // The lists come in level order, so list i stands for level i + 1. With a reached
                // level of 3, i = 2 is level 3 and gets the mark, while i = 3 is level 4 and does
                // not.
                const int level = static_cast<int>(i) + 1;
                chartCellList[i]->Setup(unlockEffectsList[i], level, reached >= level);
            }
        }
        // The pattern row is hidden after the clones are made, since it shows no level itself.
        chartCell->SetActive(false);
        // The gauge is put straight at its value, as nothing has been offered here.
        thumbnail->Setup(id, false, true);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<FlowerStandCell> thumbnail;
    Handle<FlowerStandEffectChartCell> chartCell;
    Handle<EngineObject> content;
    std::string titleKey = "TownFlowerStandDetailDialogLayer-01";
    FIELDS(dialog, thumbnail, chartCell, content, titleKey)

    std::vector<Handle<FlowerStandEffectChartCell>> chartCellList;
    std::vector<EffectLines> unlockEffectsList;
};

REGISTER_COMPONENT(TownFlowerStandDetailDialogLayer);

} // namespace
} // namespace Orvel::FlowerStand
