#pragma once

#include "base/ref.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonLock;
class CommonPushButton;
class PopAddCountUsingCoinPvpExProperties;
class UILocalizationText;
struct GameEventOverview;
struct PvpPvpInfo;

/// What the entries of the two arenas show alike.
class BattleButtonArena : public Component {
public:
    void OnWake() override;

protected:
    virtual void UpdateState() = 0;
    virtual void OnClickMode() = 0;
    virtual void OnClickAddCount() = 0;

    void ShowInformation(bool isShown);
    void ShowCount(int remaining, bool canBadge);

    Handle<CommonPushButton> pvpButton;
    Handle<CommonPushButton> countPlusButton;
    Handle<CommonLock> commonLock;
    Handle<EngineObject> information;
    Handle<EngineObject> lockInformation;
    Handle<EngineObject> commonBadge;
    Handle<UILocalizationText> pvpRankingText;
    Handle<UILocalizationText> pvpCountText;
    FIELDS(pvpButton, countPlusButton, commonLock, information, lockInformation, commonBadge, pvpRankingText,
           pvpCountText)
};

class BattleButtonPvp final : public BattleButtonArena {
public:
    void UpdateUi(const PvpPvpInfo& info);

private:
    void UpdateState() override;
    void OnClickMode() override;
    void OnClickAddCount() override;
    /// Says why not, where there is something to say.
    bool AcceptsTap();
};

class BattleButtonPvpEx final : public BattleButtonArena {
public:
    /// The tag by which it knows the results of its own add-challenge dialog.
    static constexpr std::string_view BattleButtonPvpExView = "BattleButtonPvpExView";

    void UpdateUi();

    void OnWake() override;

private:
    struct Standing {
        bool isInTerm = false;
        bool isEntry = false;
    };

    void UpdateState() override;
    void OnClickMode() override;
    void OnClickAddCount() override;
    void OnAddCountError(const PopAddCountUsingCoinPvpExProperties& result);
    void UpdateTermAndEntry();
    /// Tells why the challenge added after an error changed nothing, once the list has refreshed.
    void ShowToastIfNeeds();

    Handle<UILocalizationText> lockInformationText;
    std::string openAtLocalizationKey = "BattleButtonPvpEx-OpenAtMessage";
    std::string worldNotOpenLocalizationKey = "BattleButtonPvpEx-WorldNotOpenMessage";
    std::string lockedInformationLocalizationKey = "CommonGlobalMenuLayer-06";
    std::string notEntryLocalizationKey = "Hyphen";
    FIELDS_WITH_BASE(BattleButtonArena, lockInformationText, openAtLocalizationKey, worldNotOpenLocalizationKey,
                     lockedInformationLocalizationKey, notEntryLocalizationKey)

    Standing standing;
    /// As it was when buying a challenge failed. The next answer tells what has changed.
    Standing standingAtError;
    bool isNextTermError = false;
    DateTimeOffset refreshedAt;
};

/// The way to the events.
class BattleButtonRaid final : public Component {
public:
    void Refresh(Ref<GameEventOverview> latest);

    void OnWake() override;

private:
    void Refresh();

    Handle<CommonLock> commonLock;
    Handle<CommonPushButton> button;
    Handle<EngineObject> commonBadge;
    /// The call to come in, and in its place while the events are locked the rank to reach, as on the arenas' cards.
    Handle<EngineObject> callText;
    Handle<EngineObject> lockedText;
    FIELDS(commonLock, button, commonBadge, callText, lockedText)

    Ref<GameEventOverview> overview;
};

} // namespace Orvel
