#pragma once

#include "common/downloads/download_properties.h"

namespace Orvel {

/// For "TutorialDownloadConfirmDialog".
struct TutorialDownloadConfirmProperties : Properties {
    BAG_ENTRY(int64_t, DownloadBytes, "DownloadBytesKey")
    BAG_NUMERIC_FLAG(IsHideBackButton, "IsHideBackButtonKey")
};

struct PopTutorialDownloadConfirmProperties : Properties {
    bool IsClickOk = false;
};

/// For "TutorialDownload", which fetches what the town needs for a player who skips the tutorial.
struct TutorialDownloadProperties : DownloadProperties {
    BAG_ENTRY(DownloadList, MinimumDownloadInformation, "MinimumDownloadInformationKey")
};

/// For "TutorialFullDownloadConfirmDialog".
struct TutorialFullDownloadConfirmProperties : Properties {
    BAG_ENTRY(int64_t, MinimumDownloadBytes, "MinimumDownloadBytesKey")
};

struct PopTutorialFullDownloadConfirmProperties : Properties {
    bool IsFullDownload = false;
};

/// For "TutorialFullDownload", which fetches the rest of the game's start while a movie plays.
struct TutorialFullDownloadProperties : DownloadProperties {
    BAG_ENTRY(DownloadList, MinimamDownloadInfomation, "KeyMinimamDownloadInfomation")
};

/// For "TutorialOpenUnitAvatar": the avatars whose members are unlocked, in the order they are shown.
struct TutorialOpenUnitAvatarProperties : Properties {
    BAG_ENTRY(std::vector<int>, OpenAvatarIds, "KeyOpenAvatarIds")
};

/// For "TutorialStartFlow".
struct TutorialStartFlowProperties : DownloadProperties {
    /// There is nothing to download.
    BAG_NUMERIC_FLAG(IsMovieOnly, "IsMovieOnlyKey")
};

/// For "TutorialStepMoviePlayer", which reads the tutorial's step instead.
struct TutorialStepMoviePlayerProperties : Properties {};

/// For "TutorialMoviePlayer".
struct TutorialMoviePlayerProperties : Properties {
    /// On the device.
    BAG_ENTRY(std::string, MovieRealPath, "KeyMovieRealPath")
};

} // namespace Orvel
