#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"

namespace Orvel {

/// Shrinks a list's cell a little while it is pressed. It goes on the node that takes the press.
class CommonListPress final : public Component, public IPressHandler {
public:
    void OnWake() override { defaultScale = animationRoot->LocalScale(); }

    void OnPointerDown(const PointerEvent&) override
    {
        defaultScale = animationRoot->LocalScale();
        animationRoot->SetLocalScale(defaultScale * Vector3(scaleOffset, scaleOffset, 1));
    }

    void OnPointerUp(const PointerEvent&) override { animationRoot->SetLocalScale(defaultScale); }

private:
    Handle<RectTransform> animationRoot;
    float scaleOffset = 0.95f;
    FIELDS(animationRoot, scaleOffset)

    Vector3 defaultScale{1};
};

REGISTER_COMPONENT(CommonListPress);

} // namespace Orvel
