#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvel {

/// What a build's inputs look like without reading them. When it is what the last build saw, nothing that the stamp
/// stands for has changed.
struct Glance {
    /// The size, time of change and file number of each file that the program has mapped (its code, which holds the
    /// schemas, views and components), with what it registers while it runs.
    std::string program;
    /// The same of each source file.
    std::string sources;
};

/// Empty when a glance cannot be sure: a source changed so lately that a second change within the same tick of the
/// file system's clock would keep its time, or a file of the program has been replaced since it was mapped.
std::optional<Glance> GlanceAtInputs(const std::filesystem::path& assets, const std::string& registered);

/// A glance that a build kept beside its output, with the digest of the sources that it read and the stamp it found.
struct GlanceRecord {
    Glance glance;
    std::string sourcesDigest;
    std::string stamp;
};

/// Empty when there is none, or it is not one.
std::optional<GlanceRecord> ReadGlance(const std::filesystem::path& file);
void WriteGlance(const std::filesystem::path& file, const GlanceRecord& record);

} // namespace Orvel
