#include "engine/text/rich_text.h"
#include "base/io/files.h"
#include "tests/fuzz/fuzz_target.h"

#include <cstdlib>

// A label's text with the renderer's tags, which master data and the server's texts carry. Whatever the reader does not
// recognise is ordinary text, so nothing escapes; each character points into its source, in order.
FUZZ_TARGET({
    .name = "rich_text",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            for (const bool hasTags : {true, false}) {
                size_t last = 0;
                for (const StyledCharacter& character : ParseRichText(bytes, hasTags)) {
                    if (character.offset >= bytes.size() || character.offset < last) {
                        fmt::print(stderr, "A character at {} of {} bytes, after one at {}\n", character.offset,
                                   bytes.size(), last);
                        std::abort();
                    }
                    last = character.offset;
                }
            }
            StripRichTags(bytes);
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            // Every line of the texts that has a tag.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(seeds.Source() / "assets")) {
                if (!entry.is_regular_file() || entry.path().extension() != ".texts")
                    continue;
                const std::string text = Orvel::ReadFile(entry.path());
                for (size_t start = 0, end; start < text.size(); start = end + 1) {
                    end = std::min(text.find('\n', start), text.size());
                    const std::string_view line = std::string_view(text).substr(start, end - start);
                    if (line.find('<') != std::string_view::npos)
                        seeds.Add(line.substr(std::min(line.size(), line.find(" = ") + 3)));
                }
            }
            seeds.Add("<b><i>Bold</i></b> <color=#FF8800>orange</color> <size=120%>big</size><size=+4>up</size>"
                      "<size=24>set</size><br><sprite name=\"coin\"> <icon=star>\r\nend\rend");
        },
});
