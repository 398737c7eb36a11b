#pragma once
// What the tests read from the build: the source tree, the packed bundles, the loopback tests' certificate chains
// and the lumora program. The build writes them into one small generated file (tests/CMakeLists.txt), so that no
// other test file's compile command names a folder of the clone, and a compiler cache serves a fresh clone's test
// files as it serves its libraries.

namespace testpaths {

const char* SourceDir();
const char* BundlesDir();
const char* AuthorityDir();
const char* Program();

}  // namespace testpaths
