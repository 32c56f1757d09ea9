/*
 * Keeps each credential in its own enciphered file under a hashed name, and serves both from one
 * pair held in memory. A getter fills that pair through `AuthKeys` when it holds no secret key.
 * The setters write the files first and then read them back, so memory follows the disk.
 */
#include "core/settings/account_manager.h"

#include "base/guid.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/log.h"
#include "core/settings/cryption.h"
#include "engine/services/application.h"

namespace Orvel {
namespace {

// Each is kept twice, as the account is lost with it: a damaged or deleted file is read from its copy.
std::optional<std::string> ReadKey(const std::filesystem::path& path)
{
    return ReadFileKept(
        path, [](const std::string& enciphered) { return Cryption().DecryptText(enciphered); }, FileAccess::OwnerOnly);
}

void WriteKey(const std::filesystem::path& path, const std::optional<std::string>& value)
{
    // An absent value leaves the file as it was; it does not delete it.
    if (value)
        ReplaceFileKept(path, Cryption().EncryptText(*value), FileAccess::OwnerOnly);
}

bool DeleteKey(const std::filesystem::path& path)
{
    // The copy is removed in a statement of its own, because `||` would skip a second removal once
    // the first had succeeded. A copy left behind would bring the key back at the next read.
    const bool isCopyDeleted = std::filesystem::remove(KeptCopyOf(path));
    return std::filesystem::remove(path) || isCopyDeleted;
}

} // namespace

std::filesystem::path AuthKeys::KEYS_DIR_PATH()
{
    return Application::DataDirectory() / "auth";
}

std::string AuthKeys::GetEncodeName(const std::string& fileName, const std::string& envNameSuffix)
{
    // "deviceId" with the suffix "review" is hashed as "deviceId_review". Any change here leaves
    // the files already written unfindable.
    return Sha1Hex(envNameSuffix.empty() ? fileName : fileName + "_" + envNameSuffix);
}

std::filesystem::path AuthKeys::GetPath(const std::string& fileName, const std::string& envNameSuffix)
{
    return KEYS_DIR_PATH() / GetEncodeName(fileName, envNameSuffix);
}

AuthKeys::KeyPair AuthKeys::Get(const std::string& envNameSuffix)
{
    KeyPair keys{ReadKey(GetPath(SECRETID_PATH, envNameSuffix)), ReadKey(GetPath(DEVICEID_PATH, envNameSuffix))};
    // Without a file, two calls give two different keys, so the caller has to hold on to the pair.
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
    if (DeleteKey(GetPath(SECRETID_PATH, envNameSuffix)))
        LogInfo("[{}] Deleted SecretKey. ", envNameSuffix);
    if (DeleteKey(GetPath(DEVICEID_PATH, envNameSuffix)))
        LogInfo("[{}] Deleted DeviceId. ", envNameSuffix);
}

void AuthKeys::DeleteAll()
{
    std::filesystem::remove_all(KEYS_DIR_PATH());
}

void AuthKeys::SetAllAside()
{
    std::filesystem::path aside = KEYS_DIR_PATH();
    aside += ".damaged";
    // An older folder has to go first, since a rename onto a folder with files in it fails.
    std::filesystem::remove_all(aside);
    std::filesystem::rename(KEYS_DIR_PATH(), aside);
    LogWarning("The device's credentials could not be read, and have been set aside as {}", aside.string());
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
    // The secret key tells whether the pair is loaded, as `AuthKeys::Get` always fills it. The
    // device id may rightly be absent.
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
    // With nothing cached, the secret key is absent here and its file stays untouched.
    AuthKeys::Set({cached.secretKey, deviceId}, name);
    cached = AuthKeys::Get(name);
}

void QethAccountManager::Remove(const std::string& name)
{
    AuthKeys::Delete(name);
    Reset();
}

} // namespace Orvel
