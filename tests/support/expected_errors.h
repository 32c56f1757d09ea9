#pragma once

#include <string>
#include <vector>

namespace Orvel {

/// Any error in the log fails the test that is running, unless one of these is alive and the error contains its text.
/// It fails the test in its turn if no such error has come by the time it goes out of scope.
class ExpectedErrors {
public:
    explicit ExpectedErrors(std::string text);
    /// Claims such errors, if any come, without asking for one.
    static ExpectedErrors Perhaps(std::string text);
    ~ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;

    std::vector<std::string> Messages() const;
    size_t Count() const { return Messages().size(); }

    /// Hands a logged error to the innermost expectation that wants it. Answers whether there was one.
    static bool Claim(std::string_view message);

private:
    ExpectedErrors(std::string text, bool isRequired);

    std::string text;
    bool isRequired = true;
    std::vector<std::string> messages;
};

} // namespace Orvel
