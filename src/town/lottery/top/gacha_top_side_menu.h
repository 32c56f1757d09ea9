#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonBanner;
class InfiniteGridScroll;
class Text;
class TweenAnimation;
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

/// The banners of the open lotteries and which one is chosen; a tap on another chooses it for the top screen.
class GachaTopSideMenu final : public Component {
public:
    void Setup(std::vector<Ref<GachaMenuMenuGroup>> menuGroups, const Ref<GachaMenuMenuGroup>& selectMenuGroup);
    /// Scrolls to the group and chooses it; an id that is not listed changes nothing.
    void ChangeSideMenu(int id);
    /// Chooses the group without scrolling, and tells the top screen.
    void UpdateSelectSideMenu(int id);

    void OnWake() override;

private:
    void Refresh();

    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Handle<TweenAnimation>> animations;
    std::vector<Ref<GachaMenuMenuGroup>> menuGroups;
    int selectId = 0;
};

} // namespace Orvel::Lottery
