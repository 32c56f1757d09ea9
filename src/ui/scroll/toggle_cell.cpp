/*
 * Keeps one toggle cell on at a time: a cell publishes itself through the broker, and the group
 * switches off the other toggle cells that its list holds at that moment.
 */
#include "ui/scroll/toggle_cell.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

/// Leaves only one of a list's live cells on.
class ScrollToggleGroup final : public Component {
public:
    void OnWake() override
    {
        Broker::Receive<UpdateSelectToggleCell>().Subscribe(this, [this](const UpdateSelectToggleCell& message) {
            for (const Handle<InfiniteGridCell>& cell : gridScroll->GetCellList()) {
                // Cells of another kind cast to null and are passed over. The sender keeps its
                // state.
                if (const auto toggle = cell.As<ToggleCell>(); toggle && toggle != message.SelectCell)
                    toggle->SetIsOn(false);
            }
        });
    }

private:
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(gridScroll)
};

} // namespace

void ToggleCell::PublishMessage()
{
    Broker::Publish(UpdateSelectToggleCell{this});
}

REGISTER_COMPONENT(ScrollToggleGroup);

} // namespace Orvel
