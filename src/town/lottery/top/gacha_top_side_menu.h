#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonBanner;
class Text;
struct GachaMenuMenuGroup;
} // namespace Orvel

namespace Orvel::Lottery {

/// One menu group of the side menu: its banner with the time it has left, the next reset of a rank-up lottery in that
/// place, and whether a free draw waits in it.
class GachaTopSideMenuCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GachaMenuMenuGroup>& group, bool isSelected);

    void OnWake() override;

private:
    Handle<CommonBanner> banner;
    Handle<EngineObject> selected;
    Handle<EngineObject> badge;
    Handle<EngineObject> rankupResetTimeRoot;
    Handle<Text> rankupResetTimeText;
    FIELDS(banner, selected, badge, rankupResetTimeRoot, rankupResetTimeText)

    Ref<GachaMenuMenuGroup> menuGroup;
};

} // namespace Orvel::Lottery
