#pragma once

#include "network/apis/player/player_records.h"
#include "view/properties.h"

namespace Orvel {

struct PlayerProfileUpdateParam;

/// The player's profile as it is being edited on the profile screen. The pickers and dialogs write into it, and the
/// screen sends what differs from the cached player when it closes. The avatar and the display setting are copies,
/// so editing them leaves the cache alone.
class ChangeDifferenceProfile final : public IPlayerProfile {
public:
    ChangeDifferenceProfile() = default;
    explicit ChangeDifferenceProfile(const PlayerPlayer& player);

    /// The still picker's choice, which the centre change then keeps.
    void UpdateAvatarLarge(bool isMainUnit, int avatarId);

    std::string PlayerId() const override { return playerId; }
    void SetPlayerId(std::string value) { playerId = std::move(value); }
    int WorldId() const override { return worldId; }
    void SetWorldId(int value) { worldId = value; }
    std::string PlayerName() const override { return playerName; }
    void SetPlayerName(std::string value) { playerName = std::move(value); }
    std::string Description() const override { return description; }
    void SetDescription(std::string value) { description = std::move(value); }
    Ref<PlayerProfileAvatar> AvatarLarge() const override { return avatarLarge; }
    void SetAvatarLarge(Ref<PlayerProfileAvatar> value) { avatarLarge = std::move(value); }
    int FrameId() const override { return frameId; }
    void SetFrameId(int value) { frameId = value; }
    Ref<PlayerProfileDisplayItem> DisplayInformation() const override { return displayInformation; }
    void SetDisplayInformation(Ref<PlayerProfileDisplayItem> value) { displayInformation = std::move(value); }
    Ref<PlayerProfileDisplaySetting> DisplaySetting() const override { return displaySetting; }
    void SetDisplaySetting(Ref<PlayerProfileDisplaySetting> value) { displaySetting = std::move(value); }
    int64_t TotalPower() const override { return totalPower; }
    void SetTotalPower(int64_t value) { totalPower = value; }
    int Rank() const override { return rank; }
    void SetRank(int value) { rank = value; }
    int ThumbnailId() const override { return thumbnailId; }
    void SetThumbnailId(int value) { thumbnailId = value; }
    int ThumbnailFrameId() const override { return thumbnailFrameId; }
    void SetThumbnailFrameId(int value) { thumbnailFrameId = value; }
    int EmblemId() const override { return emblemId; }
    void SetEmblemId(int value) { emblemId = value; }
    /// 0 for none.
    int SubEmblemId() const override { return subEmblemId; }
    void SetSubEmblemId(int value) { subEmblemId = value; }
    bool IsChangeAvatarLarge() const { return isChangeAvatarLarge; }
    void SetIsChangeAvatarLarge(bool value) { isChangeAvatarLarge = value; }

private:
    int thumbnailId = 0;
    int thumbnailFrameId = 0;
    int emblemId = 0;
    int subEmblemId = 0;
    Ref<PlayerProfileAvatar> avatarLarge = New<PlayerProfileAvatar>();
    int frameId = 0;
    Ref<PlayerProfileDisplaySetting> displaySetting = New<PlayerProfileDisplaySetting>();
    std::string description;
    bool isChangeAvatarLarge = false;
    std::string playerId;
    int worldId = 0;
    std::string playerName;
    Ref<PlayerProfileDisplayItem> displayInformation;
    int64_t totalPower = 0;
    int rank = 0;
};

/// Fits the entries of a profile update to what differs between the cached player and the edited profile. An entry
/// whose value is back to the cached one goes; a changed one keeps its place in the list and takes the new value.
void CollectProfileDifferences(const PlayerPlayer& cached, const ChangeDifferenceProfile& edited,
                               std::vector<Ref<PlayerProfileUpdateParam>>& parameters);

/// A typed comment as it can be kept, or nothing when it is blank. Spaces become no-break spaces, so that the card
/// does not break its lines at them, and the text is cut to `maxLength` UTF-16 units and then, from its end, until
/// `lineCount` says that it takes at most `maxLines` lines.
std::optional<std::string> FitProfileComment(std::string_view typed, int maxLength, int maxLines,
                                             const std::function<int(std::string_view)>& lineCount);

/// The arguments of the views that edit the profile with the profile screen: they share its record and write into it.
class BaseChangeProfileProperties : public Properties {
public:
    static constexpr std::string_view KeyChangeDifferenceProfile = "KeyChangeDifferenceProfile";
    BAG_ENTRY(Ref<Orvel::ChangeDifferenceProfile>, ChangeDifferenceProfile, KeyChangeDifferenceProfile)
};

/// The arguments of "TownSelectProfileEmblem".
class SelectProfileEmblemProperties : public BaseChangeProfileProperties {
public:
    static constexpr std::string_view KeyIsSelectMainTab = "KeyIsSelectMainTab";
    /// The main emblem rather than the sub emblem.
    BAG_NUMERIC_FLAG(IsSelectMainTab, KeyIsSelectMainTab)
};

/// The result of "TownMyProfile".
class PopMyProfileProperties : public Properties {
public:
    /// The profile was saved during the visit, so that lists of players should be asked for again.
    bool IsChanged = false;
};

} // namespace Orvel
