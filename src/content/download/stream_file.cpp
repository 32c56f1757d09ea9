#include "content/download/stream_file.h"

namespace Orvel {

StreamFile::StreamFile(std::string filePath, Mode mode, std::span<char> buffer) : path(std::move(filePath))
{
    const char* flags = mode == Mode::Create ? "wbe" : "rbe";
    file = std::fopen(path.c_str(), flags);
    if (!file && mode == Mode::Create) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        file = std::fopen(path.c_str(), flags);
    }
    if (!file)
        Fail();
    std::setvbuf(file, buffer.data(), buffer.empty() ? _IONBF : _IOFBF, buffer.size());
}

StreamFile::~StreamFile()
{
    if (file)
        std::fclose(file);
}

std::string_view StreamFile::Read(std::span<char> buffer)
{
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), file);
    if (std::ferror(file))
        Fail();
    return {buffer.data(), count};
}

void StreamFile::Write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Fail();
}

void StreamFile::Close()
{
    if (std::fclose(std::exchange(file, nullptr)) != 0)
        Fail();
}

void StreamFile::Fail() const
{
    throw std::system_error(errno, std::generic_category(), path);
}

} // namespace Orvel
