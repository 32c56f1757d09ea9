#pragma once

#include "engine/scene/component.h"
#include "messages/suppress_messages.h"

namespace Orvel {

class View;
struct BackButtonScreenOverlayMessage;

/// Turns the back key into one of three things: a toast while some component forbids it, the closing of an overlay that
/// is in front of the screen, or else a `BackButtonMessage`. While the application is busy the key does nothing.
class BackKeyHandler final : public Component {
public:
    /// Presses this soon after one that the screen took are dropped.
    static constexpr double NextSendSpanSeconds = 0.5;

    void OnWake() override;

private:
    /// How far in front a canvas is: its sorting layer, and then its order in that.
    using Depth = std::pair<int, int>;

    struct ScreenOverlay {
        Handle<Component> Publisher;
        Depth depth;
    };

    /// Whether the press was taken: a busy screen does nothing with it.
    bool OnBack();
    bool IsScreenReady() const;
    std::optional<ScreenOverlay> GetScreenOverlay() const;
    void OnBackButtonScreenOverlay(const BackButtonScreenOverlayMessage& message);

    /// When, in scaled time, the last press was taken.
    std::optional<double> lastTakenAt;
    /// The last view on the stack to have entered or resumed.
    WeakRef<View> currentView;
    SuppressionList suppressors;
    /// In the order of their coming.
    std::vector<ScreenOverlay> screenOverlays;
};

} // namespace Orvel
