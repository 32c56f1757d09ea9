/*
 * Declares the card that shows one player's profile, with pictures, emblems, name, comment,
 * records and guild. A caller fills it through SetupMyself, or through Setup with a response for
 * someone else; narrower methods then take an IPlayerProfile to refresh a single part. The buttons
 * and text fields that change the profile are handed out as handles, so the reaction to them lives
 * with the caller and the new data comes back through those narrower methods. Hiding and showing
 * meet in one private method, SetHidden.
 */
#pragma once

#include "engine/scene/component.h"

namespace Orvel {

// Forward declarations are enough because the header uses these types only as references or as
// template arguments of Handle and Ref. Code that calls through one of the handles needs the full
// header of that type.
class CommonPushButton;
class CommonTextField;
class CommonTouchCloseButton;
class Image;
class IPlayerProfile;
class ProfileEmblem;
class ProfileThumbnail;
class Text;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
struct GuildGuildBasicWithRole;
struct PlayerDetailResponse;

/// The guild on a profile card, or a mark for having none.
class ProfileGuildInfo final : public Component {
public:
    // The guild is a Ref and may be null, which is the case for a player without one.
    void Setup(const Ref<GuildGuildBasicWithRole>& guild);

private:
    Handle<EngineObject> soloObj;
    Handle<EngineObject> guildObj;
    Handle<Text> guildName;
    Handle<UILocalizationText> guildId;
    FIELDS(soloObj, guildObj, guildName, guildId)
};

/// The card of the player or of another. Its owner wires the fields and the buttons that change it.
class CommonPlayerProfile final : public Component {
public:
    /// Another player's, which cannot be changed and hides the records that they keep to themselves.
    void Setup(const PlayerDetailResponse& response);
    // Takes no argument, so the caller has no profile to pass, unlike the form for another player.
    void SetupMyself();
    /// Rank, power, experience and VIP rank.
    void UpdateInformationMyself();
    // This and SetupThumbnail are separate so that a change to one picture need not touch the
    // other; RefreshAvatarImage covers a change to both.
    void SetupAvatarLarge(const IPlayerProfile& profile);
    void SetupThumbnail(const IPlayerProfile& profile);
    /// The two above.
    void RefreshAvatarImage(const IPlayerProfile& profile);
    void SetupEmblem(const IPlayerProfile& profile);

    void SetActiveParts(bool isActive);
    /// Leaves the card alone on the screen, until a tap anywhere.
    void OnClickHide() { SetHidden(true); }
    // Asks for the shown state whatever the card's present state, so a tap on a card that is
    // already shown calls SetHidden(false) again.
    void OnClickScreen() { SetHidden(false); }
    void PlayHideAnimation(bool isReverse);

    // The accessors return handles by value. A caller can subscribe to the widget behind one but
    // cannot make the card's own field point elsewhere.
    Handle<CommonTouchCloseButton> CloseButton() const { return closeButton; }
    Handle<CommonPushButton> ChangeAvatarLargeButton() const { return changeAvatarLargeButton; }
    Handle<CommonPushButton> ChangeProfileThumbnailButton() const { return changeProfileThumbnailButton; }
    Handle<CommonPushButton> ChangeMainProfileEmblemButton() const { return changeMainProfileEmblemButton; }
    Handle<CommonPushButton> ChangeSubProfileEmblemButton() const { return changeSubProfileEmblemButton; }
    Handle<CommonTextField> NameTextField() const { return playerName; }
    Handle<CommonTextField> CommentTextField() const { return playerComment; }

    void OnWake() override;

private:
    // Private overload for an IPlayerProfile. The guild travels as an argument of its own, and
    // isUseDisplaySetting recurs in SetupRecords, the step concerned with the records.
    void Setup(const IPlayerProfile& profile, const Ref<GuildGuildBasicWithRole>& guild, bool isUseDisplaySetting);
    void SetupRecords(const IPlayerProfile& profile, bool isUseDisplaySetting);
    void SetHidden(bool isHidden);

    Handle<EngineObject> goCloseButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> screenButton;
    Handle<UITextureLoader> avatarLarge;
    Handle<UITextureLoader> profileFrame;
    Handle<UITextureLoader> pvpExFrame;
    Handle<CommonPushButton> changeAvatarLargeButton;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonPushButton> changeProfileThumbnailButton;
    Handle<ProfileEmblem> mainProfileEmblem;
    Handle<CommonPushButton> changeMainProfileEmblemButton;
    Handle<ProfileEmblem> subProfileEmblem;
    Handle<CommonPushButton> changeSubProfileEmblemButton;
    Handle<EngineObject> goBlankSubProfileEmblem;
    Handle<CommonTextField> playerName;
    Handle<CommonTextField> playerComment;
    Handle<UILocalizationText> playerWorldName;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> totalMemberText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> pvpRankingText;
    Handle<UILocalizationText> guildRaidScroreText;
    Handle<UILocalizationText> produceStageText;
    Handle<UILocalizationText> produceLessonText;
    Handle<ProfileGuildInfo> guildInfo;
    std::vector<Handle<EngineObject>> goHideParts;
    Handle<EngineObject> goTopInformation;
    Handle<UILocalizationText> expText;
    Handle<Image> expGauge;
    Handle<UILocalizationText> vipRankText;
    Handle<CommonPushButton> hideButton;
    std::vector<Handle<TweenAnimation>> hideAnimations;
    // These three defaults are localization keys, not text for the screen. The compiler cannot
    // tell whether a key exists, so a change here has to match the localization data.
    std::string valueDefaultLocalization = "format_separator";
    std::string valueHideLocalization = "TownMyProfileLayer-33";
    std::string pvpRankinOutOfRangeLocalization = "TownMyProfileLayer-34";
    // Names each field declared above, including the three strings that have defaults. Keep the
    // list in step when a field is added, renamed or removed.
    FIELDS(goCloseButton, closeButton, screenButton, avatarLarge, profileFrame, pvpExFrame, changeAvatarLargeButton,
           profileThumbnail, changeProfileThumbnailButton, mainProfileEmblem, changeMainProfileEmblemButton,
           subProfileEmblem, changeSubProfileEmblemButton, goBlankSubProfileEmblem, playerName, playerComment,
           playerWorldName, rankText, totalMemberText, totalPowerText, pvpRankingText, guildRaidScroreText,
           produceStageText, produceLessonText, guildInfo, goHideParts, goTopInformation, expText, expGauge,
           vipRankText, hideButton, hideAnimations, valueDefaultLocalization, valueHideLocalization,
           pvpRankinOutOfRangeLocalization)
};

} // namespace Orvel
