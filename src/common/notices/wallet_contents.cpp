/*
 * Shows what the player holds as a row of icons and amounts, and counts the amounts when they
 * change. `ActiveWalletBar` reaches `Apply`, which hands its items to `UpdateWallets`; `ShowItems`
 * then finds a part for each item, and `UpdateValue` either writes the amount at once or leaves it
 * to `CountTo`. A player update replays the last items with counting on. Hiding goes through
 * `UpdateWallets` as well: the tween plays back after the counts, and a timer clears the parts.
 * `OnWake` has to fill `currentWallets` first, as updates are dropped while it is empty.
 */
#include "common/notices/wallet_contents.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/text_utility.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/entities/player/item_possession.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/effects/blurred_capture.h"

namespace Orvel {

/// One slot of a wallet: an icon and an amount.
class WalletParts final : public Component {
public:
    WalletType Type() const { return walletType; }

    void Setup(const std::string& thumbnailId)
    {
        const std::string path = ResourcePaths::Format(PathType::ItemMiniThumbnail, thumbnailId);
        // `exchange` stores the new path and yields the old one, so the icon loads only when the
        // path differs, however often the amounts are updated.
        if (path != std::exchange(currentIconPath, path))
            miniIconLoader->LoadAssetBundle(path);
    }

    void Clear()
    {
        // The remembered path has to go with the picture: if it stayed, `Setup` with the same id
        // would skip the load after the loader was cleared.
        currentIconPath.clear();
        miniIconLoader->Clear();
    }

    /// `paid` is negative when there is no such amount.
    void SetText(int64_t value, int64_t paid)
    {
        // Both texts are optional; a part that lacks the one for its type is left without an
        // amount.
        const Handle<Text> text = walletType == WalletType::PaidCoin ? valuePaidCoin : valueNormal;
        if (!text)
            return;
        using NumberUtility::ToRoundString;
        text->SetText(paid < 0 ? ToRoundString(value)
                               : LocalizationText::Format("WalletBar-CoinWithPaidCoin", ToRoundString(value),
                                                          ToRoundString(paid)));
    }

private:
    WalletType walletType = WalletType::Coin;
    Handle<UITextureLoader> miniIconLoader;
    OptionalHandle<Text> valueNormal;
    OptionalHandle<Text> valuePaidCoin;
    FIELDS(walletType, miniIconLoader, valueNormal, valuePaidCoin)

