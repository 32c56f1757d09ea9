/*
 * Works out how an opening is paid for, shows that split in one dialog and asks for agreement in a
 * second. The first dialog picks its subject by the tab type, keeps the split in info and pushes
 * the confirmation with a copy of it. On agreement the confirmation pops back to the inventory
 * with the split as its result; neither dialog spends anything itself. Both also look after the
 * shared wallet bar, which is switched by published messages and so has to be hidden on the ways
 * out and shown again on return.
 */
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "town/inventory/rainbow/rainbow_sort_filter.h"
#include "town/inventory/rainbow/use_fragment_info.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {

// With 100 required, 30 own, 50 of the band's and 40 of the family's held, 70 are missing: the
// band gives 50 and the family 20. With only 5 of the family's held the split is 30, 50 and 5,
// which adds up to 85, so a sum below the requirement means a shortage.
FragmentSplit CalculationUseFragment(int64_t required, int64_t own, int64_t rarityHeld, int64_t allHeld)
{
    // The holding is returned uncapped: 120 own against 100 required gives 120, 0, 0.
    // UseRequestQuantity cuts it to 100 for display.
    if (own >= required)
        return {own, 0, 0};
    const int64_t missing = required - own;
    if (rarityHeld >= missing)
        return {own, missing, 0};
    // The branch above has ruled out a band holding that covers the gap, so the remainder here is
    // above zero.
    return {own, rarityHeld, std::min(allHeld, missing - rarityHeld)};
}

UseFragmentInfo CreateUseFragmentInfo(int id, RainbowFragmentTabType tab, TargetRarity rarityKind, TargetRarity allKind,
                                      int64_t required, int64_t own)
{
    // The rainbow holdings are read at this moment. The result is a snapshot that does not follow
    // later changes.
    const FragmentSplit split = CalculationUseFragment(required, own, ToPossession(rarityKind), ToPossession(allKind));
    // Designated initialisers must keep the order in which the struct declares its fields.
    return UseFragmentInfo{.Id = id,
                           .TabType = tab,
                           .TargetTypeRarity = rarityKind,
                           .TargetTypeAll = allKind,
                           .UseFragmentQuantity = split.own,
                           .UseTargetTypeRarityFragmentQuantity = split.rarity,
                           .UseTargetTypeAllFragmentQuantity = split.all,
                           .RequiredQuantity = required};
}

namespace {

void LoadMiniThumbnail(UITextureLoader& icon, TargetRarity kind)
{
    icon.LoadAssetBundle(ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(kind)), false);
}

/// The wallet bar with the family's rainbow fragments first, then the band's.
void ShowRainbowWalletBar(TargetRarity rarityKind, TargetRarity allKind)
{
    Broker::Publish(ActiveWalletBar{
        .IsActive = true,
        .WalletItems = {WalletItem{ItemType::consumable_item, ToItemId(allKind)},
                        WalletItem{ItemType::consumable_item, ToItemId(rarityKind)}},
        .IsEnabledBgImage = true,
        .IsInteractableChargeButton = true,
        .IsSpecialCommercialCode = false,
    });
}

void HideRainbowWalletBar()
{
    // No wallet items are named here, so showing the bar again needs both kinds anew. The dialog
    // keeps them in targetTypeRarity and targetTypeAll for that.
    Broker::Publish(ActiveWalletBar{.IsActive = false,
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = false});
}

