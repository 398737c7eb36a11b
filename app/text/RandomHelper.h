#pragma once
// Random draws that presentation needs beyond a single number: letter and digit strings, a fair coin, points
// in a rectangle, selections without repetition, an integer that avoids one value, a list element. Results
// only shape what is shown; the game server decides every outcome.
//
// Two sources: the instance's own generator (`random`, seeded by the platform) and the engine's shared one
// (engine::Random). Each operation names the one it uses. Integer draws in [a, b) exclude b; [a, a) gives a.

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Vector2.h"

class RandomHelper {
public:
    // The shared instance, made on first use.
    static RandomHelper& Init();

    // 0-9, a-z, A-Z.
    static const std::string constant;
    // 0-9.
    static const std::string constant1;

    // `Length` characters of `constant` (engine generator); empty for a negative length.
    std::string GetLetter(std::int32_t Length);
    // `Length` digits (engine generator); empty for a negative length.
    std::string GetNumber(std::int32_t Length);
    // `Length` texts picked from `chars` with repetition, joined without separator (engine generator).
    std::string GetStrSurname(const std::vector<std::string>& chars, std::int32_t Length);
    // `str` split at `split`, empty pieces kept.
    std::vector<std::string> GetStringArrary(std::string_view str, char16_t split);
    // A fair coin from the engine generator.
    bool GetBool();
    // A point from (0, 0) to `maxValue`, ends included (engine generator).
    engine::Vector2 GetVector2(const engine::Vector2& maxValue);
    // x then y drawn between the corners, ends included (engine generator); std::out_of_range when a
    // component of `minValue` exceeds that of `maxValue`.
    engine::Vector2 GetVector2(const engine::Vector2& minValue, const engine::Vector2& maxValue);

    // Distinct integers in the order drawn by the own generator: all of 0..count-1; `count` of
    // [0, maxValue); `count` of [minValue, maxValue). std::out_of_range for a negative count or one larger
    // than the range.
    std::vector<std::int32_t> GetArray(std::int32_t count);
    std::vector<std::int32_t> GetArray(std::int32_t maxValue, std::int32_t count);
    std::vector<std::int32_t> GetArray(std::int32_t minValue, std::int32_t maxValue, std::int32_t count);
    // An integer of [min, max) other than `execpt` where the range holds another value; when `execpt` is the
    // range's only value, that value. std::out_of_range when min > max.
    std::int32_t GetExceptInt(std::int32_t min, std::int32_t max, std::int32_t execpt);

    // A uniformly chosen element (own generator); std::out_of_range for an empty list.
    template <class T>
    const T& GetItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("the list is empty");
        return list[static_cast<std::size_t>(Next(0, static_cast<std::int32_t>(list.size())))];
    }

private:
    RandomHelper();
    // The own generator: [minValue, maxValue), minValue when the range is empty.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    std::mt19937 random;
    static std::unique_ptr<RandomHelper> init;
};
