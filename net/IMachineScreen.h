#pragma once
// What the machine replies of the game-server client tell the open machine's screen: a feature answer it may
// wait for (a free-spin tip waiting for the server's pick) has been stored in its machine's record. Only the
// machine reply handlers call it (MachineFeatureReplies). The part of the machine screen that waits implements
// it and installs itself (ServiceSlot<IMachineScreen>) when it wakes and uninstalls itself when it is destroyed;
// valid while it lives. Main thread only.
//
// Without a machine screen a call does nothing; a screen ignores the commands it does not wait for.

#include <string>

class IMachineScreen {
public:
    virtual ~IMachineScreen() = default;

    // The answer to command is stored where the machine reads it.
    virtual void OnFeatureAnswer(const std::string& /*command*/) {}
};
