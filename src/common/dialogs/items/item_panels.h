#pragma once

#include "engine/scene/component.h"
#include "masterdata/item_rules.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class NameShort;
class Text;
class UILocalizationText;
struct ConsumableItemData;

/// The head of an item's dialog: its picture with the count held, its name, its category and its description.
class ItemSummary final : public Component {
public:
    void Setup(const ConsumableItemData& item);
    void Setup(ItemPair item, std::string_view name, std::string_view category, std::string_view description);

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<NameShort> nameShort;
    Handle<Text> descriptionText;
    FIELDS(itemThumbnail, nameShort, descriptionText)
};

/// Shows how often an item may still be used today, and from or until when. Both rows are hidden at first.
class ItemUseLimits final : public Component {
public:
    struct Verdict {
        bool canUse = true;
        /// The period alone allows it.
        bool canUsePeriod = true;
    };

    Verdict Setup(const ConsumableItemData& item);

private:
    /// These answer whether their limit allows a use.
    bool ShowUsesLeft(const ConsumableItemData& item);
    bool ShowPeriod(const ConsumableItemData& item);

    Handle<EngineObject> useLimitRoot;
    Handle<UILocalizationText> useLimitText;
    Handle<EngineObject> timeLimitRoot;
    Handle<UILocalizationText> timeLimitText;
    Handle<UILocalizationText> useLimitTitle;
    FIELDS(useLimitRoot, useLimitText, timeLimitRoot, timeLimitText, useLimitTitle)
};

bool IsBulkBattleTicket(const ConsumableItemData& item);
void LogUnusableEffect(const ConsumableItemData& item);

} // namespace Orvel
