/*
 * Runs the VIP dialog, from the player's progress and a page of benefits for each rank to the way
 * into the VIP shop. On each appearance the layer fills these from the player entity, then either
 * claims a waiting reward or shows the coin bar. A claim puts the wallet bar away, sends the
 * request, plays the rank-up effect with the ranks in the response, and shows the coins once the
 * effect is hidden. The pages are built in full as models before they are bound to the pager, and
 * the cells only put them into their texts.
 */
#include "base/containers/collections.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/dialogs/vip/vip_rank_button.h"
#include "common/dialogs/vip/vip_service_information_model.h"
#include "common/notices/rank_up_text.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/paged_list.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "sound/se_playback.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The page of one rank.
class VipServiceInformationCell final : public InfiniteGridCell {
public:
    // Both scrolls go back to the top along with the new texts, or a cell would keep the position
    // of whatever it showed before.
    void Setup(const VipServiceInformationModel& model)
    {
        vipRankText->Set(model.VipLevel->Level);
        totalVipPointText->Set(model.TotalVipPoint);
        vipBonusText->SetText(model.BonusText);
        vipLoginBonusText->SetText(model.LoginBonustText);
        ResetScrollPosition();
        vipLoginBonusScroll->SetNormalizedPosition(Axis::Vertical, ScrollTopPosition);
    }

    void ResetScrollPosition() { vipBonusScroll->SetNormalizedPosition(Axis::Vertical, ScrollTopPosition); }

private:
    static constexpr float ScrollTopPosition = 1;

    Handle<UILocalizationText> vipRankText;
    Handle<UILocalizationText> totalVipPointText;
    Handle<Text> vipBonusText;
    Handle<Text> vipLoginBonusText;
    Handle<ScrollRect> vipBonusScroll;
    Handle<ScrollRect> vipLoginBonusScroll;
    FIELDS(vipRankText, totalVipPointText, vipBonusText, vipLoginBonusText, vipBonusScroll, vipLoginBonusScroll)
};

/// The benefits of every rank, a page each.
class VipServiceInformationScroll final : public Component {
public:
    void OnWake() override
    {
        // Only the page that has just come to rest keeps its place. The others return to the top,
        // so that a page left half read starts from its beginning when the player comes back to
        // it.
        pager->OnEndMove().Subscribe(this, [this](int, int page) {
            for (const Handle<InfiniteGridCell>& cell : pager->Cells()) {
                if (cell->Index() != page)
                    cell.As<VipServiceInformationCell>()->ResetScrollPosition();
            }
        });
    }

    /// Opens on the last page when there is none of that rank.
    void Setup(int startVipLevel)
    {
        const Rows<VipLevelData> levels = Table<VipLevelData>().All();
        std::vector<VipServiceInformationModel> models = Select(levels, [this](const auto& level) {
            return VipServiceInformationModel(level, defaultColorTag, emphasizedColorTag);
        });
        // levels and models share one order, so a row's index is also its page. With rows for
        // ranks 0 to 5 in that order, rank 3 opens page 3; a negative index means that no row has
        // the rank.
        const int page = FindIndex(levels, [&](const auto& row) { return row->Level == startVipLevel; });
        // Taken before the move, after which models can no longer be relied on to hold its
        // elements.
        const int count = Count(models);
        pager->Bind<VipServiceInformationCell>(std::move(models), page >= 0 ? page : count);
    }

private:
    Handle<PagedList> pager;
    std::string defaultColorTag = "#83788aff";
    std::string emphasizedColorTag = "#6aa262ff";
    FIELDS(pager, defaultColorTag, emphasizedColorTag)
};

/// Celebrates a new rank, over a blurred picture of the screen.
class VipRankUpEffect final : public Component {
public:
    void OnWake() override
    {
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { Hide(); });
    }

    // Returns while the effect is still running; the caller learns of its end only through
    // whenHidden, which is kept in onHide for Hide to run. A later call replaces it.
    void Play(int beforeRank, int afterRank, std::function<void()> whenHidden)
    {
        onHide = std::move(whenHidden);
        SetActive(true);
        CaptureBlur();
        beforeRankText->Setup(beforeRank);
        afterRankText->Setup(afterRank);
        rankText->Set(afterRank);
        playableDirector->Play();
        Orvel::PlaySe(SeType::RankUpPlayer);
    }

    // Each Play may capture a new picture of the screen, so the current one is destroyed here and
    // not merely hidden. The callback comes last, when the effect is already inactive.
    void Hide()
    {
        if (screenTransition)
            Destroy(screenTransition->GetObject());
        SetActive(false);
        if (onHide)
            onHide();
    }

