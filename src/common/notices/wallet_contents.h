#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "messages/wallet_messages.h"

#include <map>

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class Image;
class TweenAnimation;
class WalletParts;

NAMED_ENUM(WalletType, Coin, PaidCoin, Money, Other1, Other2, Other3, Other4, Other5);

/// A row of the player's holdings, which count up and down as they change.
class WalletContents final : public Component {
public:
    static constexpr int ClearWalletInterval = 3;
    static constexpr float FinishAnimationDelay = 0.3f;

    /// Shows the items, of which five at most may be other than coins and money; or hides the row.
    void UpdateWallets(bool isActive, std::optional<std::vector<WalletItem>> items, bool isAnimated);
    bool HasWalletItem(ItemType target) const;
    /// Keeps an amount of 0 that has not changed from counting.
    void SetAutoSkipAnimation(bool value) { isAutoSkipAnimation = value; }

    void OnWake() override;
    void OnStart() override;

private:
    static constexpr int64_t NoValue = -1;

    struct WalletContent {
        Handle<WalletParts> Parts;
        int64_t CurrentValue = 0;
        /// The paid coins.
        int64_t CurrentOptionalValue = NoValue;
        bool IsCompletedAnimation = false;
        Lifetime counting;

        void Show(int64_t value, int64_t optionalValue);
    };

    void ShowItems(bool isAnimated);
    void UpdateValue(WalletType type, const WalletItem& item, bool isAnimated);
    void CountTo(WalletContent& content, int64_t value, int64_t optionalValue);
    void DeactivateParts();
    Routine HideAfterCounting();

    OptionalHandle<TweenAnimation> tweener;
    std::vector<Handle<WalletParts>> partsList;
    float countAnimDuration = 1;
    FIELDS(tweener, partsList, countAnimDuration)

    std::map<WalletType, WalletContent> currentWallets;
    std::optional<std::vector<WalletItem>> currentItems;
    Subscription pendingClear;
    bool isCurrentActive = false;
    /// Of the last item only.
    bool isCountAnimation = false;
    bool isAutoSkipAnimation = false;
};

/// A screen's own wallet strip, at the top as the menu's wallet is: it steps aside while the menu, opened over the
/// screen, shows its wallet there, so that the two are never laid over each other. It is left out of the blurred still
/// that a dialog over the screen stands on: there the wallet bar that the dialog sets shows what it spends, and the
/// strip's dimmed copy stood edge to edge with it. Beside a `CanvasGroup`.
class WalletStripUnderMenu final : public Component {
public:
    void OnWake() override;
};

/// The wallet in front of every screen, which screens ask for with `ActiveWalletBar`.
class CommonWalletBar final : public Component {
public:
    const std::vector<WalletItem>& CurrentItems() const { return currentItems; }
    void ClearCurrentItems() { currentItems.clear(); }
    /// Whether the bar shows this kind of item now.
    bool HasWalletItem(ItemType target) const { return walletContents->HasWalletItem(target); }
    bool IsEnabledBg() const;

    void OnWake() override;

private:
    void Apply(const ActiveWalletBar& message);

    Handle<WalletContents> walletContents;
    Handle<Image> bgImage;
    Handle<CanvasGroup> canvasGroup;
    Handle<CommonPushButton> specialCommercialCodeButton;
    FIELDS(walletContents, bgImage, canvasGroup, specialCommercialCodeButton)

    std::vector<WalletItem> currentItems;
};

} // namespace Orvel
