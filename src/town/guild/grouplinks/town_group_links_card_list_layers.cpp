/*
 * Shows the player's cards as a scrolling list, in the sort order stored for this view. The cards
 * are read from the entity once, at initialization; after that UpdateSort reorders the same
 * models, refreshes the sort button and rebinds the scroll. The order button re-sorts at once,
 * while a changed sort dialog or an UpdateGroupLinksEntity message sets a flag that is used up
 * when the layer resumes. The sort dialog is opened with the list's view name, so both work on the
 * same stored sort.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/lists/sort_dialog.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_cells.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

// Asked for afresh at each use and not kept in a field, so a re-sort works with what the manager
// holds at that moment.
Ref<SortData> StoredSort()
{
    // Newest first, until the player chooses.
    return ComponentLocator::Get<SortFilterDataManager>()->GetSortData(
        std::string(ViewNames::TownGroupLinksCardList), false, ToInt(GroupLinksSort::SortType::RegistrationDate));
}

/// Every card the player has opened, in the order he chose. A card opens its enhancement.
class TownGroupLinksCardListLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        scroll->Initialize();
        // The index counts in the models as last bound, so a change to their order must be
        // followed by a new Bind; UpdateSort does both.
        scroll->OnCellTapped().Subscribe(this, [this](int index) { OpenEnhance(models.at(index)); });
        sortButton->SortButton()->OnClickUp().Subscribe(this, [this] {
            const auto sort = New<GroupLinksSortProperties>();
            sort->SetViewName(std::string(ViewNames::TownGroupLinksCardList));
            // A new order is shown on the way back, with whatever else changed meanwhile.
            Director()
                .Push(ViewNames::TownGroupLinksSortDialog, sort)
                .OnResult(this, [this](const ListDialogAnswer& sorted) {
                    if (sorted.IsChanged())
                        isResumeRefresh = true;
                });
        });
        sortButton->OrderButton()->OnClickUp().Subscribe(this, [this] { FlipOrder(); });
        for (const auto& card : EntityRepository::Get<GroupLinksEntity>()->GetHasPlayerGroupLinksCards())
            models.emplace_back(card);
        // Decided once, since later steps reorder the models but add and remove none.
        alertRoot->SetActive(models.empty());
        UpdateSort();
    }

    void OnLayerEnter() override { sortInAnimation->Restart(); }

    void UpdateSort()
    {
        const Ref<SortData> sort = StoredSort();
        // The result replaces the models, so the next sort starts from this order, and cards equal
        // under its keys keep the places they have now.
        models = GroupLinksSort::ExecuteSort(models, *sort);
        sortButton->SetIsAscendingOrder(sort->IsAscending());
        sortButton->SetText(GroupLinksSort::GetSortLabel(static_cast<GroupLinksSort::SortType>(sort->SortType())));
        scroll->Bind<GroupLinksCardListCell>(models);
    }

    void FlipOrder()
    {
        const Ref<SortData> sort = StoredSort();
        sort->SetIsAscending(!sort->IsAscending());
        // Saved before UpdateSort, which asks the manager for the sort again.
        ComponentLocator::Get<SortFilterDataManager>()->SaveSortData(sort);
        UpdateSort();
    }

    static void OpenEnhance(const GroupLinksCardListCellModel& model)
    {
        const auto enhance = New<TownGroupLinksEnhanceDialogProperties>();
        enhance->SetGroupLinksCardId(model.PlayerCard->group_links_card_id);
        Director().Push(ViewNames::TownGroupLinksEnhanceDialog, enhance);
    }

    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) override
    {
        // Reading the flag also clears it: several messages lead to one re-sort, and a later
        // resume without news does nothing.
        if (std::exchange(isResumeRefresh, false))
            UpdateSort();
    }

    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> closeButton;
    Handle<CommonSortButton> sortButton;
    Handle<TweenAnimation> sortInAnimation;
    Handle<EngineObject> alertRoot;
    FIELDS(scroll, closeButton, sortButton, sortInAnimation, alertRoot)

    std::vector<GroupLinksCardListCellModel> models;
    bool isResumeRefresh = false;
};

/// Chooses the card list's key and direction.
REGISTER_SORT_DIALOG(TownGroupLinksSortDialogLayer, {.storedUnder = [](const Ref<Properties>& arguments) {
                         return PropertiesAs<GroupLinksSortProperties>(arguments)->ViewName();
                     }});

REGISTER_COMPONENT(TownGroupLinksCardListLayer);

} // namespace
} // namespace Orvel::GroupLinks
