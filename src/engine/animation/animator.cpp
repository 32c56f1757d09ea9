#include "engine/animation/animator.h"

#include "engine/scene/component_registry.h"

namespace Orvel {

struct Animator::Layer {};
struct Animator::Pose {};

REGISTER_COMPONENT(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnWake() {}
void Animator::OnDestroy() {}

} // namespace Orvel
