#include "town/gvg/map/gvg_map_widgets.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/members/member_cells.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_setting.h"
#include "masterdata/guild/gvg_reward.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "messages/town_broker.h"
#include "network/apis/guild/gvg_records.h"
#include "network/apis/units/battle_list.h"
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
#include "view/view_director.h"
#include "view/view_names.h"

#include <cmath>
#include <random>

namespace Orvel {

namespace {

template <class Message>
auto Zem()
{
    return GvgZemMessageBroker::Broker().Receive<Message>();
}

/// The picture that a widget's list of them gives a site of that size; none when the list has no entry for it.
template <class Entries>
Ref<Sprite> SpriteOfSiteType(const Entries& entries, GvgSiteType siteType)
{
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
    director->SetTime(0);
    director->Evaluate();
    director->Stop();
}

} // namespace

// Team rows.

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
    const auto site = war.Sites ? war.GetSite(siteId) : nullptr;
    if (!site)
        return;
    const int own = GvgMap::OwnGuildId();
    const std::string empty = LocalizationText::Get("TownGvgEmptyGuildName");

    const auto attacker = site->IsOwnerFixed || site->AttackGuildId == 0 ? nullptr : war.GetGuild(site->AttackGuildId);
    if (attacker)
        attackSideParts.Setup(attacker->name, site->AttackEntriesCount,
                              site->AttackGuildId != 0 && site->AttackGuildId == own ? ownTeamColor : attackSideColor,
                              std::nullopt);
    else
        attackSideParts.Setup(empty, site->AttackEntriesCount, emptyBackgroundColor, emptyTextColor);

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
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            TownBroker::CurrentOrGlobal().Publish(ClickLandmarkMessage{model});
    });
    if (siteIconDragDetector)
        siteIconDragDetector->OnMove().Subscribe(this, [](const PointerEvent& event) {
            TownBroker::CurrentOrGlobal().Publish(MoveMapScrollMessage{{event.delta.x, event.delta.y}});
        });
    TownBroker::CurrentOrGlobal().Receive<UpdateSelectLandmarkMessage>().Subscribe(
        this, [this](const UpdateSelectLandmarkMessage& message) {
            if (IsFor(message.SiteId))
                UpdateFocus();
        });
    Zem<ZemReceivedSuccessDeclareWarMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        goDeclareWarEffect->SetActive(true);
    });
    Zem<ZemReceivedUpdateSiteUnitsMessage>().Subscribe(this, [this](const auto& message) {
        if (IsFor(message.SiteId))
            UpdateTeamParts();
    });
    Zem<ZemReceivedChangeOwnerMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        UpdateFlag();
        PlayChangeOwnerEffects();
        StartCounterAttack();
        UpdateSiteStatusEffects();
    });
    Zem<ZemReceivedFixedOwnerMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        UpdateFlag();
        PlayChangeOwnerEffects();
        for (const auto& effect : conquerEffects)
            SetAllActive(effect.objects, false);
    });
    Zem<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(this, [this](const auto& message) {
        if (!IsFor(message.SiteId))
            return;
        UpdateTeamParts();
        UpdateFlag();
        StartCounterAttack();
        UpdateSiteStatusEffects();
    });
    Zem<ZemReceivedChangeInternalStatusMessage>().Subscribe(this, [this](const auto&) {
        if (!model)
            return;
        UpdateSiteStatusEffects();
        if (GvgUtility::War().InternalStatus != GvgServerInternalStatus::conquer) {
            StopChangeOwnerEffects();
            EndCounterAttack();
        }
    });
}

void MapLandmarkInformation::OnDisable()
{
    StopChangeOwnerEffects();
}

bool MapLandmarkInformation::IsFor(int siteId) const
{
    return model && model->SiteId() == siteId;
}

int MapLandmarkInformation::SiteId() const
{
    return model ? model->SiteId() : 0;
}

