#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "view/properties.h"

#include <glm/vec2.hpp>

namespace Orvel {

enum class ButtonType : int32_t;

/// The arguments of "CommonMoviePlayer".
struct CommonMoviePlayerProperties : Properties {
    /// On the device, or among the built-in assets.
    BAG_ENTRY(std::string, MovieRealPath, "KeyMovieRealPath")
    /// Those that the player can step through, and the id of the one to play.
    BAG_ENTRY(Rows<IMovie>, Movies, "KeyMovieIds")
    BAG_ENTRY(int, SelectId, "KeySelectId")
    BAG_ENTRY(bool, IsArchive, "KeyIsArchive")
    BAG_NUMERIC_FLAG(IsHomeMovie, "KeyIsHomeMovie")
    BAG_ENTRY(float, StopSeekSeconds, "KeyStopSeekSeconds")
    BAG_ENTRY(float, DelaySkipSeconds, "KeyDelaySkipSeconds")
    BAG_ENTRY(std::optional<glm::vec2>, AspectRatio, "KeyAspectRatio")

    /// Each tap of a home movie's detail button, which shows while someone hears it.
    Stream<> OnHomeDetail() const { return homeDetail; }
    /// For the player.
    bool HasHomeDetail() const { return homeDetail.HasSubscribers(); }
    void TellHomeDetail() const { homeDetail.Publish(); }

private:
    Subject<> homeDetail;
};

/// The arguments of "CommonMovieDownload".
struct CommonMovieDownloadProperties : Properties {
    BAG_ENTRY(std::string, MoviePath, "KeyMoviePath")
    BAG_NUMERIC_FLAG(IsTutorial, "KeyIsTutorial")
    /// Takes the place of the usual question.
    BAG_ENTRY(std::string, DialogMessage, "KeyDialogMessage")
};

/// How "CommonMovieDownload" was left.
struct PopMovieDownloadProperties : Properties {
    /// Set once the download has finished.
    BAG_ENTRY(std::string, MovieRealPath, "KeyMovieRealPath")
    BAG_ENTRY(ButtonType, ClickButtonType, "KeyClickButtonType")
};

} // namespace Orvel
