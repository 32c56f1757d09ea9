#pragma once

#include "base/ref.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Orvel {

/// Keeps the two credentials by which the server knows this device. `name` is the environment's.
class IAccountManager {
public:
    virtual ~IAccountManager() = default;

    virtual std::string GetSecretKey(const std::string& name) = 0;
    /// Absent until the device has registered.
    virtual std::optional<std::string> GetDeviceId(const std::string& name) = 0;
    virtual void SetKeyPair(const std::string& name, const std::string& secretKey, const std::string& deviceId) = 0;
    virtual void SetDeviceId(const std::string& name, const std::string& deviceId) = 0;
    virtual void Remove(const std::string& name) = 0;
    /// Forgets what is held in memory.
    virtual void Reset() = 0;
};

/// The credentials' files: enciphered, readable by their owner alone, one pair for each environment.
namespace AuthKeys {

constexpr const char* SECRETID_PATH = "secretKey";
constexpr const char* DEVICEID_PATH = "deviceId";

struct KeyPair {
    std::optional<std::string> secretKey;
    std::optional<std::string> deviceId;
};

/// Where the files lie: the data folder's "auth".
std::filesystem::path KEYS_DIR_PATH();
std::string GetEncodeName(const std::string& fileName, const std::string& envNameSuffix);
std::filesystem::path GetPath(const std::string& fileName, const std::string& envNameSuffix);

/// With no secret key on disk, it makes a new one and does not write it.
KeyPair Get(const std::string& envNameSuffix);
/// Writes those of the two that are given.
void Set(const KeyPair& keys, const std::string& envNameSuffix);
void Delete(const std::string& envNameSuffix);
void DeleteAll();
/// Moves every file of the folder aside, as "auth.damaged" beside it (in place of one set aside before), so that the
/// device starts afresh while what could not be read is still there to be read.
void SetAllAside();

} // namespace AuthKeys

/// Reads the credential files once, whatever name is asked for afterwards. Main thread only.
class QethAccountManager final : public IAccountManager {
public:
    /// `customManager` if there is one, and otherwise a new one of these.
    static Ref<IAccountManager> Create(Ref<IAccountManager> customManager);

    std::string GetSecretKey(const std::string& name) override;
    std::optional<std::string> GetDeviceId(const std::string& name) override;
    void SetKeyPair(const std::string& name, const std::string& secretKey, const std::string& deviceId) override;
    /// Writes the secret key too, which until now may have been in memory only.
    void SetDeviceId(const std::string& name, const std::string& deviceId) override;
    void Remove(const std::string& name) override;
    void Reset() override { cached = {}; }

private:
    AuthKeys::KeyPair cached;
};

} // namespace Orvel
