#include "engine/render/gpu.h"

#include "engine/input/window.h"
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <mutex>
#include <utility>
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

/// How many empty batches `LetDriverGoOfTargets` draws: enough to take the place of every batch that a busy screen had
/// in flight at once.
constexpr int EmptyBatches = 64;

/// The software driver keeps each batch of drawing that it has done, and the textures that it drew with, until a new
/// batch takes its place; a new one takes the first place that is free. The batches of a busy screen, where many were
/// in flight at once, then keep a closed screen's render targets for as long as the screens after it draw little, in a
/// window as without one: the member top's two full-screen targets stayed held some minutes at the home. A run of empty
/// batches of one pixel, each sent on before the next, takes the places of the old ones, which lets go of what they
/// held; other drivers see a few clears of one pixel. The pixel is the context's own, and kept out of the count of
/// live objects.
void LetDriverGoOfTargets()
{
    static GLuint texture = 0;
    static GLuint framebuffer = 0;
    static int serial = 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (serial != Window::ContextSerial()) {
        GLint boundTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        serial = Window::ContextSerial();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLboolean isScissored = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (int batch = 0; batch < EmptyBatches; ++batch) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    if (isScissored)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

} // namespace

bool GpuObject::Create()
{
    if (Exists())
        return false;
    Release();
    Window::RequireContext();
    // The driver's batches are all made as the context starts, as the first busy screen would make them anyway, so
    // that letting go of a target later makes none: a figure of the heap would take them for growth.
    static int readiedSerial = 0;
    if (std::exchange(readiedSerial, Window::ContextSerial()) != Window::ContextSerial())
        LetDriverGoOfTargets();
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
    bool isTargetDeleted = false;
    {
        const std::lock_guard lock(ledger.mutex);
        for (const Released& object : ledger.released) {
            if (IsCurrent(object.contextSerial)) {
                Delete(object.kind, object.name);
                isTargetDeleted |= object.kind == Kind::Framebuffer;
            }
            --ledger.liveCount;
        }
        ledger.released.clear();
    }
    if (isTargetDeleted)
        LetDriverGoOfTargets();
}

int GpuObject::LiveCount()
{
    DeleteReleased();
    return TheLedger().liveCount;
}

int GpuObject::FramesKeptUnused()
{
    return Renderer::DrawsFrames() ? FramesKeptWhileDrawing : FramesKeptForStills;
}

int GpuObject::FramesBetweenLooks()
{
    return Renderer::DrawsFrames() ? FramesBetweenLooksWhileDrawing : FramesKeptForStills / 2;
}

} // namespace Orvel
