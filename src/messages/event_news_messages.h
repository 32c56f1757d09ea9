#pragma once

#include "base/ref.h"

#include <vector>

namespace Orvel {

struct GlobalMenuEventNews;

/// The banners that have not started yet, latest start first.
struct StandbyBannerNotifier {
    std::vector<Ref<GlobalMenuEventNews>> StandbyBanners;
};

} // namespace Orvel
