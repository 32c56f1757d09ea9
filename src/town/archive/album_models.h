#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "masterdata/table.h"

namespace Orvel {
class IMovie;
struct PhotoData;
struct VoiceData;
} // namespace Orvel

namespace Orvel::Archive {

struct Constants {
    /// No member: what the photo picker hands back when nothing changed.
    static constexpr int EmptyCharacterId = 0;
};

/// The tabs of the album, in their order.
NAMED_ENUM(TabType, Movie, Voice, Still);

/// The categories of the special stills' filter.
NAMED_ENUM(FilterType, SpecialName, Member);

struct ArchiveMovieModel {
    /// A collected movie, or one of the extra movies.
    Ref<const IMovie> Movie;
    bool IsPossession = false;
    bool IsExtraMovie = false;
};

struct ArchiveVoiceModel {
    Row<VoiceData> Voice;
    bool IsPossession = false;
};

struct ArchiveStillModel {
    Row<PhotoData> Still;
    bool IsPossession = false;
};

/// A tab drew its list again, whose badges its own badge follows.
struct AlbumMovieUpdateBadgeMessage {};
struct AlbumVoiceUpdateBadgeMessage {};
struct AlbumStillUpdateBadgeMessage {};

} // namespace Orvel::Archive
