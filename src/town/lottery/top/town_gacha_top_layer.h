#pragma once

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/units/avatar.h"
#include "messages/back_button_messages.h"
#include "messages/badge_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/player/announcement.h"
#include "network/apis/shop/shop_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/lottery/gacha_caches.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_avatar_entity.h"
#include "sound/se_playback.h"
#include "town/lottery/gacha_change_pickup_badge.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_layer_base.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_pickup_restore.h"
#include "town/lottery/gacha_properties.h"
#include "town/lottery/gacha_save_manager.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/top/gacha_background.h"
#include "town/lottery/top/gacha_change_animation.h"
#include "town/lottery/top/gacha_top_side_menu.h"
#include "town/lottery/top/step_bonus_properties.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"
#include "town/lottery/widgets/gacha_buttons.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"
#include "town/lottery/widgets/gacha_pickup_information.h"
#include "town/lottery/widgets/gacha_pickup_select.h"
#include "town/lottery/widgets/gacha_point.h"
#include "town/member/catalog_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel {
struct TutorialGachaInfo;
}

namespace Orvel::Lottery {

/// The lottery top: the menu groups at the side, the selected group's lottery and its prices.
class TownGachaTopLayer final : public TownGachaLayerBase<TownGachaTopProperties> {
    /// The number of free groups that makes a draw from the last of them put the footer's badge out.
    static constexpr int LastFreePlayableCount = 1;
    /// Where an equipment set lists its three lotteries.
    static constexpr size_t AdvancedGachaDetailIndex = 0;
    static constexpr size_t BeginnerGachaDetailIndex = 1;
    static constexpr size_t StandardGachaDetailIndex = 2;
    static constexpr std::string_view InformationDialogTitleKey = "TownGachaTopLayer-Information-Title";
    static constexpr std::string_view InformationDialogAnnouncementTitleKey =
        "TownGachaTopLayer-Information-Tab-Title01";
    static constexpr std::string_view InformationDialogRateTitleKey = "TownGachaTopLayer-Information-Tab-Title02";

    Ref<DetailModelBase> SelectDetailModel() const override { return selectDetailModel; }
    GachaPickupType PickupType() const override;
    void OnGachaExecuted() override;
    void OnOutOfTermError() override;
    void OnDrawFailed() override;
    void UpdateUI() override { ShowDetail(); }
    void OnClickGacha(const ClickGachaMessage& message) override;
    void GachaExecute() override;

    void InitializeOnce() override;
    void ListenToTown(TownBroker& town);
    /// The tutorial's jump to a group, which needs its ticket.
    void OnScrollSideMenu(int menuId);
    void OnLayerEnter() override;
    void OnLayerPause() override;
    void OnLayerExit() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    /// A draw has started here and the result screen owns the view.
    bool IsDisableTop() const;
    void RequestMenuGroups();
    void OnList(std::vector<Ref<GachaMenuMenuGroup>> groups);
    void Select(int menuId);
    void Restore();
    /// A reload keeps the lineup and the coupon of the page on screen.
    void RequestDetail(const GachaMenuMenuGroup& group, bool isReload = false);
    void ShowNewDetail(std::vector<Ref<DetailModelBase>> models);
    void OnRequestGachaDetail(int menuId, std::vector<Ref<DetailModelBase>> models) override;
    /// Lays the selected page out; a page newly shown comes in with the change animation. `canBackgroundReload` loads
    /// the background again even when it is the one on show.
    void ShowDetail(bool isSkipAnimation = true, bool canBackgroundReload = false);
    void SetupEquipmentSetButtons();
    /// An equipment set shows its three lotteries together, with two buttons each.
    bool IsEquipmentSet() const;
    /// The pickup whose displays are behind the page.
    Ref<PickUpModel> BackgroundPickup() const;
    void ShowSideMenu();
    void HideTop();
    Ref<GachaMenuMenuGroup> SelectMenuGroup() const;
    void OnCompleteStartUIAnimation();
    void Refresh();
    void OnGachaTopEnable(int menuId);
    /// Shows the panel of the group's pickup type in place of the page.
    void OpenPickupSelect(bool isTouchClose, bool isSelected);
    void OnPickupSelect(int lineupGroupId);
    /// The rank-up lottery moved to another group: the server's pages replace the group's.
    void OnChangeLineupGroup(int menuId, std::vector<Ref<DetailModelBase>> models);
    /// The panel of the group's pickup type; none where the choice is not made in a panel.
    GachaPickupSelectBase* PickupSelectPanel() const;
    bool IsPickupSelectEnableBackKey() const
    {
        return pickupSelectMember->IsEnableBackKey() || pickupSelectItem->IsEnableBackKey() ||
               pickupSelectMemoria->IsEnableBackKey();
    }

