/*
 * Pins down the format that Cryption reads and writes. The output is a block of initialisation
 * vector followed by AES-CBC ciphertext. A payload of more than 32 bytes is compressed and starts
 * with the marker "lz4b" and the original length in four bytes. PayloadOf opens this envelope and
 * Enciphered builds one around any payload, so tests can inspect or damage what lies inside.
 */
#include "core/settings/cryption.h"

#include "base/io/compression.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "tests/support/directories.h"

#include <gmock/gmock.h>

#include <cstring>

namespace Orvel {
namespace {

using namespace std::string_literals;

const std::string Key = "0123456789abcdef";

// Needs at least one full block in front, because the vector is taken from there; on shorter input
// substr throws.
std::string PayloadOf(const std::string& enciphered)
{
    return AesCbcDecrypt(enciphered.substr(AesBlockSize), Key, enciphered.substr(0, AesBlockSize));
}

// A constant vector is enough here, as decryption reads the vector from the data itself.
std::string Enciphered(const std::string& payload)
{
    const std::string iv(AesBlockSize, 'v');
    return iv + AesCbcEncrypt(payload, Key, iv);
}

TEST(Cryption, ReadsBackWhatItWroteAndCompressesFrom33Bytes)
{
    const Cryption cipher(Key);
    // The lengths 32 and 33 lie on either side of the compression limit. The text "lz4b" equals
    // the marker and must still come back as ordinary data.
    for (const std::string& data : {""s, "lz4b"s, std::string(32, 'a'), std::string(33, 'a'), RandomBytes(100'000)})
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(data)), data) << data.size();

    EXPECT_EQ(PayloadOf(cipher.Encrypt(std::string(32, 'a'))), std::string(32, 'a'));
    // Hexadecimal 21 is 33, the original length, stored with its lowest byte first.
    EXPECT_EQ(PayloadOf(cipher.Encrypt(std::string(33, 'a'))).substr(0, 8), "lz4b\x21\0\0\0"s);
    // A new vector for each call makes equal texts encipher differently.
    EXPECT_NE(cipher.Encrypt("same"), cipher.Encrypt("same"));
}

TEST(Cryption, AgreesWithTheOpensslCommand)
{
    const TemporaryDirectory folder;
    const auto openssl = [&](std::string_view direction, std::string_view iv, std::string_view input) {
        ReplaceFile(folder / "in", input);
        const std::string command = fmt::format("cd '{}' && openssl enc -aes-128-cbc {} -K {} -iv {} -in in -out out",
                                                folder.Path().string(), direction, ToHex(Key), ToHex(iv));
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadFile(folder / "out");
    };
    const Cryption cipher(Key);
    const std::string text(1000, 't');
    const std::string iv = RandomBytes(AesBlockSize);
    EXPECT_EQ(cipher.Decrypt(iv + openssl("-e", iv, text)), text);

    const std::string ours = cipher.Encrypt(text);
    // The command undoes the cipher alone. The 1000 bytes were compressed, so the 8 bytes of
    // marker and length are skipped before decompressing.
    const std::string payload = openssl("-d", ours.substr(0, AesBlockSize), ours.substr(AesBlockSize));
    EXPECT_EQ(Lz4Decompress(payload.substr(8), text.size()), text);
}

TEST(Cryption, RefusesDamagedData)
{
    const Cryption cipher(Key);
    EXPECT_THROW(cipher.Decrypt("short"), CryptoError);
    // Here the length field has one byte instead of four. The next payload claims -1 when read as
    // a signed number.
    EXPECT_THROW(cipher.Decrypt(Enciphered("lz4b\1")), CompressionError);
    EXPECT_THROW(cipher.Decrypt(Enciphered("lz4b\xff\xff\xff\xff")), CompressionError);
    // These bytes read as 0x02000001, or 33,554,433, one more than 32 MiB. The suffix s keeps the
    // zero bytes, at which a plain literal would end.
    EXPECT_THROW(cipher.Decrypt(Enciphered("lz4b\1\0\0\2"s)), CompressionError);
    EXPECT_THROW(cipher.DecryptText("not Base64"), CryptoError);
}

TEST(Cryption, APayloadHoldsUpTo32MiB)
{
    const Cryption cipher(Key);
    const std::string largest(32 << 20, 'z');
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(largest)).size(), largest.size());
    std::string payload = PayloadOf(cipher.Encrypt(largest));
    const int32_t claimed = (32 << 20) + 1;
    // Just the length at offset 4 is changed and the compressed data stays valid. Matching the
    // message proves that the length check refused it, not the decompressor.
    std::memcpy(payload.data() + 4, &claimed, sizeof(claimed));
    EXPECT_THAT([&] { cipher.Decrypt(Enciphered(payload)); },
                testing::ThrowsMessage<CompressionError>(testing::HasSubstr("no valid length")));
}

} // namespace
} // namespace Orvel
