#pragma once
// The certificate chains of the loopback tests, made once for every test program of a build: the test run's set-up
// (make_test_authority, run by CTest before the tests that need it) keeps them in the build's test-authority
// folder, and each test program reads them from there. Making a chain costs three RSA key generations, a good
// part of a second, which every test program would otherwise spend again. A program run outside CTest, or before
// the chains are kept, makes its own.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/TestPaths.h"
#include "tools/gameserver/LocalPki.h"

namespace test_authority {

struct Chain {
    const char* file;
    const char* organisation;
};

inline constexpr Chain Main{"main.pem", "Main"};
// Every key RSA, so that the client's pinned check can be tried on each certificate of the chain.
inline constexpr gameserver::LocalPki::Keys Keys = gameserver::LocalPki::Keys::AllRsa;
inline constexpr Chain Other{"other.pem", "Other"};

inline const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"localhost"};
    return names;
}

inline const std::vector<std::string>& Addresses() {
    static const std::vector<std::string> addresses{"127.0.0.1"};
    return addresses;
}

// The chain kept for the build, or a new one when none is kept (nothing is written).
inline gameserver::LocalPki Read(const Chain& chain) {
    std::string why;
    if (auto kept = gameserver::LocalPki::Load(std::filesystem::path(testpaths::AuthorityDir()) / chain.file, Names(),
                                               Addresses(), why))
        return *kept;
    return gameserver::LocalPki::Generate(Names(), Addresses(), chain.organisation, Keys);
}

}  // namespace test_authority
