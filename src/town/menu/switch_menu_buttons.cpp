/*
 * Wires the menu's buttons to their views, keeps their badges current and moves the menu parts in
 * and out. Badges are filled from the home entity whenever it updates, and messages can change two
 * of them in between. DoSwitch drives the rest: the background follows isOn alone, while the side
 * buttons and the footer also stay out on the home screen.
 */
#include "town/menu/switch_menu_buttons.h"

#include "common/arguments/information_top_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "messages/badge_messages.h"
#include "messages/home_messages.h"
#include "network/apis/rankings/stage_awards_records.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "town/menu/event_news.h"
#include "town/menu/footer.h"
#include "town/menu/shop_links.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void SwitchMenuButtons::OnWake()
{
    WireButtons();
    bgAnimation->SetActive(false);
    // The background is switched off only when its rewind ends, so the fade out stays visible.
    bgAnimation->OnRewind().Subscribe(this, [this] { bgAnimation->SetActive(false); });

    MenuWiring::OnAny<UpdateHomeEntity>(this, [this] { ShowHomeBadges(); });
    // This message can only light the badge; it goes out again through ShowHomeBadges, once the
    // home entity says there is no present.
    MenuWiring::OnAny<UpdatePresentBoxBadgeMessage>(this, [this] { presentBadge->SetActive(true); });
    Broker::Receive<UpdateStageAwardsBadgeMessage>().Subscribe(
        this, [this](const UpdateStageAwardsBadgeMessage& message) {
            rankingBadge->SetActive(message.HasBossReward || message.HasLessonReward);
        });
}

void SwitchMenuButtons::WireButtons()
{
    MenuWiring::OnTap(this, information, [] {
        const auto arguments = New<InformationTopProperties>();
        arguments->SetIsManuallyOpen(true);
        ViewDirector::Current().Push(ViewNames::TownInformationTop, arguments);
    });
    MenuWiring::PushOnTap(this, present, ViewNames::TownPresentDialog);
    MenuWiring::PushOnTap(this, mission, ViewNames::TownMissionDialog);
    MenuWiring::OnTap(this, shop,
                      [] { ViewDirector::Current().Push(ViewNames::TownShopTop, ShopLink(ShopMenuType::shop)); });
    MenuWiring::OnTap(this, exchange,
                      [] { ViewDirector::Current().Push(ViewNames::TownShopTop, ShopLink(ShopMenuType::exchange)); });
    MenuWiring::PushOnTap(this, ranking, ViewNames::TownRanking);
}

void SwitchMenuButtons::ShowHomeBadges()
{
    // Until a home entity exists, the badges keep the state they have.
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    if (!home)
        return;
    presentBadge->SetActive(home->HasPresent);
    missionBadge->SetActive(home->IsClearedMission || home->PlayerInstantMissionEntity()->IsClearedNormalMission());
    informationBadge->SetActive(home->HasNewInformation());
    const auto& awards = home->StageAwardsNotification;
    rankingBadge->SetActive(awards && (awards->has_stage_reward || awards->has_lesson_stage_reward));
}

void SwitchMenuButtons::DoSwitch(bool isOn, bool isHome, bool isDefault)
{
    DoSwitchBg(isOn);
    eventNewsAnimation->DoSwitch(isOn, isHome, isDefault);

    // With isOn false and isHome true, the side buttons stay shown while the background fades out.
    const bool isShown = isOn || isHome;
    // Usability is set on every call, even when the early return below skips the animations.
    MenuWiring::SetUsable(*rightButtonsGroup, isShown);
    MenuWiring::SetUsable(*leftButtonsGroup, isShown);
    // isCurrentOn starts false, so a first call that hides the menu plays nothing.
    if (isShown == std::exchange(isCurrentOn, isShown))
        return;

    // The side animations run forwards to leave, so showing them plays backwards; the footer runs
    // the other way round.
    if (isShown) {
        rightButtonsAnimation->PlayBackwards();
        leftButtonsAnimation->PlayBackwards();
        footerAnimation->PlayInteractable();
    } else {
        rightButtonsAnimation->PlayForward();
        leftButtonsAnimation->PlayForward();
        footerAnimation->PlayBackwards();
    }
}

void SwitchMenuButtons::DoSwitchBg(bool isOn)
{
    if (isOn) {
        bgAnimation->SetActive(true);
        bgAnimation->PlayForward();
    } else if (bgAnimation->IsActiveSelf()) {
        bgAnimation->PlayBackwards();
        // A fade that had not begun has no way back to go.
        bgAnimation->SetActive(bgAnimation->IsPlaying());
    }
}

REGISTER_COMPONENT(SwitchMenuButtons);

} // namespace Orvel
