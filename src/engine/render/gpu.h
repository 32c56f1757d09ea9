#pragma once

namespace Orvel {

/// Owns one GL object, made on first use. It may be destroyed on any thread, and may outlive its context.
class GpuObject {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    explicit GpuObject(Kind kind) : kind(kind) {}
    ~GpuObject() { Release(); }
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;

    /// Makes the object, and the context if need be. Answers whether it is new, and so still has to be filled.
    bool Create();
    bool Exists() const;
    unsigned Name() const { return name; }
    void Release();

    /// Hands back to GL what has been released since the last call.
    static void DeleteReleased();
    /// How many objects GL holds for us.
    static int LiveCount();

    /// How many frames the GPU copy of a texture, a mesh or a program that no drawing has used is kept before it is let
    /// go, to be made again when next drawn. While frames are drawn, half a minute at 60 frames a second, so that a
    /// screen shown again soon is not sent again. Without a window only stills draw, and what one sent (a battle drawn
    /// once for a popup's blurred backdrop takes some 40-60 MB of programs on a software renderer, the canvases' alone
    /// some 10-15 MB) serves only the stills taken with it, as those of one opening are: a sixth of a second. Kept two
    /// seconds, a popup opened every few seconds over a stage held them most of the time.
    static int FramesKeptUnused();
    static constexpr int FramesKeptWhileDrawing = 1800;
    static constexpr int FramesKeptForStills = 10;
    /// What a look is given to let go of every copy, those drawn in this very frame too: what a still without a window
    /// drew alone goes at the end of its frame (`Renderer`).
    static constexpr int KeepNone = -1;
    /// How often the unused copies are looked for: a second while frames are drawn, and within the time that a still's
    /// are kept without a window.
    static int FramesBetweenLooks();
    static constexpr int FramesBetweenLooksWhileDrawing = 60;

private:
    Kind kind;
    unsigned name = 0;
    int contextSerial = 0;
};

} // namespace Orvel
