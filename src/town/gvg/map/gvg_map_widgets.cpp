/*
 * Fills the panels around the guild war's map: the phase countdown with its gauge, the sliding
 * guide line, the point notice, and the tour and member information. They keep little state of
 * their own and read the shared war data whenever they refresh. The countdown is restarted by
 * UpdateUI and then lives on one-second tickers. The guide line drives itself: Play slides a text,
 * its end calls EndPass, and NextPass picks the following hint from the war as it stands then.
 */
#include "town/gvg/map/gvg_map_widgets.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/members/member_cells.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "masterdata/common_setting.h"
#include "masterdata/guild/gvg_reward.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "messages/town_broker.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "sound/se_playback.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <cmath>

namespace Orvel {

void GvgDirectionTimerUI::OnWake()
{
    // A declaration spends one of the guild's: the count follows it at once.
    GvgZemMessageBroker::Receive<ZemReceivedSuccessDeclareWarMessage>().Subscribe(this, [this](const auto&) {
        if (GvgUtility::War().IsOwnTour)
            UpdateRemainingWarDeclarableCount();
    });
}

void GvgDirectionTimerUI::UpdateUI()
{
    // Both tickers go before the schedule is tested, so a missing schedule also stops the
    // countdown of the former phase.
    tourTicker.DropAll();
    gaugeTicker.DropAll();
    const GvgEntity& war = GvgUtility::War();
    if (!war.Schedule)
        return;
    const GvgSchedule& schedule = *war.Schedule;
    using enum GvgServerInternalStatus;
    const GvgServerInternalStatus status = war.InternalStatus;
    // This and the gauge are set on each call that has a schedule, so a change of phase also hides
    // what the former one showed.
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
        // Sets the sliders at once; the ticker then keeps them moving each second.
        UpdateConquerGauge();
        RunEvery(&gaugeTicker, 1, [this] { UpdateConquerGauge(); }, TimeMode::Real);
        // Before the check point the countdown aims at it, and the end action changes the target
        // to the conquest's end. A panel refreshed later counts to the end from the start.
        if (ServerDateTime::Now() < schedule.CheckPointAt)
            return SetupTourStatus(tourStatusUntilCheckPointLocalization, schedule.CheckPointAt, [this] {
                // Runs long after UpdateUI has returned, so it reads the schedule again instead of
                // holding on to the local reference.
                SetupTourStatus(tourStatusUntilEndConquerLocalization, GvgUtility::War().Schedule->ConquerEndAt, {});
            });
        return SetupTourStatus(tourStatusUntilEndConquerLocalization, schedule.ConquerEndAt, {});
    case post_conquer:
        if (schedule.HasNextDayEntry)
            return SetupTourStatus(tourStatusUntilStartDeclareWarLocalization, schedule.NextDayEntryStartAt, {});
        // With no next day there is no instant to count to: the timer gets its invalid text and no
        // ticker is started.
        goBase->SetActive(true);
        tourStatusText->SetLocalizationKey(tourStatusUntilStartDeclareWarLocalization);
        tourTimerText->SetLocalizationKey(tourTimerInvalidLocalization);
        return;
    default: return;
    }
}

// Shows the text of `key` with the time left until `endAt`, and calls `endAction`, which may be
// empty, once that instant is reached. The tickers are not dropped here; UpdateUI does that before
// it chooses a phase.
void GvgDirectionTimerUI::SetupTourStatus(const std::string& key, DateTimeOffset endAt, std::function<void()> endAction)
{
    goBase->SetActive(true);
    tourStatusText->SetLocalizationKey(key);
    tourTimerText->SetLocalizationKey(tourTimerLocalization);
    // Mutable because isEnded has to survive from one tick to the next inside the lambda.
    auto update = [this, endAt, endAction = std::move(endAction), isEnded = false]() mutable {
        const DateTimeOffset now = ServerDateTime::Now();
        // The text shows the time left as if it were a time of day.
        tourTimerText->Set(DateTime() + (now < endAt ? endAt - now : TimeSpan()));
        // The exchange marks the end before the action is called, so the action runs at most once
        // although the ticks go on after `endAt`.
        if (now >= endAt && !std::exchange(isEnded, true) && endAction)
            endAction();
    };
    // Called before the move, so the text is right at once; if the end has already been reached,
    // the moved lambda carries isEnded as true and does not repeat the action.
    update();
    RunEvery(&tourTicker, 1, std::move(update), TimeMode::Real);
}

