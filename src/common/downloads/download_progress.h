#pragma once

#include "base/ref.h"

#include <map>

namespace Orvel {

class Downloader;

/// Adds up every download that it has seen running, so that those which have ended keep counting.
class DownloadProgress {
public:
    /// From 0 to 1. Call it every frame.
    float Sample();
    void Clear() { downloaders.clear(); }

private:
    std::map<const Downloader*, Ref<Downloader>> downloaders;
};

} // namespace Orvel
