#pragma once

#include "base/io/files.h"
#include "tests/support/directories.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Orvel {

/// The sample's answers, in `folder / "server"`, beside its master data with some lines of one table file written
/// otherwise: each pair's first text, which the sample must hold, becomes its second. The stand-in that a test makes
/// on that folder grants by the edited rows, so that a test tells rows of the master data from a rule that only
/// happens to agree with the sample's.
struct OtherMasterRows {
    OtherMasterRows(std::string_view file, const std::vector<std::pair<std::string_view, std::string_view>>& edits)
    {
        std::filesystem::create_directory_symlink(SourceDirectory() / "assets" / "server", folder / "server");
        const std::filesystem::path sample = SourceDirectory() / "assets" / "masterdata";
        std::filesystem::create_directory(folder / "masterdata");
        for (const auto& entry : std::filesystem::directory_iterator(sample))
            if (entry.path().filename() != file)
                std::filesystem::create_symlink(entry.path(), folder / "masterdata" / entry.path().filename());
        std::string rows = ReadFile(sample / file);
        for (const auto& [from, to] : edits) {
            const size_t at = rows.find(from);
            if (at == std::string::npos)
                throw std::runtime_error(fmt::format("the sample has no \"{}\"", from));
            rows.replace(at, from.size(), to);
        }
        ReplaceFile(folder / "masterdata" / file, rows);
    }

    TemporaryDirectory folder;
};

} // namespace Orvel
