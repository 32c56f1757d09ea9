/*
 * Turns guild war notices into a queue of announcements and shows them one at a time on a banner.
 * `GvgAnnouncementHandler` listens to the session's messages, keeps those that concern the own
 * guild during the conquest, and queues them in order of arrival. Each new entry publishes
 * `UpdateAnnouncementMessage`, on which an idle and active `GvgAnnouncementArea` draws the next
 * entry. While a banner plays, new entries wait; when its timeline stops, the area hides itself
 * and draws again, so the two share nothing but the queue.
 */
#include "town/gvg/map/gvg_announcement.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/voice.h"
#include "messages/town_broker.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "realtime/zemps_client_controller.h"
#include "sound/voice_playback.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

/// In the conquest, a site that the own guild holds.
Ref<GvgSite> OwnSiteInConquest(int siteId)
{
    // The phase is tested first, so outside the conquest even a site of the own guild gives null,
    // and callers need only the one null test.
    if (GvgUtility::War().InternalStatus != GvgServerInternalStatus::conquer)
        return nullptr;
    const auto site = GvgUtility::War().GetSite(siteId);
    return site && site->DefenseGuildId == GvgMap::OwnGuildId() ? site : nullptr;
}

} // namespace

void GvgAnnouncementHandler::OnWake()
{
    auto& broker = GvgZemMessageBroker::Broker();
    broker.Receive<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(
        this, [this](const ZemReceivedUpdateSiteUnitsMessage& message) { OnUpdateSiteUnits(message.SiteId); });
    broker.Receive<ZemReceivedChangeOwnerMessage>().Subscribe(
        this, [this](const ZemReceivedChangeOwnerMessage& message) {
            OnChangeOwner(message.SiteId, message.WinGuildId, message.LoseGuildId, message.LastAttackPlayerName);
        });
    broker.Receive<ZemReceivedFixedOwnerMessage>().Subscribe(this, [this](const ZemReceivedFixedOwnerMessage& message) {
        OnFixedOwner(message.SiteId, message.FixedOwnerGuildId, message.LastAttackPlayerName);
    });
    // The message may concern another connection, so the session itself is asked. This object goes
    // only when the session is gone or its link is down.
    Broker::Receive<ZempsDisconnected>().Subscribe(this, [this](const ZempsDisconnected&) {
        const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
        if (!zem || !zem->IsConnect())
            Destroy(GetObject());
    });
}

// Drops the waiting entries together with the attacker records, so the next attack on any site
// counts as a first one. It publishes nothing, and a banner already playing runs on.
void GvgAnnouncementHandler::Clear()
{
    announcements.clear();
    defendingSites.clear();
}

std::optional<GvgAnnouncementHandler::AnnouncementParameter> GvgAnnouncementHandler::Dequeue()
{
    if (announcements.empty())
        return std::nullopt;
    AnnouncementParameter first = std::move(announcements.front());
    announcements.erase(announcements.begin());
    return first;
}

// Announces an attack on a held site when attackers first appear, or when their number grows after
// a pause. A first update with 2 attackers is announced at once; a later one with 2 or fewer is
// silent.
void GvgAnnouncementHandler::OnUpdateSiteUnits(int siteId)
{
    const auto site = OwnSiteInConquest(siteId);
    if (!site)
        return;
    const int attackers = site->AttackEntriesCount;
    const int defenders = site->DefenseEntriesCount;
    // An announcement still waiting is brought up to date instead of being doubled. The return
    // leaves the record below untouched, so growth during the wait is measured only after the
    // entry has been drawn.
    for (auto& queued : announcements)
        if (queued.Type == AnnouncementType::Defending && queued.SiteId == siteId) {
            queued.EntryCount = defenders;
            return;
        }

    const DateTimeOffset now = ServerDateTime::Now();
    if (const auto record = std::ranges::find(defendingSites, siteId, &DefendingSite::SiteId);
        record != defendingSites.end()) {
        // The count is stored even when it falls, so growth is measured from the latest number,
        // not the highest: after 5, 3, 4 the step to 4 counts as growth.
        const int previous = std::exchange(record->AttackerCount, attackers);
        if (attackers <= previous)
            return;
        const double since = (now - record->LastUpdateAt).TotalSeconds();
        // The time moves on with each growth, announced or not, so the interval runs from the last
        // growth and not from the last banner.
        record->LastUpdateAt = now;
        if (since < DefendingSiteAnnouncementInterval)
            return;
    } else {
        if (attackers < 1)
            return;
        defendingSites.push_back({siteId, now, attackers});
    }
    Enqueue({AnnouncementType::Defending, siteId, GvgMap::OwnGuildId(), "", defenders});
}

// With own guild 7, a win by 7 over 3 gives `AttackSuccess`, a win by 3 over 7 gives
// `DefenseFailed`, and a win by 3 over 5 is ignored.
void GvgAnnouncementHandler::OnChangeOwner(int siteId, int winGuildId, int loseGuildId,
                                           const std::string& lastAttackPlayerName)
{
    const int own = GvgMap::OwnGuildId();
    if (GvgUtility::War().InternalStatus != GvgServerInternalStatus::conquer ||
        (own != winGuildId && own != loseGuildId))
        return;
    // Waiting entries about the site are out of date once its owner changes. Erasing its record
    // also lets the next attack there be announced without waiting for the interval.
    Forget(siteId);
    const auto site = GvgUtility::War().GetSite(siteId);
    if (own == winGuildId)
        Enqueue({AnnouncementType::AttackSuccess, siteId, winGuildId, lastAttackPlayerName,
                 site ? site->AttackEntriesCount : 0});
    else
        Enqueue({AnnouncementType::DefenseFailed, siteId, winGuildId, lastAttackPlayerName, 0});
}

