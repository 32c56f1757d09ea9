/*
 * Holds two dialogs for things the player has received, one for rewards and one for a costume. The
 * reward layer picks its frame by the number of contents, opens it, fills a single cell or a grid,
 * and can put up the wallet bar, which it takes down again on closing. The costume layer formats
 * its header from the costume's data and picks its message by type. Both pop their own view once
 * their frame has closed.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/style.h"
#include "messages/suppress_messages.h"
#include "network/apis/player/appearance_records.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows one reward, or a list of several.
class CommonGetRewardDialogLayer final : public ViewLayerOf<CommonGetRewardDialogProperties> {
    static constexpr std::string_view DefaultHeaderLocalizationKey = "CommonGetRewardDialogLayer-Default-Header";

    void OnLayerAppearOnce() override;
    void ShowSingle();
    void ShowList();
    void ShowWalletBar();
    void OnClosed();

    Handle<CommonUniqueDialog> multipleDialog;
    Handle<Text> multipleText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonUniqueDialog> singleDialog;
    Handle<CommonItemListCell> singleContent;
    Handle<EngineObject> singleTextObject;
    FIELDS(multipleDialog, multipleText, gridScroll, singleDialog, singleContent, singleTextObject)

    std::vector<CommonItemListContent> contents;
};

void CommonGetRewardDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    contents = arguments->Contents();
    // Two or more contents make a list. One or none goes to the single dialog, which hides its
    // cell when there is nothing to show.
    const bool isList = contents.size() > 1;

    const Handle<CommonUniqueDialog> dialog = isList ? multipleDialog : singleDialog;
    // Only the chosen frame is listened to, since the other is never opened. This handler is what
    // pops the view.
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    // An empty title leaves the one that the frame already has.
    if (!arguments->TitleLocalization().empty())
        dialog->CurrentParameters().titleLocalization = arguments->TitleLocalization();
    dialog->Open();

    if (isList)
        ShowList();
    else
        ShowSingle();
    if (arguments->IsShowWalletBar())
        ShowWalletBar();
    // Has its counterpart in OnClosed, which passes the opposite value.
    PauseUnveiling(false);
}

void CommonGetRewardDialogLayer::ShowSingle()
{
    singleTextObject->SetActive(!GetProperties()->IsHideContentsText());
    singleContent->SetActive(!contents.empty());
    if (!contents.empty())
        singleContent->Setup(contents.front());
}

void CommonGetRewardDialogLayer::ShowList()
{
    const auto arguments = GetProperties();
    multipleText->SetActive(!arguments->IsHideContentsText());
    if (!arguments->IsHideContentsText()) {
        // The default header takes the number of contents, not of different items: four rewards of
        // two kinds give 4.
        multipleText->SetText(arguments->HasHeaderLocalization()
                                  ? LocalizationText::Get(arguments->HeaderLocalization())
                                  : LocalizationText::Format(DefaultHeaderLocalizationKey, Count(contents)));
    }
    FillGrid<CommonItemListCell>(*gridScroll, contents);
}

void CommonGetRewardDialogLayer::ShowWalletBar()
{
    // Equipment is left out and the rest is reduced to distinct pairs of type and id, so three
    // rewards of the same item give one entry in the bar. If only equipment was received, no pair
    // is left and neither message below is sent.
    const auto countable = Where(contents, [](const auto& reward) { return reward.ItemType != ItemType::equipment; });
    const auto kinds =
        Distinct(Select(countable, [](const auto& reward) { return ItemPair{reward.ItemType, reward.Id}; }));
    if (kinds.empty())
        return;
    const auto items = Select(kinds, [](ItemPair kind) { return WalletItem{kind.type, kind.id}; });
    Broker::Publish(ActiveWalletBar{.IsActive = true, .WalletItems = items, .IsEnabledBgImage = true});
    // Sent with this layer and true here, and with this layer and false in OnClosed; keep the two
    // in step.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
}

void CommonGetRewardDialogLayer::OnClosed()
{
    // Goes by the same property that led to ShowWalletBar, not by whether any item was left to put
    // in the bar.
    if (GetProperties()->IsShowWalletBar()) {
        DeactivateWalletBar();
        Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    }
    PauseUnveiling(true);
    PopOwnView();
}

std::string_view MessageKeyOf(GetStyleMessageType type)
{
    switch (type) {
    case GetStyleMessageType::Default: return "CommonGetStyleDialogLayer-03";
    case GetStyleMessageType::AlreadyGet: return "CommonGetStyleDialogLayer-02";
    }
    // Both cases return, so only a value outside them gets here. It is logged, and the caller
    // receives an empty key.
    LogError("GetStyleMessageType {0} is not supported.", ToInt(type));
    return {};
}

/// Shows a costume that was obtained.
class CommonGetStyleDialogLayer final : public ViewLayerOf<CommonGetStyleDialogProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();

        // Dereferenced at once, so whoever pushes this view has to supply a costume.
        const CostumePlayerCostume& costume = *GetProperties()->Costume;
        headerText->Format(costume.CostumeThemeData()->Name, costume.CostumeData()->Name);
        messageText->SetLocalizationKey(MessageKeyOf(GetProperties()->MessageType()));
        styleListSingle->Setup(costume);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> headerText;
    Handle<UILocalizationText> messageText;
    Handle<CommonStyleListSingle> styleListSingle;
    FIELDS(dialog, headerText, messageText, styleListSingle)
};

REGISTER_COMPONENT(CommonGetRewardDialogLayer);
REGISTER_COMPONENT(CommonGetStyleDialogLayer);

} // namespace
} // namespace Orvel
