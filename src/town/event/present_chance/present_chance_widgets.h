#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

#include <functional>

namespace Orvel {

class AvatarLargeMask;
class CommonItemIcon;
class CommonPushButton;
class UILocalizationText;
struct GameEventPresentChance;
struct GameEventRaidInfo;
struct RaidRankingEventPresentBonusData;

/// One way to pay for a present bonus: its price, in red when the player holds too little, and what it gives.
class GameEventPresentChancePresentButton : public Component {
public:
    void Setup(const Row<RaidRankingEventPresentBonusData>& bonus);
    const Handle<CommonPushButton>& Button() const { return button; }

private:
    Handle<CommonPushButton> button;
    Handle<CommonItemIcon> itemIcon;
    Handle<UILocalizationText> consumeValueText;
    Handle<UILocalizationText> dropUpRateValueText;
    Handle<UILocalizationText> limitCountValueText;
    Color consumeValueDefaultColor = Color::Black();
    Color consumeValueInsufficientColor = Color::Black();
    FIELDS(button, itemIcon, consumeValueText, dropUpRateValueText, limitCountValueText, consumeValueDefaultColor,
           consumeValueInsufficientColor)
};

/// The choice of a present bonus for the event's item, coins or money, while the chance lasts.
class GameEventPresentChanceMain : public Component {
public:
    void Setup(const Ref<GameEventRaidInfo>& gameEvent);
    void RefreshButtons();
    void Hide() { SetActive(false); }

    std::function<void(const Ref<GameEventPresentChance>&)> OnBonusActivated;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCountDown();
    void UpdateTimeText();
    bool CheckExpired();
    void ShowWalletBar();
    void OnClickItem();
    void OnClickCoin();
    /// The answer of the coins' confirmation.
    void OnCoinConfirmed(bool isOk);
    void OnClickMoney();
    void RequestSelectBonus(const Row<RaidRankingEventPresentBonusData>& bonus);

    Handle<AvatarLargeMask> avatarLargeMask;
    Handle<UILocalizationText> countdownText;
    Handle<GameEventPresentChancePresentButton> itemButton, coinButton, moneyButton;
    Handle<CommonPushButton> touchCloseButton;
    FIELDS(avatarLargeMask, countdownText, itemButton, coinButton, moneyButton, touchCloseButton)

    Ref<GameEventRaidInfo> gameEvent;
    DateTimeOffset expireAt;
    bool isSetup = false;
    bool hiddenWalletBar = false;
    bool isExpired = false;
    bool isPauseByCommonCoinConfirmDialog = false;
    Subscription timerDisposable;
    Row<RaidRankingEventPresentBonusData> itemPresent, moneyPresent, coinPresent;
};

/// The bonus that was bought.
class GameEventPresentChanceResult : public Component {
public:
    void Show(const GameEventPresentChance& model, int characterId);
    void Hide() { SetActive(false); }

private:
    Handle<CommonPushButton> touchCloseButton;
    Handle<UILocalizationText> dropUpRateText;
    Handle<UILocalizationText> remainingCountText;
    FIELDS(touchCloseButton, dropUpRateText, remainingCountText)
};

/// A raid's present chance at a glance: none, offered with the time left to choose, or a bonus running.
class GameEventPresentChanceTag : public Component {
public:
    /// With `hideWhenNotAppear`, it is hidden while there is no chance.
    void Setup(const Ref<GameEventRaidInfo>& raid, bool hideWhenNotAppear);
    void Hide() { SetActive(false); }
    /// Takes a change that came while `DisableImmediateSetup` held it back.
    void Refresh();

    bool DisableImmediateSetup = false;
    bool IsUpdated = false;

    void OnWake() override;

private:
    bool IsQualifyingOrFinalTerm() const;
    void ShowState();
    void ShowInactive();
    void StartCountDown();
    void UpdateCountDown();

    Handle<EngineObject> presentChanceOff;
    Handle<CommonPushButton> presentChanceOffButton;
    Handle<EngineObject> presentChanceOn;
    Handle<UILocalizationText> appearRestCountdownText;
    Handle<CommonPushButton> presentSelectButton;
    Handle<EngineObject> presentChanceNow;
    Handle<CommonPushButton> presentChanceNowButton;
    Handle<UILocalizationText> activeBonusDropUpAndCountText;
    Handle<UILocalizationText> activeBonusRestCountdownText;
    FIELDS(presentChanceOff, presentChanceOffButton, presentChanceOn, appearRestCountdownText, presentSelectButton,
           presentChanceNow, presentChanceNowButton, activeBonusDropUpAndCountText, activeBonusRestCountdownText)

    Ref<GameEventRaidInfo> gameEvent;
    DateTimeOffset expireAt;
    bool isPresentBonusNow = false;
    bool hideWhenNotAppear = false;
    Subscription timerDisposable;
};

} // namespace Orvel
