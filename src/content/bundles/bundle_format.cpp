/*
 * Writes and reads the length-prefixed container that bundles and atlases share. Reading consumes
 * a view from the front, and each step goes through `Take`, so a length beyond the remaining bytes
 * throws before anything is read.
 */
#include "content/bundles/bundle_format.h"

namespace Orvel::BundleFormat {
namespace {

constexpr std::string_view Signature = "ORVB";

void AppendNumber(std::string& bundle, size_t number)
{
    // The lowest byte goes first: 258 becomes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        bundle += static_cast<char>(number >> shift);
}

void AppendField(std::string& bundle, std::string_view field)
{
    AppendNumber(bundle, field.size());
    bundle += field;
}

std::string_view Take(std::string_view& rest, size_t count)
{
    if (count > rest.size())
        throw FormatError("The bundle is cut short.");
    return std::exchange(rest, rest.substr(count)).substr(0, count);
}

size_t TakeNumber(std::string_view& rest)
{
    size_t number = 0;
    for (int shift = 0; shift < 32; shift += 8)
        number |= size_t{static_cast<uint8_t>(Take(rest, 1).front())} << shift;
    return number;
}

std::string_view TakeField(std::string_view& rest)
{
    return Take(rest, TakeNumber(rest));
}

} // namespace

std::string Write(const std::vector<File>& files)
{
    std::string bundle(Signature);
    AppendNumber(bundle, files.size());
    for (const File& file : files) {
        AppendField(bundle, file.name);
        AppendField(bundle, file.bytes);
    }
    return bundle;
}

std::vector<File> Read(std::string_view bundle)
{
    if (Take(bundle, Signature.size()) != Signature)
        throw FormatError("The file is not a bundle.");
    std::vector<File> files;
    for (size_t left = TakeNumber(bundle); left > 0; --left)
        files.push_back({TakeField(bundle), TakeField(bundle)});
    return files;
}

} // namespace Orvel::BundleFormat
