/*
 * Fills the cells that list arcana, with icons for their conditions, and tells the list which
 * button or icon was tapped. Each setup ends in Show, which works out the arcanum's state, makes
 * the slots, has ShowCondition fill them and then counts the unlocked icons, so the slots must be
 * filled before the count. A tap on an icon passes through its stream to the cell, which stores
 * the condition and reports an action; the list can then read it back with TappedConditionAt. A
 * message about conditions met with items refreshes just the slots it names.
 */
#include "town/memoria/arcanum/arcanum_information.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "town/memoria/arcanum/arcanum_messages.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(ArcanumItemIcon);
REGISTER_COMPONENT(ArcanumInformation);

std::vector<WalletItem> ArcanumWalletItems()
{
    std::vector<int> ids = Select(Table<ArcanumItemAvatarData>().All(), &ArcanumItemAvatarData::ConsumableItemId);
    Append(ids, Select(Table<ArcanumItemMemoriaData>().All(), &ArcanumItemMemoriaData::ConsumableItemId));
    // Rows may share an item: ids 5, 6 from the first table and 6, 7 from the second give 5, 6, 7,
    // so the bar shows 6 once.
    return Select(Distinct(ids), [](int id) { return WalletItem{ItemType::consumable_item, id}; });
}

void ShowArcanumWalletBar()
{
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = ArcanumWalletItems(),
                                    .IsEnabledBgImage = false,
                                    .IsInteractableChargeButton = true});
}

void HideArcanumWalletBar()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

void ArcanumItemIcon::OnWake()
{
    avatarButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
    memoriaButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

namespace {

/// Whether the items that meet conditions are set for the avatar or memoria that the condition names. A condition of
/// another kind, or one whose rarity has no item, cannot be shown.
bool HasConditionItem(const ArcanumResonanceItemSettingData& setting)
{
    switch (setting.ArcanumConditionType) {
    case ArcanumConditionType::avatar: {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(setting.ConditionId);
        // An id with no avatar row still passes, and Setup then marks the slot as prerelease
        // instead of clearing it. Only a known avatar needs an item for its rarity.
        return !avatar || Table<ArcanumItemAvatarData>().FirstWhere(&ArcanumItemAvatarData::Rarity, avatar->Rarity);
    }
    case ArcanumConditionType::memoria: {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(setting.ConditionId);
        return !memoria ||
               Table<ArcanumItemMemoriaData>().FirstWhere(&ArcanumItemMemoriaData::Rarity, memoria->MemoriaRarity);
    }
    case ArcanumConditionType::jewel: return true;
    }
    return false;
}

} // namespace

void ArcanumItemIcon::Setup(const ArcanumResonanceItemSettingData& shown, bool isUnLockShown, bool isResonated)
{
    // A reused slot must not go on showing, counting and publishing the condition of the arcanum before.
    if (!HasConditionItem(shown))
        return Clear();
    GetObject()->SetActive(true);
    setting = RefTo(&shown);
    isUnLock = isUnLockShown;
    // Resonance opens the picture without touching isUnLock, so IsUnLock still tells whether the
    // condition itself is met.
    const bool isShownOpen = isUnLock || isResonated;
    const ArcanumConditionType type = shown.ArcanumConditionType;
    avatarButton->SetActive(type == ArcanumConditionType::avatar);
    memoriaButton->SetActive(type == ArcanumConditionType::memoria);
    jewelIcon->SetActive(type == ArcanumConditionType::jewel);
    isPrerelease = false;
    if (type == ArcanumConditionType::avatar) {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(shown.ConditionId);
        isPrerelease = !avatar || !avatar->IsValid();
        if (avatar)
            avatarThumbnail->Setup(avatar->Id, avatar->Rarity);
    } else if (type == ArcanumConditionType::memoria) {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(shown.ConditionId);
        isPrerelease = !memoria || !memoria->IsValid();
        if (memoria)
            memoriaThumbnail->Setup(*memoria, isShownOpen, 0);
    } else if (type == ArcanumConditionType::jewel) {
        // A jewel has no avatar or memoria to hold, so it counts as met whatever the caller
        // passed. This must come before the lock cover is set below, and Show counts it too.
        isUnLock = true;
    }
    lockCover->SetActive(!isUnLock && !isResonated);
    prereleaseIcon->SetActive(isPrerelease);
    // Takes away the item icon of the slot's last condition; ShowCondition puts one back
    // afterwards if items met this one.
    SetUsedItem(0);
}

void ArcanumItemIcon::Clear()
{
    // Without a setting OnClick publishes nothing, and with isUnLock false Show does not count the
    // empty slot as met.
    setting = nullptr;
    isUnLock = false;
    isPrerelease = false;
    GetObject()->SetActive(false);
}

void ArcanumItemIcon::SetUsedItem(int consumableItemId)
{
    if (!itemIcon)
        return;
    itemIcon->GetObject()->SetActive(consumableItemId > 0);
    if (consumableItemId > 0)
        itemIcon->Setup(ItemType::consumable_item, consumableItemId);
}

void ArcanumItemIcon::OnClick() const
{
    if (setting)
        tapped.Publish(
            ArcanumConditionTap{setting->ArcanumConditionType, setting->ConditionId, isUnLock, isPrerelease});
}

std::optional<ArcanumConditionTap>
ArcanumInformation::TappedConditionAt(const std::vector<Handle<InfiniteGridCell>>& cells, int index)
{
    for (const Handle<InfiniteGridCell>& cell : cells) {
        // An inactive cell is passed over even if its index matches. A matching cell whose icons
        // were never tapped gives an empty result.
        if (cell->IsActiveInHierarchy() && cell->Index() == index)
            if (const auto information = cell.As<ArcanumInformation>())
                return information->tappedCondition;
    }
    return std::nullopt;
}

void ArcanumInformation::OnWake()
{
    resonanceButton->OnClickUp().Subscribe(this, [this] { OnClickResonance(); });
    if (openArcanumByItemButton) {
        openArcanumByItemButton->OnClickUp().Subscribe(this, [this] {
            if (arcanum)
                ReportAction(OpenByItemAction);
        });
    }
    // These are the icons that exist at waking; those made later are subscribed in
    // MakeConditionSlots, so that one tap is reported once.
    for (const Handle<ArcanumItemIcon>& icon : arcanumItemIcons)
        HearCondition(*icon);
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<ArcanumOpenByItemArcanumMessage>().Subscribe(
            this, [this](const ArcanumOpenByItemArcanumMessage& message) {
                // Published before the checks below, so the bar is renewed even when this cell
                // shows another arcanum or none.
                ShowArcanumWalletBar();
                const auto opened = Table<ArcanumData>().FirstOrDefault(message.ArcanumId);
                if (!opened || !arcanum || arcanum->Id != opened->Id)
                    return;
                const auto settings = opened->ResonanceItemSettings();
                for (const int id : message.UsedItemArcanumIds) {
                    // A setting's place in this list is also its slot, as in Show. An id that is
                    // not found gives a negative index and is skipped.
                    const int slot = FindIndex(settings, [&](const Row<ArcanumResonanceItemSettingData>& setting) {
                        return setting->Id == id;
                    });
                    if (slot >= 0)
                        ShowCondition(static_cast<size_t>(slot), settings);
                }
            });
    }
    SetActiveBlackOverlay(false);
}

