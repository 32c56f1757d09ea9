#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Bytes travel as `std::string`.

namespace Orvel {

/// A key of the wrong size, the wrong key, or damaged data.
class CryptoError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

constexpr size_t AesBlockSize = 16;

/// From the system's secure generator.
std::string RandomBytes(size_t count);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// White space is passed over. Throws `FormatError` for anything else that is not padded Base64.
std::string FromBase64(std::string_view text);

/// 40 lower-case hexadecimal digits.
std::string Sha1Hex(std::string_view bytes);

/// AES-128 in CBC mode with PKCS7 padding. The key and the initialisation vector are one block long.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// Overwrites a secret with zeros in a way that the optimiser keeps.
void Wipe(std::string& secret);

} // namespace Orvel
