/*
 * Plays the tutorial menu's parts in and out and fills the player's panel. The two switches
 * remember what they last showed, so a repeated request does not replay their slides. The panel
 * instead reads the tutorial, deck and profile data afresh when it is enabled.
 */
#include "tutorial/menu/tutorial_menu_parts.h"

#include "base/text/format.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/tables/player/profile.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "town/menu/footer.h"
#include "town/menu/header_parts.h"
#include "tutorial/menu/tutorial_menu_rules.h"

namespace Orvel {

void TutorialSwitchMenuButtons::OnWake()
{
    bgAnimation->SetActive(false);
}

void TutorialSwitchMenuButtons::DoSwitch(bool isOn, bool isHome, bool /*isDefault*/)
{
    DoSwitchBg(isOn);
    // Either flag keeps the panels: closed at home shows them without the background, open
    // elsewhere shows both, closed elsewhere shows neither.
    const bool isShown = isOn || isHome;
    if (isShown == std::exchange(isCurrentOn, isShown))
        return;
    if (isShown) {
        rightButtonsAnimation->PlayBackwards();
        footerAnimation->PlayInteractable();
    } else {
        rightButtonsAnimation->PlayForward();
        footerAnimation->PlayBackwards();
    }
}

void TutorialSwitchMenuButtons::DoSwitchBg(bool isOn)
{
    if (isOn) {
        bgAnimation->SetActive(true);
        bgAnimation->PlayForward();
        return;
    }
    // The old handler goes first, so that repeated closings leave just one. The background is
    // switched off only on rewind, because doing it at once would cut its closing animation short.
    bgAnimation->OnRewind().Clear();
    bgAnimation->OnRewind().Subscribe(this, [this] { bgAnimation->SetActive(false); });
    bgAnimation->PlayBackwards();
}

void TutorialGeneralButtons::DoSwitch(bool isOn, bool isDefault)
{
    if (isDefault) {
        isCurrentOn = isOn;
        RunAfter(this, DefaultDelaySeconds, [this] { generalButtonAnimation->Complete(); }, TimeMode::Real);
        return;
    }
    // The state starts as true, so a first request with true plays nothing.
    if (isOn == std::exchange(isCurrentOn, isOn))
        return;
    if (isOn)
        generalButtonAnimation->PlayBackwards();
    else
        generalButtonAnimation->PlayForward();
}

void TutorialPlayerInfo::OnEnable()
{
    const auto tutorial = TutorialManager::Instance();
    // Up to and including the SelectCenter step the panel is left as it is.
    if (!TutorialMenuRules::ShowsPlayer(tutorial->CurrentStep()))
        return;

    rank->OnUpdateView(1);
    playerName->SetText(tutorial->CurrentTutorialPlayerName().value_or(""));

    // Without a deck entity or a stage deck, the power is shown as 0.
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    const Ref<Deck> deck = decks ? decks->GetDeck(GameMode::stage) : nullptr;
    totalPower->SetText(
        FormatNumber(deck ? deck->TotalBattlePoint() : 0, LocalizationText::NumberFormat(numberSeparatorKey)));

    const auto entity = EntityRepository::GetOrNull<TutorialEntity>();
    // Without the tutorial's entity, the icon is looked up with avatar id 0.
    const int avatarId = entity ? entity->MainUnitAvatarId() : 0;
    const auto icon = Table<ProfileIconData>().FirstWhere([avatarId](const ProfileIconData& row) {
        return row.IconType == ProfileIconType::main_unit_avatar && row.ReferenceId == avatarId;
    });
    profileThumbnail->SetupIcon(icon, false, GameMode::stage);
    if (const auto frame =
            Table<InitialItemsData>().FirstWhere(&InitialItemsData::ItemType, ItemType::profile_icon_frame))
        profileThumbnail->SetupIconFrameById(frame->ItemId);
}

REGISTER_COMPONENT(TutorialSwitchMenuButtons);
REGISTER_COMPONENT(TutorialGeneralButtons);
REGISTER_METHOD(TutorialGeneralButtons, Switch);
REGISTER_COMPONENT(TutorialPlayerInfo);

} // namespace Orvel
