/*
 * Checks how AppService selects an environment and keeps a secret key and a device id for it. The
 * two values are enciphered in separate files under the data directory, and their names carry the
 * environment, so switching environments switches pairs. The key exists in memory first and is
 * written once a device id is registered.
 */
#include "core/settings/app_service.h"

#include "base/io/crypto.h"
#include "base/io/files.h"
#include "core/settings/account_manager.h"
#include "core/settings/cryption.h"
#include "engine/services/application.h"
#include "tests/support/api_test.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;

class AppServiceTest : public ApiTest {
protected:
    // The builder can take the environments once; adding them again throws, as a later test
    // expects.
    AppServiceTest() { Environment::AddEnvironments(builder); }

    // The file name on disk is the SHA-1 of the entry's name in hexadecimal, so the plain name
    // does not appear in the directory.
    static fs::path FileOf(std::string_view name) { return Application::DataDirectory() / "auth" / Sha1Hex(name); }

    ConfigurationBuilder builder;
};

TEST_F(AppServiceTest, HasNoCredentialsWithoutAConfiguration)
{
    // From here on there is no configuration. Setting and deleting must then do nothing, without
    // even creating the key directory.
    Engine::Shutdown();

    AppService::SetRegisterDeviceId("ignored");
    AppService::DeleteKeys();

    EXPECT_FALSE(AppService::Initialized());
    EXPECT_FALSE(AppService::GetSecretKey());
    EXPECT_FALSE(fs::exists(AuthKeys::KEYS_DIR_PATH()));
}

TEST_F(AppServiceTest, TakesTheNamedEnvironmentOrTheFirst)
{
    AppService::Initialize(builder);
    EXPECT_EQ(Environment::Current.ShortName, "-r");
    EXPECT_EQ(Environment::Current.AppSrvUrl(), "https://review-app.localhost:0");

    // An unknown name throws and leaves the environment chosen before in place, as the last
    // expectation confirms.
    EXPECT_THROW(AppService::Initialize(builder, "staging"), std::out_of_range);
    EXPECT_THROW(Environment::AddEnvironments(builder), std::invalid_argument);
    EXPECT_EQ(AppService::Configuration().EnvName, "review");
}

TEST_F(AppServiceTest, TheSecretKeyReachesTheDiskWithTheDeviceIdEncipheredAndPrivate)
{
    const std::string secretKey = AppService::GetSecretKey().value();
    EXPECT_FALSE(AppService::GetDeviceId());
    // Asking for the key has produced one but has not written it. The file appears with the
    // registration below.
    EXPECT_FALSE(fs::exists(FileOf("secretKey_production")));

    AppService::SetRegisterDeviceId("device-1");
    AppService::Reset();

    EXPECT_EQ(AppService::GetSecretKey(), secretKey);
    EXPECT_EQ(AppService::GetDeviceId(), "device-1");
    EXPECT_EQ(Cryption().DecryptText(ReadFile(FileOf("secretKey_production"))), secretKey);
    for (const char* name : {"secretKey_production", "deviceId_production"})
        EXPECT_EQ(fs::status(FileOf(name)).permissions(), fs::perms::owner_read | fs::perms::owner_write) << name;
}

TEST_F(AppServiceTest, EachEnvironmentHasItsOwnPair)
{
    const auto productionKey = AppService::GetSecretKey();
    AppService::SetRegisterDeviceId("in production");

    AppService::Initialize(builder, "review");
    EXPECT_FALSE(AppService::GetDeviceId());
    AppService::SetRegisterDeviceId("in review");
    // The deletion covers the current environment alone: production's id and key are still there
    // after switching back.
    AppService::DeleteKeys();
    EXPECT_FALSE(AppService::GetDeviceId());

    AppService::Initialize(builder, "production");
    EXPECT_EQ(AppService::GetDeviceId(), "in production");
    EXPECT_EQ(AppService::GetSecretKey(), productionKey);
}

} // namespace
} // namespace Orvel
