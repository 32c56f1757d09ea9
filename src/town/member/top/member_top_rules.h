#pragma once

#include "base/containers/collections.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "town/member/top/member_top_avatar_icon_model.h"

#include <algorithm>
#include <optional>
#include <type_traits>

namespace Orvel {

class Deck;
class DeckAssignmentEntity;
struct DeckPlayerDeck;

/// The rules of the member top, apart from the screen: its list of icons and their pages, the assignment of a member
/// to a deck slot, the picture's view modes, and the edits it makes on its own.
namespace MemberTop {

using Pages = std::vector<MemberTopAvatarIconModels>;

/// The front, then the support, then the waiting members strongest first. The centre carries the deck's memoria
/// badge, and the first empty slot the invitation badge when `isEmptySlotBadge`. A model's index is its place here.
MemberTopAvatarIconModels BuildModels(const Deck& deck, bool isEmptySlotBadge);
/// With no unit asked for, the last member placed no later than `assignDeckPosition`; else the last model of that
/// unit. The first model when nothing matches, and none of an empty list.
Ref<MemberTopAvatarIconModel> ChooseSelected(const MemberTopAvatarIconModels& models, int unitId,
                                             int assignDeckPosition);
/// Up to `iconCount` models a page, in order, each team from a page of its own: a front or a support of fewer slots
/// than a page holds never shows the next team's members as if they stood in it. The tutorial's member screen pages
/// its own icons by the same rule.
template <class Model>
std::vector<std::vector<Ref<Model>>> Paginate(const std::vector<Ref<Model>>& models, int iconCount)
{
    std::vector<std::vector<Ref<Model>>> pages;
    const int perPage = std::max(iconCount, 1);
    for (const Ref<Model>& model : models) {
        if (pages.empty() || Count(pages.back()) >= perPage || pages.back().front()->TeamType() != model->TeamType())
            pages.emplace_back();
        pages.back().push_back(model);
    }
    return pages;
}
/// The page that holds the model, or 0.
template <class Model>
int PageOf(const std::vector<std::vector<Ref<Model>>>& pages, const std::type_identity_t<Model>* model)
{
    const int found = FindIndex(pages, [&](const std::vector<Ref<Model>>& page) {
        return Any(page, [&](const Ref<Model>& candidate) { return candidate.Get() == model; });
    });
    return std::max(found, 0);
}
/// The team a page's number names when it holds nobody: the front up to page 0, the support on page 1, the waiting
/// members after.
TeamType TeamTypeOfPage(int page);
/// The team a page's caption names: that of its members, as each page holds one team's. A page that holds none goes
/// by its number.
template <class Model>
TeamType TeamTypeOfPage(const std::vector<std::vector<Ref<Model>>>& pages, int page)
{
    if (IsInRange(pages, page) && !pages[static_cast<size_t>(page)].empty())
        return pages[static_cast<size_t>(page)].front()->TeamType();
    return TeamTypeOfPage(page);
}
/// Whether an empty slot of the support carries the invitation badge, which the next-page mark repeats on page 0.
bool HasSupportEmptySlotBadge(const Pages& pages);

/// Where a member picked for the slot last tapped goes: never past the slot after the last filled one.
int GetAssignDeckPosition(const Deck& deck, int assignDeckPosition);
/// A copy of the deck's record with the unit in that slot, whoever held it elsewhere moved, and the gaps closed. The
/// empty unit id empties the slot.
Ref<DeckPlayerDeck> AssignedDeck(const Deck& deck, int deckPosition, int unitId);

/// The pieces the automatic detach takes off: every unlocked piece worn, in slot order. Empty when there is none.
std::vector<int> AutoDetachIds(const std::vector<Ref<TeamUnitEquipment>>& slots);

/// A sub-unit memoria that the recommendation may put on the member.
struct SubUnitMemoriaCandidate {
    int SubUnitMemoriaId = 0;
    /// Its strength, agility or intelligence, as the member's unit type goes.
    float MainParameterValue = 0;
    /// Some skill of it has its exclusive effect for this member.
    bool IsActivatedExclusiveSkillEffect = false;
};
/// The card to recommend among those the deck does not wear: the strongest for the member's type that has its
/// exclusive effect for her, else the strongest. None when every card is worn.
std::optional<int> ChooseRecommendedSubUnitMemoria(std::vector<SubUnitMemoriaCandidate> opened,
                                                   const std::vector<int>& wornIds);
/// The sub-unit memoria ids that the deck's members wear.
std::vector<int> WornSubUnitMemoriaIds(const DeckPlayerDeck& deck);

/// The bonus the memoria recommendation goes after for that deck: a raid's, else a guild raid's, else none.
BonusType DefaultBonusType(const DeckAssignmentEntity& assignments, int deckNumber);

/// Rarities `ur` and `lr`, and a main unit with a centre photo set, have a movie; a character flagged OG never has.
bool IsAllowedToMovieMode(AvatarRarity rarity, bool isMainUnit, bool isSetCenterPhoto, bool isOg);
/// The mode an avatar opens in: the stored one, the photo in place of a movie that is not allowed, and with nothing
/// stored the movie where allowed.
ViewMode InitialViewMode(std::optional<ViewMode> stored, bool isAllowedToMovieMode);
/// The mode button's cycle: photo, 3D, movie, and back to the photo; without the movie, photo and 3D only.
ViewMode NextViewMode(ViewMode current, bool isAllowedToMovieMode);
/// Which of its three labels the mode button shows.
NAMED_ENUM(ViewModeLabel, Photo, ThreeD, Movie);
ViewModeLabel LabelOf(ViewMode current, bool isAllowedToMovieMode);
/// The remembered mode of an avatar, if the map holds a number for it.
std::optional<ViewMode> StoredViewMode(const JsonValue& pairs, int avatarId);

} // namespace MemberTop

} // namespace Orvel
