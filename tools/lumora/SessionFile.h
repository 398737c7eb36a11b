#pragma once
// A file a session writes at its end (the page, the summary): whole or not at all (securestore::PrivateFile: a file
// beside it, renamed over it), its failure told in the player's words rather than thrown.

#include <string>
#include <string_view>

namespace SessionFile {

// Writes `content` to `file`; false, with `why` ("cannot write <what> <file>: <reason>"), when it cannot.
bool Write(const std::string& file, std::string_view content, std::string_view what, std::string& why);

}  // namespace SessionFile
