#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

namespace Orvel {

/// Where a banner, or a finished home movie, leads.
NAMED_ENUM(BannerType, announcement = 1, gacha, shop, external_link, raid_event, exchange);

struct EventTipsData : MasterRow, ITipsPage {
    static constexpr std::string_view TableName = "xls:///global_menu/*global_menu.xlsx#ホームADV_TIPS";
    int Id = 0;
    int TipsId = 0;
    int Page = 0;
    int ResourceId = 0;
    FIELDS(Id, TipsId, Page, ResourceId)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return true; }
};

/// Something played on reaching the home screen: a movie, a live demo, a scenario or tips. The highest priority is
/// played first.
struct EventAdvData : MasterRow {
    static constexpr std::string_view TableName = "xls:///global_menu/*global_menu.xlsx#ホームADV";
    int Id = 0;
    int HomeMovieId = 0;
    int HomeAvatarAppealMovieId = 0;
    int EventLiveDemoId = 0;
    std::string FileName;
    BannerType TransitionType{};
    std::string Param1;
    std::string Param2;
    int TipsId = 0;
    int Priority = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, HomeMovieId, HomeAvatarAppealMovieId, EventLiveDemoId, FileName, TransitionType, Param1, Param2, TipsId,
           Priority, StartAt, EndAt)

    /// The event that a `raid_event` transition leads to. A parameter that cannot be read is logged, and gives 0.
    RaidType GetRaidType() const;
    int GetRaidId() const;

    bool IsWithin() const;
    /// Whether its start is still to come.
    bool IsStandby() const;
    /// Whether its live demo has yet to be seen on this device, in this world.
    bool IsFirstLookEventLiveDemo() const;
    /// In page order.
    Rows<EventTipsData> Tips() const;
};

struct HomeMovieData : MasterRow, IMovie {
    static constexpr std::string_view TableName = "xls:///global_menu/*global_menu.xlsx#ホームムービー";
    int Id = 0;
    std::string Name;
    std::string Path;
    std::string ThumbnailId;
    float StopSeekSeconds = 0;
    DateTime StartAt;
    DateTime EndAt;
    int AspectWidth = 0;
    int AspectHeight = 0;
    float DelaySkipSeconds = 0;
    int Priority = 0;
    FIELDS(Id, Name, Path, ThumbnailId, StopSeekSeconds, StartAt, EndAt, AspectWidth, AspectHeight, DelaySkipSeconds,
           Priority)

    int GetId() const override { return Id; }
    std::string GetPath() const override { return Path; }
    std::string GetName() const override { return Name; }
    std::string GetNumber() const override { return {}; }
    bool GetIsPreInstall() const override { return false; }
    std::optional<glm::vec2> GetAspectRatio() const override { return glm::vec2(AspectWidth, AspectHeight); }
    bool GetIsSettableHome() const override { return false; }
    std::string GetThumbnailPath() const override;

    bool IsValid() const;
};

/// A movie that presents an avatar.
struct HomeAvatarAppealMovieData : MasterRow {
    static constexpr std::string_view TableName = "xls:///global_menu/*global_menu.xlsx#ホームアバター訴求ムービー";
    int Id = 0;
    int AvatarId = 0;
    std::string AppealResourceId;
    FIELDS(Id, AvatarId, AppealResourceId)
};

} // namespace Orvel
