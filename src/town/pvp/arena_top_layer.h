#pragma once

#include "base/time/date_time.h"
#include "common/widgets/buttons/repeat_click_locker.h"
#include "network/apis/pvp/pvp_records.h"
#include "town/pvp/pvp_screen_messages.h"
#include "view/view_layer.h"

namespace Orvel {

class BattleProperties;
class IBattleResult;
class IOtherPlayerProfile;
class PvpBattleResultReward;
class PvpPlayerCell;
class PvpPlayerStatus;
class UILocalizationText;
struct ArenaDeckRecord;

/// What the top screens of the two arenas share: the player's card, the registering of decks, and the common buttons.
class ArenaTopLayer : public ViewLayer {
public:
    /// After a registration, before the next.
    static constexpr int CoolTimeSeconds = 30;
    static constexpr int DeckSyncNotificationIntervalDays = 5;

    void OnDestroy() override { coolTime.DropAll(); }

protected:
    virtual const ArenaDeckRecord& Deck() const = 0;
    /// Of the stored choice to watch battles.
    virtual std::string_view BattlePlayKey() const = 0;
    /// The battle button of that opponent's card was pressed.
    virtual void OnBattleRequest(const IPvpRankingPlayer& chosen) = 0;
    virtual void OnClickPlus() = 0;
    virtual void OnClickReload() = 0;
    virtual void OnDeckUpdated();
    /// Replays a challenge that she fought here and did not see to its end, as if she had just fought it.
    virtual void TakeUp(const Ref<BattleProperties>& replay) = 0;

    void InitializeOnce() override;
    void OnLayerEnter() override;
    void OnLayerAppear() override;

    bool IsBattlePlay() const;
    void SetupDeck();
    void PushOnClick(const Handle<CommonPushButton>& button, std::string_view viewName);
    /// False while the last reload still holds the button.
    bool LockReload(std::function<void()> onUnlocked = {});
    /// Once whatever the battle needs has been downloaded. `returned` is called when the battle is closed.
    void PushBattle(Ref<Properties> battle, std::function<void()> returned = {});
    static void PushResultDetail(Ref<IBattleResult> battle, const Ref<IOtherPlayerProfile>& opponent);

    /// Empty when the card chosen shows none of them, as one left from an earlier list. An id is unique only within
    /// its world.
    template <class Player>
    static Ref<Player> FindOpponent(const std::vector<Ref<Player>>& opponents, const IPvpRankingPlayer& chosen)
    {
        for (const Ref<Player>& opponent : opponents) {
            if (opponent->player_id == chosen.PlayerId() && opponent->world_id == chosen.WorldId())
                return opponent;
        }
        return nullptr;
    }

    Handle<PvpPlayerStatus> playerStatus;
    Handle<CommonPushButton> historyButton, shopButton, battlePlayButton, plusButton, syncButton, reloadButton;
    Handle<UILocalizationText> remainingCountText, coolTimeText;
    Handle<EngineObject> goCoolTime, goSyncBadge;
    std::vector<Handle<PvpPlayerCell>> rivals;
    Handle<PvpBattleResultReward> resultReward;
    int shopMenuId = 0;
    FIELDS(playerStatus, historyButton, shopButton, battlePlayButton, plusButton, syncButton, reloadButton,
           remainingCountText, coolTimeText, goCoolTime, goSyncBadge, rivals, resultReward, shopMenuId)

private:
    Routine NotifyWhenFree();
    bool IsSyncDue(DateTimeOffset last) const;
    void ShowSyncNotificationIfDue();
    void OnClickSync();
    void SetupDeckSyncCoolTime();
    void SetCooling(bool isCooling);
    void OpenShop();

    Ref<RepeatClickLocker::LockerHandle> clickLocker;
    /// What the screen was opened to replay, until it has been.
    Ref<BattleProperties> takenUpReplay;
    /// Owns the timers of the count-down.
    Lifetime coolTime;
};

} // namespace Orvel