void MapLandmarkInformation::Setup(Ref<MapLandmarkInformationModel> newModel)
{
    model = std::move(newModel);
    siteName->SetText(model->Site->Name);
    siteTypeName->SetText(model->Site->SiteTypeName());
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
    if (const auto site = GvgUtility::War().GetSite(model->SiteId())) {
        UpdateSiteStatusEffects();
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
    zoomTween.Kill();
    zoomScaler->SetLocalScale({scale, scale, scale});
}

void MapLandmarkInformation::PlayZoomScale(float scale, float duration, Ease ease)
{
    zoomTween.Kill();
    zoomTween = Tweens::Scale(this, zoomScaler, {scale, scale, scale}, duration).SetEase(ease);
    zoomTween.OnComplete([this] { zoomTween = {}; });
}

void MapLandmarkInformation::UpdateTeamParts()
{
    if (!model)
        return;
    const GvgEntity& war = GvgUtility::War();
    const bool isShown = !war.Sites || war.GetSite(model->SiteId()) != nullptr;
    teamParts->SetActive(isShown);
    if (isShown)
        teamParts->Setup(model->SiteId());
}

void MapLandmarkInformation::UpdateFlag()
{
    const GvgEntity& war = GvgUtility::War();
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
    goDeclareWarEffect->SetActive(isFight &&
                                  (status == declare_war || status == pre_conquer_processing || status == pre_conquer));
    for (const auto& effect : conquerEffects)
        SetAllActive(effect.objects, effect.siteType == model->Site->SiteType && isFight && status == conquer &&
                                         !site->IsPreparationCounterAttack());
}

void MapLandmarkInformation::StartCounterAttack()
{
    iconColorAmount->SetAmount();
    SetAllActive(goCounterAttacks, true);
    counterAttackTicker.DropAll();
    RunEvery(&counterAttackTicker, 1, [this] { UpdateCounterAttack(); }, TimeMode::Real);
    UpdateCounterAttack();
}

void MapLandmarkInformation::UpdateCounterAttack()
{
    const auto site = model ? GvgUtility::War().GetSite(model->SiteId()) : nullptr;
    const DateTimeOffset now = ServerDateTime::Now();
    if (site && now < site->CounterAttackStartAt) {
        counterAttackStartAtText->Set(DateTime() + (site->CounterAttackStartAt - now));
        return;
    }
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
    StopChangeOwnerEffects();
    const auto site = model ? GvgUtility::War().GetSite(model->SiteId()) : nullptr;
    if (!IsEnableGuildEffect || isMemberSelectMode || !site)
        return;
    const bool isOwn = site->DefenseGuildId == GvgMap::OwnGuildId();
    (isOwn ? changeToOwnGuildEffect : changeToOtherGuildEffect)->Play();
    Play(isOwn ? SeType::GvGConquerPlayer : SeType::GvGConquerRival);
}

// Roads.

void MapLandmarkLine::Setup(Row<GvgSiteLinkData> link)
{
    siteLink = std::move(link);
    const auto site1 = siteLink->Site1();
    const auto site2 = siteLink->Site2();
    if (!site1 || !site2)
        return;
    lineImage->SetSprite(SpriteOfSiteType(lineSprites, std::max(site1->SiteType, site2->SiteType)));
    const glm::vec3 from = site1->Location();
    const glm::vec3 to = site2->Location();
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const auto rect = GetRectTransform();
    rect->SetLocalPosition({from.x, from.y, 0});
    rect->SetSizeDelta({distance, rect->SizeDelta().y});
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f;
    rect->SetLocalEulerAngles({0, 0, degrees});
    PlayEffect(site1->Id, site2->Id, goEffect1, {0, 0, 0}, {distance, 0, 0});
    PlayEffect(site2->Id, site1->Id, goEffect2, {distance, 0, 0}, {0, 0, 0});
}

void MapLandmarkLine::PlayEffect(int fromSiteId, int toSiteId, Handle<EngineObject> effect, Vector3 fromPos,
                                 Vector3 toPos)
{
    if (!effect)
        return;
    effect->SetActive(false);
    static std::mt19937 random(20300605);
    const float delay = std::uniform_real_distribution<float>(0, effectStartFluctuation)(random);
    RunAfter(&effects, delay, [this, fromSiteId, toSiteId, effect, fromPos, toPos] {
        const Sequence pass(&effects);
        pass.AppendCallback([fromSiteId, toSiteId, effect, fromPos] {
            effect->SetActive(GvgMap::IsActiveEffect(fromSiteId, toSiteId));
            effect->GetTransform()->SetLocalPosition(fromPos);
        });
        pass.Append(Tweens::LocalMove(&effects, effect->GetTransform(), toPos, effectDuration).SetEase(effectEase));
        pass.AppendInterval(effectHideInterval);
        pass.AppendCallback([effect] { effect->SetActive(false); });
        pass.AppendInterval(effectInterval);
        pass.SetLoops(-1);
    });
}

// The phase's timer.

void GvgDirectionTimerUI::OnWake()
{
    // A declaration spends one of the guild's: the count follows it at once.
    Zem<ZemReceivedSuccessDeclareWarMessage>().Subscribe(this, [this](const auto&) {
        if (GvgUtility::War().IsOwnTour)
            UpdateRemainingWarDeclarableCount();
    });
}

void GvgDirectionTimerUI::UpdateUI()
{
    tourTicker.DropAll();
    gaugeTicker.DropAll();
    const GvgEntity& war = GvgUtility::War();
    if (!war.Schedule)
        return;
    const GvgSchedule& schedule = *war.Schedule;
    using enum GvgServerInternalStatus;
    const GvgServerInternalStatus status = war.InternalStatus;
    goRemainingWarDeclarableCount->SetActive(status == declare_war && war.IsOwnTour && war.IsCurrentGuildWhenMatching);
    goConquerGauge->SetActive(status == conquer);
    switch (status) {
    case pre_declare_war:
        return SetupTourStatus(tourStatusUntilStartDeclareWarLocalization, schedule.DeclareWarStartAt, {});
    case declare_war:
        UpdateRemainingWarDeclarableCount();
        return SetupTourStatus(tourStatusUntilEndDeclareWarLocalization, schedule.DeclareWarEndAt, {});
    case pre_conquer: return SetupTourStatus(tourStatusUntilConquerLocalization, schedule.ConquerStartAt, {});
    case conquer:
        UpdateConquerGauge();
        RunEvery(&gaugeTicker, 1, [this] { UpdateConquerGauge(); }, TimeMode::Real);
        if (ServerDateTime::Now() < schedule.CheckPointAt)
            return SetupTourStatus(tourStatusUntilCheckPointLocalization, schedule.CheckPointAt, [this] {
                SetupTourStatus(tourStatusUntilEndConquerLocalization, GvgUtility::War().Schedule->ConquerEndAt, {});
            });
        return SetupTourStatus(tourStatusUntilEndConquerLocalization, schedule.ConquerEndAt, {});
    case post_conquer:
        if (schedule.HasNextDayEntry)
            return SetupTourStatus(tourStatusUntilStartDeclareWarLocalization, schedule.NextDayEntryStartAt, {});
        goBase->SetActive(true);
        tourStatusText->SetLocalizationKey(tourStatusUntilStartDeclareWarLocalization);
        tourTimerText->SetLocalizationKey(tourTimerInvalidLocalization);
        return;
    default: return;
    }
}

void GvgDirectionTimerUI::SetupTourStatus(const std::string& key, DateTimeOffset endAt, std::function<void()> endAction)
{
    goBase->SetActive(true);
    tourStatusText->SetLocalizationKey(key);
    tourTimerText->SetLocalizationKey(tourTimerLocalization);
    auto update = [this, endAt, endAction = std::move(endAction), isEnded = false]() mutable {
        const DateTimeOffset now = ServerDateTime::Now();
        // The text shows the time left as if it were a time of day.
        tourTimerText->Set(DateTime() + (now < endAt ? endAt - now : TimeSpan()));
        if (now >= endAt && !std::exchange(isEnded, true) && endAction)
            endAction();
    };
    update();
    RunEvery(&tourTicker, 1, std::move(update), TimeMode::Real);
}

void GvgDirectionTimerUI::UpdateConquerGauge()
{
    const auto [first, second] = GvgMap::ConquerGauge(*GvgUtility::War().Schedule, ServerDateTime::Now());
    firstHalfSlider->SetValue(first);
    secondHalfSlider->SetValue(second);
}

void GvgDirectionTimerUI::UpdateRemainingWarDeclarableCount()
{
    remainingWarDeclarableCountText->Format(GvgUtility::War().WarDeclarableCount,
                                            ToValue(CommonSettingType::gvg_declare_war_limit));
}

void GvgDirectionTimerUI::Hide()
{
    tourTicker.DropAll();
    gaugeTicker.DropAll();
    goBase->SetActive(false);
}

// The guide line.

namespace {

bool HasDefenseSite(const GvgEntity& war, int own)
{
    return war.Sites && std::ranges::any_of(*war.Sites, [own](const Ref<GvgSite>& site) {
               return !site->IsOwnerFixed && site->DefenseGuildId == own;
           });
}

bool HasAttackSite(const GvgEntity& war, int own)
{
    return war.Sites && std::ranges::any_of(*war.Sites, [own](const Ref<GvgSite>& site) {
               return !site->IsOwnerFixed && site->AttackGuildId == own;
           });
}

bool HasCounterAttack(const GvgEntity& war, int own)
{
    return war.Sites && std::ranges::any_of(*war.Sites, [own](const Ref<GvgSite>& site) {
               return !site->IsOwnerFixed && site->DefenseGuildId == own && site->IsPreparationCounterAttack();
           });
}

/// The alignment that a sliding text takes: its line begins at its left edge.
TextAnchor SlidingAlignment(TextAnchor alignment)
{
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return TextAnchor::UpperCenter;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return TextAnchor::MiddleLeft;
    }
}

} // namespace

