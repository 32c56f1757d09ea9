#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class IPvpBattleHistory;
class IPvpPlayerProfile;
class IPvpRankingPlayer;
class IPvpRewardGroup;
class ProfileEmblem;
class ProfileThumbnail;
class UILocalizationText;
enum class GameMode : int32_t;
enum class ItemType : int32_t;
struct ArenaDeckRecord;
struct PvpExBattleHistory;
struct PvpExRankingPlayer;

/// Another player, in either arena: an opponent, a line of a ranking, or a past battle. An opponent's battle button
/// reports on the cell's own stream; a past battle's buttons publish messages.
class PvpPlayerCell final : public InfiniteGridCell {
public:
    /// The opponent shown, when her battle button is pressed.
    Stream<Ref<IPvpRankingPlayer>> OnBattleTapped() const { return battleTapped; }
    void SetupRanking(const Ref<IPvpRankingPlayer>& player, bool isChallengeable);
    void SetupExRanking(const Ref<PvpExRankingPlayer>& player, bool isInTerm, bool isChallengeable);
    void SetupHistory(const Ref<IPvpBattleHistory>& history);
    void SetupExHistory(const Ref<PvpExBattleHistory>& history);

    void OnWake() override;

private:
    void SetupCommon(const Ref<IPvpPlayerProfile>& profile, GameMode gameMode, bool isChallengeable);
    void SetupRankingChange(int change, bool isUp, bool isDown);
    void SetupWorldName(int worldId);
    void RequestReplay(bool isResultDetail) const;

    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> profileEmblem;
    Handle<Text> playerNameText, guildNameText;
    Handle<UILocalizationText> playerRankText, deckPowerText, rankingText, battleDateTimeText, rankingChangeText;
    Handle<UILocalizationText> worldNameText, comboCountText, pointText, changePointText;
    Handle<CommonPushButton> replayButton, battleButton, resultDetailButton;
    Handle<EngineObject> goOffense, goDefense, goWin, goLose, goRankingUp, goRankingDown, worldNameRoot;
    Color rankingNoChangeColor, rankingUpColor, rankingDownColor;
    FIELDS(profileThumbnail, profileEmblem, playerNameText, guildNameText, playerRankText, deckPowerText, rankingText,
           battleDateTimeText, rankingChangeText, worldNameText, comboCountText, pointText, changePointText,
           replayButton, battleButton, resultDetailButton, goOffense, goDefense, goWin, goLose, goRankingUp,
           goRankingDown, worldNameRoot, rankingNoChangeColor, rankingUpColor, rankingDownColor)

    Ref<IPvpRankingPlayer> rankingPlayer;
    Ref<IPvpBattleHistory> historyPlayer;
    Subject<Ref<IPvpRankingPlayer>> battleTapped;
};

/// The player's own place.
class PvpPlayerRanking final : public Component {
public:
    void Setup();
    void SetupForEx(int ranking);

private:
    Handle<UILocalizationText> rankingText;
    Handle<EngineObject> goRanking, goOutOfRanking, goUnparticipated;
    FIELDS(rankingText, goRanking, goOutOfRanking, goUnparticipated)
};

/// The player, the registered deck and the standing.
class PvpPlayerStatus final : public Component {
public:
    /// Each from its arena's entity.
    void Setup();
    void SetupForEx();
    void SetupRankingAndPoint(int ranking, int point);

    void SetupProfile(GameMode gameMode);
    /// The player's rank, which a rise elsewhere (the idle produce goes on under a battle) changes while she is here.
    void SetupRank();
    void SetupDeck(const ArenaDeckRecord& deck);
    PvpPlayerRanking& Ranking() const { return *playerRanking; }

private:
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> profileEmblem;
    Handle<Text> playerNameText, deckNameText;
    Handle<UILocalizationText> deckPowerText;
    Handle<PvpPlayerRanking> playerRanking;
    OptionalHandle<UILocalizationText> playerRankText, pointText;
    FIELDS(profileThumbnail, profileEmblem, playerNameText, deckNameText, deckPowerText, playerRanking, playerRankText,
           pointText)
};

/// An item, with its count beside it.
class PvpRewardThumbnail final : public Component {
public:
    void Setup(ItemType type, int id, int64_t quantity);

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<UILocalizationText> quantityText;
    FIELDS(itemThumbnail, quantityText)
};

/// A band of rankings and what it earns.
class PvpRankingRewardCell final : public InfiniteGridCell {
public:
    static std::string GetRankingText(int from, int to);

    void Setup(const IPvpRewardGroup& group);

private:
    Handle<Text> rangeText;
    std::vector<Handle<PvpRewardThumbnail>> rewardItems;
    FIELDS(rangeText, rewardItems)
};

} // namespace Orvel
