#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace Orvel {

/// A file that is read or written piece by piece. Every failure throws `std::system_error`.
class StreamFile {
public:
    /// `Create` empties the file, and makes its directory.
    enum class Mode { Read, Create };

    /// `buffer`, when there is one, gathers what is written and must outlive this.
    StreamFile(std::string path, Mode mode, std::span<char> buffer = {});
    StreamFile(const StreamFile&) = delete;
    ~StreamFile();

    /// The part of the buffer that was filled. Empty at the end.
    std::string_view Read(std::span<char> buffer);
    void Write(std::string_view bytes);
    /// Only now is it known that all was written.
    void Close();

private:
    [[noreturn]] void Fail() const;

    std::string path;
    std::FILE* file;
};

} // namespace Orvel
