#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/back_button_messages.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Has the back key click the push button on its node, while its screen is the top one.
class BackKeyButton final : public Component {
    void OnWake() override
    {
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            const auto button = GetComponent<CommonPushButton>();
            const bool isOnTop = GetComponentInParent<ViewLayer>()->GetView() == ViewDirector::Current().TopView();
            if (!IsActiveInHierarchy() || !isOnTop || !button->IsInteractable())
                return;
            button->PlaySe();
            button->OnClickUp().Invoke();
        });
    }
};

REGISTER_COMPONENT(BackKeyButton);

} // namespace
} // namespace Orvel
