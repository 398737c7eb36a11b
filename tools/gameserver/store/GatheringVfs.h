#pragma once
// The SQLite VFS the stores open their files with: the system's own, except that a connection's write-ahead log
// gathers the frames a commit appends and writes them in one go when the commit's last frame is in. SQLite writes
// each frame of a commit as two writes (its header, then its page), so a commit of thirty pages was sixty system
// calls, each one's page-cache work done twice over the frame's two pages; gathered, it is one.
//
// Nothing is kept back that anyone could read: a gathered run is written out before anything reads the log, asks
// its size, syncs, truncates or closes it, before any write elsewhere in it, and at the latest when the commit's
// last frame comes (a failed write then fails the commit) or the connection publishes new frames to other
// connections (its shared-memory barrier, which comes before the log's index says they are there). Writes that
// do not continue where the last one ended (the log's own header, a frame written over in place, the zeros
// GroupCommit writes ahead) go to the file at once, as before.

namespace gameserver {

class GatheringVfs {
public:
    // The VFS's registered name (registered once, at the first call; never the default one), for sqlite3_open_v2.
    static const char* Name();
};

}  // namespace gameserver
