/*
 * Small components that each exercise one engine feature or widget: switching an effect off,
 * waiting for particles, replaying a timeline, logging button events, and filling a carousel and a
 * grid. They share no state, and each works on the handles or settings of its own fields.
 */
#include "devtools/samples/samples.h"

#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/render/mesh/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel::Sandbox {

void SampleEffectOff::OnWake()
{
    effect->SetActive(false);
}

void SampleParticleAlive::OnEnable()
{
    RunRoutine(this, WaitForDeath());
}

Routine SampleParticleAlive::WaitForDeath()
{
    // An empty particle handle ends the wait just as dead particles do, so the object is then
    // switched off too. Each enabling starts a new wait.
    co_await WaitWhile([this] { return particle && particle->IsAlive(); });
    GetObject()->SetActive(false);
}

void SampleTimelinePlay::Play()
{
    // Rewinding first makes every call play from the beginning, even when an earlier run stopped
    // midway.
    playableDirector->SetTime(0);
    playableDirector->Play();
}

void TestCommonPushButtonGroupLayer::OnWake()
{
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [](const Handle<CommonPushButton>& button) {
        LogInfo("OnUpdateSelectButton:{}", button->GetObject()->Name());
    });
    const std::pair<Handle<CommonPushButton>, int> buttons[] = {{button1, 1}, {button2, 2}, {button3, 3}};
    for (const auto& [button, number] : buttons) {
        // The number is captured by value because the loop's pair is gone when the event arrives.
        button->OnIsInteractableChanged().Subscribe(this, [number](bool isInteractable) {
            LogInfo("OnButtonIsInteractableChanged : Button{}({})", number, isInteractable ? "True" : "False");
        });
    }
}

void TestCommonPushButtonGroupLayer::SelectButton1()
{
    buttonGroup->UpdateSelectButton(button1);
}

void TestCommonPushButtonGroupLayer::SelectButton2()
{
    buttonGroup->UpdateSelectButton(button2);
}

void TestCommonPushButtonGroupLayer::SelectButton3()
{
    buttonGroup->UpdateSelectButton(button3);
}

void SampleCarouselList::Setup()
{
    // With no cells there is no last id to put in front, and the earlier models stay as they were.
    if (cellCount < 1)
        return;
    std::vector<FakeModel> models;
    // The last id leads and the others follow in order: a cellCount of 10 gives 9, 0, 1 and so on
    // up to 8, ten models in all. A cellCount of 1 gives just 0.
    models.emplace_back(cellCount - 1);
    for (int id = 0; id < cellCount - 1; ++id)
        models.emplace_back(id);
    currentModels = std::move(models);
    Set(cellCount, 0, 2);
}

void SampleInfiniteGridScrollItemList::OnStart()
{
    gridScroll->Initialize();
    gridScroll->BindCells(count, [](InfiniteGridCell&) {});
    gridScroll->Refresh();
}

REGISTER_COMPONENT(SampleEffectOff);
REGISTER_COMPONENT(SampleParticleAlive);
REGISTER_COMPONENT(SampleTimelinePlay);
REGISTER_METHOD(SampleTimelinePlay, Play);
REGISTER_COMPONENT(TestCommonPushButtonGroupLayer);
REGISTER_METHOD(TestCommonPushButtonGroupLayer, SelectButton1);
REGISTER_METHOD(TestCommonPushButtonGroupLayer, SelectButton2);
REGISTER_METHOD(TestCommonPushButtonGroupLayer, SelectButton3);
REGISTER_COMPONENT(SampleInfiniteGridScrollItemCell);
REGISTER_COMPONENT(SampleCarouselList);
REGISTER_COMPONENT(SampleInfiniteGridScrollItemList);

} // namespace Orvel::Sandbox
