#include "core/settings/cryption.h"

#include "base/io/compression.h"
#include "base/io/crypto.h"
#include "base/text/format.h"
#include "engine/services/config_file.h"

#include <bit>

namespace Orvel {
namespace {

/// In Base64. The first is the content key, enciphered with the second.
const ConfigKey<std::string> Key1("content.key1");
const ConfigKey<std::string> Key2("content.key2");

constexpr size_t ShortestCompressed = 33;
/// What a payload may claim to hold once decompressed, which is what would be allocated for it. The largest file that
/// is enciphered, the master data pack, is some megabytes.
constexpr int32_t MaxDataSize = 32 << 20;
constexpr size_t CompressedHeaderSize = Cryption::Signature.size() + sizeof(int32_t);

static_assert(std::endian::native == std::endian::little, "The length of a payload is copied as it lies in memory");

std::string Compress(std::string_view data)
{
    if (data.size() > MaxDataSize)
        throw CompressionError("The data is too large to be read back.");
    const auto size = std::bit_cast<std::array<char, sizeof(int32_t)>>(static_cast<int32_t>(data.size()));
    return std::string(Cryption::Signature) + std::string(size.begin(), size.end()) + Lz4Compress(data);
}

std::string Decompress(std::string_view payload)
{
    int32_t size = -1;
    if (payload.size() >= CompressedHeaderSize)
        std::memcpy(&size, payload.data() + Cryption::Signature.size(), sizeof size);
    if (size < 0 || size > MaxDataSize)
        throw CompressionError("The compressed payload has no valid length.");
    return Lz4Decompress(payload.substr(CompressedHeaderSize), size);
}

} // namespace

Cryption::Cryption() : key(Cryption(FromBase64(Key2.Get())).DecryptText(Key1.Get())) {}

Cryption::~Cryption()
{
    Wipe(key);
}

std::string Cryption::Encrypt(std::string_view data) const
{
    // Short data that happens to begin with the signature would not read back as it was.
    const bool compress = data.size() >= ShortestCompressed || data.starts_with(Signature);
    const std::string iv = RandomBytes(AesBlockSize);
    return iv + AesCbcEncrypt(compress ? Compress(data) : data, key, iv);
}

std::string Cryption::Decrypt(std::string_view enciphered) const
{
    if (enciphered.size() < AesBlockSize)
        throw CryptoError("The enciphered data is cut short.");
    std::string payload = AesCbcDecrypt(enciphered.substr(AesBlockSize), key, enciphered.substr(0, AesBlockSize));
    return payload.starts_with(Signature) ? Decompress(payload) : std::move(payload);
}

std::string Cryption::EncryptText(std::string_view text) const
{
    return ToBase64(Encrypt(text));
}

std::string Cryption::DecryptText(std::string_view base64) const
{
    std::string enciphered;
    try {
        enciphered = FromBase64(base64);
    } catch (const FormatError&) {
        // Damaged data, like any other: the device's credentials are read with this.
        throw CryptoError("The enciphered text is not Base64.");
    }
    return Decrypt(enciphered);
}

} // namespace Orvel
