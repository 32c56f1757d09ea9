#include "engine/render/gpu.h"

#include "engine/input/window.h"

#include <GLES3/gl3.h>

#include <mutex>
#include <vector>

namespace Orvel {
namespace {

struct Released {
    GpuObject::Kind kind;
    GLuint name;
    int contextSerial;
};

struct Ledger {
    std::mutex mutex;
    std::vector<Released> released;
    int liveCount = 0;
};

/// Never destroyed: static objects release their GL objects in no particular order.
Ledger& TheLedger()
{
    static Ledger& ledger = *new Ledger;
    return ledger;
}

GLuint Generate(GpuObject::Kind kind)
{
    GLuint name = 0;
    switch (kind) {
    case GpuObject::Kind::Texture: glGenTextures(1, &name); break;
    case GpuObject::Kind::Buffer: glGenBuffers(1, &name); break;
    case GpuObject::Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case GpuObject::Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case GpuObject::Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case GpuObject::Kind::Program: name = glCreateProgram(); break;
    }
    return name;
}

void Delete(GpuObject::Kind kind, GLuint name)
{
    switch (kind) {
    case GpuObject::Kind::Texture: glDeleteTextures(1, &name); break;
    case GpuObject::Kind::Buffer: glDeleteBuffers(1, &name); break;
    case GpuObject::Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GpuObject::Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GpuObject::Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GpuObject::Kind::Program: glDeleteProgram(name); break;
    }
}

bool IsCurrent(int contextSerial)
{
    return Window::HasContext() && contextSerial == Window::ContextSerial();
}

} // namespace

bool GpuObject::Create()
{
    if (Exists())
        return false;
    Release();
    Window::RequireContext();
    name = Generate(kind);
    contextSerial = Window::ContextSerial();
    ++TheLedger().liveCount;
    return true;
}

bool GpuObject::Exists() const
{
    return name != 0 && IsCurrent(contextSerial);
}

void GpuObject::Release()
{
    if (name == 0)
        return;
    const std::lock_guard lock(TheLedger().mutex);
    TheLedger().released.push_back({kind, std::exchange(name, 0), contextSerial});
}

void GpuObject::DeleteReleased()
{
    Ledger& ledger = TheLedger();
    const std::lock_guard lock(ledger.mutex);
    for (const Released& object : ledger.released) {
        if (IsCurrent(object.contextSerial))
            Delete(object.kind, object.name);
        --ledger.liveCount;
    }
    ledger.released.clear();
}

int GpuObject::LiveCount()
{
    DeleteReleased();
    return TheLedger().liveCount;
}

} // namespace Orvel
