#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"

namespace Orvel {
namespace {

/// Keeps the handle of a long view's vertical bar large enough to take hold of.
class ScrollBarMinSize final : public Component {
public:
    void OnWake() override
    {
        scrollRect->OnValueChanged().Subscribe(this, [this] { UpdateScrollBarSize(); });
    }

private:
    void UpdateScrollBarSize()
    {
        if (const Handle<Scrollbar> bar = scrollRect->Bar(Axis::Vertical); bar && bar->Size() <= minSize)
            bar->SetSize(minSize);
    }

    Handle<ScrollRect> scrollRect;
    /// As a share of the track.
    float minSize = 0.05f;
    FIELDS(scrollRect, minSize)
};

} // namespace

REGISTER_COMPONENT(ScrollBarMinSize);

} // namespace Orvel
