#pragma once

#include "view/properties.h"

namespace Orvel::Lottery {

/// For "TownGachaCouponDialog": the coupons a page accepts and the one in use, each `EmptyItemId` for none.
struct TownGachaCouponDialogProperties : Properties {
    BAG_ENTRY(int, DiscountCouponItemId, "KeyDiscountCouponItemId")
    BAG_ENTRY(int, LuckyCouponItemId, "KeyLuckyCouponItemId")
    BAG_ENTRY(int, UseCouponItemId, "KeyUseCouponItemId")
};

/// The coupon chosen, or none; closing without a choice hands back the one that was in use.
struct PopTownGachaCouponDialogProperties : Properties {
    BAG_ENTRY(int, UseCouponItemId, "KeyUseCouponItemId")
};

} // namespace Orvel::Lottery
