#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// The cipher of the enciphered content files and of the device's credentials: an initialisation vector, then
/// AES-128-CBC over the data, which is LZ4-compressed first unless it is short.
class Cryption {
public:
    /// Begins a payload that is compressed.
    static constexpr std::string_view Signature = "lz4b";

    /// With the content key, which follows from the configuration keys "content.key1" and "content.key2".
    Cryption();
    /// With a key of 16 bytes.
    explicit Cryption(std::string key) : key(std::move(key)) {}
    ~Cryption();

    std::string Encrypt(std::string_view data) const;
    /// Throws `CryptoError` or `CompressionError` for the wrong key or damaged data, and for a payload that claims to
    /// hold more than 32 MiB.
    std::string Decrypt(std::string_view enciphered) const;

    /// The same, with the enciphered side in Base64.
    std::string EncryptText(std::string_view text) const;
    std::string DecryptText(std::string_view base64) const;

private:
    std::string key;
};

} // namespace Orvel
