/*
 * Registers the tutorial tables and resolves their rows to related rows and asset paths. Scenes
 * and movies are found by type in the loaded tables, so the master data must be loaded before
 * those lookups run.
 */
#include "masterdata/tables/guides/tutorials.h"

#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(CenterSelect);
MASTER_TABLE(InitialEquipments);
MASTER_TABLE(InitialItems);
MASTER_TABLE(TutorialAdv);
MASTER_TABLE(TutorialAfterSignup);
MASTER_TABLE(TutorialDialog);
// The sheet lies under "tutorial", so the folder is given explicitly and the file becomes
// "tutorial_log/TutorialLogPassingPoint.bytes".
MASTER_TABLE(TutorialLogPassingPoint, "tutorial_log");
MASTER_TABLE(TutorialMessage);
MASTER_TABLE(TutorialMovie);
MASTER_TABLE(TutorialStep);
MASTER_TABLE(TutorialTips);
MASTER_TABLE(TutorialTipsPage);

bool TutorialAfterSignupData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Row<TutorialAfterSignupData> TutorialTipsData::TutorialAfterSignup() const
{
    // Zero means no feature tutorial. Without this test, a missing Id 0 would be searched for and
    // logged on every call, since CachedRow does not remember misses.
    return TutorialId == 0 ? nullptr : tutorialAfterSignup.Lookup(TutorialId);
}

std::string TutorialTipsPageData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::TutorialTipsImage, ResourceId);
}

Row<TutorialAfterSignupData> TutorialMovieData::TutorialAfterSignup() const
{
    return TutorialId == 0 ? nullptr : tutorialAfterSignup.Lookup(TutorialId);
}

std::string TutorialMovieData::GetThumbnailPath() const
{
    return ResourcePaths::Format(PathType::MovieThumbnail, ThumbnailId);
}

std::string ResourcePath(TutorialAdvType type)
{
    // Should several rows share the type, the first in pack order wins.
    if (const auto scene = Table<TutorialAdvData>().FirstWhere(&TutorialAdvData::AdvType, type))
        return ResourcePaths::Format(PathType::AdventureScenario, scene->FileName);
    LogError("The master data has no tutorial scene {}.", type);
    return {};
}

TutorialMoviePath ToPathInfo(TutorialMovieType type)
{
    if (const auto movie = Table<TutorialMovieData>().FirstWhere(&TutorialMovieData::MovieType, type))
        return {movie->FilePath, movie->IsPreInstall};
    LogError("The master data has no tutorial movie {}.", type);
    // The empty result also has isPreInstall false, so callers must test the path.
    return {};
}

std::string ToPath(TutorialMovieType type)
{
    return ToPathInfo(type).path;
}

} // namespace Orvel
