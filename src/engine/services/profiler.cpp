/*
 * Reads the allocator's figures and, at the end of a frame, may append them to a capture file. The
 * setters only change the shared `Capture` or close its file; `WriteFrame` opens it, once both
 * switches are on and a path is set. Opening truncates, so switching off and on again restarts the
 * capture at the same path.
 */
#include "engine/services/profiler.h"

#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <fstream>
#include <malloc.h>

namespace Orvel::Profiler {
namespace {

struct Capture {
    std::filesystem::path path;
    std::ofstream file;
    bool isBinaryLog = false;
    bool isEnabled = false;
    int frames = 0;
};

Capture& Current()
{
    static Capture capture;
    return capture;
}

// The argument's type fixes the field's width: a record takes 4 + 4 + 3 * 8 = 32 bytes.
template <class T>
void Put(std::ofstream& file, T value)
{
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void WriteFrame()
{
    Capture& capture = Current();
    if (!capture.isEnabled || !capture.isBinaryLog || capture.path.empty())
        return;
    if (!capture.file.is_open()) {
        capture.file.open(capture.path, std::ios::binary | std::ios::trunc);
        capture.file.write(CaptureMagic, sizeof CaptureMagic);
        capture.frames = 0;
    }
    const MemoryCounters memory = Memory();
    Put(capture.file, Time::FrameCount());
    Put(capture.file, Time::UnscaledDelta());
    Put(capture.file, memory.TotalAllocated);
    Put(capture.file, memory.TotalReserved);
    Put(capture.file, memory.TotalUnusedReserved);
    ++capture.frames;
}

const FrameHook capture(FramePhase::EndOfFrame, &WriteFrame);

void Close()
{
    Capture& capture = Current();
    if (capture.file.is_open())
        capture.file.close();
}

} // namespace

MemoryCounters Memory()
{
    const struct mallinfo2 info = mallinfo2();
    MemoryCounters counters;
    // Mapped blocks lie outside the arena, so both sums add `hblkhd`: 70 used and 30 free of 100,
    // plus 50 mapped, give 120, 150 and 30.
    counters.TotalAllocated = static_cast<int64_t>(info.uordblks + info.hblkhd);
    counters.TotalReserved = static_cast<int64_t>(info.arena + info.hblkhd);
    counters.TotalUnusedReserved = static_cast<int64_t>(info.fordblks);
    return counters;
}

void SetLogFile(const std::filesystem::path& path)
{
    // Without this, records would keep going to the old file, as `WriteFrame` opens one only when
    // none is open.
    Close();
    Current().path = path;
}

void EnableBinaryLog(bool isEnabled)
{
    Current().isBinaryLog = isEnabled;
    if (!isEnabled)
        Close();
}

void SetEnabled(bool isEnabled)
{
    Current().isEnabled = isEnabled;
    if (!isEnabled)
        Close();
}

bool IsEnabled()
{
    return Current().isEnabled;
}

} // namespace Orvel::Profiler
