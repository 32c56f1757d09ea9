#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonPushButton;
class UILocalizationText;
struct GachaMenuMenuGroup;
} // namespace Orvel

namespace Orvel::Lottery {

/// One menu group of the side menu: its kind, the time it has left, and whether a free draw waits in it.
class GachaTopSideMenuCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GachaMenuMenuGroup>& group, bool isSelected);

    void OnWake() override;

private:
    Handle<CommonPushButton> cellButton;
    Handle<UILocalizationText> kindText;
    Handle<UILocalizationText> termText;
    Handle<EngineObject> freeBadge;
    Handle<EngineObject> selectedFrame;
    FIELDS(cellButton, kindText, termText, freeBadge, selectedFrame)
};

} // namespace Orvel::Lottery
