/*
 * Turns a list of raids into banner cells and keeps one of them selected. The menu wraps each raid
 * in a model and binds the models to the scroll; the cells hold those same models. A tap goes from
 * the cell through the scroll to the menu as an index, the menu moves the selection flag between
 * models, and a message on the town broker makes the cells read their flags again.
 */
#include "town/event/top/game_event_top_side_menu.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"
#include "network/apis/events/raid_info.h"
#include "town/event/top/game_event_top_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventTopSideMenu);
REGISTER_COMPONENT(GameEventTopSideMenuCell);

std::string RaidModeName(RaidMode raidMode)
{
    return LocalizationText::Get("raid_mode_" + ToString(raidMode));
}

// The path and the recruiting flag are read from the member, not from the parameter, which is
// already moved from. This needs `Model` to stay declared before them in the class.
GameEventTopSideMenuModel::GameEventTopSideMenuModel(Ref<GameEventRaidInfo> model)
    : Model(std::move(model)),
      BannerRawAssetsPath(GetBannerRawAssetsPath(Model->RaidType(), Model->raid_id)),
      IsRecruiting(Model->IsGuildEvent() && Model->guild_event && Model->guild_event->is_recruiting)
{
}

bool GameEventTopSideMenuModel::IsShowBadge() const
{
    return Model->IsShowBadge;
}

void GameEventTopSideMenu::OnWake()
{
    scroll->Initialize();
    // No redraw on a tap: the cells in sight follow the published message by themselves.
    scroll->OnCellTapped().Subscribe(this, [this](int index) { SelectSideMenu(At(menuModels, index), false); });
}

void GameEventTopSideMenu::Setup(const std::vector<Ref<GameEventRaidInfo>>& raids,
                                 const Ref<GameEventRaidInfo>& selected, bool scrollToSelected)
{
    menuModels = Select(raids, [](const Ref<GameEventRaidInfo>& raid) { return New<GameEventTopSideMenuModel>(raid); });
    scroll->Bind<GameEventTopSideMenuCell>(menuModels);
    if (menuModels.empty())
        return;
    // A negative index is raised to 0 below, so the first banner is taken.
    const int index = selected ? FindIndex(menuModels, [&](const auto& menu) { return menu->Model == selected; }) : 0;
    SelectSideMenu(menuModels.at(static_cast<size_t>(std::max(index, 0))), true);
    if (scrollToSelected)
        scroll->ScrollToViewIndex(std::max(index, 0), true);
}

void GameEventTopSideMenu::SelectSideMenu(const Ref<GameEventTopSideMenuModel>& model, bool redraw)
{
    // Cleared before the new flag is set, so that choosing the same model again leaves it
    // selected.
    if (selectMenuModel)
        selectMenuModel->IsSelected = false;
    model->IsSelected = true;
    selectMenuModel = model;
    if (redraw)
        Refresh();
    // Published last: a cell that hears this reads flags that have already moved.
    TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{model});
}

void GameEventTopSideMenu::Refresh()
{
    scroll->Refresh();
}

void GameEventTopSideMenuCell::OnWake()
{
    banner->Button()->OnClickUp().Subscribe(this, [this] {
        if (menuModel && !menuModel->IsSelected)
            ReportTap();
    });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<UpdateSelectSideMenuMessage>().Subscribe(this, [this] {
            // The message can come before the cell has been given a raid.
            if (menuModel)
                UpdateSelected();
        });
}

void GameEventTopSideMenuCell::Setup(const Ref<GameEventTopSideMenuModel>& model)
{
    menuModel = model;
    // Done before the validity check, so that the highlight is right even for a raid whose other
    // parts are left as they were.
    UpdateSelected();
    if (!model->Model->IsValid())
        return;
    SetStatus(static_cast<int>(model->Model->GameEventStatus()));
    banner->SetupTextureLoader(model->BannerRawAssetsPath);
    badge->SetActive(model->IsShowBadge());
    const RaidMode mode = model->Model->RaidMode();
    raidModeTag->SetDirectText(RaidModeName(mode));
    raidModeTagBg->SetColor(mode == RaidMode::single ? singleModeColor : multiModeColor);
    recruitingTag->SetActive(model->IsRecruiting);
}

void GameEventTopSideMenuCell::UpdateSelected()
{
    goSelected->SetActive(menuModel->IsSelected);
}

void GameEventTopSideMenuCell::SetStatus(int status)
{
    // A status of 1 among three objects gives off, on, off; a status past the end turns them all
    // off.
    for (size_t i = 0; i < statuses.size(); ++i)
        statuses[i]->SetActive(static_cast<int>(i) == status);
}

} // namespace Orvel
