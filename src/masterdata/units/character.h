#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

NAMED_ENUM(ConstellationType, aries = 1, taurus, gemini, cancer, leo, virgo, libra, scorpio, sagittarius, capricorn,
           aquarius, pisces);

/// A member of the group, past or present.
struct CharacterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#キャラクターマスタ";
    int Id = 0;
    std::string Name;
    /// The reading of the name, by which lists sort.
    std::string Phonetic;
    int Generation = 0;
    DateTime Birthdate;
    std::string BloodType;
    std::string Constellation;
    Orvel::ConstellationType ConstellationType{};
    std::string Birthplace;
    std::string Height;
    /// The name of her glow stick's colour.
    std::string Psyllium;
    std::string PsylliumColor;
    int VoiceSettingId = 0;
    /// Unset until she is to graduate.
    DateTime GraduateDate;
    DateTime OpenArchiveAt;
    /// From when she can be chosen as the centre.
    DateTime OpenMainUnitAt;
    /// She is a former member who appears as a guest.
    bool OgFlag = false;
    FIELDS(Id, Name, Phonetic, Generation, Birthdate, BloodType, Constellation, ConstellationType, Birthplace, Height,
           Psyllium, PsylliumColor, VoiceSettingId, GraduateDate, OpenArchiveAt, OpenMainUnitAt, OgFlag)

    DateTimeOffset MoveToServerTimeBirthdate() const;
    DateTimeOffset MoveToServerTimeGraduate() const;

    /// She is still in the group.
    bool IsJoin() const;

    /// A graduate is shown only to players who started before she left.
    bool IsBrowse(DateTimeOffset playerStartAt) const;

    /// Puts the graduates first, in the order they left.
    DateTimeOffset GraduateAtForSort() const;

    bool IsOpenArchive() const;
    bool IsOpenMainUnit() const;

    /// At least one of her sub-unit avatars has been released.
    bool IsValid() const;
    /// An original member who is released; `IsOgValid` in `network/entities/player/player_standing.h` adds the
    /// player's start.
    bool IsOgReleased() const { return OgFlag && IsValid(); }

    std::string GetGenerationName() const;
    bool IsBirthDay(DateTimeOffset currentDate) const;
};

/// A member's name as it is drawn where the centre is chosen.
struct CenterSelectCharacterNameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#センター選択用キャラクター名";
    int Id = 0;
    int CharacterId = 0;
    std::string NameLarge;
    std::string NameSmall;
    FIELDS(Id, CharacterId, NameLarge, NameSmall)
};

/// A rank of intimacy with a member.
struct CharacterRankData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度";
    int Id = 0;
    int Rank = 0;
    std::string Name;
    FIELDS(Id, Rank, Name)
};

/// What it takes for one member to reach one rank.
struct CharacterRankConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度解放条件";
    int Id = 0;
    int CharacterId = 0;
    int CharacterRankId = 0;
    int MessageId = 0;
    /// Consecutive among the conditions of one member.
    int Order = 0;
    int RequiredStarLevel = 0;
    int64_t RequiredCharacterTotalBattlePoint = 0;
    DateTime StartAt;
    FIELDS(Id, CharacterId, CharacterRankId, MessageId, Order, RequiredStarLevel, RequiredCharacterTotalBattlePoint,
           StartAt)
};

struct CharacterRankMessageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度解放メッセージ";
    int Id = 0;
    std::string Message;
    FIELDS(Id, Message)
};

struct CharacterRankRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度獲得報酬";
    int Id = 0;
    int ConditionId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, ConditionId, ItemType, ItemId, Quantity)
};

struct CharacterRankSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度解放スキル";
    int Id = 0;
    std::string Name;
    int ConditionId = 0;
    FIELDS(Id, Name, ConditionId)
};

struct CharacterRankSkillEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///character/*character.xlsx#親密度解放スキル効果";
    int Id = 0;
    int CharacterRankSkillId = 0;
    int PassiveSkillId = 0;
    FIELDS(Id, CharacterRankSkillId, PassiveSkillId)
};

/// A motion that a member plays on the home and member screens.
struct AvatarOutGameMotionData : MasterRow, IAvatarOutGameMotionData {
    static constexpr std::string_view TableName = "xls:///avatar_out_game_motion.xlsx#アウトゲームモーション";
    int CharacterId = 0;
    bool IsDefault = false;
    int LoopCount = 0;
    std::string ResourceName;
    DateTime StartAt;
    FIELDS(CharacterId, IsDefault, LoopCount, ResourceName, StartAt)

    bool IsValid() const;

    int GetLoopCount() const override { return LoopCount; }
    std::string GetResourceName() const override { return ResourceName; }
    bool GetIsDefault() const override { return IsDefault; }
    bool GetIgnoreRandomPlay() const override { return false; }
};

/// The size of a deck by player rank. The last row that the rank reaches applies.
struct DeckMaxPositionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///deck.xlsx#デッキユニット数開放";
    int Id = 0;
    int MaxPosition = 0;
    int FromRank = 0;
    FIELDS(Id, MaxPosition, FromRank)
};

} // namespace Orvel
