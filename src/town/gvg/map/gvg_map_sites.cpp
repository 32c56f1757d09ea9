/*
 * Draws the sites of the guild war's map and the roads between them out of the shared state behind
 * GvgUtility::War(). Setup binds a marker to a site; from then on, messages act as signals, and
 * the handlers of the matching marker read the shared state again to refresh teams, flag, effects
 * and countdown. That state therefore has to be up to date before a message is published. Roads
 * subscribe to nothing: their looping effect asks the rules anew at the start of each pass.
 */
#include "town/gvg/map/gvg_map_widgets.h"

#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"
#include "network/apis/guild/gvg_records.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "sound/se_playback.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "town/gvg/map_landmark_information_model.h"
#include "ui/effects/color_amount.h"
#include "ui/gestures/gestures.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

#include <random>

namespace Orvel {

namespace {

/// The picture that a widget's list of them gives a site of that size; none when the list has no entry for it.
template <class Entries>
Ref<Sprite> SpriteOfSiteType(const Entries& entries, GvgSiteType siteType)
{
    // When a list names the same type twice, the first entry wins.
    const auto found = std::ranges::find(entries, siteType, &Entries::value_type::siteType);
    return found == entries.end() ? Ref<Sprite>() : found->sprite;
}

void SetAllActive(const std::vector<Handle<EngineObject>>& objects, bool active)
{
    for (const auto& object : objects)
        object->SetActive(active);
}

/// A stopped timeline at its start, showing its first frame.
void Reset(const Handle<TimelineDirector>& director)
{
    if (!director)
        return;
    // The order matters: the time is set first, Evaluate then puts that moment's pose on the
    // animated objects, and only then is the timeline stopped. Without the evaluation the objects
    // would keep the pose of the last frame played.
    director->SetTime(0);
    director->Evaluate();
    director->Stop();
}

} // namespace

// The override replaces the default colour of the name, the count and the icon together; the
// background has its own argument and ignores it. The count text and the icon are optional parts,
// while the name and the background have to be present.
void LandmarkTeamParts::Parts::Setup(std::string_view guildName, int entryCount, Color backgroundColor,
                                     std::optional<Color> overrideColor) const
{
    guildNameText->SetText(guildName);
    guildNameText->SetColor(overrideColor.value_or(defaultGuildNameTextColor));
    background->SetColor(backgroundColor);
    if (entryCountText) {
        entryCountText->Set(entryCount);
        entryCountText->SetColor(overrideColor.value_or(defaultEntryCountTextColor));
    }
    if (icon)
        icon->SetColor(overrideColor.value_or(defaultIconColor));
}

void LandmarkTeamParts::Setup(int siteId)
{
    const GvgEntity& war = GvgUtility::War();
    // The site list is tested before the lookup because it may not exist yet. Without a list or a
    // site the texts keep what they showed before.
    const auto site = war.Sites ? war.GetSite(siteId) : nullptr;
    if (!site)
        return;
    const int own = GvgMap::OwnGuildId();
    const std::string empty = LocalizationText::Get("TownGvgEmptyGuildName");

    // A settled site can still carry an AttackGuildId, so IsOwnerFixed is tested first and the
    // attacking side then takes the empty look. An attacker whose guild cannot be found ends up
    // the same way.
    const auto attacker = site->IsOwnerFixed || site->AttackGuildId == 0 ? nullptr : war.GetGuild(site->AttackGuildId);
    if (attacker)
        attackSideParts.Setup(attacker->name, site->AttackEntriesCount,
                              site->AttackGuildId != 0 && site->AttackGuildId == own ? ownTeamColor : attackSideColor,
                              std::nullopt);
    else
        attackSideParts.Setup(empty, site->AttackEntriesCount, emptyBackgroundColor, emptyTextColor);

    // A defender that is found but has an empty name gets the placeholder text and keeps its team
    // colour; only a site without a defender turns to the empty colours as well.
    if (const auto defender = site->DefenseGuildId != 0 ? war.GetGuild(site->DefenseGuildId) : nullptr)
        defenseSideParts.Setup(
            defender->name.empty() ? empty : defender->name, site->DefenseEntriesCount,
            site->DefenseGuildId != 0 && site->DefenseGuildId == own ? ownTeamColor : defenseSideColor, std::nullopt);
    else
        defenseSideParts.Setup(empty, site->DefenseEntriesCount, emptyBackgroundColor, emptyTextColor);
}

// Markers.

void MapLandmarkInformation::OnWake()
{
    // The model is read at the moment of the click, so a tap reports the site of the latest Setup,
    // and one that comes before the first Setup is dropped.
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            tapped.Publish(model);
    });
    // Passes the pointer's movement on unchanged, so that a drag begun on a site's icon still
    // scrolls the map.
    if (siteIconDragDetector)
        siteIconDragDetector->OnMove().Subscribe(this, [](const PointerEvent& event) {
            TownBroker::CurrentOrGlobal().Publish(MoveMapScrollMessage{{event.delta.x, event.delta.y}});
        });
    // Only the marker of the site in the message refreshes its focus, so a marker that loses the
    // selection needs a message with its own id too.
    TownBroker::CurrentOrGlobal().Receive<UpdateSelectLandmarkMessage>().Subscribe(
        this, [this](const UpdateSelectLandmarkMessage& message) {
            if (IsFor(message.SiteId))
                UpdateFocus();
        });
    GvgZemMessageBroker::Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        // Switched on directly, without UpdateSiteStatusEffects, so it shows whatever internal
        // status is stored at this moment.
        goDeclareWarEffect->SetActive(true);
    });
    GvgZemMessageBroker::Receive<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(this, [this](const auto& message) {
        if (IsFor(message.SiteId))
            UpdateTeamParts();
    });
    GvgZemMessageBroker::Receive<ZemReceivedChangeOwnerMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        UpdateFlag();
        PlayChangeOwnerEffects();
        // Needs no test of the time here: when the counter-attack's start has already passed, the
        // first update inside ends the countdown at once.
        StartCounterAttack();
        UpdateSiteStatusEffects();
    });
    GvgZemMessageBroker::Receive<ZemReceivedFixedOwnerMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        UpdateFlag();
        PlayChangeOwnerEffects();
        // A settled owner leaves no fight to show, so these go off without a look at the war's
        // status.
        for (const auto& effect : conquerEffects)
            SetAllActive(effect.objects, false);
    });
    // The same refresh as after a change of owner, but without the owner effects: an overview
    // describes how the site stands and does not say that it has just changed hands.
    GvgZemMessageBroker::Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(this,
                                                                                        [this](const auto& message) {
                                                                                            if (!IsFor(message.SiteId))
                                                                                                return;
                                                                                            UpdateTeamParts();
                                                                                            UpdateFlag();
                                                                                            StartCounterAttack();
                                                                                            UpdateSiteStatusEffects();
                                                                                        });
    GvgZemMessageBroker::Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(this, [this](const auto&) {
        if (!model)
            return;
        UpdateSiteStatusEffects();
        // The status effects were just refreshed above, but that step touches neither the owner
        // timelines nor the countdown; outside the conquest both have to be ended here.
        if (GvgUtility::War().InternalStatus != GvgServerInternalStatus::conquer) {
            StopChangeOwnerEffects();
            EndCounterAttack();
        }
    });
}