void GvgStatusGuideMessage::OnWake()
{
    messageText->SetText("");
}

void GvgStatusGuideMessage::OnEnable()
{
    if (scroll.IsActive())
        scroll.Play();
}

void GvgStatusGuideMessage::OnDisable()
{
    if (scroll.IsActive())
        scroll.Pause();
}

void GvgStatusGuideMessage::SetupGuideText()
{
    const GvgEntity& war = GvgUtility::War();
    using enum GvgServerInternalStatus;
    if (!war.IsOwnTour) {
        titleText->SetLocalizationKey(titleOtherTourLocalization);
        return Play(otherTourLocalization, true);
    }
    if (!war.IsCurrentGuildWhenMatching) {
        titleText->SetLocalizationKey(titleNotCurrentGuildWhenMatching);
        return Play(notCurrentGuildWhenMatching, true);
    }
    switch (war.InternalStatus) {
    case pre_declare_war:
        titleText->SetLocalizationKey(titleStandbyDeclareWarLocalization);
        return Play(standbyDeclareWarLocalization, true);
    case declare_war:
        titleText->SetLocalizationKey(titleDeclareWarLocalization);
        declareWarStatus = DeclareWarStatus::HasRemainingDeclareWar;
        NextPass();
        return;
    case pre_conquer:
        titleText->SetLocalizationKey(titleStandbyConquerLocalization);
        preConquerStatus = PreConquerStatus::None;
        NextPass();
        return;
    case conquer:
        titleText->SetLocalizationKey(titleConquerLocalization);
        conquerStatus = ConquerStatus::None;
        NextPass();
        return;
    case post_conquer: {
        const bool isSeasonEnding =
            war.CurrentSeason && war.CurrentSeason->EndAt < ServerDateTime::Now() + TimeSpan::FromDays(1);
        titleText->SetLocalizationKey(isSeasonEnding ? titleEndSeasonLocalization : titleStandbyDeclareWarLocalization);
        return Play(isSeasonEnding ? endSeasonLocalization : standbyDeclareWarLocalization, true);
    }
    default: return;
    }
}

