#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvel::Development {

/// Where the tools leave their files for the team: measures, captures, replays. The drive handler derives from it and
/// registers itself; the tools find it through the component locator, and fail their uploads when there is none.
class SharedDrive : public Component {
public:
    using Done = std::function<void(bool isSuccess)>;

    /// `path` begins with the drive's folder of the tools. `done` is called once, on the main thread.
    virtual void UploadFile(std::string path, std::vector<uint8_t> bytes, Done done) = 0;
};

} // namespace Orvel::Development
