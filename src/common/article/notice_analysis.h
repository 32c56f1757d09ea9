#pragma once

#include "engine/ui/graphics/text.h"

#include <variant>

namespace Orvel {

struct NoticeAnalysisText {
    std::string text;
};

struct NoticeAnalysisImage {
    std::string url;
};

struct NoticeAnalysisLink {
    std::string url;
    std::string text;
};

struct NoticeAnalysisHeadline {
    /// The level, from 0.
    int index = 0;
    std::string text;
};

struct NoticeAnalysisTable {
    struct TextInfo {
        std::string text;
        TextAnchor anchor = TextAnchor::UpperLeft;
    };

    std::vector<std::vector<TextInfo>> table;
    /// The cells of the longest row.
    int maxCount = 0;
};

struct NoticeAnalysisContainer {
    std::string text;
};

/// One of five badges.
struct NoticeAnalysisTag {
    int index = 0;
};

/// One of two rules.
struct NoticeAnalysisLine {
    int index = 0;
};

using NoticeItem = std::variant<NoticeAnalysisText, NoticeAnalysisImage, NoticeAnalysisLink, NoticeAnalysisHeadline,
                                NoticeAnalysisTable, NoticeAnalysisContainer, NoticeAnalysisTag, NoticeAnalysisLine>;

/// Reads the markup of the notice dialog, which unlike an article's is flat. What it does not recognise stays as text.
std::vector<NoticeItem> NoticeAnalysis(std::string_view markup);

} // namespace Orvel
