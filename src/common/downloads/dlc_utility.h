#pragma once

#include "masterdata/download_requirements.h"

namespace Orvel {

struct ExpireBgmData;

/// Whether a download is needed, must be asked about, and has room.
namespace DlcUtility {

/// The player is always asked about this much or more.
constexpr int64_t DownloadConfirmBytes = 20 * 1024 * 1024;

/// The player's choice not to be asked about small downloads, which is made until they say otherwise.
bool IsSkipConfirmed();
void SetIsSkipConfirmed(bool value);
bool IsSkipDownloadConfirm(int64_t bytes);

int64_t AvailableSpaceInBytes();
/// When there is no room, tells the player so.
bool CheckAvailableSpace(int64_t bytes);

struct DlcCheck {
    bool isNeeded = false;
    DownloadList entries;
};

/// What those stages of the game have yet to download, followed by `others`, each file once.
DlcCheck CheckDlc(const std::vector<DlcRequiredTimingType>& timings, const DownloadList& others = {});
DlcCheck CheckDlc(DlcRequiredTimingType timing, const DownloadList& others = {});

} // namespace DlcUtility

/// Music is licensed: its downloads are counted, and it is no longer handed out once its contract is over.
namespace JasracUtility {

bool IsCountTarget(std::string_view path);
/// The songs whose contract is over, but for those that the player owns.
Rows<ExpireBgmData> GetExpireBgm();
bool IsExpire(const Rows<ExpireBgmData>& expired, const DownloadInformation& entry);

} // namespace JasracUtility

} // namespace Orvel
