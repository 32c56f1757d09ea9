#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "masterdata/produce/produce_stage.h"

namespace Orvel {

class Image;
class Statistics;
class UILocalizationText;

namespace Produce {

/// The mark for how well the deck does on a stage.
class StageEvaluation final : public Component {
public:
    struct Info {
        ProducePerformanceType performanceType{};
        Handle<EngineObject> engineObject;
        FIELDS(performanceType, engineObject)
    };

    void Setup(ProducePerformanceType performanceType);

private:
    std::vector<Info> infoList;
    FIELDS(infoList)
};

/// A stage's figures that do not depend on the player.
class StageFigures final : public Component {
public:
    void Setup(const ProduceStageData& stage);

private:
    Handle<UILocalizationText> stageNumberText, averageExpText, averageMoneyText, targetTimeText;
    FIELDS(stageNumberText, averageExpText, averageMoneyText, targetTimeText)
};

/// What the current stage yields in an hour.
class Statistics final : public Component {
public:
    void Setup(const Orvel::Statistics& model);
    /// What the tutorial shows as its win rate.
    int WinRateMin() const { return winRateMin; }

private:
    void ShowOrNone(UILocalizationText& text, const std::string& key, int value) const;

    int winRateMin = 56;
    Color normalColor = Color::FromBytes(102, 95, 106);
    /// Of what a campaign raises.
    Color bonusColor = Color::FromBytes(106, 162, 98);
    Handle<UILocalizationText> winRateText, expText, battleCountText, moneyText, battleSecondsText;
    std::string noneStatisticsLocalizationKey, battleCountLocalizationKey, battleSecondsLocalizationKey;
    FIELDS(winRateMin, normalColor, bonusColor, winRateText, expText, battleCountText, moneyText, battleSecondsText,
           noneStatisticsLocalizationKey, battleCountLocalizationKey, battleSecondsLocalizationKey)
};

/// How far the player is from the next rank, and how long that will take.
class CenterRankExp final : public Component {
public:
    struct Estimate {
        int64_t days = 0;
        int64_t hours = 0;
        int minutes = 0;

        bool operator==(const Estimate&) const = default;
    };

    /// In minutes under an hour, and otherwise up to the next whole hour.
    static Estimate EstimateFor(int64_t remainingExp, int64_t expPerHour);

    void Setup(int64_t expPerHour);

private:
    Handle<Image> gaugeImage;
    Handle<UILocalizationText> lvUpText;
    std::string noneStatisticsLocalizationKey, lvUpLocalizationKey;
    std::string lvUpDayLocalizationKey, lvUpHourLocalizationKey, lvUpMinuteLocalizationKey;
    FIELDS(gaugeImage, lvUpText, noneStatisticsLocalizationKey, lvUpLocalizationKey, lvUpDayLocalizationKey,
           lvUpHourLocalizationKey, lvUpMinuteLocalizationKey)
};

/// Today's campaigns, as many as it has room for.
class CampaignList final : public Component {
public:
    struct Info {
        Handle<EngineObject> RootObject;
        Handle<UILocalizationText> NameText;
        FIELDS(RootObject, NameText)
    };

    void Setup();

private:
    Color bonusColor = Color::FromBytes(0x66, 0xA2, 0x62);
    std::vector<Info> infoList;
    /// Shown on a day with no campaign, so that the box is not left blank.
    OptionalHandle<EngineObject> noneObject;
    FIELDS(bonusColor, infoList, noneObject)
};

} // namespace Produce
} // namespace Orvel
