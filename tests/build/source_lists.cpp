/*
 * Reads the source tree and holds what the build rules find in it to the lists kept under
 * tests/build. A rule takes the texts from SourceFiles, may blank comments and literals with
 * CodeOnly, counts its findings by entry and passes them to ExpectWithinList. That compares the
 * counts in both directions with the entries that ReadList parsed, or rewrites the list when the
 * environment asks for it.
 */
#include "tests/build/source_lists.h"

#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Orvel {

// The lambda initialises a function-local static, so the tree is walked on the first call and
// later calls return the same vector. References into it stay valid for the rest of the run.
const std::vector<SourceFile>& SourceFiles()
{
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> result;
        const std::filesystem::path root = SourceDirectory() / "src";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                result.push_back(
                    {std::filesystem::relative(entry.path(), root).generic_string(), ReadFile(entry.path())});
        }
        // Directory iteration has no specified order; sorting gives the same sequence on every
        // machine.
        std::ranges::sort(result, {}, &SourceFile::path);
        return result;
    }();
    return files;
}

// "title/a.cpp" gives "title" and "town/shop/a.cpp" gives "town/shop". The search for the slash
// starts at 5, just past "town/", so "town/a.cpp" finds none and gives "".
std::string FeatureFolder(std::string_view path)
{
    for (std::string_view whole : {"title/", "tutorial/"})
        if (path.starts_with(whole))
            return std::string(whole.substr(0, whole.size() - 1));
    if (!path.starts_with("town/"))
        return {};
    const size_t slash = path.find('/', 5);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Without a further newline, find returns npos, the largest size_t, and the minimum turns that
// into the end of the text.
size_t LineEnd(std::string_view text, size_t offset)
{
    return std::min(text.find('\n', offset), text.size());
}

// One pass from left to right, in which whatever opens first wins: a "//" inside a string starts
// no comment, and a quote inside a comment starts no literal. Blanking in place keeps offsets
// equal to those in the original text.
std::string CodeOnly(std::string_view text)
{
    std::string code(text);
    for (size_t at = 0; at < code.size(); ++at) {
        if (code.compare(at, 2, "//") == 0) {
            const size_t end = LineEnd(code, at);
            std::fill(code.begin() + static_cast<long>(at), code.begin() + static_cast<long>(end), ' ');
            at = end;
        } else if (code.compare(at, 2, "/*") == 0) {
            const size_t end = std::min(code.find("*/", at + 2), code.size() - 2) + 2;
            for (size_t blank = at; blank < end; ++blank)
                if (code[blank] != '\n')
                    code[blank] = ' ';
            // The loop's own increment then lands on the first character after the comment.
            at = end - 1;
        } else if (code[at] == '"' || code[at] == '\'') {
            // Raw strings are rare in the tree and hold no braces that matter; they are read as plain ones.
            const char quote = code[at];
            size_t end = at + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. After a backslash at the very end of the text, end is one past the size,
            // hence the minimum below.
            while (end < code.size() && code[end] != quote && code[end] != '\n')
                end += code[end] == '\\' ? 2 : 1;
            for (size_t blank = at + 1; blank < std::min(end, code.size()); ++blank)
                code[blank] = ' ';
            // Stops on the closing quote, which the loop then steps over; otherwise it would open
            // a new literal.
            at = end;
        }
    }
    return code;
}

namespace {

// The count that a line allows and its number in the list, from 1, which the failure messages
// name.
struct ListLine {
    int count;
    int number;
};

/// The list's leading comment, and its entries with the line each stands on.
std::pair<std::string, std::map<std::string, ListLine>> ReadList(const std::filesystem::path& path,
                                                                 std::string_view list)
{
    std::string comment;
    std::map<std::string, ListLine> entries;
    // A list that does not exist reads as an empty one, which allows nothing.
    const std::optional<std::string> text = ReadFileIfExists(path);
    int number = 0;
    for (const std::string& line : Split(text.value_or(""), '\n')) {
        ++number;
        std::string entry = Trim(line);
        if (entry.starts_with('#')) {
            // Comment lines after the first entry are skipped without being kept, so a rewrite of
            // the list drops them.
            if (entries.empty())
                comment += line + "\n";
            continue;
        }
        if (entry.empty())
            continue;
        int count = 1;
        if (entry.ends_with(']')) {
            // "name [3]" has its bracket pair opening at 4; atoi reads from 6, stops at "]" and
            // gives 3, and the entry becomes "name". An entry that ends in "]" without " [" stays
            // whole and counts 1.
            const size_t open = entry.rfind(" [");
            if (open != std::string::npos) {
                count = std::atoi(entry.c_str() + open + 2);
                entry = entry.substr(0, open);
            }
        }
        // emplace leaves an existing entry alone, so of two equal lines the first one's count
        // holds.
        auto [at, added] = entries.emplace(entry, ListLine{count, number});
        EXPECT_TRUE(added) << "tests/build/" << list << ":" << number << " repeats line " << at->second.number
                           << "; delete line " << number;
    }
    return {comment, entries};
}

} // namespace

void ExpectWithinList(std::string_view list, const Findings& found, std::string_view rule)
{
    const std::filesystem::path path = SourceDirectory() / "tests/build" / list;
    // Must come before the rewrite below, which truncates the file that the leading comment is
    // read from.
    const auto [comment, allowed] = ReadList(path, list);
    const char* reseed = std::getenv("ORVEL_RESEED_LISTS");
    if (reseed != nullptr && std::string_view(reseed) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << comment;
        for (const auto& [entry, count] : found)
            out << entry << (count > 1 ? " [" + std::to_string(count) + "]" : "") << "\n";
        ASSERT_TRUE(out.good()) << "could not write " << path;
        int total = 0;
        for (const auto& [entry, count] : found)
            total += count;
        std::cout << "tests/build/" << list << ": " << found.size() << " lines, " << total << " findings\n";
        return;
    }
    // An entry without a line is allowed 0 times, so one finding of it fails; with "[2]" on its
    // line, the third does.
    for (const auto& [entry, count] : found) {
        const auto line = allowed.find(entry);
        const int allows = line == allowed.end() ? 0 : line->second.count;
        if (count > allows)
            ADD_FAILURE() << entry << ": " << rule << " (" << count << " here, tests/build/" << list << " allows "
                          << allows << "; the list only shrinks)";
    }
    // The other direction: a line allowing 3 where 1 is found asks for its count to be removed,
    // since a bare entry means 1.
    for (const auto& [entry, line] : allowed) {
        const auto occurs = found.find(entry);
        const int count = occurs == found.end() ? 0 : occurs->second;
        if (count == 0)
            ADD_FAILURE() << "tests/build/" << list << ":" << line.number << " \"" << entry
                          << "\" no longer occurs; delete line " << line.number;
        else if (count < line.count)
            ADD_FAILURE() << "tests/build/" << list << ":" << line.number << " \"" << entry << "\" occurs " << count
                          << " times now; lower its count to "
                          << (count > 1 ? "[" + std::to_string(count) + "]" : "none");
    }
}

// isalnum is undefined for negative values, which a plain char may hold for bytes beyond ASCII,
// hence the cast.
bool IsWord(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace Orvel
