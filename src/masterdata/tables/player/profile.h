#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

struct CharacterData;
class IAvatar;

NAMED_ENUM(ProfileEmblemType, limited_event = 1, other = 2);

NAMED_ENUM(ProfileIconType, main_unit_avatar = 1, sub_unit_avatar = 2, other = 3);

/// A title that the player can show on the profile.
struct ProfileEmblemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player_profile/*player_profile.xlsx#称号";
    int Id = 0;
    std::string Name;
    /// The reading that names are sorted by.
    std::string Phonetic;
    DateTime StartAt;
    int ResourceId = 0;
    ProfileEmblemType EmblemType{};
    /// 0 or less for no member.
    int LinkedCharacterId = 0;
    std::string Description;
    FIELDS(Id, Name, Phonetic, StartAt, ResourceId, EmblemType, LinkedCharacterId, Description)

    /// It has been released.
    bool IsValid() const;
};

struct ProfileIconData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player_profile/*player_profile.xlsx#アイコン";
    int Id = 0;
    bool IsAvatarIcon = false;
    /// In coins.
    int Price = 0;
    std::string Description;
    int ResourceId = 0;
    ProfileIconType IconType{};
    std::string Phonetic;
    /// The avatar shown, of the table that `IconType` names.
    int ReferenceId = 0;
    FIELDS(Id, IsAvatarIcon, Price, Description, ResourceId, IconType, Phonetic, ReferenceId)

    /// The member shown. None for an icon that is not an avatar's.
    Row<Orvel::CharacterData> CharacterData() const;
    /// The avatar's title and name, with nothing between.
    std::string Name() const;

private:
    Row<IAvatar> Avatar() const;

    CachedRow<Orvel::CharacterData> character;
};

/// A frame around the profile icon.
struct ProfileIconFrameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player_profile/*player_profile.xlsx#フレーム";
    int Id = 0;
    std::string Name;
    int ResourceId = 0;
    std::string Description;
    FIELDS(Id, Name, ResourceId, Description)
};

/// One member's picture of a frame that differs from member to member.
struct ProfileFrameResourceRelationCharacterData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///player_profile/*player_profile_frame.xlsx#キャラクターに紐づくフレームリソース";
    int Id = 0;
    int ProfileFrameId = 0;
    int CharacterId = 0;
    std::string ResourceId;
    FIELDS(Id, ProfileFrameId, CharacterId, ResourceId)
};

/// A frame of the profile card.
struct ProfileFrameData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///player_profile/*player_profile_frame.xlsx#プロフィールフレーム";
    int Id = 0;
    std::string Name;
    int Price = 0;
    std::string ResourceId;
    std::string Description;
    /// It has a picture for each member, in place of `ResourceId`.
    bool IsRelationCharacter = false;
    std::string MessageWhenSelected;
    DateTime StartAt;
    FIELDS(Id, Name, Price, ResourceId, Description, IsRelationCharacter, MessageWhenSelected, StartAt)

    /// It has been released.
    bool IsValid() const;
    Rows<ProfileFrameResourceRelationCharacterData> RelationFrameResources() const;
    /// The picture to put around that member. None when the frame has one for each member, but not for her.
    std::optional<std::string> GetResourceId(int characterId) const;

private:
    CachedRows<ProfileFrameResourceRelationCharacterData> relationFrameResources;
};

} // namespace Orvel
