/*
 * Runs the screen on which offerings are made to a stand. UpdateUI redraws everything for the
 * stand at flowerStandIndex, and paging, a finished offering and the closing of the level-up
 * notice all end there. An offering arrives as a FlowerStandGrowMessage, passes the checks in
 * GrowFlowerStand, with a question first if it costs coins, and is sent by EnhanceRequest. If the
 * answer brings a level-up, the redraw waits until toasts, gauge and notice are done; otherwise it
 * follows at once.
 */
#include "base/containers/collections.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/flower_stand.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "town/guild/flower_stand/flower_stand_grow_item_cell.h"
#include "town/guild/flower_stand/flower_stand_properties.h"
#include "town/guild/flower_stand/flower_stand_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::FlowerStand {
namespace {

// Looked up at each use, so the screen keeps no reference of its own to the entity.
Ref<GuildFlowerStandEntity> Stands()
{
    return EntityRepository::Get<GuildFlowerStandEntity>();
}

/// One stand, the offerings it takes, what it has unlocked and what its next level brings.
class TownFlowerStandGrowLayer final : public ViewLayerOf<TownFlowerStandGrowProperties> {
    void InitializeOnce() override
    {
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
        MenuWiring::OnTap(this, openEffectListButton,
                          [] { Director().Push(ViewNames::TownFlowerStandOpenEffectListDialog); });
        MenuWiring::OnTap(this, leftArrowButton, [this] { OnClickLeftButton(); });
        MenuWiring::OnTap(this, rightArrowButton, [this] { OnClickRightButton(); });
        // The grids are initialized here, before UpdateUI binds any cells to them.
        growItemsGridScroll->Initialize();
        currentEffectListGridScroll->Initialize();
        nextEffectListGridScroll->Initialize();
        TownBroker::CurrentOrGlobal().Receive<FlowerStandGrowMessage>().Subscribe(
            this, [this](const FlowerStandGrowMessage& message) { GrowFlowerStand(message); });
        // A change to the player redraws the offerings in place, without rebinding the list or
        // touching the rest of the screen.
        Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { growItemsGridScroll->Refresh(); });
    }

    void OnLayerAppearOnce() override
    {
        selectId = GetProperties()->FlowerStandId();
        flowerStandIds = Stands()->GetIds();
        // An id that is not in the list gives index 0, and UpdateUI then takes selectId from that
        // index, so the first stand is shown instead.
        flowerStandIndex = std::max(0, FindIndex(flowerStandIds, [this](int id) { return id == selectId; }));
        UpdateUI(true, false);
    }

