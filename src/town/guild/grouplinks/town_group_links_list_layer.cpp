/*
 * Lists boards as banners and opens the tapped one. CreateCellModels builds the models during
 * set-up, OnLayerAppearOnce binds them to the scroll and starts the entry animations, and a return
 * from the board view builds and binds them anew. A tapped index is looked up in bannerCellModels,
 * so the bound rows and that vector must stay in step.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/guild/group_links.h"
#include "town/guild/grouplinks/group_links_cells.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

/// A banner for each board that has started, or for those of the filter.
class TownGroupLinksListLayer final : public ViewLayerOf<TownGroupLinksListProperties> {
    static constexpr std::string_view layerInAnimationId = "in";

    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        scroll->Initialize();
        scroll->OnCellTapped().Subscribe(this, [this](int index) { OpenBoard(bannerCellModels.at(index)); });
        CreateCellModels();
    }

    void OnLayerAppearOnce() override
    {
        scroll->Bind<GroupLinksBannerCell>(bannerCellModels);
        for (const auto& tween : layerInAnimations)
            tween->RestartById(layerInAnimationId);
    }

    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/) override
    {
        // Other views that close above this one leave the banners as they are.
        if (viewName != ViewNames::TownGroupLinks)
            return;
        CreateCellModels();
        scroll->Bind<GroupLinksBannerCell>(bannerCellModels);
    }

    void CreateCellModels()
    {
        // No filter and an empty filter differ here: without one, every valid board gets a banner;
        // with an empty one, none does.
        const std::optional<std::vector<int>> filterIds = GetProperties()->FilterIds();
        bannerCellModels.clear();
        for (const auto& board : Table<GroupLinksData>().All()) {
            if (board->IsValid() && (!filterIds || Contains(*filterIds, board->Id)))
                bannerCellModels.emplace_back(*board, filterIds.value_or(std::vector<int>{}));
        }
    }

    // The filter travels with the model to the board view, so its arrows page through the same
    // boards; an empty list there means no filter.
    static void OpenBoard(const GroupLinksBannerCellModel& model)
    {
        const auto board = New<TownGroupLinksProperties>();
        board->SetSelectGroupLinksId(model.GroupLinks->GroupLinksId);
        board->SetFilteredGroupLinksIds(model.FilterIds);
        Director().Push(ViewNames::TownGroupLinks, board);
    }

    Handle<InfiniteGridScroll> scroll;
    std::vector<Handle<TweenAnimation>> layerInAnimations;
    Handle<CommonPushButton> closeButton;
    FIELDS(scroll, layerInAnimations, closeButton)

    std::vector<GroupLinksBannerCellModel> bannerCellModels;
};

REGISTER_COMPONENT(TownGroupLinksListLayer);

} // namespace
} // namespace Orvel::GroupLinks