/// What it takes to open an avatar, a card or a member's card with the player's fragments and rainbow fragments, and
/// how many it still lacks.
class TownInventoryUseRainbowFragmentDialogLayer final
    : public ViewLayerOf<TownInventoryUseRainbowFragmentDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    // Can be run again: it drops the subscriptions of the previous run before making new ones.
    void Initialize();
    void InitializeRainbowFragment(const UseFragmentInfo& info);
    void SetMessage(const UseFragmentInfo& info);
    void OnThumbnailTapped();

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<CommonPushButton> avatarThumbnailButton;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<CommonPushButton> memoriaThumbnailButton;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    Handle<CommonPushButton> subUnitMemoriaThumbnailButton;
    Handle<UITextureLoader> targetTypeRarityRainbowFragmentIcon;
    Handle<UITextureLoader> targetTypeAllRainbowFragmentIcon;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> requiredFragmentQuantity;
    Handle<UILocalizationText> currentFragmentQuantity;
    Handle<UILocalizationText> useTargetTypeRarityRainbowFragmentQuantity;
    Handle<UILocalizationText> useTargetTypeAllRainbowFragmentQuantity;
    Handle<UILocalizationText> messageText;
    // Used for all three quantities when the list judged that the opening is not possible.
    std::string shortageFragmentQuantityTextKey = "TownInventoryUseRainbowFragmentDialogLayer-05";
    std::string canOpenTextKey = "TownInventoryUseRainbowFragmentDialogLayer-06";
    std::string canNotOpenAvatarTextKey = "TownInventoryUseRainbowFragmentDialogLayer-07";
    // Serves both the centre's cards and the members' cards; only avatars have a text of their
    // own.
    std::string canNotOpenMemoriaTextKey = "TownInventoryUseRainbowFragmentDialogLayer-08";
    FIELDS(uniqueDialog, avatarThumbnailCell, avatarThumbnailButton, memoriaThumbnail, memoriaThumbnailButton,
           subUnitMemoriaThumbnail, subUnitMemoriaThumbnailButton, targetTypeRarityRainbowFragmentIcon,
           targetTypeAllRainbowFragmentIcon, nameText, requiredFragmentQuantity, currentFragmentQuantity,
           useTargetTypeRarityRainbowFragmentQuantity, useTargetTypeAllRainbowFragmentQuantity, messageText,
           shortageFragmentQuantityTextKey, canOpenTextKey, canNotOpenAvatarTextKey, canNotOpenMemoriaTextKey)

    TargetRarity targetTypeRarity{};
    // Kept with the band's kind above so that OnLayerResumeFrom can bring the wallet bar back
    // without working out the split again.
    TargetRarity targetTypeAll{};
    // Written by Initialize and read when the button is clicked, so the confirmation gets the same
    // split that is on screen.
    UseFragmentInfo info;
    /// Made anew at each initialisation.
    Lifetime compositeDisposable;
};

void TownInventoryUseRainbowFragmentDialogLayer::InitializeOnce()
{
    // Bound to the layer and not to compositeDisposable, so it outlives a repeated Initialize. The
    // bar is hidden as well as the view popped, because the bar is not part of this view.
    uniqueDialog->OnClosed().Subscribe(this, [this] {
        HideRainbowWalletBar();
        PopOwnView();
    });
}

void TownInventoryUseRainbowFragmentDialogLayer::OnLayerAppearOnce()
{
    // The contents are filled in before the frame opens.
    Initialize();
    uniqueDialog->Open();
}

