#pragma once

#include "common/toast/base_toast.h"
#include "masterdata/common_item_list_content.h"

namespace Orvel {

class CommonItemListCell;
class CommonPushButton;
class Text;

struct ItemToastParameter : BaseToastParamter {
    explicit ItemToastParameter(std::vector<CommonItemListContent> contents, std::string overrideTitle = {})
        : Contents(std::move(contents)), OverrideTitle(std::move(overrideTitle))
    {
    }

    std::vector<CommonItemListContent> Contents;
    /// When empty, the toast's own.
    std::string OverrideTitle;
};

/// Lists what the player has received. A tap anywhere, or the back key, ends it.
class CommonItemToast final : public BaseToast<ItemToastParameter> {
public:
    void OnWake() override;

private:
    void Setup(const ItemToastParameter& item) override;
    void ShowMultiple(const std::vector<CommonItemListContent>& contents);
    void OnStandby() override;
    void TakeBackKey(bool isTaking);

    Handle<CommonPushButton> backgroundButton;
    Handle<EngineObject> goMultiple;
    Handle<Text> multipleTitle;
    Handle<CommonItemListCell> multipleContent;
    int maxMultipleContentsCount = 10;
    Handle<EngineObject> goSingle;
    Handle<Text> singleTitle;
    Handle<CommonItemListCell> singleContent;
    std::string defaultLocalizationKey = "CommonItemToast-DefaultMessage";
    /// Under the list, how many kinds it leaves out; hidden when it leaves out none.
    Handle<Text> overflowText;
    std::string overflowLocalizationKey = "CommonItemToast-Overflow";
    FIELDS_WITH_BASE(ToastQueue, backgroundButton, goMultiple, multipleTitle, multipleContent, maxMultipleContentsCount,
                     goSingle, singleTitle, singleContent, defaultLocalizationKey, overflowText,
                     overflowLocalizationKey)

    std::vector<Handle<CommonItemListCell>> multipleContents;
    bool isTakingBackKey = false;
};

/// Lists what was received in the item toast, where there is one. An empty title keeps the toast's own.
void ShowItemToast(const std::vector<CommonItemListContent>& contents, const std::string& overrideTitle = {});
bool IsShowingItemToast();

} // namespace Orvel