void MapLandmarkInformation::OnDisable()
{
    // Rewinds the timelines, so a marker switched on again does not come back with a half-played
    // effect.
    StopChangeOwnerEffects();
}

bool MapLandmarkInformation::IsFor(int siteId) const
{
    // False until the first Setup, which makes an unbound marker ignore messages about single
    // sites.
    return model && model->SiteId() == siteId;
}

int MapLandmarkInformation::SiteId() const
{
    return model ? model->SiteId() : 0;
}

// The model must not be null, as it is read at once. The method may run again on the same marker
// with another site, so the later steps also clear what the former site left behind.
void MapLandmarkInformation::Setup(Ref<MapLandmarkInformationModel> newModel)
{
    model = std::move(newModel);
    siteName->SetText(model->Site->Name);
    siteTypeName->SetText(model->Site->SiteTypeName());
    // In the member select mode the marker stays where it already is instead of taking its place
    // on the map.
    if (!isMemberSelectMode) {
        const glm::vec3 location = model->Location();
        GetTransform()->SetLocalPosition({location.x, location.y, 0});
    }
    siteIconTexture->LoadAssetBundle(model->IconPath, false, true);
    if (focusImage)
        focusImage->SetSprite(SpriteOfSiteType(focusSprites, model->Site->SiteType));
    for (const auto& image : siteTypeImages)
        image->SetColor(model->FrameColor);

    StopChangeOwnerEffects();
    UpdateFocus();
    // The war may not know the site although the model exists. UpdateSiteStatusEffects would then
    // return without touching anything, so the other branch switches the effects off itself.
    if (const auto site = GvgUtility::War().GetSite(model->SiteId())) {
        UpdateSiteStatusEffects();
        // The countdown runs only during the conquest and before the site's start time. In other
        // cases EndCounterAttack also drops a ticker still running for the site shown before.
        if (ServerDateTime::Now() < site->CounterAttackStartAt &&
            GvgUtility::War().InternalStatus == GvgServerInternalStatus::conquer)
            StartCounterAttack();
        else
            EndCounterAttack();
    } else {
        goDeclareWarEffect->SetActive(false);
        for (const auto& effect : conquerEffects)
            SetAllActive(effect.objects, false);
        SetAllActive(goCounterAttacks, false);
        SetAllActive(goFocusEffects, false);
    }
    UpdateTeamParts();
    UpdateFlag();
}