void TownInventoryUseRainbowFragmentDialogLayer::Initialize()
{
    // Without this, a second run would leave the old handlers in place and one click would push
    // two views.
    compositeDisposable.DropAll();
    const auto& arguments = *GetProperties();
    const RainbowFragmentTabType tab = arguments.TabType();
    // The tab type switches on one of the three thumbnails and turns the other two off.
    avatarThumbnailCell->GetObject()->SetActive(tab == RainbowFragmentTabType::Avatar);
    memoriaThumbnail->GetObject()->SetActive(tab == RainbowFragmentTabType::Memoria);
    subUnitMemoriaThumbnail->GetObject()->SetActive(tab == RainbowFragmentTabType::SubUnitMemoria);

    Handle<CommonPushButton> thumbnailButton;
    int64_t required = 0;
    // Each case has to set the name, the requirement, info and the thumbnail button. The button is
    // dereferenced after the switch, so a new tab type needs a case of its own.
    switch (tab) {
    case RainbowFragmentTabType::Avatar: {
        // The row that belongs to the tab type must have been set by the opener, as it is
        // dereferenced without a test. The same holds for the other two cases.
        const auto& avatar = *arguments.SubUnitAvatar();
        nameText->SetDirectText(UnitAvatar::GetAvatarFullName(avatar.Id));
        avatarThumbnailCell->Setup(avatar, true);
        required = avatar.RequiredFragment;
        info = CreateUseFragmentInfo(avatar.Id, tab, ToRainbowFragmentRarity(avatar.Rarity), TargetRarity::avatar_all,
                                     required, HeldFragment(avatar));
        thumbnailButton = avatarThumbnailButton;
        break;
    }
    case RainbowFragmentTabType::Memoria: {
        const auto& memoria = *arguments.Memoria();
        nameText->SetDirectText(memoria.FullName);
        memoriaThumbnail->Setup(memoria, true, 0, false);
        required = memoria.RequiredFragment();
        const auto fragment = memoria.FragmentData();
        // The id is that of the card's fragment, not of the card. Without a fragment row the id
        // and the own holding are both 0, and the whole requirement falls to the rainbow
        // fragments.
        info = CreateUseFragmentInfo(fragment ? fragment->Id : 0, tab,
                                     ToRainbowFragmentRarity(memoria.RarityDetail()->MemoriaRarity),
                                     TargetRarity::memoria_all, required, fragment ? HeldQuantity(*fragment) : 0);
        thumbnailButton = memoriaThumbnailButton;
        break;
    }
    case RainbowFragmentTabType::SubUnitMemoria: {
        const auto& card = arguments.SubUnitMemoria();
        nameText->SetDirectText(card->Name);
        subUnitMemoriaThumbnail->Setup(BaseSubUnitMemoriaThumbnailModel(card));
        required = card->RequiredFragmentCountToOpen();
        // A player with no record of the card holds none of its fragments, so the own part becomes
        // 0.
        const auto record = PlayerSubUnitMemoria(card->Id);
        // The family's own kind, as the list judged it: the memoria-wide kind would spend another family's fragments.
        info =
            CreateUseFragmentInfo(card->Id, tab, ToRainbowFragmentRarity(card->RarityType),
                                  TargetRarity::sub_unit_memoria_all, required, record ? record->fragment_quantity : 0);
        thumbnailButton = subUnitMemoriaThumbnailButton;
        break;
    }
    }
    requiredFragmentQuantity->Set(required);
    InitializeRainbowFragment(info);
    SetMessage(info);
    // Subscribed for this run only, on the button of the thumbnail that is showing.
    thumbnailButton->OnClickUp().Subscribe(compositeDisposable, [this] { OnThumbnailTapped(); });
}

// The parameter has a name of its own so that info in the click handler means the member, which
// outlives this call.
void TownInventoryUseRainbowFragmentDialogLayer::InitializeRainbowFragment(const UseFragmentInfo& shown)
{
    const auto primary = uniqueDialog->GetCommonDialogButton(ButtonType::Normal1);
    // The verdict comes from the list through the properties and is not derived from the split
    // again.
    if (GetProperties()->IsOpenable()) {
        primary->SetInteractable(true);
        uniqueDialog->OnClickButton().Subscribe(compositeDisposable, [this](ButtonType type) {
            // The frame reports its other buttons here too, and they must not lead to the
            // confirmation.
            if (type != ButtonType::Normal1)
                return;
            const auto arguments = New<TownInventoryUseRainbowFragmentConfirmDialogProperties>();
            // A copy, so the confirmation does not depend on this layer's member.
            arguments->Info = info;
            Director().Push(ViewNames::TownInventoryUseRainbowFragmentConfirmDialog, arguments);
        });
    } else {
        primary->SetInteractable(false);
        // The shortage text is chosen first, because the numbers are formatted into these same
        // texts just below.
        for (const auto& text : {currentFragmentQuantity, useTargetTypeRarityRainbowFragmentQuantity,
                                 useTargetTypeAllRainbowFragmentQuantity})
            text->SetLocalizationKey(shortageFragmentQuantityTextKey);
    }
    // Shows at most the requirement: 120 held against 100 required appears as 100.
    currentFragmentQuantity->Format(shown.UseRequestQuantity());
    useTargetTypeRarityRainbowFragmentQuantity->Format(shown.UseTargetTypeRarityFragmentQuantity);
    useTargetTypeAllRainbowFragmentQuantity->Format(shown.UseTargetTypeAllFragmentQuantity);
    LoadMiniThumbnail(*targetTypeRarityRainbowFragmentIcon, shown.TargetTypeRarity);
    LoadMiniThumbnail(*targetTypeAllRainbowFragmentIcon, shown.TargetTypeAll);
    // Stored for the return from another view, when no split is at hand.
    targetTypeRarity = shown.TargetTypeRarity;
    targetTypeAll = shown.TargetTypeAll;
    ShowRainbowWalletBar(targetTypeRarity, targetTypeAll);
}