void ArcanumInformation::Setup(const Row<ArcanumData>& shown, bool isGrayout, bool detailOnly)
{
    Show(shown, isGrayout, detailOnly);
}

void ArcanumInformation::SetupForOtherPlayer(const Row<ArcanumData>& shown,
                                             const std::vector<Ref<UnitPlayerAvatar>>& avatars,
                                             const std::vector<Ref<MemoriaMemoria>>& memorias,
                                             const std::vector<int>& openArcanumIds, bool isGrayout, bool detailOnly)
{
    // The flag and the lists must be set before Show, which reads them for the resonance state,
    // the lock covers and the count. The lists are copied because a later message can make the
    // cell fill a slot again.
    isOtherPlayer = true;
    otherPlayerAvatars = avatars;
    otherPlayerMemorias = memorias;
    otherPlayerOpenArcanumIds = openArcanumIds;
    Show(shown, isGrayout, detailOnly);
}

void ArcanumInformation::Show(const Row<ArcanumData>& shown, bool isGrayout, bool detailOnly)
{
    arcanum = shown;
    isOnlyDetail = detailOnly;
    const auto entity = EntityRepository::GetOrNull<ArcanumEntity>();
    isResonated = ArcanumUtility::IsResonated(*shown, isOtherPlayer, otherPlayerOpenArcanumIds);
    // For another player the ids handed in decide. For the viewing player the entity does, and
    // without one the arcanum counts as not opened.
    const bool openedNow = isOtherPlayer ? Contains(otherPlayerOpenArcanumIds, shown->Id)
                                         : entity && AnyEquals(entity->OpenedArcana(), &ArcanumData::Id, shown->Id);
    const Rows<ArcanumResonanceItemSettingData> settings = shown->ResonanceItemSettings();
    // False for another player, so OnClickResonance sends nothing from such a cell. Working it out
    // again here also rearms the button after a tap has cleared it.
    canResonate = !isOtherPlayer && ArcanumUtility::CanResonate(settings, false, {}, {});

    // The member detail's cells show the arcanum alone, with nothing to act on.
    const bool isActionShown = !isOtherPlayer && !isOnlyDetail;
    if (resonanceBadgeObject)
        resonanceBadgeObject->SetActive(isActionShown && !isResonated && canResonate);
    const auto offers =
        entity ? entity->CreateOpenArcanumByItemModels(settings) : std::vector<OpenArcanumByItemModel>{};
    if (openArcanumByItemLabelObject) {
        // Summed in 64 bits so that large quantities do not overflow an int. With no offers the
        // sum is 0, but there is then no item to test either, and the label stays hidden.
        const int64_t needed =
            Sum(offers, [](const OpenArcanumByItemModel& offer) { return int64_t{offer.RequireOpenQuantity}; });
        const auto items = EntityRepository::GetOrNull<ConsumableItemEntity>();
        const bool isAffordable =
            items && Any(Distinct(Select(offers, &OpenArcanumByItemModel::ConsumableItemId)),
                         [&](int itemId) { return items->GetItem(itemId)->Possession() >= needed; });
        openArcanumByItemLabelObject->SetActive(isActionShown && isAffordable && !canResonate && !isResonated);
    }
    if (resonanceLabelText) {
        resonanceLabelText->GetObject()->SetActive(isActionShown);
        resonanceLabelText->SetLocalizationKey(isResonated ? resonatedKey : canResonateKey);
    }

    arcanumNameText->SetText(shown->Name);
    descriptionText->SetText(shown->Description().value_or(""));
    MakeConditionSlots(settings.size());
    // Runs over the icons and not the settings, so that slots left from an arcanum with more
    // conditions are cleared.
    for (size_t slot = 0; slot < arcanumItemIcons.size(); ++slot)
        ShowCondition(slot, settings);
    // An opened arcanum counts as full even where items met a condition: with 1 of 3 held it gives
    // 3 once opened and 1 before.
    const int met = openedNow
                        ? shown->ConditionCount()
                        : Count(arcanumItemIcons, [](const Handle<ArcanumItemIcon>& icon) { return icon->IsUnLock(); });
    resonanceConditionNumberText->Format(met, shown->ConditionCount());

    if (openArcanumByItemButton)
        openArcanumByItemButton->GetObject()->SetActive(isActionShown && !openedNow && !canResonate);
    if (itemIcon) {
        const auto offer =
            TryFirst(offers, [](const OpenArcanumByItemModel& model) { return model.ConsumableItemId > 0; });
        itemIcon->GetObject()->SetActive(offer.has_value());
        if (offer)
            itemIcon->Setup(ItemType::consumable_item, offer->ConsumableItemId);
    }
    resonanceButton->SetActive(isActionShown && !isResonated && canResonate);
    // Tests isOnlyDetail and not isActionShown, so another player's cell can show the mark too.
    resonanceCompleteObject->SetActive(!isOnlyDetail && (isResonated || openedNow));
    SetActiveBlackOverlay(isGrayout);
}

