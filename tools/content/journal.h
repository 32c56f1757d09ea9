#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Orvel {

/// What each step of the last build read and gave, so that a step whose inputs are the same need not run again.
class Journal {
public:
    struct Step {
        /// Of the inputs as they were.
        std::string digest;
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;
    };

    explicit Journal(std::filesystem::path file);

    /// Null when the last build had no such step.
    const Step* Find(std::string_view name) const;

    void Record(std::string name, Step step);

    /// Keeps the steps of the last build too, for one that stopped before it reached them.
    void SaveUnfinished();
    void Save() const;

private:
    std::filesystem::path file;
    std::map<std::string, Step, std::less<>> previous;
    std::map<std::string, Step, std::less<>> current;
};

} // namespace Orvel
