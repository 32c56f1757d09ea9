#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Button;
class Graphic;
class View;

/// Catches every tap, above all screens, while any owner asks it to. An owner that is destroyed or hidden stops asking.
class TapBlocker : public Component {
public:
    /// However often an owner blocks, one `Unblock` frees it.
    void Block(Handle<Component> owner);
    void Unblock(Handle<Component> owner) { std::erase(blockComponents, owner); }
    /// These two are counted.
    void BlockEnqueue(Handle<Component> owner);
    void UnblockDequeue(Handle<Component> owner);
    void Clear();

    /// The catcher itself goes at the next check after this turns false: in this frame's update, or before the next
    /// frame's presses.
    bool IsBlocking() const { return !blockComponents.empty() || !blockQueue.empty(); }
    bool IsCatching() const;

    void OnWake() override;

private:
    void StartCatching();
    void Check();

    Handle<Graphic> blockRaycast;
    Handle<Button> tapButton;
    FIELDS(blockRaycast, tapButton)

    std::vector<Handle<Component>> blockComponents;
    std::vector<Handle<Component>> blockQueue;
    Subscription checkBeforePresses;
    Subscription checkAfterPresses;
};

/// `Block` and `Unblock` on the tap blocker, when there is one.
void SetTapsBlocked(Handle<Component> owner, bool isBlocked);

/// Blocks taps while any view is loading.
class ViewLoadingTapBlocker : public Component {
public:
    void OnWake() override;

private:
    void ForgetLoaded(const Ref<View>& arrived);

    std::vector<Ref<View>> loadingViews;
};

} // namespace Orvel
