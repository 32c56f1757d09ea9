#pragma once

#include "engine/scene/engine_object.h"
#include "view/properties.h"

namespace Orvel {

class Canvas;
class CanvasGroup;
class CanvasScaler;

/// The screen has turned, or is to.
struct ScreenOrientationMessage {
    bool IsPortrait = false;
};

/// The root of one of the scenes that draw a view. When it wakes it reports to the screen, which hands it to its view.
class Layer : public Component {
public:
    NESTED_ENUM(RuntimeRenderMode, ScreenSpaceCamera, WorldSpace);

    Handle<Canvas> CanvasPanel() const;
    Handle<CanvasGroup> CanvasPanelGroup() const;
    /// Empty when it has none.
    Handle<CanvasScaler> GetCanvasScaler() const;
    Vector2 RectSize() const { return GetRectTransform()->SizeDelta(); }

    /// It stays in its own scene, which becomes the active one and goes with it.
    bool IsAdditiveSceneLayer() const { return isAdditiveSceneLayer; }

    /// Its view's bag as it was when the load began.
    const Ref<Properties>& GetProperties();
    void SetProperties(Ref<Properties> value) { properties = std::move(value); }

    void ActivateInHiding() { SetActive(true); }
    void SetRuntimeRenderModeIfNeeded();

    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnScreenOrientationMessage(const ScreenOrientationMessage& message);

    bool isAdditiveSceneLayer = false;
    RuntimeRenderMode runtimeRenderMode = RuntimeRenderMode::ScreenSpaceCamera;
    FIELDS(isAdditiveSceneLayer, runtimeRenderMode)

    Handle<Scene> additiveScene;
    Ref<Properties> properties;
};

/// A component anywhere in a layer that holds its view back until it has loaded something.
class ILayerContentLoader {
public:
    virtual void OnLoadStart(Layer& layer) = 0;
    virtual bool HasLoaded() = 0;
    /// Just before the view enters.
    virtual void OnFinished() = 0;

protected:
    ~ILayerContentLoader() = default;
};

} // namespace Orvel
