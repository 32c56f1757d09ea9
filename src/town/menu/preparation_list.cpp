/*
 * Runs a slide-out menu list whose buttons lead to other views, and the animation that plays when
 * it opens. A tap that closes the list publishes OpenPreparationListMessage, which the list itself
 * receives and answers with SetOpen; the opening of the battle list closes it directly. On
 * opening, the animation is started and the badges are refreshed, and on closing neither happens.
 */
#include "town/menu/preparation_list.h"

#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "town/menu/management_badge_manager.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

constexpr float LineSeconds = 0.2f;

void OnClickReplaceView(std::string_view viewName)
{
    // A tap for the view that is already on top just closes the list, so that view is not replaced
    // by another of the same name.
    if (MenuWiring::IsTopView(viewName))
        Broker::Publish(OpenPreparationListMessage{false});
    else
        ViewDirector::Current().Replace(0, viewName);
}

} // namespace

void PreparationListStartAnimation::Play()
{
    // SlideIn and Grow take the present places and sizes as the ones to end at. A restart midway
    // would record half-moved values, and the buttons would come to rest there.
    if (IsPlaying())
        return;
    buttonsSequence = Sequence(this);
    buttonsSequence.Insert(0, Tweens::Fade(this, canvasGroup, 1, duration).From(0.0f));
    SlideIn(leftColumn, -startPosition);
    SlideIn(rightColumn, startPosition);

    linesSequence = Sequence(this);
    // With wait at 0.2 the corners grow from 0.2 to 0.4 seconds, the first lines from 0.4 to 0.6
    // and the second lines from 0.6 to 0.8.
    Grow(corners, {0, 0}, wait, Ease::Linear);
    Grow(firstLines, {0, 1}, wait + LineSeconds, Ease::Linear);
    Grow(secondLines, {0, 1}, wait + 2 * LineSeconds, Ease::OutQuad);
}

void PreparationListStartAnimation::SlideIn(const std::vector<Handle<RectTransform>>& column, float distance)
{
    for (const Handle<RectTransform>& button : column) {
        // Read before the shift, as this is where the tween ends. A left button at x = 30 jumps to
        // -70 and slides back to 30.
        const Vector2 place = button->AnchoredPosition();
        button->SetAnchoredPosition(place + Vector2(distance, 0));
        buttonsSequence.Insert(0, Tweens::AnchoredMove(this, button, place, duration));
    }
}

void PreparationListStartAnimation::Grow(const std::vector<Handle<RectTransform>>& pieces, Vector2 from, float at,
                                         Ease ease)
{
    for (const Handle<RectTransform>& piece : pieces) {
        const Vector2 size = piece->SizeDelta();
        // Shrunk at once, so that the piece does not stand at full size until its tween begins.
        piece->SetSizeDelta(from);
        linesSequence.Insert(at, Tweens::Resize(this, piece, size, LineSeconds).SetEase(ease));
    }
}

void PreparationList::OnWake()
{
    SlideOutList::OnWake();
    MenuWiring::OnTap(this, member, [] { OnClickReplaceView(ViewNames::TownMember); });
    MenuWiring::PushOnTap(this, deck, ViewNames::TownMemberPartySelect);
    MenuWiring::OnTap(this, memoria, [] { OnClickReplaceView(ViewNames::TownMemoriaList); });
    MenuWiring::OnTap(this, inventory, [] { OnClickReplaceView(ViewNames::TownInventory); });
    MenuWiring::PushOnTap(this, setList, ViewNames::TownMemberSetListDialog);
    MenuWiring::PushOnTap(this, library, ViewNames::TownMemberLibraryDialog);

    MenuWiring::BindBadge<ShowBadgeForMember>(this, memberBadge);
    MenuWiring::BindBadge<ShowBadgeForMemoria>(this, memoriaBadge);
    MenuWiring::BindBadge<ShowBadgeForInventory>(this, inventoryBadge);
    MenuWiring::BindBadge<ShowBadgeForLibrary>(this, libraryBadge);
    MenuWiring::BindBadge<ShowBadgeForSetList>(this, setListBadge);

    Broker::Receive<OpenPreparationListMessage>().Subscribe(
        this, [this](const OpenPreparationListMessage& message) { OnOpenPreparationList(message.IsOpen); });
    Broker::Receive<OpenBattleListMessage>().Subscribe(this, [this](const OpenBattleListMessage& message) {
        if (message.IsOpen)
            SetOpen(false);
    });
}

void PreparationList::OnOpenPreparationList(bool isOpen)
{
    SetOpen(isOpen);
    if (!isOpen)
        return;
    startAnimation->Play();
    ComponentLocator::Get<ManagementBadgeManager>()->UpdateBadgeAll();
}

void PreparationList::OnClickClose()
{
    // The subscription made in OnWake does the closing. The other ways of closing in this class do
    // not call RestoreGlobalMenu.
    Broker::Publish(OpenPreparationListMessage{false});
    RestoreGlobalMenu();
}

REGISTER_COMPONENT(PreparationListStartAnimation);
REGISTER_COMPONENT(PreparationList);

} // namespace Orvel
