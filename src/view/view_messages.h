#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "engine/scene/handle.h"

// What views announce on the broker as they live.

namespace Orvel {

class Layer;
class Properties;
class View;

/// What a transition does as a whole. `Prepare` is one that changes nothing.
NAMED_ENUM(ViewOperationType, Prepare, PushEnter, PopResume, PopEmpty);

/// Published once for the view.
struct ViewMessage {
    Ref<Orvel::View> View;
};

struct ViewLoadStart : ViewMessage {};
struct ViewReady : ViewMessage {};
struct ViewEnter : ViewMessage {};
struct ViewPause : ViewMessage {};
struct ViewResume : ViewMessage {};
struct ViewExit : ViewMessage {};
struct ViewTerminate : ViewMessage {};

/// Published once for each layer of a view, which is then the publisher.
struct ILayerMessage {
    Ref<Orvel::View> View;
    Handle<Layer> Publisher;
};

struct LayerReady : ILayerMessage {};
struct LayerEnter : ILayerMessage {};
struct LayerPause : ILayerMessage {};
struct LayerResume : ILayerMessage {};
struct LayerRestore : ILayerMessage {};
struct LayerExit : ILayerMessage {};
struct FinishEnterAnimation : ILayerMessage {};
struct FinishPauseAnimation : ILayerMessage {};
struct FinishResumeAnimation : ILayerMessage {};
struct FinishExitAnimation : ILayerMessage {};

/// A frame after `FinishEnterAnimation`, to a view that was then on top. It carries no view.
struct DelayFinishEnterAnimation : ILayerMessage {};

/// To the layers of the view that a pop has uncovered. Its view is the one that was popped.
struct LayerResumeFrom : ILayerMessage {
    /// The result, which may be empty.
    Ref<Orvel::Properties> Properties;
};

/// Its view is the one that was on top when the transition began. Resident views repeat it, under the same id.
struct TransitionMessage : ILayerMessage {
    int Id = 0;
    Ref<Orvel::View> ToView;
    ViewOperationType OperationType = ViewOperationType::Prepare;
};

struct TransitionEnter : TransitionMessage {};
struct TransitionExit : TransitionMessage {};

} // namespace Orvel