void GvgDirectionTimerUI::UpdateConquerGauge()
{
    // With a start at 10:00, a check point at 10:30 and an end at 11:00, the sliders stand at
    // about 0.33 and 0 at 10:10, and at 1 and 0.5 at 10:45.
    const auto [first, second] = GvgMap::ConquerGauge(*GvgUtility::War().Schedule, ServerDateTime::Now());
    firstHalfSlider->SetValue(first);
    secondHalfSlider->SetValue(second);
}

void GvgDirectionTimerUI::UpdateRemainingWarDeclarableCount()
{
    remainingWarDeclarableCountText->Format(GvgUtility::War().WarDeclarableCount,
                                            ToValue(CommonSettingType::gvg_declare_war_limit));
}

// Only UpdateUI brings the panel back to life, since the tickers are gone as well.
void GvgDirectionTimerUI::Hide()
{
    tourTicker.DropAll();
    gaugeTicker.DropAll();
    goBase->SetActive(false);
}

// The guide line.

namespace {

// A missing site list counts as holding no site. Settled sites are left out, because a hint to
// defend them would have no use.
bool HasDefenseSite(const GvgEntity& war, int own)
{
    return war.Sites && std::ranges::any_of(*war.Sites, [own](const Ref<GvgSite>& site) {
               return !site->IsOwnerFixed && site->DefenseGuildId == own;
           });
}

// The attacking counterpart: sites the guild is attacking whose owner is still open.
bool HasAttackSite(const GvgEntity& war, int own)
{
    return war.Sites && std::ranges::any_of(*war.Sites, [own](const Ref<GvgSite>& site) {
               return !site->IsOwnerFixed && site->AttackGuildId == own;
           });
}

// A narrower form of HasDefenseSite: whenever this holds, that one does too.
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
    // Continues a slide from where OnDisable paused it, or starts one that Play created while the
    // object was hidden.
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
    // These two cases show one fixed line. NextPass refuses them as well, so EndPass finds no
    // other hint and repeats the same text.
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
        // Only a starting point, which NextPass replaces at once. With no declarations left it
        // leads to StandbyConquer first, since the defence hint can only follow that one.
        declareWarStatus = DeclareWarStatus::HasRemainingDeclareWar;
        NextPass();
        return;
    case pre_conquer:
        titleText->SetLocalizationKey(titleStandbyConquerLocalization);
        // From None the first hint is StandbyConquer, whether or not the guild holds a site.
        preConquerStatus = PreConquerStatus::None;
        NextPass();
        return;
    case conquer:
        titleText->SetLocalizationKey(titleConquerLocalization);
        // From None the search for a hint starts with the counter-attack.
        conquerStatus = ConquerStatus::None;
        NextPass();
        return;
    case post_conquer: {
        // True when the season ends in less than a day: 23 hours left count, exactly 24 do not. A
        // season already over counts too.
        const bool isSeasonEnding =
            war.CurrentSeason && war.CurrentSeason->EndAt < ServerDateTime::Now() + TimeSpan::FromDays(1);
        titleText->SetLocalizationKey(isSeasonEnding ? titleEndSeasonLocalization : titleStandbyDeclareWarLocalization);
        return Play(isSeasonEnding ? endSeasonLocalization : standbyDeclareWarLocalization, true);
    }
    default: return;
    }
}

