#pragma once

#include "base/colour.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonBanner;
class Graphic;
class InfiniteGridScroll;
class UILocalizationText;
struct GameEventRaidInfo;
enum class RaidMode : int32_t;

/// A raid as the side menu of the event top lists it.
class GameEventTopSideMenuModel : public Shared {
public:
    explicit GameEventTopSideMenuModel(Ref<GameEventRaidInfo> model);

    Ref<GameEventRaidInfo> Model;
    bool IsSelected = false;
    /// Of a ranking event, for its present term.
    std::string BannerRawAssetsPath;
    /// A guild event with a room of the player's guild that is looking for members.
    bool IsRecruiting = false;

    bool IsShowBadge() const;
};

/// The banners of the raids that can be played, one of them selected.
class GameEventTopSideMenu : public Component {
public:
    /// Selects `selected`, or the first when it is empty. With `scrollToSelected`, its line comes to the top.
    void Setup(const std::vector<Ref<GameEventRaidInfo>>& raids, const Ref<GameEventRaidInfo>& selected,
               bool scrollToSelected);
    /// Publishes `UpdateSelectSideMenuMessage`.
    void SelectSideMenu(const Ref<GameEventTopSideMenuModel>& model, bool redraw);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Draws the cells in sight again.
    void Refresh();

    const std::vector<Ref<GameEventTopSideMenuModel>>& MenuModels() const { return menuModels; }

    void OnWake() override;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Ref<GameEventTopSideMenuModel>> menuModels;
    Ref<GameEventTopSideMenuModel> selectMenuModel;
};

/// A raid's banner, with its state, mode, badge and recruiting tag.
class GameEventTopSideMenuCell : public InfiniteGridCell {
public:
    void Setup(const Ref<GameEventTopSideMenuModel>& model);
    void UpdateSelected();

    void OnWake() override;

private:
    void SetStatus(int status);

    Handle<CommonBanner> banner;
    Handle<EngineObject> goSelected;
    Handle<EngineObject> badge;
    Handle<UILocalizationText> raidModeTag;
    Handle<Graphic> raidModeTagBg;
    Color singleModeColor = Color::White();
    Color multiModeColor = Color::White();
    /// By `GameEventStatus`.
    std::vector<Handle<EngineObject>> statuses;
    Handle<EngineObject> recruitingTag;
    FIELDS(banner, goSelected, badge, raidModeTag, raidModeTagBg, singleModeColor, multiModeColor, statuses,
           recruitingTag)

    Ref<GameEventTopSideMenuModel> menuModel;
};

/// The display name of a raid mode.
std::string RaidModeName(RaidMode raidMode);

} // namespace Orvel
