/*
 * Writes out prizes one to a line under the title of their category, with the first line's object
 * doubling as the template for the rest.
 */
#include "common/dialogs/rewards/real_reward_contents.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void RealRewardListContents::Setup(const RealRewardListModel& model)
{
    if (model.Quantity == 0)
        rewardText->SetDirectText(model.Name);
    else
        rewardText->Format(model.Name, model.Quantity);
}

void RealRewardCategoryContents::Setup(const RealRewardCategoryModel& model)
{
    if (model.IsLotteryCampaign) {
        titleObject->SetActive(!model.CategoryName.empty());
        titleText->SetDirectText(model.CategoryName);
    } else {
        // Places 1 to 1 take the single form, and 4 to 10 the range form.
        titleText->SetLocalizationKey(model.FromRanking == model.ToRanking ? singleRankingLocalization
                                                                           : rangeRankingLocalization);
        titleText->Format(model.FromRanking, model.ToRanking);
    }

    listContents->SetActive(!model.ListModels.empty());
    // The first prize fills the template itself and the others fill copies. No copy is remembered,
    // so a second call would add its lines to those already there.
    for (size_t i = 0; i < model.ListModels.size(); ++i)
        (i == 0 ? listContents : Instantiate(listContents, GetTransform()))->Setup(model.ListModels[i]);
}

REGISTER_COMPONENT(RealRewardListContents);
REGISTER_COMPONENT(RealRewardCategoryContents);

} // namespace Orvel