void ArcanumInformation::SetActiveBlackOverlay(bool isActive)
{
    blackOverlayObject->SetActive(isActive);
}

void ArcanumInformation::HearCondition(ArcanumItemIcon& icon)
{
    // The condition is stored before the report, which carries just the action's name, so a list
    // that handles it at once reads the new condition.
    icon.OnTapped().Subscribe(this, [this](const ArcanumConditionTap& condition) {
        tappedCondition = condition;
        ReportAction(ConditionAction);
    });
}

void ArcanumInformation::MakeConditionSlots(size_t count)
{
    // Slots from `had` on are new and still need a name and a subscription. With 1 slot and 3
    // conditions, had is 1 and the loop sets up condition2 and condition3.
    const size_t had = GrowFromFirst(arcanumItemIcons, std::min(count, ConditionsAtMost));
    for (size_t slot = had; slot < arcanumItemIcons.size(); ++slot) {
        arcanumItemIcons[slot]->GetObject()->SetName(fmt::format("condition{}", slot + 1));
        HearCondition(*arcanumItemIcons[slot]);
    }
}

void ArcanumInformation::ShowCondition(size_t slot, const Rows<ArcanumResonanceItemSettingData>& settings)
{
    ArcanumItemIcon& icon = *arcanumItemIcons[slot];
    if (slot >= settings.size())
        return icon.Clear();
    const ArcanumResonanceItemSettingData& setting = *settings[slot];
    icon.Setup(setting,
               ArcanumUtility::IsUnLockConditionItem(setting.ConditionId, arcanum->Id, setting.ArcanumConditionType,
                                                     isOtherPlayer, otherPlayerAvatars, otherPlayerMemorias),
               isResonated);
    // The opened-by-item records below are the viewing player's, so another player's slot keeps
    // the hidden item icon that Setup left.
    if (isOtherPlayer)
        return;
    const auto entity = EntityRepository::GetOrNull<ArcanumEntity>();
    const bool isItemUsed =
        entity && Any(entity->OpenedByItemArcana(), [&](const Row<ArcanumResonanceItemSettingData>& used) {
            return used->ConditionId == setting.ConditionId && used->ArcanumId == arcanum->Id;
        });
    if (!isItemUsed)
        return;
    // The entity is set here, since isItemUsed cannot be true without one. Just this slot's
    // setting is passed, so the first offer belongs to this condition; with no offer, 0 hides the
    // icon.
    const auto offers = entity->CreateOpenArcanumByItemModels({settings[slot]});
    icon.SetUsedItem(offers.empty() ? 0 : offers.front().ConsumableItemId);
}

void ArcanumInformation::OnClickResonance()
{
    // One tap sends one request, until the cell is set up again.
    if (!arcanum || isResonated || !canResonate)
        return;
    canResonate = false;
    ReportAction(ResonanceAction);
}

} // namespace Orvel
