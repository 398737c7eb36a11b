#pragma once
// The database files of the server's stores: made owner-only before SQLite opens them (SQLite gives its log files
// the mode of the database), in a folder of mode 0700 when the folder is made here.

#include <filesystem>
#include <string>

struct sqlite3;

namespace gameserver {

class SqliteFile {
public:
    // `what` names the file in the log and in the error thrown when it cannot be opened.
    static void MakePrivate(const std::filesystem::path& file, const std::string& what);
    // Opens the database at `where`, made first when missing (":memory:" for one in memory, left unmade); a file
    // is made private before SQLite opens it. Throws "cannot open <what> <where>: ..." when SQLite cannot open it.
    static sqlite3* Open(const std::string& where, const std::string& what);
};

}  // namespace gameserver
