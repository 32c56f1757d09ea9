#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class IReward;
class UILocalizationText;

/// One step of a feature's ladder of rewards for points.
class IPointRewardCellModel {
public:
    virtual ~IPointRewardCellModel() = default;

    /// The points that it takes.
    virtual int Point() const = 0;
    virtual std::vector<Ref<const IReward>> Rewards() const = 0;
    /// It has been reached, or received.
    virtual bool IsClearOrGet() const = 0;
    /// The one that the feature shows off. It may be empty.
    virtual Ref<const IReward> FeatureReward() const = 0;
};

/// Which stamp a step gets once it is done.
NAMED_ENUM(PointRewardIconDisplayType, Clear, Get);

class CommonPointRewardItemThumbnail : public Component {
public:
    void Setup(const IReward& reward);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> quantityText;
    FIELDS(thumbnail, quantityText)
};

/// A step's points, and as many of its rewards as there are slots for.
class CommonPointRewardCell : public InfiniteGridCell {
public:
    void Setup(const IPointRewardCellModel& model, PointRewardIconDisplayType displayType,
               std::string_view overrideRequiredPointText = {});

private:
    Handle<UILocalizationText> requiredPointText;
    Handle<EngineObject> clearOrGetOverlay;
    Handle<EngineObject> clearIcon;
    Handle<EngineObject> getIcon;
    std::vector<Handle<CommonPointRewardItemThumbnail>> thumbnails;
    FIELDS(requiredPointText, clearOrGetOverlay, clearIcon, getIcon, thumbnails)
};

} // namespace Orvel
