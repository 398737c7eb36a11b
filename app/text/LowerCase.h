#pragma once
// Lower-cased text for comparing names without regard to case (bundle, scene, offer and sprite names): the letters
// A to Z become a to z, every other byte, UTF-8 sequences included, is kept.

#include <string>
#include <string_view>

std::string LowerCase(std::string_view text);
