/*
 * Hosts the coin and ticket pages in one tabbed dialog and passes tab changes, button presses,
 * pauses and returns on to the page in front. currentContent stays empty until the dialog reports
 * a selected tab, so it is tested before each use. Show and Hide belong together, because the coin
 * page puts up a wallet bar in one and takes it down in the other.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/overlay_messages.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/produce_entity.h"
#include "town/produce/dialogs/bulk_produce_contents.h"
#include "view/view_layer.h"

namespace Orvel::Produce {
namespace {

/// Has the server fight many battles at once, for coins or for tickets.
class TownBulkProduceDialogLayer final : public ViewLayer {
public:
    // The values double as the dialog's tab indexes, in the start tab and in the tab handler's
    // cast, so their order must follow the order of the tabs.
    NESTED_ENUM(TabType, Coin, Ticket);

    struct ContentInfo {
        TabType tabType{};
        Handle<BulkProduceContentBase> content;
        FIELDS(tabType, content)
    };

private:
    void InitializeOnce() override
    {
        // This shows the page again with no Hide before it, so a page's Show has to bear being
        // called twice in a row.
        Broker::Receive<CloseResumeResultMessage>().Subscribe(this, [this] { ShowContent(); });
        dialog->OnClosed().Subscribe(this, [this] {
            HideContent();
            PopOwnView();
        });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType button) {
            if (button == ButtonType::Normal1 && currentContent)
                currentContent->ClickUse();
        });
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
            if (!isSelected)
                return;
            // Hide must reach the old page before currentContent moves on, or the coin page's
            // wallet bar would stay up over the ticket page.
            HideContent();
            currentContent = FindEquals(contentInfoList, &ContentInfo::tabType, static_cast<TabType>(index)).content;
            ShowContent();
        });
        // All pages are set up before the dialog opens, since a page needs its use button by the
        // time it is first shown.
        for (const ContentInfo& info : contentInfoList)
            info.content->Setup(*dialog);
    }

    void OnLayerAppearOnce() override
    {
        dialog->CurrentParameters().startTabIndex = ToInt(FirstTab());
        dialog->Open();
    }

    void OnLayerPause() override { HideContent(); }
    void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override { ShowContent(); }

    /// What is free comes first, then tickets that can be used.
    static TabType FirstTab()
    {
        const Ref<ProduceEntity> produce = EntityRepository::Get<ProduceEntity>();
        const ProduceBulkBattlePlayerStatus& today = *produce->BulkBattleStatus;
        // Once the day's ticket runs are used up, say 3 of 3, the coin tab opens even for a player
        // who still holds tickets.
        if (produce->IsFreeBulkBattle() ||
            today.today_executed_count_with_ticket >= today.today_limit_count_with_ticket)
            return TabType::Coin;

        const bool hasTicket = Any(Table<ConsumableItemData>(), [](const ConsumableItemData& item) {
            return item.EffectType == ConsumableItemEffectType::produce_bulk_battle_ticket &&
                   ToPossession(ItemType::consumable_item, item.Id) > 0;
        });
        return hasTicket ? TabType::Ticket : TabType::Coin;
    }

    void ShowContent()
    {
        if (currentContent)
            currentContent->Show();
    }

    void HideContent()
    {
        if (currentContent)
            currentContent->Hide();
    }

    std::vector<ContentInfo> contentInfoList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(contentInfoList, dialog)

    Handle<BulkProduceContentBase> currentContent;
};

REGISTER_COMPONENT(TownBulkProduceDialogLayer);

} // namespace
} // namespace Orvel::Produce
