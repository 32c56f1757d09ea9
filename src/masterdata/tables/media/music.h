#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

/// A song of the battles and the dance scenes. Its id is also its id as an item.
struct BattleMusicData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_music/*battle_music.xlsx#battle_music";
    int Id = 0;
    bool IsGiveable = false;
    std::string Title;
    std::string SortName;
    DateTime StartAt;
    std::string Number;
    int GroupId = 0;
    bool IsVocal = false;
    std::string SoundName;
    /// The dance.
    std::string AnimationId;
    int ThumbnailId = 0;
    /// The stretch that is played, in seconds.
    float StartTime = 0;
    float EndTime = 0;
    std::string Tooltip;
    DateTime ReleaseDate;
    std::string Composers;
    int MaxDanceAvatarNum = 0;
    int StageResourceId = 0;
    FIELDS(Id, IsGiveable, Title, SortName, StartAt, Number, GroupId, IsVocal, SoundName, AnimationId, ThumbnailId,
           StartTime, EndTime, Tooltip, ReleaseDate, Composers, MaxDanceAvatarNum, StageResourceId)

    /// It has been released.
    bool IsValid() const;
};

struct BattleMusicGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///battle_music/*battle_music.xlsx#battle_music_group";
    int Id = 0;
    std::string GroupName;
    FIELDS(Id, GroupName)
};

/// The accessory of the dancer at one position in one song.
struct ResolveBattleMusicAccessoryData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///battle_music/*battle_music.xlsx#resolve_battle_music_accessory";
    int BattleMusicId = 0;
    int AccessoryId = 0;
    int position = 0;
    FIELDS(BattleMusicId, AccessoryId, position)
};

/// A 3D stage.
struct StageResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///stage_resource.xlsx#stage_resource";
    int Id = 0;
    std::string MainSceneName;
    std::string SubPrefabName;
    FIELDS(Id, MainSceneName, SubPrefabName)
};

/// A dance scene that an event shows.
struct EventLiveDemoData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///event_live_demo/*event_live_demo.xlsx#イベントライブシーン設定";
    int Id = 0;
    int BattleMusicId = 0;
    /// Empty for the song's title.
    std::string OverrideName;
    int OverrideCostumeId = 0;
    /// 0 when the performers are not fixed.
    int OverrideMemberGroupId = 0;
    /// The whole song is played unless the start is before the end.
    float PlayStartSec = 0;
    float PlayEndSec = 0;
    bool IsDefaultDeckMember = false;
    /// More performers join until the song has all its dancers.
    bool IsFillingInBlanks = false;
    DateTime StartAt;
    FIELDS(Id, BattleMusicId, OverrideName, OverrideCostumeId, OverrideMemberGroupId, PlayStartSec, PlayEndSec,
           IsDefaultDeckMember, IsFillingInBlanks, StartAt)

    /// It has been released.
    bool IsValid() const;
};

/// Six fixed performers of a live demo.
struct EventLiveDemoMemberGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///event_live_demo/*event_live_demo.xlsx#楽曲固有メンバー設定";
    int Id = 0;
    int AvatarIdCenter = 0;
    int AvatarId2 = 0;
    int AvatarId3 = 0;
    int AvatarId4 = 0;
    int AvatarId5 = 0;
    int AvatarId6 = 0;
    int CostumeIdCenter = 0;
    int CostumeId2 = 0;
    int CostumeId3 = 0;
    int CostumeId4 = 0;
    int CostumeId5 = 0;
    int CostumeId6 = 0;
    int HairIdCenter = 0;
    int HairId2 = 0;
    int HairId3 = 0;
    int HairId4 = 0;
    int HairId5 = 0;
    int HairId6 = 0;
    FIELDS(Id, AvatarIdCenter, AvatarId2, AvatarId3, AvatarId4, AvatarId5, AvatarId6, CostumeIdCenter, CostumeId2,
           CostumeId3, CostumeId4, CostumeId5, CostumeId6, HairIdCenter, HairId2, HairId3, HairId4, HairId5, HairId6)
};

/// An effect shown over a song's live demo.
struct LiveDemoUIEffectsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///event_live_demo/*event_live_demo.xlsx#楽曲固有UIEffect設定";
    int Id = 0;
    int BattleMusicId = 0;
    std::string Path;
    /// The key of its text.
    std::string MessageId;
    FIELDS(Id, BattleMusicId, Path, MessageId)
};

} // namespace Orvel
