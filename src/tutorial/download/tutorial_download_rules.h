#pragma once

#include "common/widgets/dialogs/dialog_frame.h"
#include "masterdata/download_requirements.h"
#include "masterdata/tables/guides/tutorial_types.h"

namespace Orvel {

/// What the tutorial's download screens offer, and how hard they may pull while a movie plays.
namespace TutorialDownloadRules {

/// The button of the skip road's dialog that takes the least the town needs.
inline constexpr ButtonType MinimumButtonType = ButtonType::Normal1;
/// The button of the full download's dialog that takes everything.
inline constexpr ButtonType FullButtonType = ButtonType::Normal1;

/// The content of that stage of the game, then the minimum list, each file once.
DownloadList JoinRequired(DlcRequiredTimingType timing, const DownloadList& minimum);

/// What the full choice adds to the minimum: the stages that the player would otherwise fetch as she comes to them.
DownloadList FullChoice(const DownloadList& minimum);

/// The passing point that the full download reports at its end.
TutorialLogPassingPointType FinishedPoint(bool isFullDownload);

struct Performance {
    bool isFast = true;
    int maxParallels = 0;
    bool operator==(const Performance&) const = default;
};

/// While the full download's movie plays; a device that is not high-spec writes slowly instead.
Performance WhileMoviePlays(bool isHighSpec);
/// Once the movie has played through once.
std::optional<Performance> AfterFirstLoop(bool isHighSpec);
Performance AfterDownload(bool isHighSpec);
void Apply(const Performance& performance);

} // namespace TutorialDownloadRules

} // namespace Orvel