void MapLandmarkInformation::SetZoomScale(float scale)
{
    // A zoom still in progress would write its own scale over this one, so it is killed first.
    zoomTween.Kill();
    zoomScaler->SetLocalScale({scale, scale, scale});
}

void MapLandmarkInformation::PlayZoomScale(float scale, float duration, Ease ease)
{
    zoomTween.Kill();
    zoomTween = Tweens::Scale(this, zoomScaler, {scale, scale, scale}, duration).SetEase(ease);
    // Forgets the finished tween, so that a later Kill meets an empty one.
    zoomTween.OnComplete([this] { zoomTween = {}; });
}

void MapLandmarkInformation::UpdateTeamParts()
{
    if (!model)
        return;
    const GvgEntity& war = GvgUtility::War();
    // The parts are hidden only when a site list exists and lacks this site. While there is no
    // list they stay visible, and their own Setup returns without changing them.
    const bool isShown = !war.Sites || war.GetSite(model->SiteId()) != nullptr;
    teamParts->SetActive(isShown);
    if (isShown)
        teamParts->Setup(model->SiteId());
}

void MapLandmarkInformation::UpdateFlag()
{
    const GvgEntity& war = GvgUtility::War();
    // Before this flag is set, ownership in the war data is not relied on, and the marker shows no
    // flag.
    if (!war.IsInitializedZem)
        return goFlag->SetActive(false);
    if (const auto site = model ? war.GetSite(model->SiteId()) : nullptr)
        goFlag->SetActive(site->DefenseGuildId == GvgMap::OwnGuildId());
}

void MapLandmarkInformation::UpdateFocus()
{
    SetAllActive(goFocusEffects, model && model->IsSelect());
}

void MapLandmarkInformation::UpdateSiteStatusEffects()
{
    const auto site = model ? GvgUtility::War().GetSite(model->SiteId()) : nullptr;
    if (!site)
        return;
    using enum GvgServerInternalStatus;
    const GvgServerInternalStatus status = GvgUtility::War().InternalStatus;
    const bool isFight = site->AttackGuildId != 0 && !site->IsOwnerFixed;
    // The declaration's effect covers the three statuses from the declaration up to the start of
    // the conquest; after that the effects below take over.
    goDeclareWarEffect->SetActive(isFight &&
                                  (status == declare_war || status == pre_conquer_processing || status == pre_conquer));
    // An entry can light up only when its type is that of the site, and the same call switches the
    // others off, so a marker reused for another type leaves nothing lit. While a counter-attack
    // is being prepared they stay dark, and UpdateCounterAttack runs this again once the wait is
    // over.
    for (const auto& effect : conquerEffects)
        SetAllActive(effect.objects, effect.siteType == model->Site->SiteType && isFight && status == conquer &&
                                         !site->IsPreparationCounterAttack());
}

void MapLandmarkInformation::StartCounterAttack()
{
    iconColorAmount->SetAmount();
    SetAllActive(goCounterAttacks, true);
    // A change of owner or an overview can arrive while a countdown is running; without this, two
    // tickers would drive the same text.
    counterAttackTicker.DropAll();
    RunEvery(&counterAttackTicker, 1, [this] { UpdateCounterAttack(); }, TimeMode::Real);
    // Has to follow RunEvery: when the time is already up, this call ends the countdown and drops
    // the ticker just added. In the opposite order the ticker would start after the end and
    // outlive it.
    UpdateCounterAttack();
}

void MapLandmarkInformation::UpdateCounterAttack()
{
    const auto site = model ? GvgUtility::War().GetSite(model->SiteId()) : nullptr;
    const DateTimeOffset now = ServerDateTime::Now();
    if (site && now < site->CounterAttackStartAt) {
        // A default DateTime is midnight, so the time left becomes a time of day that the text can
        // format: 90 seconds left give 00:01:30.
        counterAttackStartAtText->Set(DateTime() + (site->CounterAttackStartAt - now));
        return;
    }
    // Also reached when the model or the site is gone. The ticker is dropped before the message
    // goes out, so a countdown announces its end once.
    EndCounterAttack();
    UpdateSiteStatusEffects();
    if (model)
        TownBroker::CurrentOrGlobal().Publish(CounterAttackStartMessage{model->SiteId()});
}

