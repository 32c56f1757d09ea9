#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "masterdata/table.h"

namespace Orvel {

struct CharacterData;

/// What a still belongs to.
NAMED_ENUM(PhotoType, Avatar = 1, Memoria = 2, Special = 3, Other = 4, SubUnitMemoria = 5);

struct CopyrightData : MasterRow {
    static constexpr std::string_view TableName = "xls:///photo/*photo.xlsx#copyright";
    int Id = 0;
    std::string Publisher;
    FIELDS(Id, Publisher)
};

/// The magazine or series that a special still comes from.
struct PhotoSpecialNameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///photo/*photo.xlsx#雑誌名";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// A member who appears in a still.
struct PhotoRelatedCharacterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///photo/*photo.xlsx#関連キャラクター";
    int Id = 0;
    int PhotoId = 0;
    int CharacterId = 0;
    FIELDS(Id, PhotoId, CharacterId)

    bool IsRelated(int photoId, int characterId) const { return PhotoId == photoId && CharacterId == characterId; }
};

/// A still that the player collects.
struct PhotoData : MasterRow {
    static constexpr std::string_view TableName = "xls:///photo/*photo.xlsx#photo";
    int Id = 0;
    std::string Number;
    Orvel::PhotoType PhotoType{};
    std::string ResourceId;
    std::string Name;
    std::string Description;
    bool IsUnsettableToHome = false;
    /// 0 for none.
    int SpecialNameId = 0;
    DateTime StartAt;
    /// 0 for none.
    int CopyrightId = 0;
    FIELDS(Id, Number, PhotoType, ResourceId, Name, Description, IsUnsettableToHome, SpecialNameId, StartAt,
           CopyrightId)

    /// It has been released.
    bool IsValid() const;

    bool HasCopyRight() const { return CopyrightId != 0; }
    Row<CopyrightData> Copyright() const;
    /// Empty without a copyright line.
    std::string Publisher() const;

    /// The members who appear in it, in the order of the character table.
    Rows<CharacterData> Characters() const;
    bool IsIncludeCharcter(const Rows<CharacterData>& targets) const;

private:
    CachedRow<CopyrightData> copyright;
    CachedRows<CharacterData> characters;
};

/// A look that the center member can be given.
struct CenterPhotoData : MasterRow {
    static constexpr std::string_view TableName = "xls:///center_skin/*center_skin.xlsx#センターフォト";
    int Id = 0;
    std::string Name;
    int CharacterId = 0;
    int Number = 0;
    int CostumeId = 0;
    /// The `CharacterRankConditionData` that unlocks it.
    int ConditionId = 0;
    std::string CharacterRankRewardDescription;
    /// Goes into the paths of its pictures and its movie.
    std::string SkinId;
    FIELDS(Id, Name, CharacterId, Number, CostumeId, ConditionId, CharacterRankRewardDescription, SkinId)
};

/// A memory photo in a member's archive.
struct ArchivePhotoData : MasterRow {
    static constexpr std::string_view TableName = "xls:///archive/*archive.xlsx#思い出フォト";
    int Id = 0;
    int CharacterId = 0;
    int Number = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    /// An HTML colour.
    std::string Color;
    /// The member's photo until the player chooses another.
    bool IsDefault = false;
    std::string Name;
    std::string Description;
    /// How it is obtained.
    std::string DropDescription;
    FIELDS(Id, CharacterId, Number, OffsetX, OffsetY, Color, IsDefault, Name, Description, DropDescription)

    /// White when `Color` is not a colour.
    Orvel::Color EffectColor() const;

private:
    mutable std::optional<Orvel::Color> effectColor;
};

bool IsOpenArchiveCharacter(int characterId);

} // namespace Orvel
