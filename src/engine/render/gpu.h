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

private:
    Kind kind;
    unsigned name = 0;
    int contextSerial = 0;
};

} // namespace Orvel
