#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"

namespace Orvel {

/// Scales a child of fixed size, as a whole, to be as large as fits in this rectangle.
class ScaleToFit final : public Component {
public:
    void OnEnable() override { Fit(); }
    void OnRectChanged() override { Fit(); }

private:
    void Fit()
    {
        const Vector2 ratio = GetRectTransform()->Size() / content->Size();
        const float scale = std::max(0.0f, std::min(ratio.x, ratio.y));
        content->SetLocalScale({scale, scale, 1});
    }

    Handle<RectTransform> content;
    FIELDS(content)
};

REGISTER_COMPONENT(ScaleToFit);

} // namespace Orvel
