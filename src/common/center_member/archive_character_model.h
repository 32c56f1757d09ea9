#pragma once

#include "common/center_member/center_member.h"
#include "masterdata/units/character.h"

namespace Orvel {

struct CharacterPlayerCharacterRank;

/// A rank's name is its letters and then its number, which are drawn apart.
namespace ArchiveRankTitle {

/// The name of the rank, or else that of the first rank.
std::string Of(int characterRankId);
/// The first run of letters, and the first of digits. Either may be empty.
std::string_view Letters(std::string_view title);
std::string_view Digits(std::string_view title);

} // namespace ArchiveRankTitle

/// The power that her trust counts is that of her member card, or of her centre while she has no card of hers; her
/// page names which of the two it shows, since her centre's power reads otherwise on the member screens.
namespace ArchivePower {

enum class Source { None, Member, Center };

/// What counted `power` for her: none when it is 0 (she has not joined).
Source Of(int characterId, int64_t power);
/// The text key for that source, among her page's three.
const std::string& KeyOf(int characterId, int64_t power, const std::string& memberKey, const std::string& centerKey,
                         const std::string& notJoinedKey);

} // namespace ArchivePower

/// A member of the archive's carousel.
class ArchiveCharacterModel final : public ICarouselMember {
public:
    ArchiveCharacterModel(int index, Row<CharacterData> character, std::string title, bool isRankUp);

    int CharacterId() const override { return Character->Id; }
    std::string ImageDlcPath() const override { return imageDlcPath; }
    std::string MovieRawAssetPath() const override { return movieRawAssetPath; }

    std::string_view TitleGetAlphabetOnly() const { return ArchiveRankTitle::Letters(Title); }
    std::string_view TitleGetNumbersOnly() const { return ArchiveRankTitle::Digits(Title); }
    /// She can rank up, or has something new to see or a new photo to choose.
    bool IsBadgeActive() const;
    /// Follows a change of her archive photo.
    void UpdatePhotoNumber();

    /// Her place among all the archive's members, counting those that the carousel leaves out.
    int Index = 0;
    std::string Name;
    /// The name of her rank.
    std::string Title;
    bool IsRankUp = false;
    Row<CharacterData> Character;

private:
    std::string imageDlcPath;
    std::string movieRawAssetPath;
};

/// The carousel's members, from the archive's order. It leaves out the members whose archive is closed and the
/// graduates. It begins at the first member with a badge when `isFocusOnAnyBadge` finds one, and else at the centre.
std::vector<Ref<ArchiveCharacterModel>>
ListArchiveCharacters(const std::vector<Ref<CharacterPlayerCharacterRank>>& ranks, int centerCharacterId,
                      bool isFocusOnAnyBadge);

/// There is a member in the group marked as one of the past, or one of the past whose avatar the player has opened.
bool IsOgMenuShown();

} // namespace Orvel
