#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"

namespace Orvel {
namespace {

/// Keeps an effect, which has a canvas of its own, a fixed step in front of the canvas above it or behind.
class ParticleOrder final : public Component {
public:
    void OnEnable() override
    {
        const Handle<Transform> parent = particleRenderer->GetTransform()->Parent();
        const Handle<Canvas> canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
        if (!canvas)
            return;
        particleRenderer->SetOverrideSorting(true);
        watch = Streams::Watch([canvas] {
                    return std::pair(canvas->SortingLayerName(), canvas->SortingOrder());
                }).Subscribe(this, [this](const std::pair<std::string, int32_t>& sorting) {
            particleRenderer->SetSortingLayerName(sorting.first);
            particleRenderer->SetSortingOrder(sorting.second + orderOffset);
        });
    }

    void OnDisable() override { watch.Dispose(); }

private:
    Handle<Canvas> particleRenderer;
    int32_t orderOffset = 0;
    FIELDS(particleRenderer, orderOffset)

    Subscription watch;
};

/// Puts the canvas of a drop-down list on a sorting layer.
class UIDropdownSortingLayer final : public Component {
public:
    void OnWake() override
    {
        if (const auto canvas = GetComponent<Canvas>()) {
            canvas->SetSortingLayerName(sortingLayerName);
            canvas->SetSortingOrder(sortingOrder);
        }
    }

private:
    std::string sortingLayerName{SortingLayers::Default};
    int32_t sortingOrder = 1;
    FIELDS(sortingLayerName, sortingOrder)
};

} // namespace

REGISTER_COMPONENT(ParticleOrder);
REGISTER_COMPONENT(UIDropdownSortingLayer);

} // namespace Orvel
