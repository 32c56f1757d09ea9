#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// A header or source file of `src/`, by its path relative to `src/`, with its text.
struct SourceFile {
    std::string path;
    std::string text;
};

/// Every `.h` and `.cpp` file of `src/`, read once per run and sorted by path.
const std::vector<SourceFile>& SourceFiles();

/// How often each entry occurs in the tree, as a rule of the build tests finds them.
using Findings = std::map<std::string, int>;

/// Holds `found` to the shrink-only list `tests/build/<list>`: a line names an entry, followed by " [N]" where it
/// occurs N > 1 times. A finding that the list lacks, or that occurs more often than it allows, fails as `rule` says;
/// an entry that occurs less often than its line allows, or no longer at all, fails until its line is mended, so that
/// the list only shrinks. With ORVEL_RESEED_LISTS=1 in the environment, the list is rewritten from `found` instead,
/// keeping its leading comment.
void ExpectWithinList(std::string_view list, const Findings& found, std::string_view rule);

/// The feature folder that a path relative to `src/` lies in ("title", "tutorial" or "town/<feature>"), or "" where it
/// lies in none, as the town's own files at the top of `town/` do.
std::string FeatureFolder(std::string_view path);

/// The byte offset at which the line holding `offset` ends.
size_t LineEnd(std::string_view text, size_t offset);

/// A letter, a digit or an underscore: a character of a name.
bool IsWord(char c);

/// `text` with its comments and the insides of its string and character literals blanked out, lengths kept.
std::string CodeOnly(std::string_view text);

} // namespace Orvel