void TownInventoryUseRainbowFragmentDialogLayer::SetMessage(const UseFragmentInfo& shown)
{
    if (GetProperties()->IsOpenable()) {
        // This text is given no number, so the count of missing fragments below is skipped.
        messageText->SetLocalizationKey(canOpenTextKey);
        return;
    }
    messageText->SetLocalizationKey(GetProperties()->TabType() == RainbowFragmentTabType::Avatar
                                        ? canNotOpenAvatarTextKey
                                        : canNotOpenMemoriaTextKey);
    // What is still lacking after all three kinds: 100 required with a split of 30, 50 and 5 shows
    // 15.
    messageText->Format(shown.RequiredQuantity - shown.UseFragmentQuantity - shown.UseTargetTypeRarityFragmentQuantity -
                        shown.UseTargetTypeAllFragmentQuantity);
}

void TownInventoryUseRainbowFragmentDialogLayer::OnThumbnailTapped()
{
    // The detail views opened below should not carry this dialog's wallet bar. OnLayerResumeFrom
    // shows it again on the way back.
    HideRainbowWalletBar();
    const auto& arguments = *GetProperties();
    switch (arguments.TabType()) {
    case RainbowFragmentTabType::Avatar: {
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        detail->SetSubUnitAvatarId(arguments.SubUnitAvatar()->Id);
        // The flag reflects whether the player has the avatar open at the time of the tap.
        detail->SetIsUnlock(IsOpen(*arguments.SubUnitAvatar()));
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
        return;
    }
    case RainbowFragmentTabType::Memoria: {
        const auto& memoria = *arguments.Memoria();
        const auto detail = New<TownMemberMemoriaDetailProperties>();
        detail->SetMemoriaId(memoria.Id);
        detail->SetIsUnlock(IsOpen(memoria));
        // The detail is given the card's maximum awakening count.
        detail->SetAwakeningCount(memoria.MaxAwakening());
        Director().Push(ViewNames::TownMemberMemoriaDetail, detail);
        return;
    }
    case RainbowFragmentTabType::SubUnitMemoria: {
        const auto detail = New<TownMemberSubUnitMemoriaDetailProperties>();
        detail->SetSubUnitMemoriaId(arguments.SubUnitMemoria()->Id);
        detail->SetAwakeningCount(arguments.SubUnitMemoria()->MaxAwakeningCount());
        Director().Push(ViewNames::TownMemberSubUnitMemoriaDetail, detail);
        return;
    }
    }
}

void TownInventoryUseRainbowFragmentDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // Runs on return from whichever view was pushed, the confirmation included. Only the bar is
    // restored; the split and the texts stay as Initialize left them.
    ShowRainbowWalletBar(targetTypeRarity, targetTypeAll);
}

