#include "base/log.h"
#include "tests/support/expected_errors.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    using namespace Orvel;

    testing::InitGoogleMock(&argc, argv);
    const LogListener failOnErrors([](LogSeverity severity, std::string_view message) {
        if (severity == LogSeverity::Error && !ExpectedErrors::Claim(message))
            ADD_FAILURE() << "Unexpected error in the log: " << message;
    });
    return RUN_ALL_TESTS();
}
