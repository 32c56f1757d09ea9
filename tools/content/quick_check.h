#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvel {

/// What a build's inputs look like without reading them: the size, time of change and file number of each source file
/// and of each file that the program has mapped (its code, which holds the schemas, views and components), with what
/// is registered while it runs. When it is what the last build saw, nothing that the stamp stands for has changed.
///
/// Empty when a glance cannot be sure: a source changed so lately that a second change within the same tick of the
/// file system's clock would keep its time, or a file of the program has been replaced since it was mapped.
std::optional<std::string> GlanceAtInputs(const std::filesystem::path& assets, const std::string& registered);

} // namespace Orvel
