#pragma once

#include "view/view_director.h"

namespace Orvel {

class Canvas;
class CanvasGroup;

/// The base of every screen's script, which stands beside the `Layer` on its root. It turns its view's messages into
/// the hooks below, and blocks taps while the view comes and goes.
///
/// A subclass that overrides `OnEnable` or `OnDisable` calls the base.
class ViewLayer : public Component {
public:
    /// While set, layers take no notice of being uncovered: what closed over them was not theirs.
    static inline bool IsBlockResume = false;

    /// Empty in `OnWake`, which comes before the view has taken the layer over.
    const Ref<View>& GetView() const { return view; }
    void SetView(Ref<View> value);
    Handle<Layer> GetLayer() const { return GetComponent<Layer>(); }
    /// Its first appearance is that of a view which was unloaded while covered.
    bool IsRestoredView() const { return isRestored; }

    Handle<Canvas> CanvasPanel() const;
    Handle<CanvasGroup> CanvasPanelGroup() const;
    Vector2 ReferenceResolution() const;
    float ScreenPixelPerUIPixel() const;

    static ViewDirector& Director() { return ViewDirector::Current(); }
    /// Pops the top view with no result. Layouts may call it.
    void PopView() { Director().Pop(); }
    /// Pops this layer's own view with `result`: at once when it is on top, else as soon as it is uncovered, so that
    /// a view shown over it meanwhile (what an answer brought, shown while its frame was closing) is never taken in
    /// its place. A closing frame's handler calls it (`ViewDirector::PopOwn`).
    void PopOwnView(Ref<Properties> result = {});

    /// A resident view's layers never block.
    void BlockTouch();
    void UnblockTouch();

    /// The view does not enter until this is true.
    virtual bool HasLoaded();

    void OnEnable() override;
    void OnDisable() override { subscriptions.DropAll(); }

protected:
    // The five that a screen uses.

    /// Once, when the view has taken the layer over and before it enters: the place to subscribe and to start loads.
    virtual void InitializeOnce() {}
    /// Once, as the view first enters or resumes: the place to open a dialog frame.
    virtual void OnLayerAppearOnce() {}
    /// After `OnLayerAppear`, with the view that was popped and its result, which may be empty. `result.As<T>()` tells
    /// results apart, and `PropertiesAs<T>(result)` reads any as a `T`.
    virtual void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) {}
    /// After `OnLayerResumeFrom`, when the view that left asked the one it uncovered to read itself again: the error
    /// supervisor's box does, after a request whose failure leaves what the screen shows out of date.
    virtual void OnRefreshRequested() {}
    /// Each time the view enters or resumes.
    virtual void OnLayerAppear() {}

    // The transitions': for a screen that plays or holds something of its own as it comes and goes.

    virtual void OnLayerEnter() {}
    virtual void OnLayerResume() {}
    /// On resuming a view that was unloaded while covered, before it appears.
    virtual void OnLayerRestore() {}
    virtual void OnLayerExit() {}
    virtual void OnLayerPause() {}
    /// Follows both.
    virtual void OnLayerDisappear() {}

    virtual void OnFinishEnterAnimation() {}
    virtual void OnFinishResumeAnimation() {}
    /// Follows both.
    virtual void OnFinishAppearAnimation() {}
    /// With what the last `OnLayerResumeFrom` was given.
    virtual void OnFinishResumeAnimationFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) {}

    /// Reaches resident layers only, as any transition starts, and may be repeated: the name of the view that is
    /// coming.
    virtual void OnLayerTransitionEnterName(const std::string& /*viewName*/) {}

    /// Empty, with a warning, when there is no view.
    Ref<Properties> ViewProperties() const;

private:
    template <class Message>
    void OnOwn(std::function<void()> handler);
    void Listen();
    void HandleResume();
    void HandleResumeFrom(const LayerResumeFrom& message);
    void HandleFinishResume();
    void HandleTransition(const TransitionEnter& message);
    void Appear();

    Ref<View> view;
    Lifetime subscriptions;
    bool isInitializedOnce = false;
    bool isAppearOnce = false;
    bool isRestored = false;
    /// Once it has asked to go, it takes no notice of being uncovered.
    bool isLeaving = false;
    std::string currentResumeFromName;
    Ref<Properties> currentResumeFromProperties;
};

/// A screen whose arguments are a `T`. `Base` is `ViewLayer` or a layer class that its family shares.
template <class T, class Base = ViewLayer>
class ViewLayerOf : public Base {
public:
    /// A bag of another class, as from a link, is first replaced in the view by a `T` with the same entries.
    Ref<T> GetProperties() const
    {
        const Ref<Properties> bag = this->ViewProperties();
        if (!this->GetView())
            return nullptr;
        const Ref<T> typed = PropertiesAs<T>(bag);
        this->GetView()->Properties = typed;
        return typed;
    }
};

/// Keeps another canvas of a layer a fixed number of sorting steps above the layer's own.
class ViewLayerOffsetCanvas : public Component {
public:
    void OnWake() override;

private:
    Handle<ViewLayer> viewLayer;
    Handle<Canvas> canvas;
    int offset = 0;
    FIELDS(viewLayer, canvas, offset)
};

} // namespace Orvel
