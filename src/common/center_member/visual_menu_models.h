#pragma once

#include "masterdata/item_type.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

struct PlayerGallery;

/// The member filter that lets everybody pass.
constexpr int CharacterNotSelected = 0;

/// In the order of the still tab's own tabs. The last has no stills.
NAMED_ENUM(VisualMenuStillTabType, AvatarPhoto, MemoriaPhoto, Special, OtherPhoto);

namespace PhotoUtility {

bool IsMatchPhotoType(VisualMenuStillTabType tabType, PhotoType photoType);
bool IsSpecialStillGroup(PhotoType photoType);

} // namespace PhotoUtility

/// A still or a movie that the player can put into a gallery.
class IVisualMenuContentModel {
public:
    virtual ~IVisualMenuContentModel() = default;

    virtual Orvel::ItemType ItemType() const = 0;
    virtual int Id() const = 0;
    virtual bool IsUnsettable() const { return false; }
    bool CanClick() const { return !IsUnsettable() && !IsSetting; }
    bool IsSame(const IVisualMenuContentModel& other) const
    {
        return ItemType() == other.ItemType() && Id() == other.Id();
    }

    /// It is in a slot.
    bool IsSetting = false;
    /// It has been picked, and waits for a slot.
    bool IsSelect = false;
};

class VisualMenuStillModel final : public IVisualMenuContentModel {
public:
    VisualMenuStillModel(VisualMenuStillTabType tabType, Row<PhotoData> photo)
        : TabType(tabType), Photo(std::move(photo))
    {
    }

    Orvel::ItemType ItemType() const override { return ItemType::still; }
    int Id() const override { return Photo->Id; }
    bool IsUnsettable() const override { return Photo->IsUnsettableToHome; }

    VisualMenuStillTabType TabType;
    Row<PhotoData> Photo;
};

class VisualMenuMovieModel final : public IVisualMenuContentModel {
public:
    explicit VisualMenuMovieModel(Row<MovieData> movie) : Movie(std::move(movie)) {}

    Orvel::ItemType ItemType() const override { return ItemType::movie; }
    int Id() const override { return Movie->Id; }

    Row<MovieData> Movie;
};

/// What one slot of a gallery holds.
struct VisualMenuGalleryModel {
    VisualMenuGalleryModel() = default;
    explicit VisualMenuGalleryModel(const PlayerGallery& entry);

    void Setup(const IVisualMenuContentModel& content);
    void SetEmpty() { IsEmpty = true; }

    /// These two mean nothing while it is empty.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    bool IsEmpty = true;
};

/// The picture of a still or a movie in small. Empty for any other item, and for an id that has no row.
std::string VisualThumbnailPath(ItemType itemType, int id);

/// An avatar that can stand on the home screen.
struct VisualMenuAvatarModel final : IAvatarThumbnailCell {
    VisualMenuAvatarModel(int avatarId, bool isMainUnit);

    int CharacterId() const;

    int GetUnitId() const override { return UnitId; }
    AvatarRarity GetRarity() const override { return Rarity; }
    std::string GetName() const override { return Name; }
    bool GetIsMainUnit() const override { return IsMainUnit; }
    int GetAvatarId() const override { return AvatarId; }
    Orvel::UnitType GetUnitType() const override { return UnitType; }

    int AvatarId;
    bool IsMainUnit;
    int UnitId = 0;
    /// A main unit's avatar has none.
    AvatarRarity Rarity{};
    std::string Name;
    Orvel::UnitType UnitType{};
    /// Empty when the avatar has no row.
    Row<CharacterData> Character;
    bool IsSelect = false;
};

/// How many entries of a list count, and how many it has.
struct Possession {
    int Shown = 0;
    int Total = 0;
};

} // namespace Orvel
