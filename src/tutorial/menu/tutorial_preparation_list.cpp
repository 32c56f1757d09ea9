/*
 * Opens and closes the tutorial's preparation list on messages and leads from its one button to
 * the member screen. Closing by hand publishes the closing message instead of calling SetOpen, so
 * the list shuts through its own subscription and other listeners hear of it too. The global menu
 * is restored after that.
 */
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "town/menu/slide_out_list.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// What the tutorial's member tab opens: the way to the member screen alone.
class TutorialPreparationList final : public SlideOutList {
public:
    void OnWake() override
    {
        SlideOutList::OnWake();
        MenuWiring::OnTap(this, member, [] { OnClickReplaceView(ViewNames::TutorialMember); });
        MenuWiring::BindBadge<ShowBadgeForMember>(this, memberBadge);
        Broker::Receive<OpenPreparationListMessage>().Subscribe(
            this, [this](const OpenPreparationListMessage& message) { SetOpen(message.IsOpen); });
        // Opening the battle list closes this one; a closing battle list changes nothing here.
        Broker::Receive<OpenBattleListMessage>().Subscribe(this, [this](const OpenBattleListMessage& message) {
            if (message.IsOpen)
                SetOpen(false);
        });
    }

private:
    static void OnClickReplaceView(std::string_view viewName)
    {
        // When the member screen is already on top, a tap just closes the list instead of
        // replacing the view with itself.
        if (MenuWiring::IsTopView(viewName))
            Broker::Publish(OpenPreparationListMessage{false});
        else
            ViewDirector::Current().Replace(viewName);
    }

    void OnClickClose() override
    {
        Broker::Publish(OpenPreparationListMessage{false});
        RestoreGlobalMenu();
    }

    Handle<CommonPushButton> member;
    Handle<EngineObject> memberBadge;
    FIELDS_WITH_BASE(SlideOutList, member, memberBadge)
};

REGISTER_COMPONENT(TutorialPreparationList);

} // namespace
} // namespace Orvel
