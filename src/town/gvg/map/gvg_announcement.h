/*
 * Declares a queue of typed notices about sites and the banner component that presents them. The
 * two halves meet in AnnouncementType: the queue stamps it on an entry, and the banner's settings
 * carry the same value, so that a look can be matched to an entry. Waiting entries and the record
 * of attacked sites live in the handler, while the banner holds scene widgets and the state of its
 * own playback.
 */
#pragma once

#include "base/colour.h"
#include "base/ref.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class Image;
struct Sprite;
class Text;
class TimelineDirector;
class UILocalizationText;
class UITextureLoader;

/// Turns the conquest's notices about the guild's own fights into a queue of banners.
class GvgAnnouncementHandler final : public Component {
public:
    NESTED_ENUM(AnnouncementType, Defending, DefenseFailed, AttackSuccess);

    // A self-contained value: it holds ids and a copy of the name rather than pointers to the site
    // or guild, so an entry stays readable while it waits, whatever happens to those objects.
    struct AnnouncementParameter {
        AnnouncementType Type{};
        int SiteId = 0;
        /// Defending: the own guild; otherwise the guild that won or holds the site.
        int GuildId = 0;
        std::string LastAttackPlayerName;
        int EntryCount = 0;
    };

    // Remembers one site's attacker count and the time that goes with it, which is what a later
    // update has to be compared with.
    struct DefendingSite {
        int SiteId = 0;
        DateTimeOffset LastUpdateAt;
        int AttackerCount = 0;
    };

    /// More attackers on a site already announced wait this long since the last increase.
    static constexpr double DefendingSiteAnnouncementInterval = 20;

    void OnWake() override;
    void Clear();
    // The result may hold no entry, so a caller has to test it before reading its fields.
    std::optional<AnnouncementParameter> Dequeue();
    // Gives the live list and not a copy: a change to the queue can invalidate references and
    // iterators taken from it.
    const std::vector<AnnouncementParameter>& Announcements() const { return announcements; }

private:
    void OnUpdateSiteUnits(int siteId);
    void OnChangeOwner(int siteId, int winGuildId, int loseGuildId, const std::string& lastAttackPlayerName);
    void OnFixedOwner(int siteId, int fixedOwnerGuildId, const std::string& lastAttackPlayerName);
    void Forget(int siteId);
    void Enqueue(AnnouncementParameter announcement);

    std::vector<AnnouncementParameter> announcements;
    std::vector<DefendingSite> defendingSites;
};

/// The banner of the queued announcements, one after another, with a voice and a skip button.
class GvgAnnouncementArea final : public Component {
public:
    struct AnnouncementTypeSetting {
        GvgAnnouncementHandler::AnnouncementType announcementType{};
        Color imageColor = Color::White();
        Ref<Sprite> tagSprite;
        Ref<Sprite> statusSprite;
        std::string topTextLocalization;
        std::string bottomTextLocalization;
        FIELDS(announcementType, imageColor, tagSprite, statusSprite, topTextLocalization, bottomTextLocalization)
    };

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const;

private:
    void Play();
    void SetShowing(bool isShowing);

    Handle<CanvasGroup> canvasGroup;
    Handle<UITextureLoader> siteIconTexture;
    Handle<Text> siteName;
    Handle<Text> siteTypeName;
    std::vector<Handle<Image>> siteTypeImages;
    Handle<UILocalizationText> announcementTopText;
    Handle<UILocalizationText> announcementBottomText;
    Handle<UILocalizationText> entryCountText;
    Handle<UILocalizationText> lastAttackText;
    std::vector<Handle<Image>> announcementImages;
    Handle<Image> tagIcon;
    Handle<Image> statusIcon;
    std::vector<AnnouncementTypeSetting> announcementTypeSettings;
    Handle<TimelineDirector> director;
    Handle<CommonPushButton> skipButton;
    // pauseTime and isShowing stay out of this list: they are running state, starting from 0 and
    // false.
    FIELDS(canvasGroup, siteIconTexture, siteName, siteTypeName, siteTypeImages, announcementTopText,
           announcementBottomText, entryCountText, lastAttackText, announcementImages, tagIcon, statusIcon,
           announcementTypeSettings, director, skipButton)

    double pauseTime = 0;
    bool isShowing = false;
};

} // namespace Orvel
