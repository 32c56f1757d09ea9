#include "core/settings/account_manager.h"

#include "base/guid.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/log.h"
#include "core/settings/cryption.h"
#include "engine/services/application.h"

namespace Orvel {
namespace {

std::optional<std::string> ReadKey(const std::filesystem::path& path)
{
    const std::optional<std::string> enciphered = ReadFileIfExists(path);
    return enciphered ? std::optional(Cryption().DecryptText(*enciphered)) : std::nullopt;
}

void WriteKey(const std::filesystem::path& path, const std::optional<std::string>& value)
{
    if (value)
        ReplaceFile(path, Cryption().EncryptText(*value), FileAccess::OwnerOnly);
}

} // namespace

std::filesystem::path AuthKeys::KEYS_DIR_PATH()
{
    return Application::DataDirectory() / "auth";
}

std::string AuthKeys::GetEncodeName(const std::string& fileName, const std::string& envNameSuffix)
{
    return Sha1Hex(envNameSuffix.empty() ? fileName : fileName + "_" + envNameSuffix);
}

std::filesystem::path AuthKeys::GetPath(const std::string& fileName, const std::string& envNameSuffix)
{
    return KEYS_DIR_PATH() / GetEncodeName(fileName, envNameSuffix);
}

AuthKeys::KeyPair AuthKeys::Get(const std::string& envNameSuffix)
{
    KeyPair keys{ReadKey(GetPath(SECRETID_PATH, envNameSuffix)), ReadKey(GetPath(DEVICEID_PATH, envNameSuffix))};
    if (!keys.secretKey)
        keys.secretKey = NewGuid();
    return keys;
}

void AuthKeys::Set(const KeyPair& keys, const std::string& envNameSuffix)
{
    // The secret key first: a device id is of no use without it.
    WriteKey(GetPath(SECRETID_PATH, envNameSuffix), keys.secretKey);
    WriteKey(GetPath(DEVICEID_PATH, envNameSuffix), keys.deviceId);
}

void AuthKeys::Delete(const std::string& envNameSuffix)
{
    if (std::filesystem::remove(GetPath(SECRETID_PATH, envNameSuffix)))
        LogInfo("[{}] Deleted SecretKey. ", envNameSuffix);
    if (std::filesystem::remove(GetPath(DEVICEID_PATH, envNameSuffix)))
        LogInfo("[{}] Deleted DeviceId. ", envNameSuffix);
}

void AuthKeys::DeleteAll()
{
    std::filesystem::remove_all(KEYS_DIR_PATH());
}

Ref<IAccountManager> QethAccountManager::Create(Ref<IAccountManager> customManager)
{
    return customManager ? customManager : Ref<IAccountManager>(New<QethAccountManager>());
}

std::string QethAccountManager::GetSecretKey(const std::string& name)
{
    if (!cached.secretKey)
        cached = AuthKeys::Get(name);
    return *cached.secretKey;
}

std::optional<std::string> QethAccountManager::GetDeviceId(const std::string& name)
{
    if (!cached.secretKey)
        cached = AuthKeys::Get(name);
    return cached.deviceId;
}

void QethAccountManager::SetKeyPair(const std::string& name, const std::string& secretKey, const std::string& deviceId)
{
    AuthKeys::Set({secretKey, deviceId}, name);
    cached = AuthKeys::Get(name);
}

void QethAccountManager::SetDeviceId(const std::string& name, const std::string& deviceId)
{
    AuthKeys::Set({cached.secretKey, deviceId}, name);
    cached = AuthKeys::Get(name);
}

void QethAccountManager::Remove(const std::string& name)
{
    AuthKeys::Delete(name);
    Reset();
}

} // namespace Orvel