void GvgStatusGuideMessage::Play(std::string_view messageKey, bool isLoop)
{
    pass.DropAll();
    scroll.Kill();
    currentKey = messageKey;
    isLooping = isLoop;
    const auto rect = messageText->GetRectTransform();
    // Taken at the first play, once the layout has given the text its room.
    if (!std::exchange(isGeometryTaken, true)) {
        defaultPosition = rect->AnchoredPosition();
        defaultAlignment = messageText->Alignment();
        defaultWidth = rect->Size().x;
    }
    rect->SetAnchoredPosition(defaultPosition);
    messageText->SetText(LocalizationText::Get(messageKey));
    const float width = messageText->PreferredWidth();
    // A pass of its own always slides, since the rotation goes on at its end.
    if (isLoop && width <= defaultWidth) {
        messageText->SetAlignment(defaultAlignment);
        rect->SetSize(Axis::Horizontal, defaultWidth);
        return;
    }
    const float before = rect->Size().x;
    rect->SetSize(Axis::Horizontal, width);
    messageText->SetAlignment(SlidingAlignment(defaultAlignment));
    const float x = defaultPosition.x;
    rect->SetAnchoredPosition({x + before, defaultPosition.y});
    scroll = Sequence(&pass);
    scroll.Append(Tweens::AnchoredMove(&pass, rect, Axis::Horizontal, x, inDuration).SetEase(ease))
        .AppendInterval(outInterval)
        .Append(Tweens::AnchoredMove(&pass, rect, Axis::Horizontal, x - width, std::abs(x - width) * outDurationOffset)
                    .SetEase(ease))
        .AppendInterval(inInterval);
    scroll.OnComplete([this] { RunAfterFrames(&pass, 1, [this] { EndPass(); }); });
    if (!IsActiveInHierarchy())
        scroll.Pause();
}