    // The buttons that lead away from drawing.
    void OnClickDetail();
    void OnClickHistory() { Director().Push(ViewNames::TownGachaHistoryDialog); }
    void OnClickStepBonus();
    void OnClickCatalog();
    void OnClickLineupButton();
    void OnClickGrowUp();
    /// The unit campaign's member that the selected pickup stands for: her own row, else one of her sub unit.
    Row<UnitCampaignMissionMemberData> GetMissionUnitCampaignMemberData() const;
    /// The lottery's link to that member's campaign.
    std::optional<MissionUnitCampaignLinkInfo> GetMissionUnitCampaignLinkInfo() const;
    void SetupGrowUpButton();
    void OnClickPickUpDetail();
    /// Another rarity of the featured member was chosen: her payments, buttons and buff.
    void OnChangePickUpAvatar();
    /// The shop or the exchange of the lottery's own link.
    void OnClickShopLink(const LinkInfo& link, bool isExchange);
    void PushStepupBonusDialog(const GachaStepupGachaBonusResponse& bonus);
    /// Fetches what the detail dialog lacks, then opens it; a failed fetch leaves it shut.
    Routine FetchAndOpenDetail(int keyId, int menuItemId, std::string bodyTextId, bool needsText, bool needsRate,
                               GachaType kind);
    template <class Request>
    Routine FetchRate(Request request, int keyId);
    void OpenGachaDetailDialog(int keyId);

    Handle<GachaTopSideMenu> sideMenu;
    Handle<EngineObject> detailRoot;
    Handle<UILocalizationText> gachaNameText;
    Handle<EngineObject> endAtObjectRoot;
    Handle<UILocalizationText> endAtText;
    Handle<GachaPickUpInformation> pickUpInformation;
    Handle<GachaButtonGroup> buttonGroup;
    Handle<GachaPoint> pointReward;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> historyButton;
    Handle<CommonPushButton> stepBonusButton;
    Handle<CommonPushButton> catalogButton;
    Handle<CommonPushButton> shopButton;
    Handle<CommonPushButton> exchangeButton;
    /// The page sweeps away as a draw starts; the result is handed over when the longest has played.
    std::vector<Handle<TweenAnimation>> startAnimations;
    Handle<EngineObject> sideMenuRoot;
    Handle<EngineObject> emptyNotice;
    Handle<GachaPickupSelectMember> pickupSelectMember;
    Handle<GachaPickupSelectItem> pickupSelectItem;
    Handle<GachaPickupSelectMemoria> pickupSelectMemoria;
    Handle<CommonPushButton> selectPickupButton;
    Handle<GachaChangeAnimation> gachaChangeAnimation;
    Handle<GachaBackground> background;
    Handle<GachaEquipmentSetButtonGroup> equipmentSetButtonGroup;
    Handle<CommonPushButton> lineupButton;
    Handle<CommonPushButton> growUpButton;
    Handle<EngineObject> growUpBadge;
    FIELDS_WITH_BASE(GachaDrawLayer, sideMenu, detailRoot, gachaNameText, endAtObjectRoot, endAtText, pickUpInformation,
                     buttonGroup, pointReward, detailButton, historyButton, stepBonusButton, catalogButton, shopButton,
                     exchangeButton, startAnimations, sideMenuRoot, emptyNotice, pickupSelectMember, pickupSelectItem,
                     pickupSelectMemoria, selectPickupButton, gachaChangeAnimation, background, equipmentSetButtonGroup,
                     lineupButton, growUpButton, growUpBadge)

    Ref<DetailModelBase> selectDetailModel;
    /// The group whose page the buttons show.
    int shownMenuId = 0;
    /// Set from the start of a draw until the page is handed over: a free draw coming due does not reload the page.
    bool isInvalidChangedFreeTimeMessage = false;
    /// The group of the tutorial's lottery, and the ticket that keeps it listed.
    Ref<TutorialGachaInfo> tutorialGachaInfo;
    /// The groups whose pickup-change badge is still to be seen.
    std::optional<GachaChangePickupBadge> changePickupBadge;
    bool isReload = false;
    /// The fetch of the detail dialog's texts, which a new tap replaces.
    RoutineHandle detailFetch;
    /// The group that the growth campaign sent the player back to, shown once the top is uncovered.
    int campaignMenuId = 0;
};

} // namespace Orvel::Lottery
