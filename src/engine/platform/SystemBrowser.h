#pragma once
// Opening an address in the system's browser.

#include <string>

namespace engine {

/// Asks the system to open `url`; false with the reason in `error` when it cannot.
bool OpenInSystemBrowser(const std::string& url, std::string& error);

}  // namespace engine