bool GvgStatusGuideMessage::IsAtRest() const
{
    // Between passes the line waits beyond the left edge, where a slide has left it.
    return isGeometryTaken && messageText->GetRectTransform()->AnchoredPosition().x == defaultPosition.x;
}

void GvgStatusGuideMessage::EndPass()
{
    if (!NextPass() && isLooping)
        Play(currentKey, true);
}

bool GvgStatusGuideMessage::NextPass()
{
    const GvgEntity& war = GvgUtility::War();
    if (!war.IsOwnTour || !war.IsCurrentGuildWhenMatching)
        return false;
    const int own = GvgMap::OwnGuildId();
    using enum GvgServerInternalStatus;
    switch (war.InternalStatus) {
    case declare_war:
        if (war.WarDeclarableCount >= 1)
            declareWarStatus = DeclareWarStatus::HasRemainingDeclareWar;
        else if (declareWarStatus == DeclareWarStatus::StandbyConquer && HasDefenseSite(war, own))
            declareWarStatus = DeclareWarStatus::StackDefenseMember;
        else
            declareWarStatus = DeclareWarStatus::StandbyConquer;
        Play(declareWarStatus == DeclareWarStatus::HasRemainingDeclareWar ? hasRemainingDeclareWarLocalization
             : declareWarStatus == DeclareWarStatus::StackDefenseMember   ? stackDefenseMemberLocalization
                                                                          : standbyConquerLocalization,
             false);
        return true;
    case pre_conquer:
        preConquerStatus = preConquerStatus == PreConquerStatus::StandbyConquer && HasDefenseSite(war, own)
                               ? PreConquerStatus::StackDefenseMember
                               : PreConquerStatus::StandbyConquer;
        Play(preConquerStatus == PreConquerStatus::StackDefenseMember ? stackDefenseMemberLocalization
                                                                      : standbyConquerLocalization,
             false);
        return true;
    case conquer: {
        using enum ConquerStatus;
        const auto holds = [&](ConquerStatus status) {
            switch (status) {
            case PreparationCounterAttack: return HasCounterAttack(war, own);
            case StackAttackMember: return HasAttackSite(war, own);
            case StackDefenseMember: return HasDefenseSite(war, own);
            default: return false;
            }
        };
        std::array<ConquerStatus, 3> order{PreparationCounterAttack, StackAttackMember, StackDefenseMember};
        if (conquerStatus == PreparationCounterAttack)
            order = {StackAttackMember, StackDefenseMember, PreparationCounterAttack};
        else if (conquerStatus == StackAttackMember)
            order = {StackDefenseMember, PreparationCounterAttack, StackAttackMember};
        const auto next = std::ranges::find_if(order, holds);
        conquerStatus = next == order.end() ? None : *next;
        const std::string& key = conquerStatus == PreparationCounterAttack ? preparationCounterAttackLocalization
                                 : conquerStatus == StackAttackMember      ? stackAttackMemberLocalization
                                 : conquerStatus == StackDefenseMember     ? stackDefenseMemberWithConquerLocalization
                                                                           : conquerLocalization;
        Play(key, conquerStatus == None);
        return true;
    }
    default: return false;
    }
}

