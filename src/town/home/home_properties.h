#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

/// The steps that the home screen goes through after a sign-in, in order. At `None` it is idle.
NAMED_ENUM(HomeStartStep, None, Start, HomeEvent, LoginInfo, InformationTop, LoginBonus, OpenUnitAvatar, BonusShop,
           UrlScheme, Completed);

/// The arguments of "TownHome", in which it also keeps its step while it is unloaded.
struct HomeProperties : Properties {
    /// It holds its entry back until the curtain has risen.
    BAG_ENTRY(bool, IsWaitFadeRising, "KeyIsWaitFadeRising")
    BAG_ENTRY(bool, IsSkipAnimation, "KeyIsSkipAnimation")
    BAG_ENTRY(HomeStartStep, CurrentStep, "KeyCurrentStep")
};

} // namespace Orvel
