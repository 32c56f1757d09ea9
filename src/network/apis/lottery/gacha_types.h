#pragma once

#include "masterdata/events/gacha_labels.h"
#include "masterdata/item_type.h"

namespace Orvel {

NAMED_ENUM(GachaType, switching_gacha = 1, stepup_gacha, rankup_gacha, duplication_gacha, group_links_gacha,
           limited_gacha);

NAMED_ENUM(GachaBackgroundDisplayType, none, image, video, effect_3d);

/// How much of a show the drawing of a reward makes.
NAMED_ENUM(GachaAppealEffectType, normal = 1, rare, epic);

/// What must have been drawn before a box can be reset.
NAMED_ENUM(ResetConditionType, pickup = 1, all);

/// The artwork of a lottery's page.
class IGachaDisplayInfo {
public:
    virtual ~IGachaDisplayInfo() = default;
    virtual bool IsForeground() const = 0;
    virtual int ForegroundId() const = 0;
    virtual GachaBackgroundDisplayType BackgroundType() const = 0;
    virtual int BackgroundId() const = 0;
    virtual int MaxPickupImageNumber() const = 0;
};

/// A gauge that draws fill, with rewards along it.
class IGachaPointReward {
public:
    virtual ~IGachaPointReward() = default;
    virtual bool IsComplete() const = 0;
    /// Since the last reward.
    virtual int CurrentPoint() const = 0;
    /// Of the whole gauge.
    virtual int LastPoint() const = 0;
    /// From the last reward to the next.
    virtual int NextPoint() const = 0;
    virtual int RemainingNextPoint() const = 0;
    virtual ItemType NextItemType() const = 0;
    virtual int NextItemId() const = 0;
};

/// The box lotteries that are under maintenance changed.
struct UpdateDisableLimitedGachaList {};

} // namespace Orvel
