#pragma once

#include "common/downloads/download_properties.h"
#include "view/view_layer.h"

namespace Orvel {

/// The base of the download screens. It lists what its arguments ask for, fetches that when told to, and reports the
/// music among it. It ends when no download at all is running, whoever started that.
///
/// A subclass that overrides `OnLayerEnter` or `OnUpdate` calls the base.
class CommonDownloadBaseLayer : public ViewLayerOf<DownloadProperties> {
public:
    NESTED_ENUM(LoadState, None, Started, Finish);

    LoadState CurrentLoadState() const { return loadState; }

    void OnUpdate() override;

protected:
    void OnLayerEnter() override { InitializeDownloadInfomation(GetProperties()->LoadMode()); }

    void InitializeDownloadInfomation(LoadMode mode);
    /// A list that the arguments do not give.
    void SetDownloadInfomation(LoadMode mode, DownloadList entries);
    /// In bytes.
    int64_t GetTotalSize() const;
    void StartDownload();

    /// The download starts when this has ended.
    virtual Routine OnPrepareDownload();
    virtual void OnStartDownload() {}
    /// Every frame while it downloads.
    virtual void OnRenderUpdate() {}
    /// When the server has had its report.
    virtual void OnFinishDownload() {}

private:
    DownloadList Wanted() const;
    Routine Download();
    void RememberForReport(const DownloadList& started);
    void FinishDownload();
    void FinishJasracCount();

    LoadMode loadMode = LoadMode::None;
    LoadState loadState = LoadState::None;
    DownloadList downloadInfomation;
    /// What is yet to be reported, also from earlier runs.
    std::vector<std::string> currentDownloadPathList;
};

} // namespace Orvel
