#pragma once

#include "masterdata/tables/media/movies.h"
#include "network/apis/player/appearance_records.h"

namespace Orvel {

/// Whether the server's time of day lies between those of two dates, both included. The span may run past midnight.
bool CheckPriorityTime(std::string_view topPriorityTime, std::string_view lastPriorityTime);

/// The eyecatches that are meant for this time of day.
std::vector<Ref<PlayerGallery>> CreatePriorityEyecatchGallery(const std::vector<Ref<PlayerGallery>>& galleries);

/// One of those at random, or else any. Empty when there are none, and when its movie is unknown.
Row<MovieData> PlayEyecatchPath(const std::vector<Ref<PlayerGallery>>& galleries);

} // namespace Orvel
