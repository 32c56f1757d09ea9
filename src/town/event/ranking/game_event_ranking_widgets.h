/*
 * Draws the rows of a ranking, the player's own place and the bands of rewards. The two grid cells
 * take a model and a size each time they are bound, and keep no reference to either. The reward
 * list holds the band models and hands them to its cells by index; a band in turn clones small
 * item and prize cells from its two templates.
 */
#pragma once

#include "town/event/ranking/game_event_ranking_models.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class GameEventRankingItemCell;
class GameEventRankingRealRewardCell;
class Image;
class ProfileEmblem;
class ProfileThumbnail;
struct Sprite;
class Text;
class UILocalizationText;

/// One player's row of a ranking, on a base of the colour of the place.
class GameEventRankingCell final : public InfiniteGridCell {
public:
    void Setup(const RaidRankingListCellModel& model);
    void SetSize(float x, float y);
    Ref<Sprite> GetSpriteByRank(int rank) const;

private:
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> rankingPointText;
    Handle<Text> serverNameText;
    Handle<Text> userNameText;
    Handle<ProfileEmblem> profileEmblem;
    Handle<ProfileThumbnail> thumbnail;
    Handle<Image> baseImage;
    // Switched on by the model's IsBorderLine, the flag that also raises the row's height from 100
    // to 130.
    Handle<EngineObject> borderline;
    Ref<Sprite> goldSprite;
    Ref<Sprite> silverSprite;
    Ref<Sprite> bronzeSprite;
    Ref<Sprite> purpleSprite;
    FIELDS(rankText, levelText, rankingPointText, serverNameText, userNameText, profileEmblem, thumbnail, baseImage,
           borderline, goldSprite, silverSprite, bronzeSprite, purpleSprite)
};

/// The player's own place in one ranking, or the word that there is none yet, with the points.
class GameEventRankingMyRankCell final : public Component {
public:
    void Setup(int rank, int64_t score);
    void SetupForNoneData(int64_t score);

private:
    Handle<UILocalizationText> rankingText;
    Handle<UILocalizationText> rankingPointText;
    // This text takes the rank as its value; the one of noneDataRankingTextKey is set without a
    // value.
    std::string hasRankingTextKey;
    std::string noneDataRankingTextKey;
    FIELDS(rankingText, rankingPointText, hasRankingTextKey, noneDataRankingTextKey)
};

/// A band of ranks with its rewards and prizes, and, in the term that is running, who holds its last place.
class GameEventRankingRewardCell final : public InfiniteGridCell {
public:
    // The flag shows the holder of the last place and is also passed to IsMyRank, so it bears on
    // the own-rank tag too. `myRanking` is borrowed for the call and not kept.
    void Setup(const GameEventRankingRewardCellModel& model, bool isDisplayCurrentRankAndPoint,
               const GameEventRankingEventMyRanking* myRanking);
    void SetSize(float x, float y);

private:
    // Defined in the .cpp, which works because both uses of it are there.
    template <class Cell>
    Handle<Cell> Take(std::vector<Handle<Cell>>& pool, const Handle<Cell>& cellTemplate);

    Handle<EngineObject> emblemRoot;
    Handle<ProfileEmblem> emblem;
    // Copied by Take and then hidden by Setup; it holds no prize itself.
    Handle<GameEventRankingRealRewardCell> templateRealRewardCell;
    Handle<GameEventRankingItemCell> templateRewardItemCell;
    Handle<Image> rankIcon;
    Handle<UILocalizationText> rankValueText;
    // For a band such as 5 to 5. One such as 6 to 10 uses fromToRankLocalizationKey, which takes
    // both numbers.
    std::string singleRankLocalizationKey = "GameEventRankingRewardCell-SingleRank";
    std::string fromToRankLocalizationKey = "GameEventRankingRewardCell-FromToRank";
    Handle<EngineObject> myRankTag;
    Handle<EngineObject> currentPointRoot;
    Handle<UILocalizationText> currentRankValueText;
    Handle<UILocalizationText> currentPointValueText;
    std::string hasCurrentPointValueLocalizationKey = "GameEventRankingRewardCell-CurrentPoint";
    std::string noneCurrentPointValueLocalizationKey = "GameEventRankingRewardCell-NoCurrentPoint";
    Ref<Sprite> goldSprite;
    Ref<Sprite> silverSprite;
    Ref<Sprite> bronzeSprite;
    FIELDS(emblemRoot, emblem, templateRealRewardCell, templateRewardItemCell, rankIcon, rankValueText,
           singleRankLocalizationKey, fromToRankLocalizationKey, myRankTag, currentPointRoot, currentRankValueText,
           currentPointValueText, hasCurrentPointValueLocalizationKey, noneCurrentPointValueLocalizationKey, goldSprite,
           silverSprite, bronzeSprite)

    std::vector<Handle<GameEventRankingRealRewardCell>> realRewardCells;
    // Like realRewardCells, this grows and is not shrunk. Neither pool is in FIELDS, as Take fills
    // them at run time.
    std::vector<Handle<GameEventRankingItemCell>> itemCells;
};

class GameEventRankingItemCell final : public Component {
public:
    void Setup(const IGameEventRankingEventReward& reward);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> quantityText;
    FIELDS(thumbnail, quantityText)
};

class GameEventRankingRealRewardCell final : public Component {
public:
    void Setup(const std::string& rewardName);

private:
    Handle<Text> label;
    FIELDS(label)
};

/// The reward bands of one ranking tab.
class GameEventRankingRewardList final : public Component {
public:
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // Replaces the whole list and returns to its top, so the player's scroll position is lost.
    void RefreshScroll(RankingRewardCellModels models, bool isDisplayCurrentPoint,
                       Ref<GameEventRankingEventMyRanking> ranking);

    void OnWake() override;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    RankingRewardCellModels cellModels;
    // Kept, like myRanking, for the cells that are bound after RefreshScroll has returned.
    bool isDisplayCurrentPoint = false;
    Ref<GameEventRankingEventMyRanking> myRanking;
};

} // namespace Orvel
