#include "base/io/crypto.h"

#include "base/text/format.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace Orvel {
namespace {

const unsigned char* BytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* BufferOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

/// The library counts in `int`, and its output may be longer than its input.
int CipherLength(size_t size)
{
    if (size > INT32_MAX / 2)
        throw CryptoError("The data is too long.");
    return static_cast<int>(size);
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt)
{
    if (key.size() != AesBlockSize || iv.size() != AesBlockSize)
        throw CryptoError("The key and the initialisation vector must be 16 bytes long.");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    std::string output(input.size() + AesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, BytesOf(key), BytesOf(iv), encrypt) ||
        !EVP_CipherUpdate(context.get(), BufferOf(output), &body, BytesOf(input), CipherLength(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), BufferOf(output) + body, &tail))
        throw CryptoError("The data is damaged, or was enciphered under another key.");
    output.resize(body + tail);
    return output;
}

} // namespace

std::string RandomBytes(size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(BufferOf(bytes), CipherLength(count)) != 1)
        throw CryptoError("The system has no random numbers to give.");
    return bytes;
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes)
        text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

std::string ToBase64(std::string_view bytes)
{
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(BufferOf(text), BytesOf(bytes), CipherLength(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    const auto isDigit = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; };
    if (digits.size() % 4 != 0 || !std::all_of(digits.begin(), digits.end() - padding, isDigit))
        throw FormatError("The text is not Base64.");

    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(BufferOf(bytes), BytesOf(digits), CipherLength(digits.size()));
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Sha1Hex(std::string_view bytes)
{
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    SHA1(BytesOf(bytes), bytes.size(), BufferOf(digest));
    return ToHex(digest);
}

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv)
{
    return RunAes(plain, key, iv, true);
}

std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv)
{
    return RunAes(cipher, key, iv, false);
}

void Wipe(std::string& secret)
{
    OPENSSL_cleanse(secret.data(), secret.size());
}

} // namespace Orvel
