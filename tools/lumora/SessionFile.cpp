/*
 * Turns a runtime_error from the private file writer into false and a readable reason; other
 * exceptions pass through, and success leaves why untouched.
 */
#include "tools/lumora/SessionFile.h"

#include <stdexcept>

#include "platform/securestore/PrivateFile.h"

namespace SessionFile {

bool Write(const std::string& file, std::string_view content, std::string_view what, std::string& why) {
    try {
        securestore::PrivateFile::Write(file, content);
    } catch (const std::runtime_error& e) {
        why = "cannot write " + std::string(what) + " " + file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace SessionFile
