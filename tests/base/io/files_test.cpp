#include "base/guid.h"
#include "base/io/compression.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/io/url.h"
#include "base/text/format.h"
#include "tests/support/directories.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;

TEST(Files, ReplacingLeavesNoDraftBehindEvenWhenItFails)
{
    const TemporaryDirectory directory;
    ReplaceFile(directory / "auth/key", "old");
    ReplaceFile(directory / "auth/key", "new", FileAccess::OwnerOnly);
    EXPECT_EQ(ReadFile(directory / "auth/key"), "new");
    EXPECT_EQ(fs::status(directory / "auth/key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_THROW(ReplaceFile(directory / "auth", "over a directory"), fs::filesystem_error);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(directory.Path()), {}), 2);
    EXPECT_EQ(ReadFileIfExists(directory / "absent"), std::nullopt);
}

// What a file's bytes take is kept as long as they are: a bundle stays read while its screen lasts.
TEST(Files, AFileIsReadIntoNoMoreThanItsSize)
{
    const TemporaryDirectory directory;
    for (const size_t size : {size_t{1}, size_t{65536}, size_t{300000}}) {
        const std::string written(size, 'b');
        ReplaceFile(directory / "bundle", written);
        const std::string read = ReadFile(directory / "bundle");
        EXPECT_EQ(read, written);
        EXPECT_LT(read.capacity(), std::max<size_t>(size + size / 100, 16)) << size;
    }
}

TEST(Files, AMappedFileShowsItsBytesAgainAfterLettingGoOfThem)
{
    const TemporaryDirectory directory;
    std::string written(3 * 4096 + 100, 'a');
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<char>('a' + i % 26);
    ReplaceFile(directory / "bundle", written);
    const MappedFile mapped(directory / "bundle");
    EXPECT_EQ(mapped.Bytes(), written);
    mapped.LetGo(mapped.Bytes().substr(5000, 6000));
    mapped.LetGo(std::string_view(written));
    EXPECT_EQ(mapped.Bytes(), written);

    // A file replaced by a rename leaves the mapping as it was.
    ReplaceFile(directory / "bundle", "new");
    EXPECT_EQ(mapped.Bytes(), written);
    ReplaceFile(directory / "empty", "");
    EXPECT_EQ(MappedFile(directory / "empty").Bytes(), "");
    EXPECT_THROW(MappedFile(directory / "absent"), fs::filesystem_error);
}

TEST(Files, TheDraftsThatAKilledRunLeftAreDeletedButWhereTheyArePassedOver)
{
    const TemporaryDirectory directory;
    for (const char* path : {".draft-1", "logs/.draft-2", "logs/kept", "cache/.draft-3", "settings.json"})
        ReplaceFile(directory / path, "x");
    EXPECT_EQ(RemoveStaleDrafts(directory.Path(), {"cache"}), 2);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory.Path())) {
        if (entry.is_regular_file())
            left.push_back(fs::relative(entry.path(), directory.Path()));
    }
    EXPECT_THAT(left, testing::UnorderedElementsAre("logs/kept", "cache/.draft-3", "settings.json"));
}

