/*
 * Runs the inventory screen: a layer that holds the lists of the tabs, and a footer whose buttons
 * follow the tab shown. A tab button leads to the layer's OnGroupValueChanged, which records the
 * tab in the properties and passes the index to the lists; the chosen list then broadcasts its
 * tab, and the footer swaps menus in answer. Filter taps go the other way, from the footer's
 * stream to the layer, which asks the matching list to open its dialog. The current tab is held
 * twice, in the properties and in the footer's currentTabType, so a tab change has to take this
 * whole path.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/lists/edge_menus.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/item_messages.h"
#include "messages/player_messages.h"
#include "network/apis/player/player_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "town/inventory/inventory_filter_dialog_properties.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_sort_filter_dialog_base.h"
#include "town/inventory/rainbow/rainbow_fragment_lists.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

// Read from the entity on each call, so the lock check after a rank up works with the rank of that
// moment.
int PlayerRank()
{
    return EntityRepository::Get<PlayerEntity>()->Player->Rank();
}

/// The footer under the lists, which changes with the tab: the equipment's crafting row and filter, the item's filter.
class InventorySubMenu final : public Component {
public:
    void OnWake() override;
    /// The tab shown at each tap of a filter button.
    Stream<InventoryTabType> OnFilterTapped() const { return filterTapped; }

private:
    void OnTabChanged(InventoryTabType tab);
    void UpdateFilterButton();
    void UpdateSpecialDesignLock();
    // Empty for a tab without a menu, the initial -1 among them.
    Handle<CommonFooterMenu> MenuOf(InventoryTabType tab) const;
    /// Runs `action` only while the equipment tab is shown.
    void OnEquipmentButton(const Handle<CommonPushButton>& button, std::function<void()> action);

    Handle<CommonFooterMenu> equipmentMenu;
    Handle<CommonFooterMenu> itemMenu;
    Handle<CommonFooterMenu> avatarRainbowFragmentMenu;
    Handle<CommonFooterMenu> centerMemoriaRainbowFragmentMenu;
    Handle<CommonFooterMenu> subUnitMemoriaRainbowFragmentMenu;
    Handle<CommonPushButton> equipmentFilterButton;
    Handle<CommonPushButton> itemFilterButton;
    // Shown on the equipment tab only.
    Handle<EngineObject> topButtons;
    Handle<CommonPushButton> sellButton;
    Handle<CommonPushButton> specialDesignButton;
    Handle<CommonPushButton> designButton;
    Handle<CommonPushButton> remakeButton;
    // Active only while special design is locked; a tap on it tells the player the rank needed.
    Handle<CommonPushButton> specialDesignLockButton;
    Handle<CommonLock> specialDesignLock;
    Handle<InventoryListRainbowFragmentIconList> rainbowFragmentIconList;
    std::string specialDesignNotOpenedLocalizationKey = "TownInventoryLayer-SpecialDesignNotOpened";
    FIELDS(equipmentMenu, itemMenu, avatarRainbowFragmentMenu, centerMemoriaRainbowFragmentMenu,
           subUnitMemoriaRainbowFragmentMenu, equipmentFilterButton, itemFilterButton, topButtons, sellButton,
           specialDesignButton, designButton, remakeButton, specialDesignLockButton, specialDesignLock,
           rainbowFragmentIconList, specialDesignNotOpenedLocalizationKey)

    /// No tab at first, so that the first change always counts.
    InventoryTabType currentTabType = static_cast<InventoryTabType>(-1);
    // Filled once in OnWake and used by both the lock and the toast.
    int specialDesignTargetRank = 0;
    Subject<InventoryTabType> filterTapped;
};

void InventorySubMenu::OnWake()
{
    Broker::Receive<InventoryTabChangedMessage>().Subscribe(
        this, [this](const InventoryTabChangedMessage& message) { OnTabChanged(message.TabType); });
    Broker::Receive<InventoryFilterUpdateMessage>().Subscribe(this, [this] { UpdateFilterButton(); });

    OnEquipmentButton(sellButton, [] { ViewDirector::Current().Push(ViewNames::TownInventorySellBundleDialog); });
    // One dialog serves both design buttons; the flag tells it which of them was tapped.
    const auto openDesign = [](bool isSpecial) {
        const auto arguments = New<TownInventoryDesignDialogProperties>();
        arguments->SetIsSpecialDesignTab(isSpecial);
        ViewDirector::Current().Push(ViewNames::TownInventoryDesignDialog, arguments);
    };
    OnEquipmentButton(specialDesignButton, [openDesign] { openDesign(true); });
    OnEquipmentButton(designButton, [openDesign] { openDesign(false); });
    OnEquipmentButton(remakeButton, [] { ViewDirector::Current().Push(ViewNames::TownInventoryRemakeDialog); });
    // The tab is read at the tap, not at the subscription, so the layer gets the one shown at that
    // moment.
    for (const auto& button : {equipmentFilterButton, itemFilterButton})
        button->OnClickUp().Subscribe(this, [this] { filterTapped.Publish(currentTabType); });

    // Has to precede UpdateSpecialDesignLock, which hands the rank to the lock; until this line it
    // is 0.
    specialDesignTargetRank = GetTargetRank(PlayerRankBonusType::unlock_special_equipment_design);
    specialDesignLockButton->OnClickUp().Subscribe(this, [this] {
        ShowLocalizationFormatToast(this, specialDesignNotOpenedLocalizationKey, specialDesignTargetRank);
    });
    UpdateSpecialDesignLock();
    Broker::Receive<PlayerRankUpMessage>().Subscribe(this, [this] { UpdateSpecialDesignLock(); });
    // All five menus start out, so OnTabChanged need only bring one in and send the one before it
    // out.
    for (const auto tab :
         {InventoryTabType::Equipment, InventoryTabType::Item, InventoryTabType::AvatarRainbowFragment,
          InventoryTabType::CenterMemoriaRainbowFragment, InventoryTabType::SubUnitMemoriaRainbowFragment})
        MenuOf(tab)->Out();
}

void InventorySubMenu::OnEquipmentButton(const Handle<CommonPushButton>& button, std::function<void()> action)
{
    button->OnClickUp().Subscribe(this, [this, action = std::move(action)] {
        // Checked at the tap, so a tap that arrives once another tab is shown does nothing.
        if (currentTabType == InventoryTabType::Equipment)
            action();
    });
}

void InventorySubMenu::UpdateSpecialDesignLock()
{
    specialDesignLock->Setup(specialDesignTargetRank);
    specialDesignLockButton->GetObject()->SetActive(
        IsLocked(PlayerRankBonusType::unlock_special_equipment_design, PlayerRank()));
}

Handle<CommonFooterMenu> InventorySubMenu::MenuOf(InventoryTabType tab) const
{
    switch (tab) {
    case InventoryTabType::Equipment: return equipmentMenu;
    case InventoryTabType::Item: return itemMenu;
    case InventoryTabType::AvatarRainbowFragment: return avatarRainbowFragmentMenu;
    case InventoryTabType::CenterMemoriaRainbowFragment: return centerMemoriaRainbowFragmentMenu;
    case InventoryTabType::SubUnitMemoriaRainbowFragment: return subUnitMemoriaRainbowFragmentMenu;
    default: return {};
    }
}

void InventorySubMenu::OnTabChanged(InventoryTabType tab)
{
    // A repeated message for the tab already shown stops here, so its menu is not sent out and in
    // again.
    if (tab == currentTabType)
        return;
    // Stored before UpdateFilterButton, which reads currentTabType. The old value is kept to find
    // the menu to send out; on the first change it is -1, for which MenuOf gives an empty handle.
    const InventoryTabType previous = std::exchange(currentTabType, tab);
    UpdateFilterButton();
    if (const auto menu = MenuOf(previous))
        menu->Out();
    if (const auto menu = MenuOf(tab))
        menu->In();
    topButtons->SetActive(tab == InventoryTabType::Equipment);
    rainbowFragmentIconList->GetObject()->SetActive(IsRainbowFragmentTab(tab));
    // One icon list serves the fragment tabs, so it is filled again for each one entered.
    if (IsRainbowFragmentTab(tab))
        rainbowFragmentIconList->UpdateRainbowFragmentPossession(tab);
}

void InventorySubMenu::UpdateFilterButton()
{
    // The key has to come from FilterKey, as it does in the lists, or the button would show the
    // state of some other filter. Tabs other than equipment fall to the item button.
    const auto filter = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(FilterKey(currentTabType));
    const auto& button = currentTabType == InventoryTabType::Equipment ? equipmentFilterButton : itemFilterButton;
    button->SetStateOn(filter->UseFilter(), true);
}

/// The player's equipment, items and fragments, a tab for each kind, with the remake and legend points.
class TownInventoryLayer final : public ViewLayerOf<TownInventoryProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    // Ends the pause that InitializeOnce begins.
    void OnLayerExit() override { PauseUnveiling(false); }

    void OnGroupValueChanged(const Handle<CommonPushButton>& button);
    void OnUpdatePlayerConsumableItem();
    void SetActiveAlert(const InventoryUpdatedAlertMessage& message);
    void UpdatePoints();
    Handle<InventoryListBase> ListOf(InventoryTabType tab) const;

    // Looked up by tab type or tab index rather than by position, so their order here need not
    // match the buttons.
    std::vector<Handle<InventoryListBase>> lists;
    Handle<EngineObject> equipmentBadge;
    Handle<EngineObject> itemBadge;
    Handle<UILocalizationText> remakePointCount;
    Handle<UILocalizationText> legendPointCount;
    Handle<CommonPushButton> touchCloseButton;
    // The order of its buttons carries meaning: button 0 belongs to the tab of value 1, and so on.
    Handle<CommonPushButtonGroup> group;
    Handle<EngineObject> alertObj;
    Handle<UILocalizationText> alertTitleText;
    Handle<UILocalizationText> alertMessageText;
    Handle<CommonPushButton> exchangeItemButton;
    FIELDS(lists, equipmentBadge, itemBadge, remakePointCount, legendPointCount, touchCloseButton, group, alertObj,
           alertTitleText, alertMessageText, exchangeItemButton)
};

void TownInventoryLayer::InitializeOnce()
{
    exchangeItemButton->OnClickUp().Subscribe(this, [this] {
        if (GetProperties()->CurrentTabType() == InventoryTabType::Item)
            Director().Push(ViewNames::CommonExchangeItems);
    });
    // The back key presses it too, through its layout: it opens the preparation list and leaves the screen where it is.
    touchCloseButton->OnClickUp().Subscribe(this, [] { Broker::Publish(OpenPreparationListMessage{true}); });
    Broker::Receive<ShowBadgeForInventory>().Subscribe(this, [this](const ShowBadgeForInventory& message) {
        if (EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull())
            equipmentBadge->SetActive(message.IsEnabled);
    });
    Broker::Receive<IUpdatePlayerConsumableItemMessage>().Subscribe(this, [this] { OnUpdatePlayerConsumableItem(); });
    // Subscribed before the lists are set up, because the item, equipment and equipment fragment
    // lists refresh in Setup and broadcast their counts for the alert.
    Broker::Receive<InventoryUpdatedAlertMessage>().Subscribe(
        this, [this](const InventoryUpdatedAlertMessage& message) { SetActiveAlert(message); });
    // Before the lists hear of the tab, so that the layer has recorded it when they refresh.
    group->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnGroupValueChanged(button); });
    for (const auto& list : lists)
        list->Setup();
    for (const auto& list : lists) {
        // Only the avatar fragment list reports a chosen character; for the others the cast comes
        // back empty.
        if (const auto avatars = list.As<InventoryListAvatarRainbowFragment>()) {
            avatars->OnCharacterChosen().Subscribe(this, [this](int characterId) {
                // Stored as well as broadcast, since InitializeOnce sends out the stored character
                // at its end.
                GetProperties()->SetFilteredCharacterId(characterId);
                Broker::Publish(RainbowFragmentTabFilterMessage{characterId});
            });
        }
    }
    if (const Handle<InventorySubMenu> footer = GetComponentInChildren<InventorySubMenu>()) {
        footer->OnFilterTapped().Subscribe(this, [this](InventoryTabType tab) {
            // For a tab without a list the handle is empty, and the tap does nothing.
            if (const Handle<InventoryListBase> list = ListOf(tab))
                list->OpenFilter();
        });
    }
    // Sent once the lists are set up, so a receiver has the stored character without waiting for a
    // first choice.
    Broker::Publish(RainbowFragmentTabFilterMessage{GetProperties()->FilteredCharacterId()});
    PauseUnveiling(true);
}

void TownInventoryLayer::OnLayerAppearOnce()
{
    // Tab values start at 1 and button indices at 0: a stored tab of 1 selects button 0. The lists
    // undo the same shift in their own OnGroupValueChanged.
    group->SelectedIndex(ToInt(GetProperties()->CurrentTabType()) - 1);
}

void TownInventoryLayer::OnLayerAppear()
{
    // The badges and points are read afresh at each appearance, since they may have changed while
    // another view was on top.
    equipmentBadge->SetActive(EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull());
    itemBadge->SetActive(EntityRepository::Get<ConsumableItemEntity>()->IsBadgeOn());
    UpdatePoints();
}

Handle<InventoryListBase> TownInventoryLayer::ListOf(InventoryTabType tab) const
{
    const auto found = std::ranges::find_if(lists, [tab](const auto& list) { return list->GetTabType() == tab; });
    return found == lists.end() ? Handle<InventoryListBase>() : *found;
}

void TownInventoryLayer::OnGroupValueChanged(const Handle<CommonPushButton>& button)
{
    const auto& buttons = group->Buttons();
    // A button that is not in the group gives the group's size, one past the last index.
    const int index = static_cast<int>(std::ranges::find(buttons, button) - buttons.begin());
    const auto found = std::ranges::find_if(lists, [index](const auto& list) { return list->GetTabIndex() == index; });
    if (found == lists.end())
        return;
    // Recorded before the lists are told: the chosen one refreshes and broadcasts its count, and
    // SetActiveAlert drops an alert whose tab is not the recorded one.
    GetProperties()->SetCurrentTabType((*found)->GetTabType());
    exchangeItemButton->GetObject()->SetActive(GetProperties()->CurrentTabType() == InventoryTabType::Item);
    // The lists that were not chosen have to hear of it too, as this is where they hide
    // themselves.
    for (const auto& list : lists)
        list->OnGroupValueChanged(index);
}

void TownInventoryLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    // A return from this view alone brings a refresh here, and only of the list being shown.
    if (viewName == ViewNames::CommonOpenUnitAvatar) {
        if (const auto list = ListOf(GetProperties()->CurrentTabType()))
            list->OnUpdatePlayerConsumableItem();
    }
}

void TownInventoryLayer::OnUpdatePlayerConsumableItem()
{
    UpdatePoints();
    // Hidden lists are told too: the item list gathers the held items only here and in Setup, so
    // leaving it out would show old contents when its tab is next opened.
    for (const auto& list : lists)
        list->OnUpdatePlayerConsumableItem();
    itemBadge->SetActive(EntityRepository::Get<ConsumableItemEntity>()->IsBadgeOn());
    if (const auto tab = GetProperties()->CurrentTabType(); IsRainbowFragmentTab(tab))
        Broker::Publish(UpdateRainbowFragmentIconListMessage{tab});
}

void TownInventoryLayer::SetActiveAlert(const InventoryUpdatedAlertMessage& message)
{
    // Lists broadcast while hidden as well, during Setup for instance, and only the shown tab's
    // count may drive the alert.
    if (message.TabType != GetProperties()->CurrentTabType())
        return;
    alertTitleText->SetLocalizationKey(message.TitleKey);
    alertMessageText->SetLocalizationKey(message.MessageKey);
    // The alert is for an empty list: a count of 0 turns it on, a count of 1 turns it off.
    alertObj->SetActive(message.Count < 1);
}

void TownInventoryLayer::UpdatePoints()
{
    remakePointCount->Set(ToPossession(ItemType::remake_point, 0));
    legendPointCount->Set(ToPossession(ItemType::legend_point, 0));
}

} // namespace

REGISTER_COMPONENT(InventorySubMenu);
REGISTER_COMPONENT(TownInventoryLayer);

} // namespace Orvel::Inventory
