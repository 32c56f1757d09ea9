#pragma once

#include "common/widgets/lists/carousel.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class CommonPushButtonGroup;
class InfiniteGridScroll;
class ParticleSystem;
class TimelineDirector;

/// Components of the sample scenes in which artists and engineers try out effects, timelines and widgets alone. No
/// screen of the game holds them.
namespace Sandbox {

/// Switches an effect off as the scene starts.
class SampleEffectOff final : public Component {
public:
    void OnWake() override;

private:
    Handle<EngineObject> effect;
    FIELDS(effect)
};

/// Switches its object off once the particles have died.
class SampleParticleAlive final : public Component {
public:
    void OnEnable() override;

private:
    Routine WaitForDeath();

    Handle<ParticleSystem> particle;
    FIELDS(particle)
};

/// Plays a timeline from its start, from a button or an animation.
class SampleTimelinePlay final : public Component {
public:
    void Play();

private:
    Handle<TimelineDirector> playableDirector;
    FIELDS(playableDirector)
};

/// Logs what a button group and its three buttons do.
class TestCommonPushButtonGroupLayer final : public Component {
public:
    void OnWake() override;

    void SelectButton1();
    void SelectButton2();
    void SelectButton3();

private:
    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<CommonPushButton> button1;
    Handle<CommonPushButton> button2;
    Handle<CommonPushButton> button3;
    FIELDS(buttonGroup, button1, button2, button3)
};

struct FakeModel {
    explicit FakeModel(int id) : Id(id) {}
    int Id = 0;
};

class SampleInfiniteGridScrollItemCell final : public InfiniteGridCell {};

/// A looping carousel of numbered cells, the last one first.
class SampleCarouselList final : public CommonCarouselBase<SampleInfiniteGridScrollItemCell> {
public:
    void OnStart() override { Setup(); }
    void Setup();

    const std::vector<FakeModel>& CurrentModels() const { return currentModels; }

private:
    int cellCount = 10;
    FIELDS_WITH_BASE(Carousel, cellCount)

    std::vector<FakeModel> currentModels;
};

/// A grid of `count` plain cells.
class SampleInfiniteGridScrollItemList final : public Component {
public:
    void OnStart() override;

private:
    Handle<InfiniteGridScroll> gridScroll;
    int count = 0;
    FIELDS(gridScroll, count)
};

} // namespace Sandbox
} // namespace Orvel
