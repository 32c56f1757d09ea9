#pragma once

#include "engine/routine/routine.h"

#include <filesystem>

namespace Orvel {

/// Waits until the file is there, or for that much real time.
class WaitForFileExists final : public Wait {
public:
    WaitForFileExists(std::filesystem::path filePath, float timeoutSec)
        : FilePath(std::move(filePath)), timeoutTime(Time::RealSinceStartup() + timeoutSec)
    {
    }

    bool KeepWaiting() override
    {
        std::error_code unreadable;
        IsCompletedFile = std::filesystem::is_regular_file(FilePath, unreadable);
        return !IsCompletedFile && Time::RealSinceStartup() < timeoutTime;
    }

    std::filesystem::path FilePath;
    bool IsCompletedFile = false;

private:
    double timeoutTime;
};

/// Waits until the request's `IsDone`, or for that much real time. With no request it waits for ever.
template <class WebRequest>
class WaitForRequest final : public Wait {
public:
    WaitForRequest(Ref<WebRequest> request, float timeoutSec)
        : Request(std::move(request)), timeoutTime(Time::RealSinceStartup() + timeoutSec)
    {
    }

    bool KeepWaiting() override
    {
        if (!Request)
            return true;
        IsCompleted = Request->IsDone();
        return !IsCompleted && Time::RealSinceStartup() < timeoutTime;
    }

    Ref<WebRequest> Request;
    bool IsCompleted = false;

private:
    double timeoutTime;
};

} // namespace Orvel
