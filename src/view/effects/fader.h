#pragma once

#include "engine/ui/graphics/image.h"

namespace Orvel {

/// Something that can cover the screen by degrees.
class IFadeWorker {
public:
    /// From 0, clear, to 1, covered.
    virtual float Range() const = 0;
    virtual void SetRange(float range) = 0;

protected:
    ~IFadeWorker() = default;
};

/// Covers with its colour. With a texture, the light parts of that are covered first.
class FadeImage final : public RawImage, public IFadeWorker {
public:
    float Range() const override { return range; }
    void SetRange(float value) override;
    /// Of the texture that the layout gave it.
    const std::string& SerializedTextureName() const { return serializedTextureName; }

    void OnWake() override;

private:
    float range = 0;
    FIELDS_WITH_BASE(RawImage, range)

    std::string serializedTextureName;
};

/// Covers with all that is under its node, by fading that in.
class FadeUI final : public Component, public IFadeWorker {
public:
    float Range() const override;
    void SetRange(float range) override;
};

/// Covers and uncovers the screen, in real time. A fade goes on from wherever the last one has got to.
class Fader : public Component {
public:
    RoutineHandle FadeOut(float time, std::function<void()> action = {})
    {
        return StartFade(1, time, std::move(action));
    }
    RoutineHandle FadeIn(float time, std::function<void()> action = {})
    {
        return StartFade(0, time, std::move(action));
    }

    /// Empty when it has neither kind.
    Handle<IFadeWorker> FadeWorker() const;

    Color CurrentFadeColor() const { return fadeImage ? fadeImage->GetColor() : Color::White(); }
    void ChangeFadeImageColor(Color color);
    /// These are empty when there is no texture.
    std::string SerializedMaskTextureName() const { return fadeImage ? fadeImage->SerializedTextureName() : ""; }
    std::string CurrentMaskTextureName() const;
    /// An empty one is ignored.
    void ChangeFadeImageTexture(Ref<Texture> texture);
    /// One of the built-in fade textures, by name.
    void LoadMaskTexture(std::string_view name);

private:
    RoutineHandle StartFade(float target, float time, std::function<void()> action);
    Routine Fade(float target, float time, std::function<void()> action);

    OptionalHandle<FadeImage> fadeImage;
    OptionalHandle<FadeUI> fadeUi;
    FIELDS(fadeImage, fadeUi)
};

} // namespace Orvel
