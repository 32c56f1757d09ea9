#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class Text;
class UILocalizationText;
struct GachaHistory;
} // namespace Orvel

namespace Orvel::Lottery {

/// One drawn item of the history: what, from which lottery and why, and when. Any list of these records may use it.
class GachaHistoryCell final : public InfiniteGridCell {
public:
    void Setup(const GachaHistory& history);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<Text> messageText;
    Handle<UILocalizationText> dateText;
    std::string appearanceSourceLocalizationKey = "GachaHistoryCell-AppearanceSource";
    FIELDS(thumbnail, nameText, messageText, dateText, appearanceSourceLocalizationKey)
};

} // namespace Orvel::Lottery
