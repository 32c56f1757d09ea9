#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

/// A title layer that replaces the usual one for a while.
struct TitleSwitchScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///*title.xlsx#タイトル切り替え";
    int Id = 0;
    std::string LayerName;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, LayerName, StartAt, EndAt)
};

/// How a member appears on the title screen.
struct TitleTopCharacterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///*title.xlsx#タイトルキャラクタ";
    int CharacterId = 0;
    int TrackIndex = 0;
    /// The cue of her voice, with a placeholder for her id.
    std::string VoiceFormat;
    bool IsBlackLogo = false;
    float LogoPositionX = 0;
    float LogoPositionY = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(CharacterId, TrackIndex, VoiceFormat, IsBlackLogo, LogoPositionX, LogoPositionY, StartAt, EndAt)

    /// Not a column: it is the title screen's to set.
    mutable std::string TrackGroupName;

    bool IsValid() const;
    /// It has no period, and serves when none of the member's other rows does.
    bool IsDefault() const;
    std::string VoiceName() const;
};

} // namespace Orvel
