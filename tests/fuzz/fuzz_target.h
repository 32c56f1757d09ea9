#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Orvel {

/// The sample content that the fuzz build made, beside its programs, and the tree that the build lies in.
std::filesystem::path ContentDirectory();
std::filesystem::path SourceDirectory();

/// Where a target's seed inputs come from, and where they go.
class Seeds {
public:
    Seeds(std::filesystem::path sourceDirectory, std::filesystem::path contentDirectory, std::filesystem::path into)
        : source(std::move(sourceDirectory)), content(std::move(contentDirectory)), into(std::move(into))
    {
    }

    /// The root of the source tree, and the sample content that the build made from its `assets`.
    const std::filesystem::path& Source() const { return source; }
    const std::filesystem::path& Content() const { return content; }

    void Add(std::string_view bytes);
    /// Every file under the folder whose name ends so, at most `limit` of them, each at most a megabyte.
    void AddFiles(const std::filesystem::path& folder, std::string_view ending, size_t limit = 400);
    /// Every file in the sample content's bundles whose name has `part` in it, after `prefix`. Only the game's program
    /// knows bundles.
    void AddBundled(std::string_view part, size_t limit = 400, std::string_view prefix = {});

private:
    std::filesystem::path source;
    std::filesystem::path content;
    std::filesystem::path into;
    size_t count = 0;
};

/// A reader of outside bytes as libFuzzer drives it. A target is called as its caller calls it, and lets through only
/// what that caller catches: anything else that escapes, like any crash, leak or hang, is a finding.
struct FuzzTarget {
    std::string_view name;
    std::function<void(std::string_view bytes)> run;
    std::function<void(Seeds& seeds)> seeds;
    /// Once, before the first input.
    std::function<void()> setUp = [] {};
};

struct FuzzRegistration {
    explicit FuzzRegistration(FuzzTarget target);
};

#define FUZZ_CONCATENATE_(a, b) a##b
#define FUZZ_CONCATENATE(a, b) FUZZ_CONCATENATE_(a, b)
/// Stands once in each target's file: `FUZZ_TARGET({.name = "json_value", .run = ..., .seeds = ...});`. Its
/// registration is numbered by the counter, not the line: two targets' files merged in one unit may place theirs on the
/// same line.
#define FUZZ_TARGET(...)                                                                                               \
    static const ::Orvel::FuzzRegistration FUZZ_CONCATENATE(fuzzTarget, __COUNTER__)                                   \
    {                                                                                                                  \
        ::Orvel::FuzzTarget __VA_ARGS__                                                                                \
    }

/// Runs `action` and lets through only the exceptions named.
template <class... Allowed, class Action>
void Tolerating(Action&& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        if (!(dynamic_cast<const Allowed*>(&error) || ...))
            throw;
    }
}

} // namespace Orvel
