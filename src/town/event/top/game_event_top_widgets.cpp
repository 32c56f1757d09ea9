/*
 * Draws the parts of the event top that follow the selected raid: background, link button
 * animations, start button and name header. Each is handed a raid, or its id and type, and
 * switches objects of the scene on and off to match. The name header also keeps the id and type,
 * because its buttons need them when tapped.
 */
#include "town/event/top/game_event_top_widgets.h"

#include "base/containers/collections.h"
#include "common/arguments/party_select_properties.h"
#include "common/notices/game_event_tips.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/tween_animation.h"
#include "network/apis/events/raid_info.h"
#include "town/event/top/game_event_top_side_menu.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventTopBackgroundImage);
REGISTER_COMPONENT(GameEventTopButtonAnimations);
REGISTER_COMPONENT(GameEventTopStartButton);
REGISTER_COMPONENT(GameEventName);

// Hides both pictures, so that neither shows before `Setup` knows which one the raid takes.
void GameEventTopBackgroundImage::OnWake()
{
    for (const Handle<EngineObject>& part :
         {normalImage, largeImage, normalBackground->GetObject(), largeBackground->GetObject()})
        part->SetActive(false);
}

void GameEventTopBackgroundImage::Setup(const GameEventRaidInfo& raid)
{
    // Each of the four objects is set on each call, so the component can go from an area event to
    // another raid and back.
    const bool isLarge = raid.IsAreaEvent();
    normalImage->SetActive(!isLarge);
    normalBackground->SetActive(!isLarge);
    largeImage->SetActive(isLarge);
    largeBackground->SetActive(isLarge);
    (isLarge ? largeBackground : normalBackground)->LoadRawAsset(raid.GetBackgroundImageRawAssetsPath());
}

float GameEventTopBackgroundImage::FadeDuration() const
{
    return normalBackground->FadeDuration;
}

void GameEventTopButtonAnimations::PlayForward()
{
    // Set when the animation starts, not when it ends; `IsPlayingAnimation` tells whether it is
    // still running.
    isPlayed = true;
    for (const auto& animation : animations)
        animation->PlayForward();
    // Allowed at once, without waiting for the animations to end.
    SetTapsAllowed(true);
}

// Leaves `isPlayed` as it is: nothing in this class sets it back to false.
void GameEventTopButtonAnimations::PlayReverse()
{
    for (const auto& animation : animations)
        animation->PlayBackwards();
    SetTapsAllowed(false);
}

void GameEventTopButtonAnimations::DORewind()
{
    isPlayed = true;
    for (const auto& animation : animations)
        animation->Rewind();
}

// Like `DORewind`, this leaves the taps as the last `PlayForward` or `PlayReverse` set them.
void GameEventTopButtonAnimations::DoComplete()
{
    isPlayed = true;
    for (const auto& animation : animations)
        animation->Complete();
}

bool GameEventTopButtonAnimations::IsPlayingAnimation() const
{
    // One running animation is enough for true; an empty list gives false.
    return Any(animations, [](const Handle<TweenAnimation>& animation) { return animation->IsPlaying(); });
}

void GameEventTopButtonAnimations::SetTapsAllowed(bool allowed)
{
    for (const auto& group : canvasGroups)
        group->SetBlocksRaycasts(allowed);
}

void GameEventTopStartButton::RefreshStartButton(const GameEventRaidInfo& raid)
{
    startIcon->SetActive(true);
    // The ranking icon is an optional handle, so both refreshes test it, while `startIcon` has to
    // be there.
    if (rankingEventStartIcon)
        rankingEventStartIcon->SetActive(false);
    startButton->SetColor(raid.IsStartable());
}

void GameEventTopStartButton::RefreshStartButtonForRankingEvent()
{
    startIcon->SetActive(false);
    if (rankingEventStartIcon)
        rankingEventStartIcon->SetActive(true);
    // Drawn as startable in any case, as no raid is passed in to ask.
    startButton->SetColor(true);
}

void GameEventTopStartButton::SetRaidModeUI(RaidMode mode)
{
    raidModeLabel->SetDirectText(RaidModeName(mode));
    // Another mode changes the label's text and keeps the colour it had.
    if (mode == RaidMode::single || mode == RaidMode::multi)
        raidModeLabelBg->SetColor(mode == RaidMode::single ? singleModeColor : multiModeColor);
}

void GameEventName::OnWake()
{
    // Blank until `SetupName` brings a name.
    nameText->SetDirectText({});
    tipsButton->OnClickUp().Subscribe(this, [this] { OpenEventTipsIfNeeded(); });
    // Reads the type and id at the time of the tap, so this one subscription serves later setups
    // too.
    deckEditButton->OnClickUp().Subscribe(this, [this] {
        const auto arguments = New<TownMemberPartySelectProperties>();
        arguments->SetGameMode(ToInt(GameMode::raid));
        arguments->SetRaidType(raidType);
        arguments->SetRaidId(raidId);
        ViewDirector::Current().Push(ViewNames::TownMemberPartySelect, arguments);
    });
}

void GameEventName::SetupName(int id, RaidType type)
{
    raidId = id;
    raidType = type;
    // An event missing from the tables gives a blank name; the headers are still switched by type.
    const Row<IGameEvent> event = ToGameEvent(type, id);
    // The header holds one line: a name broken for a banner reads on it with a space.
    nameText->SetDirectText(event ? event->NameOneliner() : "");
    normalHeader->SetActive(type != RaidType::area_event);
    areaEventHeader->SetActive(type == RaidType::area_event);
}

void GameEventName::SetupForTips(int id, RaidType type)
{
    SetupName(id, type);
    // The tips button needs both the tips component and tips for this id. The deck button is
    // hidden explicitly, since `SetupForDeckEdit` may have shown it before.
    const auto home = ComponentLocator::GetOrNull<GameEventTips>();
    tipsButtonRoot->SetActive(home && home->HasEventTips(id));
    deckEditButtonRoot->SetActive(false);
}

void GameEventName::SetupForDeckEdit(int id, RaidType type)
{
    SetupName(id, type);
    tipsButtonRoot->SetActive(false);
    deckEditButtonRoot->SetActive(true);
}

void GameEventName::OpenEventTipsIfNeeded() const
{
    // Looked up again at the tap, as the component may have gone since the button was shown.
    if (const auto home = ComponentLocator::GetOrNull<GameEventTips>())
        home->OpenEventTipsIfNeeded(raidId);
}

} // namespace Orvel
