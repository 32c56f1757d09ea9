#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class UILocalizationText;

/// One prize that comes by post.
struct RealRewardListModel {
    std::string Name;
    /// 0 is not shown.
    int Quantity = 0;
};

/// The prizes for a range of places in a ranking, or of one named category of a draw.
struct RealRewardCategoryModel {
    using List = std::vector<RealRewardListModel>;

    explicit RealRewardCategoryModel(List list) : ListModels(std::move(list)) {}
    RealRewardCategoryModel(int fromRanking, int toRanking, List list)
        : FromRanking(fromRanking), ToRanking(toRanking), ListModels(std::move(list))
    {
    }
    RealRewardCategoryModel(std::string categoryName, List list)
        : CategoryName(std::move(categoryName)), IsLotteryCampaign(true), ListModels(std::move(list))
    {
    }

    int FromRanking = 0;
    int ToRanking = 0;
    std::string CategoryName;
    bool IsLotteryCampaign = false;
    List ListModels;
};

class RealRewardListContents final : public Component {
public:
    void Setup(const RealRewardListModel& model);

private:
    Handle<UILocalizationText> rewardText;
    FIELDS(rewardText)
};

/// A category's title over its prizes. It is filled once.
class RealRewardCategoryContents final : public Component {
public:
    void Setup(const RealRewardCategoryModel& model);

private:
    Handle<UILocalizationText> titleText;
    std::string singleRankingLocalization;
    std::string rangeRankingLocalization;
    Handle<RealRewardListContents> listContents;
    Handle<EngineObject> titleObject;
    FIELDS(titleText, singleRankingLocalization, rangeRankingLocalization, listContents, titleObject)
};

} // namespace Orvel
