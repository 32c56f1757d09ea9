/*
 * Declares the list that shows one side of a finished battle, and the cell for each of its units.
 * The caller describes the side in a Side and passes the battle's UnitActivity; the list turns
 * each unit into a CellModel, and a cell draws itself from that model alone. Two vectors of models
 * keep the deck's order apart from the order on show, and the selected activity and sort type say
 * how the second is made from the first.
 */
#pragma once

#include "common/live_result/unit_activity.h"
#include "masterdata/units/unit_interfaces.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarThumbnail;
class ColorAmount;
class CommonPushButton;
class IOtherPlayerProfile;
class Image;
class InfiniteGridScroll;
class ProfileThumbnail;
class UILocalizationText;

namespace LiveResultDetail {

/// A unit's picture, and a gauge for each kind of activity.
class UnitCell final : public InfiniteGridCell {
public:
    // All that a cell needs, so that it can be set up again for another unit after a sort.
    struct CellModel {
        bool IsPlayerMainUnit() const { return IsMainUnit && IsPlayerUnit; }

        int AvatarId = 0;
        Orvel::AvatarRarity AvatarRarity{};
        // The main unit of her deck, on either side.
        bool IsMainUnit = false;
        // Her side was set up as the signed-in player's, even if she is borrowed from someone
        // else.
        bool IsPlayerUnit = false;
        /// She fought on the player's side, and is another player's.
        bool IsMemberTag = false;
        // Shared with the UnitActivity that made it. Must not be null, as the cell reads through
        // it unchecked.
        Ref<UnitActivity::Unit> Activity;
        std::string OverrideThumbnailPath;
    };

    // Ties one kind of activity to the text for its total and the image for its ratio.
    struct Gauge {
        ActivityType activityType{};
        Handle<Text> text;
        Handle<Image> image;
        FIELDS(activityType, text, image)
    };

    void Setup(const CellModel& model);

private:
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<EngineObject> centerMark, retireTagObject, memberTagObject;
    Handle<ColorAmount> avatarThumbnailColorAmount;
    std::vector<Gauge> gauges;
    FIELDS(avatarThumbnail, centerMark, retireTagObject, memberTagObject, avatarThumbnailColorAmount, gauges)
};

/// One side of a finished battle, whose units can be sorted by what they did.
class UnitList final : public Component {
public:
    /// `Default` is the order of the deck.
    NESTED_ENUM(SortType, Default, Descending, Ascending);

    // One step of the cycle that repeated clicks on a column go through: nextSortType is what
    // follows sortType.
    struct SortInfo {
        SortType sortType{};
        SortType nextSortType{};
        /// Its text takes the name of the activity.
        std::string localizationKey;
        FIELDS(sortType, nextSortType, localizationKey)
    };

    // A column's button with its two arrows, of which at most one is active, and only in the
    // selected column.
    struct SortButton {
        ActivityType activityType{};
        Handle<CommonPushButton> button;
        Handle<EngineObject> descendingObject, ascendingObject;
        std::string localizationKey;
        FIELDS(activityType, button, descendingObject, ascendingObject, localizationKey)
    };

    // What the header shows, and the deck to list. Deck must be set, and its units must be known
    // to the activity that is passed along with it.
    struct Side {
        Orvel::GameMode GameMode{};
        bool IsPvpEx = false;
        bool IsWin = false;
        std::string PlayerName;
        int PlayerRank = 0;
        Ref<BattleUnitDeck> Deck;
    };

    using ThumbnailPaths = std::map<int, std::string>;

    // Marks the units of other players in the deck with the member tag, which the other two setups
    // do not.
    void SetupForSelfPlayer(const Side& side, const UnitActivity& activity);
    void SetupForOtherPlayer(const Side& side, const UnitActivity& activity, const Ref<IOtherPlayerProfile>& profile);
    // The pictures are looked up by avatar id, for the cells and the header alike.
    void SetupForNpcPlayer(const Side& side, const UnitActivity& activity, const ThumbnailPaths& overrideThumbnailInfo);

private:
    void Setup(const Side& side, const UnitActivity& activity, bool isPlayerSide, const ThumbnailPaths& overrides);
    void Listen();
    void OnClickSort(ActivityType activityType);
    void RefreshSortButtons();
    SortInfo CurrentSortInfo() const;

    Handle<EngineObject> successObject, failedObject;
    Handle<Text> playerNameText;
    Handle<UILocalizationText> playerRankText;
    Handle<ProfileThumbnail> profileThumbnail;
    /// Stands for a computer opponent.
    OptionalHandle<AvatarThumbnail> avatarThumbnail;
    Handle<InfiniteGridScroll> scroll;
    // Needs an entry for each SortType, the default included.
    std::vector<SortInfo> sortInfoList;
    std::vector<SortButton> sortButtons;
    Handle<UILocalizationText> sortNameText;
    FIELDS(successObject, failedObject, playerNameText, playerRankText, profileThumbnail, avatarThumbnail, scroll,
           sortInfoList, sortButtons, sortNameText)

    bool isListening = false;
    // In the deck's order, and left alone by sorting.
    std::vector<UnitCell::CellModel> defaultCellModels;
    // What the cells show, by their index.
    std::vector<UnitCell::CellModel> viewCellModels;
    // Read together with selectedSortType, and changed before the buttons are refreshed.
    ActivityType selectedActivityType = ActivityType::DealDamage;
    SortType selectedSortType = SortType::Default;
};

} // namespace LiveResultDetail
} // namespace Orvel
