#pragma once
// The database files of the server's stores: made owner-only before SQLite opens them (SQLite gives its log files
// the mode of the database), in a folder of mode 0700 when the folder is made here.

#include <filesystem>
#include <string>

namespace gameserver {

class SqliteFile {
public:
    // `what` names the file in the log and in the error thrown when it cannot be opened.
    static void MakePrivate(const std::filesystem::path& file, const std::string& what);
};

}  // namespace gameserver
