/*
 * Keeps the live expectations in one list, newest first, and gives each claimed error to the first
 * whose text it contains; one mutex guards the list and the gathered messages.
 */
#include "tests/support/expected_errors.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvel {
namespace {

std::mutex mutex;
std::vector<ExpectedErrors*> expectations;

} // namespace

ExpectedErrors::ExpectedErrors(std::string text) : ExpectedErrors(std::move(text), true) {}

ExpectedErrors ExpectedErrors::Perhaps(std::string text)
{
    // Built directly in the caller's object, with no copy or move, so the address that the
    // constructor lists stays valid.
    return ExpectedErrors(std::move(text), false);
}

ExpectedErrors::ExpectedErrors(std::string text, bool isRequired) : text(std::move(text)), isRequired(isRequired)
{
    const std::lock_guard lock(mutex);
    expectations.insert(expectations.begin(), this);
}

ExpectedErrors::~ExpectedErrors()
{
    const std::lock_guard lock(mutex);
    std::erase(expectations, this);
    EXPECT_TRUE(!isRequired || !messages.empty()) << "No error containing \"" << text << "\" was logged";
}

std::vector<std::string> ExpectedErrors::Messages() const
{
    const std::lock_guard lock(mutex);
    return messages;
}

bool ExpectedErrors::Claim(std::string_view message)
{
    const std::lock_guard lock(mutex);
    for (ExpectedErrors* expectation : expectations) {
        if (message.find(expectation->text) != std::string_view::npos) {
            // Only one expectation records the message: of two with the same text, the older gets
            // none while the newer lives.
            expectation->messages.emplace_back(message);
            return true;
        }
    }
    return false;
}

} // namespace Orvel