    // Shows the wallet bar with money and coins whenever the layer appears, and sets the offerings
    // again; OnLayerExit turns the bar off.
    void OnLayerAppear() override
    {
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::money}, {ItemType::coin}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
        SetEnhanceItemList(selectId);
    }

    void OnLayerExit() override
    {
        Broker::Publish(
            ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    }

    void OnClickLeftButton() { Page(-1); }
    void OnClickRightButton() { Page(+1); }

    /// Locked stands are paged through too: their offerings are veiled.
    void Page(int step)
    {
        const int count = Count(flowerStandIds);
        if (count == 0)
            return;
        // Adding count keeps the sum from going negative, since the remainder of a negative number
        // in C++ is not positive. With 5 stands, left from index 0 gives (0 - 1 + 5) % 5 = 4, and
        // right from index 4 gives (4 + 1 + 5) % 5 = 0.
        flowerStandIndex = (flowerStandIndex + step + count) % count;
        UpdateUI(false, false);
    }

    // isEnhanced lets the gauge glide to its new value; isFadeAnimation fades in a changed
    // picture.
    void UpdateUI(bool isFadeAnimation, bool isEnhanced)
    {
        // Both effect lists share this flag so that the backstage's opening is shown once between
        // them. It must be cleared before each redraw, or the opening would be missing from the
        // second redraw on.
        isDisplayBackstageRelease = false;
        // With no ids known, the id the screen was opened with is kept.
        selectId = flowerStandIds.empty() ? selectId : flowerStandIds[static_cast<size_t>(flowerStandIndex)];
        const auto stands = Stands();
        flowerStand = stands->GetFlowerStand(selectId);
        if (!flowerStand)
            return;
        growResetTimer->Setup(stands->RemainingEnhanceCount, stands->ResetEnhanceCountAt);
        flowerStandNameText->SetText(flowerStand->Name);
        thumbnail->Setup(selectId, isEnhanced, isFadeAnimation);
        SetEnhanceItemList(selectId);

        // The current list goes first, so that it takes the backstage's opening once the stand has reached it.
        SetupEffectListScroll(*currentEffectListGridScroll, currentEffectList, flowerStand->Level, true);
        // The current list gathers all levels up to the stand's own, the next list a single level:
        // at level 3 they hold levels 1 to 3 and level 4. At the top level there is no next one,
        // so that list is left alone and the message takes its place.
        if (!flowerStand->IsMaxLevel)
            SetupEffectListScroll(*nextEffectListGridScroll, nextEffectList, flowerStand->Level + 1, false);
        maxLevelMessageObject->SetActive(flowerStand->IsMaxLevel);
        nextLevelOpenEffectObject->SetActive(!flowerStand->IsMaxLevel);
    }

    // Replaces the stand's offerings and redraws them. The cells read enhanceItemList by index
    // when they are filled, so the new rows must be in place before the grid is bound or
    // refreshed.
    void SetEnhanceItemList(int flowerStandId)
    {
        const size_t before = enhanceItemList.size();
        const bool hadList = hasItemList;
        // The rows are copied into the member because the grid asks for cells later, after this
        // local result is gone.
        const Rows<FlowerStandEnhanceItemData> rows =
            Table<FlowerStandEnhanceItemData>().Where(&FlowerStandEnhanceItemData::FlowerStandId, flowerStandId);
        enhanceItemList.assign(rows.begin(), rows.end());
        hasItemList = true;
        // The list keeps its place unless the number of offerings changes.
        if (!hadList || before == 0 || before != enhanceItemList.size()) {
            growItemsGridScroll->BindCells(Count(enhanceItemList),
                                           [this](InfiniteGridCell& cell) { OnUpdateGrowItemCell(cell); });
        } else {
            growItemsGridScroll->Refresh();
        }
    }

    void OnUpdateGrowItemCell(InfiniteGridCell& cell)
    {
        const auto index = static_cast<size_t>(cell.Index());
        // A cell may be asked for while no stand has been found, or with an index past the present
        // list; it is then left as it is.
        if (index >= enhanceItemList.size() || !flowerStand)
            return;
        dynamic_cast<FlowerStandGrowItemCell&>(cell).Setup(*enhanceItemList[index], flowerStand->is_locked,
                                                           Stands()->CanEnhance());
    }

    void SetupEffectListScroll(InfiniteGridScroll& grid, EffectLines& list, int level, bool isCurrent)
    {
        // Raw effect rows become lines, and GrowEffectList sums them and reads and sets the shared
        // flag. The result is stored in the member list before the grid is bound to it.
        list = GrowEffectList(LinesOf(EffectRowsOf(selectId, level, isCurrent)), selectId, isDisplayBackstageRelease);
        BindEffectLines(grid, list);
    }

    // The checks go from the broadest reason to the narrowest, and the first that fails is the
    // only one told: a locked stand gives the locked toast even when no offerings are left today.
    // Only an offering that costs coins asks first; others are sent straight away.
    void GrowFlowerStand(const FlowerStandGrowMessage& message)
    {
        if (message.IsLock)
            return ShowLocalizedToast(this, lockedToastKey);
        if (!message.CanEnhance)
            return ShowLocalizedToast(this, noEnhanceLeftToastKey);
        if (!message.IsEnough) {
            if (message.IsCoin)
                return ShowCoinShortage(message.ShortageCoinCount);
            return ShowLocalizedToast(this, itemShortageToastKey);
        }
        // Kept in a member because the coin question is answered later, when the message is gone.
        selectedEnhanceItemId = message.EnhanceItemId;
        if (!message.IsCoin)
            return EnhanceRequest(selectedEnhanceItemId);

        // Without its row the price is unknown, so neither the question nor the request is made.
        const auto row = Table<FlowerStandEnhanceItemData>().FirstOrDefaultWithErrorLog(message.EnhanceItemId);
        if (!row)
            return;
        const auto question = New<CommonCoinConfirmDialogProperties>();
        question->SetConfirmMessage(LocalizationText::Format(confirmMessageKey, row->ItemQuantity));
        question->SetQuantity(row->ItemQuantity);
        Director()
            .Push(ViewNames::CommonCoinConfirmDialog, question)
            .OnResult(this, [this](const PopCommonCoinConfirmDialogProperties& answer) {
                // Any answer but OK sends nothing.
                if (answer.IsOk())
                    EnhanceRequest(selectedEnhanceItemId);
            });
    }

    /// A failure goes to the common handling, and the screen stays as it was.
    void EnhanceRequest(int enhanceItemId)
    {
        FlowerStandEnhanceRequest request;
        request.enhance_item_id = enhanceItemId;
        // The request goes to the stand on show when it is sent.
        request.flower_stand_id = selectId;
        QueueRequest(std::move(request), this, [this](const auto&) {
            // On a level-up only the offerings are redrawn now. Texts, effects and gauge keep
            // their old state until the gauge has filled and the notice is closed.
            if (Stands()->IsLevelUp()) {
                SetEnhanceItemList(selectId);
                levelUp = CoroutineRunner::Run(LevelUpAfterToasts());
                return;
            }
            PlayParticles();
            // Without a level-up the gauge glides to the new experience, and the picture does not
            // fade.
            UpdateUI(false, true);
        });
    }

    /// The gained items are told first; then the gauge fills, with taps held, and the notice opens.
    Routine LevelUpAfterToasts()
    {
        // One frame is let pass before looking for toasts: one that shows up only in the next
        // frame would otherwise be missed, and the gauge would fill beneath it.
        co_await NextFrame();
        co_await WaitWhile([] { return IsShowingItemToast(); });
        OnLevelUp();
    }

    void OnLevelUp()
    {
        PlayParticles();
        // Taps are held from here until the gauge's callback lets them go, so the player cannot
        // page to another stand while this one is filling. Each BlockTouch needs its UnblockTouch,
        // and the release comes before the notice is pushed so that the notice can be tapped.
        BlockTouch();
        thumbnail->SetupSlider(false, true, [this] {
            UnblockTouch();
            Director()
                .Push(ViewNames::TownFlowerStandLevelUp)
                .OnResult(this, [this](const PopTownFlowerStandLevelUpProperties&) { UpdateUI(true, false); });
        });
    }

    // Played for every accepted offering, not only for a level-up.
    void PlayParticles()
    {
        for (const auto& particles : levelUpParticles)
            particles->Play();
    }

    Handle<FlowerStandCell> thumbnail;
    Handle<InfiniteGridScroll> growItemsGridScroll;
    Handle<InfiniteGridScroll> currentEffectListGridScroll;
    Handle<InfiniteGridScroll> nextEffectListGridScroll;
    Handle<FlowerStandGrowResetTimer> growResetTimer;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<Text> flowerStandNameText;
    Handle<CommonPushButton> leftArrowButton;
    Handle<CommonPushButton> rightArrowButton;
    Handle<CommonPushButton> openEffectListButton;
    Handle<EngineObject> maxLevelMessageObject;
    Handle<EngineObject> nextLevelOpenEffectObject;
    std::vector<Handle<ParticleEmitter>> levelUpParticles;
    std::string lockedToastKey = "TownFlowerStandGrowLayer-06";
    std::string noEnhanceLeftToastKey = "TownFlowerStandGrowLayer-07";
    std::string itemShortageToastKey = "TownFlowerStandGrowLayer-05";
    std::string confirmMessageKey = "TownFlowerStandGrowLayer-ConfirmMessage";
    FIELDS(thumbnail, growItemsGridScroll, currentEffectListGridScroll, nextEffectListGridScroll, growResetTimer,
           closeButton, flowerStandNameText, leftArrowButton, rightArrowButton, openEffectListButton,
           maxLevelMessageObject, nextLevelOpenEffectObject, levelUpParticles, lockedToastKey, noEnhanceLeftToastKey,
           itemShortageToastKey, confirmMessageKey)

    std::vector<Row<FlowerStandEnhanceItemData>> enhanceItemList;
    // Tells a list never bound from one that was bound with no rows; either way the next call
    // binds the grid.
    bool hasItemList = false;
    EffectLines currentEffectList;
    EffectLines nextEffectList;
    Ref<FlowerStandEntity> flowerStand;
    // Taken once, when the layer first appears; paging goes through the stands in this order.
    std::vector<int> flowerStandIds;
    // Position in flowerStandIds. UpdateUI derives selectId from it, so paging changes the index
    // and never the id.
    int flowerStandIndex = 0;
    int selectedEnhanceItemId = 0;
    int selectId = 0;
    bool isDisplayBackstageRelease = false;
    RoutineHandle levelUp;
};

REGISTER_COMPONENT(TownFlowerStandGrowLayer);

} // namespace
} // namespace Orvel::FlowerStand
