#pragma once
// The build's programs, as the build wrote them (tests/tools/CMakeLists.txt).

namespace toolprograms {

const char* Lumora();
const char* Server();
const char* Rtp();
const char* BundlePack();

}  // namespace toolprograms
