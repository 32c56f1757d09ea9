#include "engine/services/device.h"

#include "base/io/files.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"

#include <GLES3/gl3.h>
#include <SDL_cpuinfo.h>
#include <SDL_platform.h>
#include <SDL_power.h>
#include <atomic>
#include <condition_variable>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/utsname.h>
#include <thread>

namespace Orvel {
namespace {

constexpr const char* Unknown = "Unknown";

const ConfigKey<std::string> GraphicsNameKey("device.graphics_name", "");
const ConfigKey<int> FreeMegabytesKey("device.free_megabytes", -1);

/// The rest of the first line that begins with `label`.
std::string SystemText(const char* file, std::string_view label)
{
    try {
        for (const std::string& line : Split(ReadFile(file), '\n', SplitOptions::RemoveEmptyEntries)) {
            if (line.starts_with(label))
                return Trim(line.substr(label.size()), " \t:");
        }
    } catch (const std::filesystem::filesystem_error&) {
        // Containers and virtual machines hide some of these files.
    }
    return Unknown;
}

std::string GraphicsText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : Unknown;
}

NetworkReachability PollReachability()
{
    ifaddrs* links = nullptr;
    if (getifaddrs(&links) != 0)
        return NetworkReachability::NotReachable;
    // Loopback counts, since the servers may be on this machine.
    bool isConnected = false;
    for (const ifaddrs* link = links; link; link = link->ifa_next)
        isConnected |= (link->ifa_flags & IFF_RUNNING) != 0;
    freeifaddrs(links);
    return isConnected ? NetworkReachability::LocalAreaNetwork : NetworkReachability::NotReachable;
}

/// Asks the system in a thread of its own, since it walks every link, which is too slow for a frame. The worker pool is
/// not used: what waits for its work to end would wait for this too.
class ReachabilityPoll {
public:
    ReachabilityPoll() : known(PollReachability()), thread([this](std::stop_token stop) { Serve(stop); }) {}

    /// What the last walk found. Starts the next one, unless one is under way.
    NetworkReachability Ask()
    {
        {
            const std::lock_guard lock(mutex);
            isWanted = true;
        }
        changed.notify_one();
        return known;
    }

private:
    void Serve(std::stop_token stop)
    {
        std::unique_lock lock(mutex);
        while (changed.wait(lock, stop, [this] { return isWanted; })) {
            isWanted = false;
            lock.unlock();
            known = PollReachability();
            lock.lock();
        }
    }

    std::atomic<NetworkReachability> known;
    std::mutex mutex;
    std::condition_variable_any changed;
    bool isWanted = false;
    /// Last, so that it stops before the rest goes.
    std::jthread thread;
};

} // namespace

std::string Device::PlatformName()
{
    return SDL_GetPlatform();
}

std::string Device::OperatingSystem()
{
    utsname system{};
    return uname(&system) == 0 ? fmt::format("{} {}", system.sysname, system.release) : Unknown;
}

std::string Device::Model()
{
    static const std::string model = SystemText("/sys/class/dmi/id/product_name", "");
    return model;
}

std::string Device::ProcessorType()
{
    static const std::string processor = SystemText("/proc/cpuinfo", "model name");
    return processor;
}

int Device::ProcessorCount()
{
    return SDL_GetCPUCount();
}

int Device::ProcessorMegahertz()
{
    return RoundToInt(TryParseUtils::TryParseToDouble(SystemText("/proc/cpuinfo", "cpu MHz")).value_or(0));
}

int Device::MemoryMegabytes()
{
    return SDL_GetSystemRAM();
}

std::string Device::GraphicsVendor()
{
    return GraphicsText(GL_VENDOR);
}

std::string Device::GraphicsName()
{
    const std::string configured = GraphicsNameKey.Get();
    return configured.empty() ? GraphicsText(GL_RENDERER) : configured;
}

int64_t Device::FreeStorageMegabytes()
{
    if (const int configured = FreeMegabytesKey.Get(); configured >= 0)
        return configured;
    return static_cast<int64_t>(std::filesystem::space(Application::DataDirectory()).available / 1'000'000);
}

float Device::BatteryLevel()
{
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? -1.0f : static_cast<float>(percent) / 100;
}

BatteryStatus Device::Battery()
{
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
    case SDL_POWERSTATE_CHARGING: return BatteryStatus::Charging;
    case SDL_POWERSTATE_ON_BATTERY: return BatteryStatus::Discharging;
    case SDL_POWERSTATE_CHARGED: return BatteryStatus::Full;
    default: return BatteryStatus::Unknown;
    }
}

NetworkReachability Device::Reachability()
{
    static ReachabilityPoll poll;
    return poll.Ask();
}

} // namespace Orvel
