/*
 * Finds out whether a piece of equipment has exclusive effects that no available member can use,
 * and asks the player to confirm before going on with it. The overloads all lead to the one that
 * takes an equipment id and a flag, which reads the effects table. Fragments are first resolved to
 * the equipment that they build. Overloads with an owner return false at once and carry on later
 * through the callback.
 */
#include "common/dialogs/shop/equipment_utility.h"

#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "network/entities/units/player_avatar_entity.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// An effect for the main unit always has a wearer. One for a sub unit needs at least one open
// avatar that this sub unit can wear.
bool HasWearer(const Row<EquipmentExclusiveEffectData>& effect)
{
    return effect->IsTargetMainUnit() ||
           Any(Table<SubUnitAvatarData>().Where(&SubUnitAvatarData::WearableSubUnitId, effect->TargetSubUnitId),
               [](const Ref<const SubUnitAvatarData>& avatar) { return IsOpen(*avatar); });
}

} // namespace

bool EquipmentUtility::CheckEquipmentExclusive(ItemType itemType, int itemId)
{
    if (itemType != ItemType::equipment_fragment)
        return true;
    const auto fragment = Table<EquipmentFragmentData>().FirstOrDefault(itemId);
    // A fragment without a row passes. The flag opens the dialog without a callback, so confirming
    // it continues nothing by itself.
    return !fragment || CheckEquipmentExclusive(fragment->DestinationEquipmentId, true);
}

bool EquipmentUtility::CheckEquipmentExclusive(ItemType itemType, int itemId, Owner owner,
                                               std::function<void()> confirmed)
{
    if (itemType != ItemType::equipment_fragment)
        return true;
    const auto fragment = Table<EquipmentFragmentData>().FirstOrDefault(itemId);
    return !fragment || CheckEquipmentExclusive(fragment->DestinationEquipmentId, owner, std::move(confirmed));
}

bool EquipmentUtility::CheckEquipmentExclusive(int equipmentId, Owner owner, std::function<void()> confirmed)
{
    // The flag is false because the dialog with the callback is opened below. With true, two
    // dialogs would be pushed.
    if (CheckEquipmentExclusive(equipmentId, false))
        return true;
    OpenEquipmentExclusiveConfirmationDialog(owner, std::move(confirmed));
    return false;
}

bool EquipmentUtility::CheckEquipmentExclusive(int equipmentId, bool isOpenConfirmDialog)
{
    const auto effects =
        Table<EquipmentExclusiveEffectData>().Where(&EquipmentExclusiveEffectData::EquipmentId, equipmentId);
    // Equipment without exclusive effects is free for anyone, and a single effect with a wearer is
    // enough for the rest.
    if (effects.empty() || Any(effects, HasWearer))
        return true;

    if (isOpenConfirmDialog)
        OpenEquipmentExclusiveConfirmationDialog();
    return false;
}

namespace {

// Items other than fragments don't count: with a consumable and two fragments, one of them
// wearable, the answer is true. Here a fragment without a row is logged and counts as not usable.
bool AnyUsable(const std::vector<ItemPair>& items)
{
    const auto isUsable = [](const ItemPair& item) {
        const auto fragment = Table<EquipmentFragmentData>().FirstOrDefaultWithErrorLog(item.id);
        return fragment && EquipmentUtility::CheckEquipmentExclusive(fragment->DestinationEquipmentId, false);
    };
    const auto fragments = Where(items, [](const ItemPair& item) { return item.type == ItemType::equipment_fragment; });
    return fragments.empty() || Any(fragments, isUsable);
}

Ref<CommonDialogProperties> ExclusiveConfirmation()
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(EquipmentUtility::ConfirmationViewName));
    box->SetTitle(LocalizationText::Get("EquipmentExclusiveConfirmationDialog-Title"));
    box->SetMessage(LocalizationText::Get("EquipmentExclusiveConfirmationDialog-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("EquipmentExclusiveConfirmationDialog-Button"));
    box->SetIsMountDialog(true);
    return box;
}

} // namespace

void EquipmentUtility::OpenEquipmentExclusiveConfirmationDialog()
{
    ViewDirector::Current().Push(ViewNames::CommonDialog, ExclusiveConfirmation());
}

void EquipmentUtility::OpenEquipmentExclusiveConfirmationDialog(Owner owner, std::function<void()> confirmed)
{
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, ExclusiveConfirmation())
        .OnResult(owner, [confirmed = std::move(confirmed)](const PopCommonDialogProperties& answer) {
            // Any other way of closing the dialog drops the callback. An empty callback is
            // allowed.
            if (answer.ClickButtonType() == ViewButtonType::Primary && confirmed)
                confirmed();
        });
}

void EquipmentUtility::ConfirmEquipmentExclusiveForItems(const std::vector<ItemPair>& items, Owner owner,
                                                         std::function<void()> goOn)
{
    // `goOn` runs before this method returns in this case, and it must not be empty, since it is
    // called without a test.
    if (AnyUsable(items))
        return goOn();
    OpenEquipmentExclusiveConfirmationDialog(owner, std::move(goOn));
}

} // namespace Orvel
