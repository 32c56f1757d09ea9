#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include <string>
#include <vector>

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_interfaces.h"
#include "view/properties.h"

namespace Orvel {
class FilterData;
class SortData;
struct CharacterData;
struct PlayerProfileFrame;
struct ProfileFrameData;
} // namespace Orvel

namespace Orvel::Profile {

/// One large picture that the profile card can show: a main unit's look, which is always free, or a sub unit's, which
/// may cost coins before it can be shown.
class ProfileAvatarStillModel final : public IAvatarThumbnailCell {
public:
    /// A missing avatar is logged, and the model then reads as a free one of no member.
    ProfileAvatarStillModel(int avatarId, bool isMainUnit, bool isActivated);

    int GetUnitId() const override { return unitId; }
    /// A main unit's reads as `none`, which is above every rarity.
    AvatarRarity GetRarity() const override { return rarity; }
    /// The title and the name, run together.
    std::string GetName() const override { return name; }
    bool GetIsMainUnit() const override { return IsMainUnit; }
    int GetAvatarId() const override { return AvatarId; }
    UnitType GetUnitType() const override { return unitType; }

    /// Free, or bought.
    bool IsActivated() const { return Price == 0 || isActivated; }
    /// It may be offered for sale: a main unit's always; a sub unit's once released, and of a member whom the player
    /// may see.
    bool IsValid() const;
    void Activate() { isActivated = true; }

    bool IsMainUnit = false;
    int AvatarId = 0;
    /// In coins; 0 for a main unit's.
    int Price = 0;
    /// None when the avatar is missing.
    Row<CharacterData> Character;
    bool IsBadgeOn = false;
    /// The member's reading, or nothing.
    const std::string& Phonetic() const { return phonetic; }
    int CharacterId() const;

private:
    bool isActivated = false;
    bool isReleased = true;
    int unitId = 0;
    AvatarRarity rarity = AvatarRarity::none;
    UnitType unitType{};
    std::string name;
    std::string phonetic;
};

using ProfileAvatarStillModels = std::vector<Ref<ProfileAvatarStillModel>>;

/// A frame that the player has been given. It shares the record with the profile's cache, so a purchase shows here.
class ProfileFrameModel final {
public:
    explicit ProfileFrameModel(Ref<PlayerProfileFrame> frame);

    Row<ProfileFrameData> ProfileFrame() const;
    int Id() const;
    bool IsActivated() const;
    int Price() const;
    /// Free, or bought.
    bool IsPossessed() const { return Price() == 0 || IsActivated(); }
    DateTimeOffset InsertedAt() const;

    bool IsBadgeOn = false;

private:
    Ref<PlayerProfileFrame> playerProfileFrame;
};

using ProfileFrameModels = std::vector<Ref<ProfileFrameModel>>;

/// The orders of the still picker's two tabs, and the filter of its stills.
namespace ProfileStillSortFilter {

enum class AvatarStillSortType { Member = 0, Rarity = 1 };
enum class FrameSortType { Get = 0, Id = 1 };
enum class FilterType { Type = 0, AvatarRarity = 1, Member = 2 };

/// The stills that pass every filter group, in their order. Groups combine with and, their values with or.
ProfileAvatarStillModels ExecuteFilter(const ProfileAvatarStillModels& models, const FilterData& filterData);
/// What is possessed first, then by the stored key and direction, then by avatar id. An unknown sort type logs and
/// gives nothing.
ProfileAvatarStillModels ExecuteSort(const ProfileAvatarStillModels& models, const SortData& sortData);
/// The same, moving the stills out of a list that the caller no longer needs, such as a filter's.
ProfileAvatarStillModels ExecuteSort(ProfileAvatarStillModels&& models, const SortData& sortData);
/// What is possessed first, then by the stored key and direction. An unknown sort type logs and gives nothing.
ProfileFrameModels ExecuteSort(const ProfileFrameModels& frames, const SortData& sortData);

} // namespace ProfileStillSortFilter

class ProfileStillSortProperties : public Properties {
public:
    static constexpr std::string_view KeyIsFrame = "KeyIsFrame";
    static constexpr std::string_view KeyViewName = "KeyViewName";
    BAG_ENTRY(bool, IsFrame, KeyIsFrame)
    /// The sort to edit.
    BAG_ENTRY(std::string, ViewName, KeyViewName)
};

class ProfileStillFilterProperties : public Properties {
public:
    static constexpr std::string_view KeyModels = "KeyModels";
    /// Every still of the picker, before it filters them.
    BAG_ENTRY(ProfileAvatarStillModels, Models, KeyModels)
};

} // namespace Orvel::Profile