// What the player would lose with a file survives whatever befalls one of its two writes, and mends it.
TEST(Files, AFileKeptTwiceIsReadFromItsCopyWhateverDamagedOrDeletedItAndIsMendedFromIt)
{
    const TemporaryDirectory directory;
    const fs::path file = directory / "auth/key";
    const auto read = [](const std::string& text) {
        if (text != "secret")
            throw std::runtime_error("damaged");
        return text.size();
    };
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"cut in half", [](const fs::path& path) { fs::resize_file(path, 3); }},
        {"filled with zeros", [](const fs::path& path) { ReplaceFile(path, std::string(6, '\0')); }},
        {"deleted", [](const fs::path& path) { fs::remove(path); }},
        {"unreadable",
         [](const fs::path& path) {
             fs::remove(path);
             fs::create_directory(path);
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        ReplaceFileKept(file, "secret", FileAccess::OwnerOnly);
        damage(file);
        EXPECT_EQ(ReadFileKept(file, read, FileAccess::OwnerOnly), 6u);
        if (fs::is_directory(file)) {
            fs::remove(file);
            continue;
        }
        EXPECT_EQ(ReadFile(file), "secret") << "mended from its copy";
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

        // The other way round: a damaged copy is written again from the file.
        damage(KeptCopyOf(file));
        EXPECT_EQ(ReadFileKept(file, read), 6u);
        EXPECT_EQ(ReadFile(KeptCopyOf(file)), "secret");
    }

    // A file that cannot be written leaves what was to be kept in its copy.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_THROW(ReplaceFileKept(file, "secret"), fs::filesystem_error);
    EXPECT_EQ(ReadFileKept(file, read), 6u);
    fs::remove(file);

    // A file written before copies were kept gains one as it is read.
    ReplaceFile(directory / "old", "secret");
    EXPECT_EQ(ReadFileKept(directory / "old", read), 6u);
    EXPECT_EQ(ReadFile(KeptCopyOf(directory / "old")), "secret");

    // Both damaged: the file's own failure. Neither there: nothing.
    ReplaceFile(file, "damaged");
    ReplaceFile(KeptCopyOf(file), "damaged too");
    EXPECT_THROW(ReadFileKept(file, read), std::runtime_error);
    EXPECT_EQ(ReadFile(file), "damaged");
    EXPECT_EQ(ReadFileKept(directory / "absent", read), std::nullopt);
}

TEST(Files, OutsideNamesStayInside)
{
    EXPECT_EQ(JoinInside("/cache", "raws/./a..b.png"), "/cache/raws/a..b.png");
    const std::string_view withNul("a\0b", 3);
    for (const std::string_view name :
         std::array<std::string_view, 7>{"", ".", "/etc", "../x", "a/../../x", "a\\b", withNul})
        EXPECT_EQ(JoinInside("/cache", name), std::nullopt) << name;
}

TEST(Url, OnlyWebAddressesPassAndEscapingRoundTrips)
{
    EXPECT_TRUE(IsWebUrl("HTTPS://example.com:8443/a?b=c"));
    for (const char* url : {"", "http", "file:///etc/passwd", "javascript:1//http://a", "https://", "http:///a",
                            " http://a", "http://a/\nb"})
        EXPECT_FALSE(IsWebUrl(url)) << url;
    EXPECT_EQ(UrlEscape("a b+[あ]~"), "a+b%2b%5b%e3%81%82%5d~");
    EXPECT_EQ(UrlUnescape("a+b%2B%e3%81%82%zz%4"), "a b+あ%zz%4");
}

TEST(Crypto, AgreesWithKnownAnswersAndRefusesDamage)
{
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    for (const char* text : {"Zg=", "Z===", "Z=g=", "Zm9!"})
        EXPECT_THROW(FromBase64(text), FormatError) << text;

    const std::string zeros(AesBlockSize, '\0');
    const std::string cipher = AesCbcEncrypt(zeros, zeros, zeros);
    EXPECT_EQ(ToHex(cipher.substr(0, AesBlockSize)), "66e94bd4ef8a2c3b884cfa59ca342b2e");
    EXPECT_EQ(AesCbcDecrypt(cipher, zeros, zeros), zeros);
    EXPECT_THROW(AesCbcDecrypt(cipher.substr(1), zeros, zeros), CryptoError);
    EXPECT_THROW(AesCbcDecrypt(cipher, "short", zeros), CryptoError);

    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
}

TEST(Compression, RoundTripsAndRefusesWhatIsCutShort)
{
    for (const std::string& data : {std::string(), std::string(200'000, 'a') + RandomBytes(1000)}) {
        const std::string gzip = GzipCompress(data);
        EXPECT_EQ(GzipDecompress(gzip), data);
        EXPECT_THROW(GzipDecompress(gzip.substr(0, gzip.size() - 1)), CompressionError);
        EXPECT_EQ(Lz4Decompress(Lz4Compress(data), data.size()), data);
        EXPECT_THROW(Lz4Decompress(Lz4Compress(data), data.size() + 1), CompressionError);
    }
}

} // namespace
} // namespace Orvel
