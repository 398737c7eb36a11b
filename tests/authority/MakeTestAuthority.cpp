// Keeps the loopback tests' certificate chains in the folder named on the command line (TestAuthority.h); a chain
// kept already and still usable is left as it is.

#include <cstdio>
#include <exception>

#include "tests/authority/TestAuthority.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_authority FOLDER\n");
        return 2;
    }
    try {
        for (const auto& chain : {test_authority::Main, test_authority::Other})
            gameserver::LocalPki::LoadOrGenerate(std::filesystem::path(argv[1]) / chain.file, test_authority::Names(),
                                                 test_authority::Addresses(), chain.organisation,
                                                 test_authority::Keys);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_test_authority: %s\n", e.what());
        return 1;
    }
    return 0;
}