// The point notice.

void GvgNoticePoint::OnWake()
{
    canvasGroup->SetActive(false);
    Zem<ZemReceivedNoticePreoccupiedPointMessage>().Subscribe(this, [this](const auto& message) {
        if (IsActiveInHierarchy())
            Show(noticePreoccupiedPointLocalization, message.Point, 0);
    });
    Zem<ZemReceivedNoticeOccupiedPointMessage>().Subscribe(this, [this](const auto& message) {
        if (IsActiveInHierarchy())
            Show(noticeOccupiedPointLocalization, message.Point, noticeOccupiedPointDelay);
    });
}

void GvgNoticePoint::Show(std::string_view key, uint32_t point, float delay)
{
    noticeText->SetFormat(LocalizationText::Get(key), point);
    const auto play = [this] {
        canvasGroup->SetActive(true);
        director->SetTime(0);
        director->Play();
    };
    if (delay > 0)
        RunAfter(&delays, delay, play);
    else
        play();
}

void GvgNoticePoint::OnDisable()
{
    delays.DropAll();
    director->Stop();
    canvasGroup->SetActive(false);
}

// The panels.

void OwnTourInformation::Setup(int seasonId, int tourId)
{
    if (!std::exchange(isSubscribed, true)) {
        Zem<ZemReceivedChangeOwnerMessage>().Subscribe(this, [this](const auto&) { UpdateCounts(); });
        Zem<ZemReceivedFixedOwnerMessage>().Subscribe(this, [this](const auto&) { UpdateCounts(); });
        Zem<ZemReceivedUpdatePlayerUnitsMessage>().Subscribe(this, [this](const auto&) { UpdateCounts(); });
        Zem<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(this, [this](const auto&) { UpdateCounts(); });
    }
    UpdateCounts();
    tourIdText->Format(tourId);
    const auto season = Table<GvgSeasonData>().FirstOrDefault(seasonId);
    if (const auto music = season ? season->BattleMusic() : nullptr)
        musicText->SetText(music->Title);
}

void OwnTourInformation::UpdateCounts()
{
    remainingMemberCountText->Set(GvgUtility::War().GetRemainingMemberCount());
    siteCountText->Set(GvgUtility::War().GetSiteCount());
}

void OtherTourInformation::OnWake()
{
    button->OnClickUp().Subscribe(this, [] { TownBroker::CurrentOrGlobal().Publish(ClickMapBackButtonMessage{}); });
}

void OtherTourInformation::Setup(int tourId)
{
    tourIdText->Format(tourId);
    goButtonRoot->SetActive(GvgUtility::War().BattleGroupId != 0);
}

void OtherTourInformation::ClickBackButton()
{
    button->PlaySe();
    TownBroker::CurrentOrGlobal().Publish(ClickMapBackButtonMessage{});
}

void RecommendMemberInformation::OnWake()
{
    button->OnClickUp().Subscribe(this, [] { ViewDirector::Current().Push(ViewNames::TownGvgBonusCharacterDialog); });
}

void RecommendMemberInformation::Setup(int seasonId, int weekNumber)
{
    const auto rows = Table<GvgCharacterBonusData>().Where(
        [&](const GvgCharacterBonusData& row) { return row.SeasonId == seasonId && row.WeekNumber == weekNumber; });
    for (size_t i = 0; i < memberThumbnails.size(); ++i) {
        memberThumbnails[i]->SetActive(i < rows.size());
        if (i < rows.size())
            memberThumbnails[i]->Setup(rows[i]->CharacterId, "");
    }
}

REGISTER_COMPONENT(LandmarkTeamParts);
REGISTER_COMPONENT(MapLandmarkInformation);
REGISTER_COMPONENT(MapLandmarkLine);
REGISTER_COMPONENT(GvgDirectionTimerUI);
REGISTER_COMPONENT(GvgStatusGuideMessage);
REGISTER_COMPONENT(GvgNoticePoint);
REGISTER_COMPONENT(OwnTourInformation);
REGISTER_COMPONENT(OtherTourInformation);
REGISTER_COMPONENT(RecommendMemberInformation);

} // namespace Orvel
