/*
 * Shows the contents of one box, found by the item id in the layer's properties. The heading comes
 * from the box's own row, and `BoxContents` turns that row into lines for the shared
 * `PackContentList`. Closing the frame is what removes the view.
 */
#include "common/dialogs/pack_item_detail_properties.h"
#include "common/dialogs/shop/box_contents.h"
#include "common/dialogs/shop/pack_information.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows what a box holds.
class CommonPackItemDetailDialogLayer final : public ViewLayerOf<CommonPackItemDetailDialogProperties> {
    void OnLayerAppearOnce() override;
    std::string Description(const ConsumableItemData& box) const;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonItemThumbnail> packThumbnail;
    Handle<Text> packName;
    Handle<Text> packDescription;
    Handle<PackContentList> contentList;
    BoxSectionKeys sectionKeys;
    // Key of the text that `Description` adds for `lottery_box` and `hybrid_box`.
    std::string lotteryBoxDescriptionkey;
    std::string LotteryBoxExDescription = "CommonPackItemDetailDialogLayer-LotteryBoxExDescription";
    FIELDS(dialog, packThumbnail, packName, packDescription, contentList, sectionKeys, lotteryBoxDescriptionkey,
           LotteryBoxExDescription)
};

void CommonPackItemDetailDialogLayer::OnLayerAppearOnce()
{
    const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(GetProperties()->ItemId());
    // Without a row there is nothing to show, so the view leaves before its frame has opened.
    if (!box)
        return PopView();

    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
    packThumbnail->Set(box->ThumbnailId);
    packName->SetText(box->Name);
    packDescription->SetText(Description(*box));
    // Only a `select_box` asks the list to picture avatars in place of their fragments.
    contentList->Setup(BoxContents(*box, sectionKeys), box->EffectType == ConsumableItemEffectType::select_box);
}

// Boxes drawn by lot get a further text straight after their own description, with no separator
// put between them. Any other kind shows its description unchanged.
std::string CommonPackItemDetailDialogLayer::Description(const ConsumableItemData& box) const
{
    using enum ConsumableItemEffectType;
    switch (box.EffectType) {
    case lottery_box:
    case hybrid_box: return box.Description + LocalizationText::Get(lotteryBoxDescriptionkey);
    case lottery_box_ex: return box.Description + LocalizationText::Get(LotteryBoxExDescription);
    default: return box.Description;
    }
}

REGISTER_COMPONENT(CommonPackItemDetailDialogLayer);

} // namespace
} // namespace Orvel
