#pragma once

#include <string>

namespace Orvel::InformationUtility {

/// Follows a link of an article: a web address to the browser, and anything else as a path of views.
void OnLink(const std::string& url);
/// Opens and records a web address, and ignores any other.
void OnOpenExternalLink(const std::string& url);

} // namespace Orvel::InformationUtility