// Replaces the current text. A looping text that fits its room stands still, and any other slides
// in, waits and slides out. EndPass decides what follows.
void GvgStatusGuideMessage::Play(std::string_view messageKey, bool isLoop)
{
    // The former pass has to go first, or its moves and its end callback would act on the new
    // text.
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
    // A slide leaves the rect beyond the left edge; this brings it back for a text that will stand
    // still.
    rect->SetAnchoredPosition(defaultPosition);
    messageText->SetText(LocalizationText::Get(messageKey));
    const float width = messageText->PreferredWidth();
    // A pass of its own always slides, since the rotation goes on at its end.
    if (isLoop && width <= defaultWidth) {
        messageText->SetAlignment(defaultAlignment);
        rect->SetSize(Axis::Horizontal, defaultWidth);
        return;
    }
    // Taken before the next line changes the size, because the slide starts this far to the right
    // of the resting place.
    const float before = rect->Size().x;
    rect->SetSize(Axis::Horizontal, width);
    messageText->SetAlignment(SlidingAlignment(defaultAlignment));
    const float x = defaultPosition.x;
    rect->SetAnchoredPosition({x + before, defaultPosition.y});
    scroll = Sequence(&pass);
    // With a resting x of 0, a rect 400 wide before and a text of 600, the line enters from 400,
    // rests at 0 for outInterval and leaves to -600. At an outDurationOffset of 0.01 the way out
    // takes 6 seconds, so a longer text gets more time.
    scroll.Append(Tweens::AnchoredMove(&pass, rect, Axis::Horizontal, x, inDuration).SetEase(ease))
        .AppendInterval(outInterval)
        .Append(Tweens::AnchoredMove(&pass, rect, Axis::Horizontal, x - width, std::abs(x - width) * outDurationOffset)
                    .SetEase(ease))
        .AppendInterval(inInterval);
    // The frame in between lets the sequence finish its own completion before EndPass reaches
    // Play, which kills and replaces it.
    scroll.OnComplete([this] { RunAfterFrames(&pass, 1, [this] { EndPass(); }); });
    if (!IsActiveInHierarchy())
        scroll.Pause();
}

// False before the first play. Afterwards it holds both for a text that stands still and for a
// sliding one during its pause in the middle.
bool GvgStatusGuideMessage::IsAtRest() const
{
    // Between passes the line waits beyond the left edge, where a slide has left it.
    return isGeometryTaken && messageText->GetRectTransform()->AnchoredPosition().x == defaultPosition.x;
}

void GvgStatusGuideMessage::EndPass()
{
    // NextPass starts the next hint itself, so the current text is repeated only when it refuses
    // and the text was meant to loop.
    if (!NextPass() && isLooping)
        Play(currentKey, true);
}

