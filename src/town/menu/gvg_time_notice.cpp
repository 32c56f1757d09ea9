#include "town/menu/gvg_time_notice.h"

#include "common/menu/menu_wiring.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/gvg_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void GvgTimeNotice::OnWake()
{
    MenuWiring::OnAny<UpdateGvgParticipant>(this, [this] { Setup(); });
    Setup();
}

void GvgTimeNotice::OnDestroy()
{
    // The countdown is owned by the phase, not by this component: it would tick on over the texts that go with it.
    phaseTimers.DropAll();
}

void GvgTimeNotice::Setup()
{
    phaseTimers.DropAll();
    const auto war = EntityRepository::GetOrNull<GvgEntity>();
    const DateTimeOffset now = ServerDateTime::Now();
    if (!war || !war->IsTodayTourActiveAndParticipant() || !war->IsOpenDay(now))
        return SetActive(false);

    const GvgSchedule& schedule = *war->Schedule;
    if (war->IsDeclareWarWithinPeriod(now))
        return ShowPhase(declareWarTitleLocalization, schedule.DeclareWarEndAt, false);
    if (war->IsPreConquerWithinPeriod(now))
        return ShowPhase(preConquerTitleLocalization, schedule.ConquerStartAt, false);
    if (war->IsConquerWithinPeriod(now))
        return ShowPhase(conquerTitleLocalization, schedule.ConquerEndAt, true);

    SetActive(false);
    if (now < schedule.DeclareWarStartAt)
        MenuWiring::RunAt(&phaseTimers, schedule.DeclareWarStartAt, [this] { Setup(); });
}

void GvgTimeNotice::ShowPhase(const std::string& titleKey, DateTimeOffset endAt, bool isConquest)
{
    SetActive(true);
    titleText->SetLocalizationKey(titleKey);
    UpdateTimerText(endAt);
    RunEvery(&phaseTimers, 1, [this, endAt] { UpdateTimerText(endAt); }, TimeMode::Real);
    MenuWiring::RunAt(&phaseTimers, endAt, [this] { Setup(); });

    goBeforeLive->SetActive(!isConquest);
    goLive->SetActive(isConquest);
    icon->SetActive(isConquest);
    if (isConquest && isOn) {
        autoClose.Dispose();
        OpenAnimation();
    }
}

void GvgTimeNotice::UpdateTimerText(DateTimeOffset endAt)
{
    // The text shows the time left as if it were a time of day.
    timerText->Set(DateTime() + std::max(endAt - ServerDateTime::Now(), TimeSpan()));
}

void GvgTimeNotice::DoSwitch(bool isMenuOpen, bool isHome)
{
    autoClose.Dispose();
    isOn = isMenuOpen || isHome;
    if (!isOn) {
        fade.Kill();
        canvasGroup->SetAlpha(0);
        canvasGroup->SetBlocksRaycasts(false);
        return;
    }

    OpenAnimation();
    const auto war = EntityRepository::GetOrNull<GvgEntity>();
    if (!isMenuOpen && !(war && war->Schedule && war->IsConquerWithinPeriod(ServerDateTime::Now())))
        autoClose = RunAfter(this, autoCloseDelay, [this] { CloseAnimation(); });
}

// The notice has no tap of its own. While it shows, it takes the taps on it, as the header's other panels do, so
// that they do not fall to the home's stage behind it and open the photo gallery; faded out, it lets them through.
void GvgTimeNotice::OpenAnimation()
{
    fade.Kill();
    canvasGroup->SetBlocksRaycasts(true);
    fade = Tweens::Fade(this, canvasGroup, 1, openFadeDuration).SetEase(openFadeEase);
}

void GvgTimeNotice::CloseAnimation()
{
    fade.Kill();
    canvasGroup->SetBlocksRaycasts(false);
    fade = Tweens::Fade(this, canvasGroup, 0, closeFadeDuration).SetEase(closeFadeEase);
}

REGISTER_COMPONENT(GvgTimeNotice);

} // namespace Orvel
