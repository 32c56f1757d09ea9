#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/sound_types.h"

namespace Orvel {

/// The cue of one kind of background music.
struct SoundBgmData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sound/*sound.xlsx#bgm";
    using Key = BgmType;
    std::string Name;
    FIELDS(Name)
};

/// The cue of one kind of sound effect.
struct SoundSeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sound/*sound.xlsx#se";
    using Key = SeType;
    std::string Name;
    FIELDS(Name)
};

/// A file of voices.
struct SoundVoiceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sound/*sound.xlsx#voice";
    int Id = 0;
    std::string FileName;
    FIELDS(Id, FileName)
};

/// The period in which a background music can be had by exchange.
struct ExchangeBgmData : MasterRow {
    static constexpr std::string_view TableName = "xls:///exchange_bgm/*exchange_bgm.xlsx#bgm交換";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, StartAt, EndAt)

    bool IsValid() const;
};

/// A background music that a view can play.
struct SwitchBgmData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sound/*sound.xlsx#switch_bgm";
    int Id = 0;
    /// "Common" for the music of the home screen and of every view that has none of its own.
    std::string ViewName;
    std::string FileName;
    std::string Name;
    bool CanHomePlay = false;
    int ExchangeBgmId = 0;
    bool IsDefaultHomeBgm = false;
    int Order = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, ViewName, FileName, Name, CanHomePlay, ExchangeBgmId, IsDefaultHomeBgm, Order, StartAt, EndAt)

    bool IsExchangeTarget() const { return ExchangeBgmId != 0; }
    Row<ExchangeBgmData> ExchangeBgm() const;
    /// The player may choose it as home music now. The period of an exchange takes the place of the row's own.
    bool IsHomePlayTarget() const;

private:
    CachedRow<ExchangeBgmData> exchangeBgm;
};

/// A music whose use is subject to a fee.
struct BgmFeeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///jasrac/jasrac.xlsx#使用料";
    int Id = 0;
    std::string ResourceId;
    std::string Title;
    FIELDS(Id, ResourceId, Title)
};

/// A music whose rights run out.
struct ExpireBgmData : MasterRow {
    static constexpr std::string_view TableName = "xls:///jasrac/jasrac.xlsx#契約切れ楽曲";
    int Id = 0;
    /// The `SoundName` of the song.
    std::string ResourceId;
    DateTime EndAt;
    FIELDS(Id, ResourceId, EndAt)

    /// The contract still runs.
    bool IsValidEndAt() const;
};

} // namespace Orvel
