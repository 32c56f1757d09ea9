#pragma once

#include "masterdata/download_requirements.h"
#include "view/properties.h"

namespace Orvel {

/// What a download screen fetches: all that the device lacks, what one stage of the game requires, or that and more.
NAMED_ENUM(LoadMode, None, All, Required, MultiRequired);

/// The arguments of a download screen, which also come back as its result.
class DownloadProperties : public Properties {
public:
    Orvel::LoadMode LoadMode() const { return Orvel::LoadMode(Get<int>("KeyLoadMode")); }
    void SetLoadMode(Orvel::LoadMode mode) { Set("KeyLoadMode", static_cast<int>(mode)); }

    DlcRequiredTimingType RequiredTimingType() const
    {
        return DlcRequiredTimingType(Get<int>("KeyRequiredTimingType"));
    }
    void SetRequiredTimingType(DlcRequiredTimingType timing) { Set("KeyRequiredTimingType", static_cast<int>(timing)); }

    /// What `MultiRequired` adds.
    BAG_ENTRY(DownloadList, DownloadInfomation, "KeyDownloadInfomation")

    /// Stays false when the player declines.
    bool IsCompleted = false;
};

/// Also says how "CommonDownload" asks first.
class CommonDownloadProperties : public DownloadProperties {
public:
    BAG_ENTRY(bool, IsHideBackButton, "IsHideBackButton")
    BAG_ENTRY(std::string, ConfirmDialogTitleLocalization, "ConfirmDialogTitleLocalization")
    BAG_ENTRY(std::string, ConfirmDialogMessageLocalization, "ConfirmDialogMessageLocalization")

    bool IsMountDialog() const { return Get<int>("IsMountDialogKey") != 0; }
    void SetIsMountDialog(bool value) { Set("IsMountDialogKey", value ? 1 : 0); }
};

/// "CommonDownload" has fetched everything, and is about to close.
struct DownloadFinishMessage {};

} // namespace Orvel