void MapLandmarkInformation::EndCounterAttack()
{
    iconColorAmount->SetAmount(1);
    SetAllActive(goCounterAttacks, false);
    counterAttackTicker.DropAll();
}

void MapLandmarkInformation::StopChangeOwnerEffects()
{
    Reset(changeToOwnGuildEffect);
    Reset(changeToOtherGuildEffect);
}

void MapLandmarkInformation::PlayChangeOwnerEffects()
{
    // Comes before the checks, so a marker that may not play an effect still loses the one it was
    // showing.
    StopChangeOwnerEffects();
    const auto site = model ? GvgUtility::War().GetSite(model->SiteId()) : nullptr;
    if (!IsEnableGuildEffect || isMemberSelectMode || !site)
        return;
    // The new owner is taken from the war data and not from the message.
    const bool isOwn = site->DefenseGuildId == GvgMap::OwnGuildId();
    (isOwn ? changeToOwnGuildEffect : changeToOtherGuildEffect)->Play();
    Play(isOwn ? SeType::GvGConquerPlayer : SeType::GvGConquerRival);
}

// Roads.

void MapLandmarkLine::Setup(Row<GvgSiteLinkData> link)
{
    // Stored before the sites are checked, so the link is kept even when one end is missing; the
    // road's look and place then stay as they were.
    siteLink = std::move(link);
    const auto site1 = siteLink->Site1();
    const auto site2 = siteLink->Site2();
    if (!site1 || !site2)
        return;
    // A road between sites of different types takes the picture of the type that comes later in
    // the enum.
    lineImage->SetSprite(SpriteOfSiteType(lineSprites, std::max(site1->SiteType, site2->SiteType)));
    const glm::vec3 from = site1->Location();
    const glm::vec3 to = site2->Location();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const auto rect = GetRectTransform();
    // The line starts at the first site, is as long as the gap and is turned towards the second.
    // From (0, 0) to (30, 40) the length is 50 and the angle about 53 degrees. For the far end to
    // meet the second site, the rect has to turn about its starting end.
    rect->SetLocalPosition({from.x, from.y, 0});
    rect->SetSizeDelta({distance, rect->SizeDelta().y});
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f;
    rect->SetLocalEulerAngles({0, 0, degrees});
    // One effect for each direction. Their positions lie along the line's own x axis, from 0 to
    // the distance, because the rotation above already points that axis at the second site.
    PlayEffect(site1->Id, site2->Id, goEffect1, {0, 0, 0}, {distance, 0, 0});
    PlayEffect(site2->Id, site1->Id, goEffect2, {distance, 0, 0}, {0, 0, 0});
}

void MapLandmarkLine::PlayEffect(int fromSiteId, int toSiteId, Handle<EngineObject> effect, Vector3 fromPos,
                                 Vector3 toPos)
{
    if (!effect)
        return;
    effect->SetActive(false);
    // Static, so the roads share one generator and get different delays; the fixed seed repeats
    // the same series in each run. The delays keep the effects from moving in step.
    static std::mt19937 random(20300605);
    const float delay = std::uniform_real_distribution<float>(0, effectStartFluctuation)(random);
    RunAfter(&effects, delay, [this, fromSiteId, toSiteId, effect, fromPos, toPos] {
        const Sequence pass(&effects);
        pass.AppendCallback([fromSiteId, toSiteId, effect, fromPos] {
            // Asked again in each loop, so an attack that begins or ends during a pass shows from
            // the next one. The sequence goes on looping while the effect is hidden, which is how
            // it notices a new attack.
            effect->SetActive(GvgMap::IsActiveEffect(fromSiteId, toSiteId));
            effect->GetTransform()->SetLocalPosition(fromPos);
        });
        pass.Append(Tweens::LocalMove(&effects, effect->GetTransform(), toPos, effectDuration).SetEase(effectEase));
        pass.AppendInterval(effectHideInterval);
        pass.AppendCallback([effect] { effect->SetActive(false); });
        pass.AppendInterval(effectInterval);
        // Loops without end; one round lasts effectDuration, effectHideInterval and effectInterval
        // together.
        pass.SetLoops(-1);
    });
}

REGISTER_COMPONENT(LandmarkTeamParts);
REGISTER_COMPONENT(MapLandmarkInformation);
REGISTER_COMPONENT(MapLandmarkLine);

} // namespace Orvel
