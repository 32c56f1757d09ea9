/*
 * Registers the movie tables and answers for their rows whether a movie is released and where its
 * thumbnail lies. Both kinds of movie share one thumbnail path format.
 */
#include "masterdata/tables/media/movies.h"

#include "core/system/server_date_time.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(Eyecatch);
MASTER_TABLE(Movie);
MASTER_TABLE(UsefulMovie);

bool MovieData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

// An `EyecatchId` of 0 means no clip and gives null without a lookup.
Row<EyecatchData> MovieData::Eyecatch() const
{
    return IsEyecatch() ? eyecatch.Lookup(EyecatchId) : nullptr;
}

std::string MovieData::GetThumbnailPath() const
{
    return ResourcePaths::Format(PathType::MovieThumbnail, ThumbnailId);
}

bool UsefulMovieData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

std::string UsefulMovieData::GetThumbnailPath() const
{
    return ResourcePaths::Format(PathType::MovieThumbnail, ThumbnailId);
}

} // namespace Orvel