/// The last word before the fragments are spent.
class TownInventoryUseRainbowFragmentConfirmDialogLayer final
    : public ViewLayerOf<TownInventoryUseRainbowFragmentConfirmDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<UILocalizationText> currentFragmentQuantity;
    Handle<UITextureLoader> targetTypeRarityRainbowFragmentIcon;
    Handle<UITextureLoader> targetTypeAllRainbowFragmentIcon;
    Handle<UILocalizationText> useTargetTypeRarityRainbowFragmentQuantity;
    Handle<UILocalizationText> useTargetTypeAllRainbowFragmentQuantity;
    Handle<UILocalizationText> messageText;
    std::string avatarMessageTextKey = "TownInventoryUseRainbowFragmentConfirmDialogLayer-03";
    std::string memoriaMessageTextKey = "TownInventoryUseRainbowFragmentConfirmDialogLayer-04";
    /// The layout's own text stays for a member's card.
    FIELDS(uniqueDialog, currentFragmentQuantity, targetTypeRarityRainbowFragmentIcon, targetTypeAllRainbowFragmentIcon,
           useTargetTypeRarityRainbowFragmentQuantity, useTargetTypeAllRainbowFragmentQuantity, messageText,
           avatarMessageTextKey, memoriaMessageTextKey)

    Ref<PopTownInventoryUseRainbowFragmentConfirmDialogProperties> popProperties =
        New<PopTownInventoryUseRainbowFragmentConfirmDialogProperties>();
};

void TownInventoryUseRainbowFragmentConfirmDialogLayer::InitializeOnce()
{
    // Agreement takes two steps: the click records it in popProperties, and the closed handler
    // below acts on it.
    uniqueDialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        // The result has to be complete before Close, since the closed handler decides by IsOpened
        // and passes popProperties on.
        popProperties->SetIsOpened(true);
        popProperties->Info = GetProperties()->Info;
        uniqueDialog->Close();
    });
    uniqueDialog->OnClosed().Subscribe(this, [this] {
        // Closed without agreement, only this view goes. The first dialog is underneath with its
        // wallet bar, so the bar is not hidden.
        if (!popProperties->IsOpened())
            return PopOwnView();
        // This path goes straight back to the inventory and does not close the first dialog's
        // frame, whose handler would otherwise hide the bar.
        HideRainbowWalletBar();
        // The inventory receives the flag and the agreed split together, as the result of the pop.
        Director().PopTo(ViewNames::TownInventory, false, popProperties);
    });
}

void TownInventoryUseRainbowFragmentConfirmDialogLayer::OnLayerAppearOnce()
{
    // These are the figures worked out by the first dialog. Nothing is counted again here, so the
    // player agrees to what was shown there.
    const UseFragmentInfo& info = GetProperties()->Info;
    if (info.TabType == RainbowFragmentTabType::Avatar)
        messageText->SetLocalizationKey(avatarMessageTextKey);
    else if (info.TabType == RainbowFragmentTabType::Memoria)
        messageText->SetLocalizationKey(memoriaMessageTextKey);
    currentFragmentQuantity->Format(info.UseRequestQuantity());
    // Pairing each icon with its kind keeps the band's and the family's pictures next to their own
    // quantities.
    for (const auto& [icon, kind] : {std::pair{targetTypeRarityRainbowFragmentIcon, info.TargetTypeRarity},
                                     std::pair{targetTypeAllRainbowFragmentIcon, info.TargetTypeAll}})
        icon->LoadAssetBundle(ResourcePaths::Format(PathType::ItemMiniThumbnail,
                                                    ToThumbnailId(ItemType::consumable_item, ToItemId(kind))),
                              false);
    useTargetTypeRarityRainbowFragmentQuantity->Format(info.UseTargetTypeRarityFragmentQuantity);
    useTargetTypeAllRainbowFragmentQuantity->Format(info.UseTargetTypeAllFragmentQuantity);
    // Opened last, once the message, icons and quantities have been set.
    uniqueDialog->Open();
}

} // namespace

// Both classes sit in the unnamed namespace, so other files cannot name them and the engine learns
// of them through these lines.
REGISTER_COMPONENT(TownInventoryUseRainbowFragmentDialogLayer);
REGISTER_COMPONENT(TownInventoryUseRainbowFragmentConfirmDialogLayer);

} // namespace Orvel::Inventory
