/*
 * Fills a grid of reward steps from the models in the arguments and scrolls it to the player's
 * progress. The frame gets its title before it opens, and the grid is initialized, bound and only
 * then scrolled, since the position refers to the bound cells.
 */
#include "base/containers/collections.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The list opens with so many steps in sight above the first that is done.
constexpr int StepsAhead = 3;

/// Shows an event's ladder of rewards, and how far up it the player is.
class CommonPointRewardDialogLayer final : public ViewLayerOf<PointRewardProperties> {
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> currentPointText;
    Handle<UILocalizationText> commentText;
    FIELDS(dialog, scroll, currentPointText, commentText)
};

void CommonPointRewardDialogLayer::OnLayerAppearOnce()
{
    const Ref<PointRewardProperties> arguments = GetProperties();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->CurrentParameters().titleLocalization = arguments->TitleLocalizationKey();
    dialog->Open();
    currentPointText->Set(arguments->TotalPoint());
    commentText->SetLocalizationKey(arguments->CommentLocalizationKey());

    scroll->Initialize();
    // The callback holds the arguments itself, so the models outlive this method for cells that
    // are filled later. The cast is to a reference, and so throws if a cell is of another type.
    scroll->BindCells(Count(arguments->Models), [arguments](InfiniteGridCell& cell) {
        dynamic_cast<CommonPointRewardCell&>(cell).Setup(*At(arguments->Models, cell.Index()),
                                                         arguments->IconDisplayType());
    });

    // The models run from the top down, so the first that is cleared or received is the highest
    // one reached. If that is index 7, the list scrolls to index 4; if there is none, it goes to
    // the bottom, where the ladder starts.
    if (const int reached = FindIndex(arguments->Models, &IPointRewardCellModel::IsClearOrGet); reached >= 0)
        scroll->ScrollToViewIndex(reached - StepsAhead, true);
    else
        scroll->ScrollToBottom();
}

REGISTER_COMPONENT(CommonPointRewardDialogLayer);

} // namespace
} // namespace Orvel
