#pragma once

#include "tools/content/sources.h"

#include <functional>

namespace Orvel {

/// A file that a generator can make.
struct Product {
    /// Begins with "builtin/", "bundles/", "raws/" or "scrambles/", and has the extension of what is made.
    std::string path;
    /// Everything that the bytes depend on, in any form. A recipe is made once and then found in the cache.
    std::string recipe;
    /// Runs on any thread, beside others. Without it the recipe itself is the file.
    std::function<std::string(const std::string& recipe)> make;
};

/// Turns each source file of one extension into products. Defining one is all it takes to plug it in:
///
///     const Generator tunes(".tune", 1, [](Source& source) {
///         return std::vector<Product>{{source.PathWithExtension(".ogg"), source.Content(), &Synthesise}};
///     });
///
/// Planning should be quick and leave the work to `make`. Both report a fault by throwing.
struct Generator {
    using Plan = std::function<std::vector<Product>(Source& source)>;

    /// Raise `version` whenever the same source would now give other bytes.
    Generator(std::string_view extension, int version, Plan plan);
    /// One that a test makes for itself is gone with it, and no part of another build.
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    /// By extension.
    static const std::map<std::string_view, const Generator*>& All();

    /// The extension and the version.
    const std::string name;
    const Plan plan;
};

} // namespace Orvel