// Relies on the war data already naming the new holder when the notice arrives, since the site is
// looked up by its current defending guild.
void GvgAnnouncementHandler::OnFixedOwner(int siteId, int fixedOwnerGuildId, const std::string& lastAttackPlayerName)
{
    const auto site = OwnSiteInConquest(siteId);
    if (!site)
        return;
    Forget(siteId);
    Enqueue(
        {AnnouncementType::AttackSuccess, siteId, fixedOwnerGuildId, lastAttackPlayerName, site->AttackEntriesCount});
}

void GvgAnnouncementHandler::Forget(int siteId)
{
    std::erase_if(defendingSites, [siteId](const DefendingSite& record) { return record.SiteId == siteId; });
    std::erase_if(announcements, [siteId](const AnnouncementParameter& queued) { return queued.SiteId == siteId; });
}

void GvgAnnouncementHandler::Enqueue(AnnouncementParameter announcement)
{
    // The entry must be in the queue before the message goes out, because the banner answers it by
    // drawing from the queue.
    announcements.push_back(std::move(announcement));
    TownBroker::CurrentOrGlobal().Publish(UpdateAnnouncementMessage{});
}

// The banner.

void GvgAnnouncementArea::OnWake()
{
    SetShowing(false);
    // An entry that arrives while the banner is playing or inactive is not lost: it stays queued
    // until the timeline stops or the banner is enabled.
    TownBroker::CurrentOrGlobal().Receive<UpdateAnnouncementMessage>().Subscribe(this, [this](const auto&) {
        if (IsActiveInHierarchy() && !IsPlaying())
            Play();
    });
    director->OnStopped().Subscribe(this, [this] {
        // Hiding comes first, since `Play` shows the banner again only if it finds an entry to
        // present.
        SetShowing(false);
        if (IsActiveInHierarchy())
            Play();
    });
    skipButton->OnClickUp().Subscribe(this, [this] {
        if (IsPlaying())
            director->JumpTo(director->Duration());
    });
}

bool GvgAnnouncementArea::IsPlaying() const
{
    return director->IsPlaying();
}

void GvgAnnouncementArea::OnDisable()
{
    // Keeps the place in the timeline, so that a banner interrupted by its screen closing resumes
    // there.
    if (isShowing)
        pauseTime = director->Time();
}

void GvgAnnouncementArea::OnEnable()
{
    if (isShowing) {
        director->SetTime(pauseTime);
        director->Play();
    } else if (director) {
        Play();
    }
}

// Hides through the canvas group and leaves the object active, because the handlers above play
// only while it is active. Without raycasts, the invisible banner does not block touches.
void GvgAnnouncementArea::SetShowing(bool showing)
{
    isShowing = showing;
    canvasGroup->SetBlocksRaycasts(showing);
    canvasGroup->SetAlpha(showing ? 1.0f : 0.0f);
}

// Draws entries until one can be presented, then returns and leaves the rest for the next stop.
// Entries whose site is not in the master table are dropped. With an empty queue the banner stays
// as it was.
void GvgAnnouncementArea::Play()
{
    const auto handler = ComponentLocator::GetOrNull<GvgAnnouncementHandler>();
    if (!handler)
        return;
    while (const auto announcement = handler->Dequeue()) {
        const auto site = Table<GvgSiteData>().FirstOrDefault(announcement->SiteId);
        if (!site)
            continue;
        siteIconTexture->LoadAssetBundle(site->ToIconPath(), true, true);
        siteName->SetText(site->Name);
        siteTypeName->SetText(site->SiteTypeName());
        for (const auto& image : siteTypeImages)
            image->SetColor(site->ToFrameColor());

        const auto setting =
            std::ranges::find(announcementTypeSettings, announcement->Type, &AnnouncementTypeSetting::announcementType);
        if (setting != announcementTypeSettings.end()) {
            tagIcon->SetSprite(setting->tagSprite);
            statusIcon->SetSprite(setting->statusSprite);
            for (const auto& image : announcementImages)
                image->SetColor(setting->imageColor);
            announcementTopText->SetLocalizationKey(setting->topTextLocalization);
            announcementBottomText->SetLocalizationKey(setting->bottomTextLocalization);
        }
        entryCountText->Format(announcement->EntryCount);

        using enum GvgAnnouncementHandler::AnnouncementType;
        // A venue taken from us has none of our teams left on it, and its notice counts none: the mark of the teams
        // standing with "×0" beside it would read as a count of the rivals who took it.
        const bool isCounted = announcement->Type != DefenseFailed;
        statusIcon->SetActive(isCounted);
        entryCountText->SetActive(isCounted);
        const VoicePlayType voice = announcement->Type == Defending       ? VoicePlayType::GvGDefending
                                    : announcement->Type == DefenseFailed ? VoicePlayType::GvGDefenseFailed
                                                                          : VoicePlayType::GvGAttackSuccess;
        Orvel::PlayVoice(voice, GvgUtility::GetVoiceAllCharacterIds());
        if (!GvgUtility::War().GetSite(announcement->SiteId))
            continue;

        lastAttackText->SetActive(announcement->Type != Defending);
        const auto guild = GvgUtility::War().GetGuild(announcement->GuildId);
        lastAttackText->Format(guild ? guild->name : std::string(), announcement->LastAttackPlayerName);
        // The same director serves each announcement, so it is rewound before it plays again.
        director->SetTime(0);
        director->Play();
        SetShowing(true);
        return;
    }
}

REGISTER_COMPONENT(GvgAnnouncementHandler);
REGISTER_COMPONENT(GvgAnnouncementArea);

} // namespace Orvel