    std::string currentIconPath;
};

REGISTER_COMPONENT(WalletParts);
REGISTER_COMPONENT(WalletContents);
REGISTER_COMPONENT(CommonWalletBar);
REGISTER_COMPONENT(WalletStripUnderMenu);

// Records what is on view as well as writing it, so a count that is cut short leaves the number it
// had reached as the start of the next one.
void WalletContents::WalletContent::Show(int64_t value, int64_t optionalValue)
{
    CurrentValue = value;
    CurrentOptionalValue = optionalValue;
    Parts->SetText(value, optionalValue);
}

void WalletContents::OnWake()
{
    // One entry for each type: of two parts with the same type, the later one takes it. A type
    // without a part gets no entry.
    for (const Handle<WalletParts>& parts : partsList)
        currentWallets[parts->Type()].Parts = parts;
    // Repeats the last state, shown or hidden, with counting on. While the row is hidden, this
    // also starts the wait for the clear afresh.
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(
        this, [this] { UpdateWallets(isCurrentActive, currentItems, true); });
}

void WalletContents::OnStart()
{
    if (!isCurrentActive)
        DeactivateParts();
}

bool WalletContents::HasWalletItem(ItemType target) const
{
    // The items are kept after the row is hidden, so the flag has to be asked too. The list tells
    // what the row was asked to show, not whether the player holds any of it.
    return isCurrentActive && currentItems &&
           Count(*currentItems, [&](const WalletItem& item) { return item.ItemType == target; }) > 0;
}

void WalletContents::UpdateWallets(bool isActive, std::optional<std::vector<WalletItem>> items, bool isAnimated)
{
    if (currentWallets.empty())
        return;
    isCurrentActive = isActive;
    // Comes before both branches: a clear left over from an earlier hide would otherwise empty a
    // row that is shown again within its 3 seconds.
    pendingClear.Dispose();

    if (!isActive) {
        const auto clear = [this] {
            DeactivateParts();
            for (const Handle<WalletParts>& parts : partsList)
                parts->Clear();
        };
        // The parts stay on for a while after the hide, so that the tween still has something to
        // move. Without a tweener the row simply stands until the time is up.
        pendingClear = RunAfter(this, ClearWalletInterval, clear, TimeMode::Real);
        if (tweener)
            RunRoutine(this, HideAfterCounting());
        return;
    }

    // An empty list is valid and turns every part off. With no list at all, the parts stay as they
    // were.
    if (!items)
        return LogError("No item is given for the WalletBar to show.");
    currentItems = std::move(items);
    ShowItems(isAnimated);
    if (tweener)
        tweener->PlayForward();
}

void WalletContents::ShowItems(bool isAnimated)
{
    // Every part goes off first, so that one whose item has left the list does not stay on view.
    DeactivateParts();
    int nextOther = ToInt(WalletType::Other1);
    for (const WalletItem& item : *currentItems) {
        switch (item.ItemType) {
        case ItemType::coin: UpdateValue(WalletType::Coin, item, isAnimated); break;
        case ItemType::paid_coin: UpdateValue(WalletType::PaidCoin, item, isAnimated); break;
        case ItemType::money: UpdateValue(WalletType::Money, item, isAnimated); break;
        // Other items take the remaining parts in list order: coin, item A, money, item B fill
        // Coin, Other1, Money and Other2. A sixth such item would run past Other5, and `at` in
        // `UpdateValue` throws for a type that has no entry.
        default: UpdateValue(static_cast<WalletType>(nextOther++), item, isAnimated);
        }
    }
}

void WalletContents::UpdateValue(WalletType type, const WalletItem& item, bool isAnimated)
{
    // The paid-coin part leads with all the coins held, the paid ones beside them, so it wears the coins' icon, as
    // every other wallet and price that shows that figure does.
    const bool isPaid = type == WalletType::PaidCoin;
    const ItemType shown = isPaid ? ItemType::coin : item.ItemType;
    const int64_t value = ToPossession(shown, item.Id);
    const int64_t optionalValue = isPaid ? ToPossession(ItemType::paid_coin, 0) : NoValue;

    WalletContent& content = currentWallets.at(type);
    content.Parts->SetActive(true);
    content.Parts->Setup(ToThumbnailId(shown, item.Id));
    // Stops a count that is still running; its later steps would write over the new amount.
    content.counting.DropAll();

    const bool hasChanged = value != content.CurrentValue || optionalValue != content.CurrentOptionalValue;
    // An unchanged 0 counts as well unless that is switched off: it runs from 0 to 0 for the full
    // duration. An unchanged 50 is written at once.
    isCountAnimation = isAnimated && (hasChanged || (value == 0 && !isAutoSkipAnimation));
    content.IsCompletedAnimation = !isCountAnimation;
    if (isCountAnimation)
        CountTo(content, value, optionalValue);
    else
        content.Show(value, optionalValue);
}

// The steps hold `content` by reference, which stays valid because a `std::map` does not move its
// entries and none is removed here.
void WalletContents::CountTo(WalletContent& content, int64_t value, int64_t optionalValue)
{
    // Truncates the distance covered: from 100 to 250, progress 0.5 gives 175. Without a paid
    // amount both ends are -1, so every step stays at -1 and the text keeps its plain form.
    const auto between = [](int64_t start, int64_t end, float progress) {
        return start + TruncateToLong(progress * static_cast<float>(end - start));
    };
    const int64_t start = content.CurrentValue;
    const int64_t optionalStart = content.CurrentOptionalValue;
    const auto step = [=, &content](float progress) {
        content.Show(between(start, value, progress), between(optionalStart, optionalValue, progress));
    };
    // The steps go through `float`, which is exact for all whole numbers only up to 16,777,216, so
    // the end writes the amount itself.
    Tweens::Value(content.counting, 0, 1, countAnimDuration, step).OnComplete([=, &content] {
        content.Show(value, optionalValue);
        content.IsCompletedAnimation = true;
    });
}

void WalletContents::DeactivateParts()
{
    for (const Handle<WalletParts>& parts : partsList)
        parts->SetActive(false);
}

Routine WalletContents::HideAfterCounting()
{
    // Parts that are off are passed over: one that was never used still has its flag at false and
    // would hold up the wait.
    co_await WaitUntil([this] {
        return std::all_of(currentWallets.begin(), currentWallets.end(), [](const auto& entry) {
            return entry.second.IsCompletedAnimation || !entry.second.Parts->IsActiveSelf();
        });
    });
    if (isCountAnimation)
        co_await WaitSeconds(FinishAnimationDelay);
    // The row may have been shown again during the waits, and playing back now would hide it.
    if (!isCurrentActive)
        tweener->PlayBackwards();
}

bool CommonWalletBar::IsEnabledBg() const
{
    return bgImage->IsEnabled();
}

void WalletStripUnderMenu::OnWake()
{
    GetOrAddComponent<LeftOutOfCaptures>();
    Broker::Receive<GlobalMenuWalletShown>().Subscribe(this, [this](const GlobalMenuWalletShown& message) {
        const Handle<CanvasGroup> group = GetComponent<CanvasGroup>();
        // Alpha and touches change together, so that the strip takes no touches while it cannot be
        // seen.
        group->SetAlpha(message.IsShown ? 0 : 1);
        group->SetBlocksRaycasts(!message.IsShown);
    });
}

void CommonWalletBar::OnWake()
{
    Broker::Receive<ActiveWalletBar>().Subscribe(this, std::bind_front(&CommonWalletBar::Apply, this));
    // Leaves the items and any running count alone, so lifting the hide brings back the row as it
    // then stands.
    Broker::Receive<HideWalletBar>().Subscribe(this, [this](const HideWalletBar& message) {
        canvasGroup->SetAlpha(message.IsHide ? 0 : 1);
        canvasGroup->SetBlocksRaycasts(!message.IsHide);
    });
    specialCommercialCodeButton->OnClickUp().Subscribe(
        this, [] { TownBroker::PublishIfInTown(OpenSpecialCommercialTransactionMessage{true, true}); });
}

void CommonWalletBar::Apply(const ActiveWalletBar& message)
{
    // Taken over even from a message that hides the bar, so `CurrentItems` follows the last
    // message and not what is on view.
    currentItems = message.WalletItems;
    walletContents->UpdateWallets(message.IsActive, currentItems, false);
    // On a hide the background keeps its state, as the row is still in view while its tween plays
    // back.
    if (message.IsActive)
        bgImage->SetEnabled(message.IsEnabledBgImage);

    const bool hasCoins = Count(currentItems, [](const WalletItem& item) { return IsCoin(item.ItemType); }) > 0;
    specialCommercialCodeButton->SetActive(message.IsSpecialCommercialCode && hasCoins);
}

} // namespace Orvel
