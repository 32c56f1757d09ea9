/*
 * Adds to the interface fixture what views need in order to open: master data, a task queue, sound
 * and the standing layers. Each view is pushed and then waited for.
 */
#include "tests/support/view_test.h"

#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "engine/layout/layouts.h"
#include "sound/sound_manager.h"
#include "tests/support/master_data.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {

ViewTest::ViewTest()
{
    LoadSampleMasterData();
    // What the application has made by the time views show.
    ComponentLocator::Create<TaskQueue>();
    ComponentLocator::Create<SoundManager>();
    Layouts::Create("TapBlocker");
    Layouts::Create("Screens");
    // Comes last because Open settles, and settling asks the locator for the tap blocker.
    Open(ViewNames::CommonScreenTransition);
}

void ViewTest::Settle()
{
    // A frame runs before the first check, so the state from before a push is not what gets
    // judged.
    ui.Step().Until([] { return Director().IsIdle() && !ComponentLocator::Get<TapBlocker>()->IsCatching(); },
                    "the views to settle");
}

Ref<View> ViewTest::Open(std::string_view segment, Ref<Properties> properties)
{
    const Ref<View> view = ViewDirector::CreateView(segment, properties);
    Director().Push(view);
    Settle();
    return view;
}

} // namespace Orvel
