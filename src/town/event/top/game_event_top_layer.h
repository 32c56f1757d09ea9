#pragma once

#include "common/arguments/battle_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "engine/routine/routine.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/raid_info.h"
#include "town/event/shared/game_event_properties.h"
#include "view/view_layer.h"

#include <string_view>
#include <vector>

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class GameEventGuildRanking;
class GameEventGuildTotalPoint;
class GameEventName;
class GameEventOpeningTime;
class GameEventPerformancePeriod;
class GameEventTopBackgroundImage;
class GameEventTopButtonAnimations;
class GameEventTopRankingEvent;
class GameEventTopRemainingChallenge;
class GameEventTopSideMenu;
class GameEventTopSideMenuModel;
class GameEventTopStartButton;
class RaidCostumeBonusModel;
class UILocalizationText;

/// The way into every event: the raids that can be played, the times and links of the selected one, and its start.
/// Every event screen comes back here: after a battle, and when the event turns out closed.
///
/// Its parts: the index and the selected raid (`game_event_top_layer.cpp`), the start of each kind of event
/// (`game_event_top_start.cpp`), the links to the event's lottery, shop and texts (`game_event_top_links.cpp`), and
/// the ranking event's panel (`game_event_top_ranking_panel.cpp`).
class TownGameEventTopLayer final : public ViewLayerOf<GameEventTopProperties> {
    void InitializeOnce() override;
    void OnUpdate() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void BindButtons();
    /// Reads the index again.
    void Refresh();
    Routine ReadIndex();
    void OnResponseRaidIndex(const Ref<GameEventIndexResponse>& answer);
    void RefreshForRaid(const Ref<GameEventTopSideMenuModel>& menu);
    void RefreshStartButtons();
    /// The guild's place and total in a guild event; nothing for another event.
    void ShowGuildStanding(const GameEventRaidInfo& raid);
    /// Back on the top, the guild's standing is read again, which a battle fought from a screen above it has moved.
    void ReadGuildStanding();
    void RefreshLinkButtons();

    bool CheckCanStart(bool checkChallengeCount);
    void OnClickStart();
    void StartInto(bool checkChallengeCount, std::string_view viewName, const Ref<Properties>& arguments);
    void PushQuestTop();

    void OnClickGacha();
    void OnClickStyleBonus();
    void OnClickHistory();
    void OnClickLimitedBonus();
    void OnClickLimitedGacha();
    void OnClickDescription();
    void OnClickReward();
    void OnClickShop();
    void OnBackKey();

    void OnRankingStart();
    void ShowRankingEvent();
    void OnClosedRankingEvent();
    void PrepareRankingEventReopening();
    Routine ShowRankingEventWhenIndexed();
    void RefreshRankingEventOnResume(const std::string& viewName);
    void OnRecommendConfirmAnswer(ViewButtonType button);
    void FixBestCharacter();
    void OnMemberChosen(int characterId);
    void PushRankingErrorDialog(std::string title, std::string message);
    /// Most buttons wait for the link buttons to have come in.
    bool IsAnimating() const;
    Routine OpenResultWhenReady(Ref<const PopRaidBattleProperties> battle);
    /// Once any tutorial has played, the encore's tips for the top, if the index lists an encore event.
    Routine OpenEncoreTipsWhenFree();

    Handle<GameEventName> gameEventName;
    Handle<GameEventTopBackgroundImage> background;
    Handle<GameEventOpeningTime> openingTime;
    Handle<GameEventPerformancePeriod> performancePeriod;
    Handle<UILocalizationText> promotionLevelText;
    Handle<GameEventTopSideMenu> sideMenu;
    Handle<CanvasGroup> topContentsCanvasGroup;
    Handle<EngineObject> topButtons;
    Handle<CommonPushButton> descriptionButton, rewardButton, shopButton, gachaButton, styleBonusButton, historyButton,
        bonusButton, limitedGachaButton;
    Handle<EngineObject> limitedGachaButtonRoot;
    Handle<GameEventTopStartButton> topStartButton;
    std::vector<Handle<GameEventTopStartButton>> topStartButtons;
    Handle<GameEventTopRemainingChallenge> remainingChallenge;
    Handle<GameEventTopButtonAnimations> buttonAnimations;
    Handle<EngineObject> startButtonRecruitingTag;
    Handle<GameEventTopRankingEvent> rankingEvent;
    Handle<GameEventGuildRanking> guildRanking;
    Handle<GameEventGuildTotalPoint> guildTotalPoint;
    FIELDS(gameEventName, background, openingTime, performancePeriod, promotionLevelText, sideMenu,
           topContentsCanvasGroup, topButtons, descriptionButton, rewardButton, shopButton, gachaButton,
           styleBonusButton, historyButton, bonusButton, limitedGachaButton, limitedGachaButtonRoot, topStartButton,
           topStartButtons, remainingChallenge, buttonAnimations, startButtonRecruitingTag, rankingEvent, guildRanking,
           guildTotalPoint)

    Ref<GameEventIndexResponse> response;
    Ref<GameEventRaidInfo> currentModel;
    Ref<RaidCostumeBonusModel> currentBonusModel;
    /// From the answer of a battle that came back here until the resume that follows it.
    Ref<const PopRaidBattleProperties> battleToShow;
    /// The reading of the index, until it is answered or given up.
    RoutineHandle indexing;
    /// From the answer of a room's screen that found the event closed until the resume that follows it.
    bool isTellingTheRoomIsGone = false;
    bool needsRefresh = false;
    bool needsRefreshOnLayerAppear = false;
};

} // namespace Orvel
