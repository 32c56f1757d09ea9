/*
 * Fills the small cells that show items, costumes and names with their pictures. Most of the work
 * is turning ids into master data, then passing names to a localized format and ids to a thumbnail
 * or texture loader. The list cells can hide their thumbnail, and their next successful `Setup`
 * brings it back.
 */
#include "common/widgets/items/item_cells.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/member_style_thumbnail.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/style.h"
#include "network/apis/player/appearance_records.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonItemListCell::Setup(const CommonItemListContent& content)
{
    thumbnail->SetActive(true);
    const std::string name =
        content.IsViewCoin ? content.ViewCoinName : ToName(content.ItemType, content.Id).value_or("");
    // The level wording needs a level of at least 1 and puts it before the name. A view coin never
    // shows one, whatever its level field holds.
    if (content.IsViewCoin || content.Level < 1)
        text->SetText(LocalizationText::Format(TextLocalizationKey, name, content.Count));
    else
        text->SetText(LocalizationText::Format(TextWithLevelLocalizationKey, content.Level, name, content.Count));

    // An equipment piece is looked up by the player's own id for it, and other items by their item
    // id. A view coin is ruled out first, since its name and picture come from the content itself.
    const bool isOwnedPiece = !content.IsViewCoin && content.ItemType == ItemType::equipment;
    thumbnail->Setup(content.ItemType, isOwnedPiece ? content.PlayerEquipmentId : content.Id, 0, true,
                     content.IsViewCoin ? content.ThumbnailId : "");
}

void CommonItemListCell::DisableThumbnail()
{
    thumbnail->SetActive(false);
}

void CommonItemListCell::SetHideTooltipDetailButton(bool isHidden)
{
    thumbnail->IsHideTooltipDetailButton = isHidden;
}

void CommonItemIcon::OnWake()
{
    // An item preset in the fields is shown at waking; the default type means that none was
    // preset.
    if (shownItem != ItemType{})
        Setup(shownItem, shownItemId);
}

void CommonItemIcon::Setup(ItemType type, int id, bool isResumeReload)
{
    // Asking for the item already shown does not load its picture again, and `isResumeReload` has
    // no effect then.
    if (type == itemType && id == itemId)
        return;
    itemType = type;
    itemId = id;
    textureLoader->LoadAssetBundle(ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(type, id)),
                                   isResumeReload);
}

void CommonStyleListCell::Setup(const CommonStyleListContent& content)
{
    const auto costume = Table<CostumeData>().FirstOrDefaultWithErrorLog(content.CostumeId);
    // If either record is missing, the lookup logs it and the cell stays as it was. Both are
    // fetched before anything is written, so text and picture cannot end up from different
    // costumes.
    if (!costume)
        return;
    const auto theme = Table<CostumeThemeData>().FirstOrDefaultWithErrorLog(costume->ThemeId);
    if (!theme)
        return;

    text->SetText(LocalizationText::Format(TextLocalizationKey, theme->Name, costume->Name));
    thumbnail->SetActive(true);
    thumbnail->SetupTheme(*theme);
}

void CommonStyleListCell::DisableThumbnail()
{
    thumbnail->SetActive(false);
}

void CommonStyleListSingle::Setup(const CostumePlayerCostume& costume)
{
    // Both of the costume's master records are dereferenced here, so they must exist. Unlike the
    // list cell, the text brings its own localization key.
    styleThumbnail->SetupTheme(*costume.CostumeThemeData());
    text->Format(costume.CostumeThemeData()->Name, costume.CostumeData()->Name);
}

void NameShort::Setup(std::string_view name, std::string_view category, bool activeStar)
{
    nameText->SetText(name);
    categoryText->SetText(category);
    star->SetActive(activeStar);
    // The backgrounds are swapped only if the layout has both. Exactly one is then on: the first
    // with a category, the second with an empty one.
    if (categoryBg && nonCategoryBg) {
        categoryBg->SetActive(!category.empty());
        nonCategoryBg->SetActive(category.empty());
    }
}

const std::string& NameShort::Name() const
{
    // The label itself holds the name, so there is no second copy to keep in step.
    return nameText->GetText();
}

REGISTER_COMPONENT(CommonItemListCell);
REGISTER_COMPONENT(CommonItemIcon);
REGISTER_COMPONENT(CommonStyleListCell);
REGISTER_COMPONENT(CommonStyleListSingle);
REGISTER_COMPONENT(NameShort);

} // namespace Orvel