// Chooses and starts the next hint of the rotation. False means that the present state has no
// rotation, and nothing was changed.
bool GvgStatusGuideMessage::NextPass()
{
    const GvgEntity& war = GvgUtility::War();
    if (!war.IsOwnTour || !war.IsCurrentGuildWhenMatching)
        return false;
    const int own = GvgMap::OwnGuildId();
    using enum GvgServerInternalStatus;
    switch (war.InternalStatus) {
    case declare_war:
        // Remaining declarations outrank the other hints. Without any, a guild that holds an open
        // site sees StandbyConquer and StackDefenseMember in turn, while one without a site sees
        // StandbyConquer again and again.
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
        // The same alternation as above, without the hint about declarations.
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
        // The order begins after the hint shown last and ends with it, so a hint repeats only when
        // no other holds. For a guild with an attack and a defence but no counter-attack,
        // StackAttackMember is followed by StackDefenseMember; this default order then passes over
        // the counter-attack and returns to StackAttackMember.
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
        // The specific hints play as single passes so that the rotation moves on. The general line
        // loops; if it fits its room no sequence runs and no EndPass follows, so a later change of
        // hint needs a new SetupGuideText.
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
    GvgZemMessageBroker::Receive<ZemReceivedNoticePreoccupiedPointMessage>().Subscribe(
        this, [this](const auto& message) {
            // A notice that arrives while the object is hidden is dropped and not shown later.
            if (IsActiveInHierarchy())
                Show(noticePreoccupiedPointLocalization, message.Point, 0);
        });
    GvgZemMessageBroker::Receive<ZemReceivedNoticeOccupiedPointMessage>().Subscribe(this, [this](const auto& message) {
        if (IsActiveInHierarchy())
            Show(noticeOccupiedPointLocalization, message.Point, noticeOccupiedPointDelay);
    });
}

// The text is written at once in both cases; the delay holds back only the group and its timeline.
void GvgNoticePoint::Show(std::string_view key, uint32_t point, float delay)
{
    noticeText->SetFormat(LocalizationText::Get(key), point);
    const auto play = [this] {
        canvasGroup->SetActive(true);
        // Rewound, so a notice that arrives during another one plays from the beginning.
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
    // A delay left running would switch the group on again after it has been hidden here.
    delays.DropAll();
    director->Stop();
    canvasGroup->SetActive(false);
}

// The panels.

void OwnTourInformation::Setup(int seasonId, int tourId)
{
    // Setup may run many times, but the subscriptions are made once; otherwise each further call
    // would add another recount per message.
    if (!std::exchange(isSubscribed, true)) {
        GvgZemMessageBroker::Receive<ZemReceivedChangeOwnerMessage>().Subscribe(
            this, [this](const auto&) { UpdateCounts(); });
        GvgZemMessageBroker::Receive<ZemReceivedFixedOwnerMessage>().Subscribe(this,
                                                                               [this](const auto&) { UpdateCounts(); });
        GvgZemMessageBroker::Receive<ZemReceivedUpdatePlayerUnitsMessage>().Subscribe(
            this, [this](const auto&) { UpdateCounts(); });
        GvgZemMessageBroker::Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(
            this, [this](const auto&) { UpdateCounts(); });
    }
    UpdateCounts();
    tourIdText->Format(tourId);
    const auto season = Table<GvgSeasonData>().FirstOrDefault(seasonId);
    // An unknown season or one without music leaves the former title in place.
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
    button->OnClickUp().Subscribe(this, [this] { backTapped.Publish(); });
}

void OtherTourInformation::Setup(int tourId)
{
    tourIdText->Format(tourId);
    goButtonRoot->SetActive(GvgUtility::War().BattleGroupId != 0);
}

void OtherTourInformation::ClickBackButton()
{
    // Stands in for a real click: publishing alone bypasses the button, so its sound is played
    // here.
    button->PlaySe();
    backTapped.Publish();
}

void RecommendMemberInformation::OnWake()
{
    button->OnClickUp().Subscribe(this, [] { ViewDirector::Current().Push(ViewNames::TownGvgBonusCharacterDialog); });
}

void RecommendMemberInformation::Setup(int seasonId, int weekNumber)
{
    const auto rows = Table<GvgCharacterBonusData>().Where(
        [&](const GvgCharacterBonusData& row) { return row.SeasonId == seasonId && row.WeekNumber == weekNumber; });
    // The thumbnails set the limit: with five of them, three rows hide the last two, and of seven
    // rows only the first five are shown.
    for (size_t i = 0; i < memberThumbnails.size(); ++i) {
        memberThumbnails[i]->SetActive(i < rows.size());
        if (i < rows.size())
            memberThumbnails[i]->Setup(rows[i]->CharacterId, "");
    }
}

REGISTER_COMPONENT(GvgDirectionTimerUI);
REGISTER_COMPONENT(GvgStatusGuideMessage);
REGISTER_COMPONENT(GvgNoticePoint);
REGISTER_COMPONENT(OwnTourInformation);
REGISTER_COMPONENT(OtherTourInformation);
REGISTER_COMPONENT(RecommendMemberInformation);

} // namespace Orvel
