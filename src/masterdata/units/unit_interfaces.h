#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

struct CharacterData;

/// A member in either of her forms: main unit or sub unit.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual UnitType GetUnitType() const = 0;
    virtual Row<CharacterData> GetCharacter() const = 0;
};

/// One appearance of a main unit or a sub unit.
class IAvatar {
public:
    virtual ~IAvatar() = default;
    virtual std::string GetTitle() const = 0;
    virtual Row<IUnit> GetWearableUnit() const = 0;
};

/// Whoever can be shown in a battle, be it a member's avatar or a computer opponent.
class IBattleUnitAvatar {
public:
    virtual ~IBattleUnitAvatar() = default;
    virtual int GetAvatarId() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetName() const = 0;
    virtual AvatarRarity GetRarity() const = 0;
    virtual UnitType GetUnitType() const = 0;
    virtual int GetInGamePhotoId() const = 0;
};

/// What it takes to draw an avatar's thumbnail.
class IAvatarThumbnail {
public:
    virtual ~IAvatarThumbnail() = default;
    virtual bool GetIsMainUnit() const = 0;
    virtual int GetAvatarId() const = 0;
    virtual UnitType GetUnitType() const = 0;
};

/// A thumbnail in a list, with its rarity and a name beneath it.
class IAvatarThumbnailCell : public IAvatarThumbnail {
public:
    virtual int GetUnitId() const = 0;
    virtual AvatarRarity GetRarity() const = 0;
    virtual std::string GetName() const = 0;
};

/// A motion that a member's model plays outside battles.
class IAvatarOutGameMotionData {
public:
    virtual ~IAvatarOutGameMotionData() = default;
    virtual int GetLoopCount() const = 0;
    virtual std::string GetResourceName() const = 0;
    virtual bool GetIsDefault() const = 0;
    virtual bool GetIgnoreRandomPlay() const = 0;
};

} // namespace Orvel
