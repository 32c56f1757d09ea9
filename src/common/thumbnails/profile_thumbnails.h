#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonPushButton;
class IOtherPlayerProfile;
class Mark;
class Text;
class UILocalizationText;
class UITextureLoader;
struct GuildGuildMember;
struct GuildGuildMemberDetail;
struct ProfileEmblemData;
struct ProfileIconData;
struct ProfileIconFrameData;

/// A player's icon and its frame. A tap opens their profile.
class ProfileThumbnail final : public Component {
public:
    static constexpr int EmptyWorldId = 0;

    /// `gameMode` is handed on to the profile screen. None leaves the thumbnail as it is.
    void SetupProfile(const Ref<const IOtherPlayerProfile>& playerProfile, GameMode gameMode = GameMode::stage);
    void SetupIconById(int id, bool isEnabledButton, GameMode gameMode, bool isMyself);
    void SetupIcon(const Row<ProfileIconData>& profileIcon, bool isEnabledButton, GameMode gameMode);
    void SetupIconFrameById(int id);
    void SetupIconFrame(const Row<ProfileIconFrameData>& profileFrame);
    /// It cannot be tapped.
    void SetupMyIcon(GameMode gameMode = GameMode::stage);
    void SetupMyIconFrame();
    /// The badge of the arena's top players.
    void SetupPvpExFrame(std::string_view playerId, int worldId);

    void SetActiveFrame(bool isActive);
    void SetActivePlayerIcon(bool isActive);
    /// Makes it count as empty. The pictures stay.
    void ClearInfo();
    bool IsEmptyPlayer() const { return isNpc || currentPlayerId.empty() || currentWorldId == EmptyWorldId; }
    Handle<CommonPushButton> Button() const { return profileButton; }
    void OnClickProfile();
    /// The player's own profile, opened from here, was closed after she changed it.
    Stream<> OnMyProfileChanged() const { return myProfileChanged; }
    /// Another player's profile, opened from here, was closed with her no longer a friend, or blocked, while this
    /// still shows her.
    Stream<> OnParted() const { return parted; }

    /// Runs when an empty thumbnail is tapped.
    std::function<void()> OnClickEmpty;

    void OnStart() override;

private:
    bool IsMineCenter(const ProfileIconData& profileIcon) const;

    Handle<UITextureLoader> playerIcon;
    OptionalHandle<UITextureLoader> playerIconFrame;
    OptionalHandle<CommonPushButton> profileButton;
    OptionalHandle<Mark> pvpExBadgeImage;
    FIELDS(playerIcon, playerIconFrame, profileButton, pvpExBadgeImage)

    std::string currentPlayerId;
    int currentWorldId = EmptyWorldId;
    bool isMine = false;
    bool isNpc = false;
    GameMode profileGameMode{};
    Subject<> myProfileChanged;
    Subject<> parted;
};

/// A player's emblem with its name.
class ProfileEmblem final : public Component {
public:
    /// None leaves it as it is.
    void Setup(const Row<ProfileEmblemData>& emblem);
    void SetupById(int id);

private:
    Handle<UITextureLoader> emblemTexLoader;
    Handle<Text> emblemName;
    FIELDS(emblemTexLoader, emblemName)
};

/// A player's row in a list of friends or guild members: a tap on it anywhere opens the player's profile, as its
/// thumbnail does.
/// It reports `ProfileChangedAction` when the player changed her own profile, opened from its thumbnail, and
/// `PartedAction` when the profile of the one it shows closed with her no longer a friend, or blocked.
class ProfileThumbnailDetailCell final : public InfiniteGridCell {
public:
    static constexpr std::string_view ProfileChangedAction = "profileChanged";
    static constexpr std::string_view PartedAction = "parted";

    void OnWake() override;
    void Setup(const Ref<const IOtherPlayerProfile>& profile, GameMode gameMode);
    void Setup(const Ref<GuildGuildMemberDetail>& detail);

private:
    Handle<CommonPushButton> button;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> profileEmblem;
    Handle<Text> nameText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> rankText;
    Handle<Text> lastLoginText;
    Handle<EngineObject> goLeaderIcon;
    Handle<EngineObject> goSubIcon;
    FIELDS(button, profileThumbnail, profileEmblem, nameText, totalPowerText, rankText, lastLoginText, goLeaderIcon,
           goSubIcon)
};

/// A guild's member in short.
class ProfileThumbnailNamedCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GuildGuildMember>& member);

private:
    Handle<ProfileThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<UILocalizationText> rankText;
    Handle<EngineObject> goLeaderIcon;
    Handle<EngineObject> goSubIcon;
    FIELDS(thumbnail, nameText, rankText, goLeaderIcon, goSubIcon)
};

} // namespace Orvel