private:
    static constexpr float BlurFactor = 3;
    static constexpr float BlurShadeAlpha = 0.4f;

    void CaptureBlur()
    {
        // The blur is optional: with no CommonScreenTransition to be found, the effect plays
        // without it.
        const auto transitions = ComponentLocator::GetOrNull<CommonScreenTransition>();
        if (!transitions)
            return;
        screenTransition = transitions->CaptureBlurScreen(blurTransform, 0);
        if (const auto blur = screenTransition->GetComponentInChildren<ScreenBlur>())
            blur->SetFactorAndColor(BlurFactor, Color::Clear().WithAlpha(BlurShadeAlpha));
    }

    Handle<TimelineDirector> playableDirector;
    Handle<Transform> blurTransform;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<RankUpText> beforeRankText;
    Handle<RankUpText> afterRankText;
    Handle<UILocalizationText> rankText;
    FIELDS(playableDirector, blurTransform, closeButton, beforeRankText, afterRankText, rankText)

    Handle<ScreenTransition> screenTransition;
    std::function<void()> onHide;
};

/// Shows the player's VIP rank and what each rank brings, and claims the reward of one that she has newly reached.
class CommonVipServiceDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    void ClaimReward();
    static void ShowCoins() { ActivateWalletBar({ItemType::coin}); }
    static void OpenVipShop();

    Handle<CommonUniqueDialog> dialog;
    Handle<VipProgress> progress;
    Handle<UILocalizationText> totalVipPointText;
    Handle<CommonPushButton> vipShopButton;
    Handle<UITextureLoader> vipShopBanner;
    /// The shop cannot be opened from above any of these.
    std::vector<std::string> disableVipShopButtonViewNames;
    Handle<VipServiceInformationScroll> scroll;
    Handle<VipRankUpEffect> rankUpEffect;
    FIELDS(dialog, progress, totalVipPointText, vipShopButton, vipShopBanner, disableVipShopButtonViewNames, scroll,
           rankUpEffect)
};

void CommonVipServiceDialogLayer::OnLayerAppearOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();

    const auto barsShop = [this](const Ref<View>& view) {
        return Contains(disableVipShopButtonViewNames, view->Name());
    };
    // Settled once, from the views that are open at the first appearance; OnLayerAppear does not
    // test it again.
    vipShopButton->SetInteractable(!Any(Director().Views(), barsShop));
    vipShopButton->OnClickUp().Subscribe(this, [] { OpenVipShop(); });
}

// Runs on every appearance, so the figures follow the player entity, and the pager is set to the
// player's own rank again.
void CommonVipServiceDialogLayer::OnLayerAppear()
{
    const Ref<PlayerPlayer> player = EntityRepository::Get<PlayerEntity>()->Player;
    vipShopBanner->LoadAssetBundle(ResourcePaths::Get(PathType::VipServiceBanner), false);
    progress->Setup(*player);
    totalVipPointText->Set(player->vip_point);
    scroll->Setup(player->VipLevel());

    if (player->HasVipReward())
        ClaimReward();
    else
        ShowCoins();
}

void CommonVipServiceDialogLayer::ClaimReward()
{
    // The bar comes back through ShowCoins in the effect's callback, so it stays away during both
    // the request and the animation.
    DeactivateWalletBar();
    QueueRequest(VipLevelRewardRequest(), this, [this](const Ref<VipLevelRewardResponse>& response) {
        // The back key is the effect's until it has gone, and must not close the dialog under it too.
        dialog->IsDisableBgButton = true;
        rankUpEffect->Play(response->from_level, response->to_level, [this] {
            // The press that hides the effect could still reach the dialog within the same frame,
            // so the dialog gets its button back in the next one.
            RunNextFrame(this, [this] { dialog->IsDisableBgButton = false; });
            ShowCoins();
        });
    });
}

// The menu to select comes from the common settings. It reaches a shop that is already open as the
// properties handed to PopTo, and a new shop among its opening arguments, with the menu types
// narrowed to shop.
void CommonVipServiceDialogLayer::OpenVipShop()
{
    const int menuId = ToValue(CommonSettingType::vip_shop_menu_id);
    // A shop opened on the exchanges alone has no VIP shop to select: a shop of its own opens above it.
    const Ref<View> open =
        LastOrDefault(Director().Views(), [](const Ref<View>& view) { return view->Name() == ViewNames::TownShopTop; });
    // With no town shop open, listed is null and the code goes on to push a new one.
    const Ref<ShopTopProperties> listed = open ? PropertiesAs<ShopTopProperties>(open->Properties) : nullptr;
    if (listed && Contains(listed->MenuTypes(), ShopMenuType::shop)) {
        const auto selection = New<PopToShopTopProperties>();
        selection->SetSelectMenuId(menuId);
        Director().PopTo(ViewNames::TownShopTop, false, selection);
        return;
    }

    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::shop});
    shop->SetFirstSelectMenuId(menuId);
    Director().Push(ViewNames::TownShopTop, shop);
}

REGISTER_COMPONENT(VipServiceInformationCell);
REGISTER_COMPONENT(VipServiceInformationScroll);
REGISTER_COMPONENT(VipRankUpEffect);
REGISTER_COMPONENT(CommonVipServiceDialogLayer);

} // namespace
} // namespace Orvel
