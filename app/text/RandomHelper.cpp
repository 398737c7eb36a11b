/*
 * Draws random texts, points and integers through one shared object that Init creates on first
 * use. Strings, the coin and points come from the engine's generator, while GetArray takes its
 * picks from the object's own generator through Next. GetExceptInt can use both: the engine's for
 * a side and its own for the number. Each draw advances its generator, so the order of calls
 * shapes later results.
 */
#include "app/text/RandomHelper.h"

#include "app/text/ExtensionText.h"
#include "platform/engine/core/Random.h"

const std::string RandomHelper::constant = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string RandomHelper::constant1 = "0123456789";
std::unique_ptr<RandomHelper> RandomHelper::init;

RandomHelper::RandomHelper() : random(std::random_device{}()) {}

RandomHelper& RandomHelper::Init() {
    // The constructor is private, so std::make_unique could not call it; hence reset with new.
    if (!init) init.reset(new RandomHelper());
    return *init;
}

std::int32_t RandomHelper::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue <= minValue) return minValue;
    // The distribution includes both ends and requires a lower end not above the upper one, so the
    // empty range is handled first and the top is maxValue - 1: Next(3, 6) gives 3, 4 or 5.
    std::uniform_int_distribution<std::int64_t> pick(minValue, static_cast<std::int64_t>(maxValue) - 1);
    return static_cast<std::int32_t>(pick(random));
}

std::string RandomHelper::GetLetter(std::int32_t Length) {
    std::string out;
    for (std::int32_t i = 0; i < Length; ++i) {
        out.push_back(constant[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(constant.size())))]);
    }
    return out;
}

std::string RandomHelper::GetNumber(std::int32_t Length) {
    std::string out;
    for (std::int32_t i = 0; i < Length; ++i) {
        out.push_back(
            constant1[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(constant1.size())))]);
    }
    return out;
}

std::string RandomHelper::GetStrSurname(const std::vector<std::string>& chars, std::int32_t Length) {
    std::string out;
    for (std::int32_t i = 0; i < Length; ++i) {
        // Tested inside the loop, so an empty list throws only when at least one text is wanted; a
        // zero or negative length still gives an empty string.
        if (chars.empty()) throw std::out_of_range("no texts to pick from");
        out += chars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chars.size())))];
    }
    return out;
}

std::vector<std::string> RandomHelper::GetStringArrary(std::string_view str, char16_t split) {
    return Extension::detail::Split(str, split);
}

// 0 to 199 holds 100 even and 100 odd numbers, so both answers are equally likely.
bool RandomHelper::GetBool() { return engine::Random::Range(0, 200) % 2 == 0; }

engine::Vector2 RandomHelper::GetVector2(const engine::Vector2& maxValue) {
    return GetVector2(engine::Vector2(0.0f, 0.0f), maxValue);
}

engine::Vector2 RandomHelper::GetVector2(const engine::Vector2& minValue, const engine::Vector2& maxValue) {
    if (minValue.x > maxValue.x || minValue.y > maxValue.y) {
        throw std::out_of_range("minValue的X与Y值都要小于maxValue的X与Y值");
    }
    // Named locals fix the order of x before y; as constructor arguments the two draws could run
    // in either order.
    const float x = engine::Random::Range(minValue.x, maxValue.x);
    const float y = engine::Random::Range(minValue.y, maxValue.y);
    return engine::Vector2(x, y);
}

std::vector<std::int32_t> RandomHelper::GetArray(std::int32_t count) { return GetArray(0, count, count); }

std::vector<std::int32_t> RandomHelper::GetArray(std::int32_t maxValue, std::int32_t count) {
    return GetArray(0, maxValue, count);
}

std::vector<std::int32_t> RandomHelper::GetArray(std::int32_t minValue, std::int32_t maxValue, std::int32_t count) {
    if (count < 0) throw std::out_of_range("count must not be negative");
    // Computed in 64 bits because the distance between two 32-bit bounds can exceed 32 bits. A
    // reversed range counts as empty.
    const std::int64_t poolSize = std::max<std::int64_t>(0, static_cast<std::int64_t>(maxValue) - minValue);
    if (count > poolSize) throw std::out_of_range("count exceeds the values of the range");
    std::vector<std::int32_t> pool;
    pool.reserve(static_cast<std::size_t>(poolSize));
    for (std::int64_t v = minValue; v < maxValue; ++v) pool.push_back(static_cast<std::int32_t>(v));
    std::vector<std::int32_t> result;
    result.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t at = Next(0, static_cast<std::int32_t>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(at)]);
        // Removing the picked entry rules out repeats: from 5, 6, 7, position 1 takes 6 and leaves
        // 5, 7, where position 1 then takes 7. The pool holds the whole range, however small the
        // count.
        pool.erase(pool.begin() + at);
    }
    return result;
}

std::int32_t RandomHelper::GetExceptInt(std::int32_t min, std::int32_t max, std::int32_t execpt) {
    if (min > max) throw std::out_of_range("min must not exceed max");
    // This also covers min == max, where Next returns min even if `execpt` equals it.
    if (execpt < min || execpt >= max) return Next(min, max);
    // The coin picks a side before a number is drawn, so the chances depend on the side: for [0,
    // 10) without 1, 0 comes up half the time and each of 2 to 9 one time in sixteen.
    const bool above = engine::Random::Range(0, 200) % 2 == 1;
    const bool aboveEmpty = execpt + 1 >= max;
    const bool belowEmpty = min >= execpt;
    if (aboveEmpty && belowEmpty) return execpt;  // the range holds no other value
    // A side without values hands the draw to the other side.
    if ((above && !aboveEmpty) || belowEmpty) return Next(execpt + 1, max);
    // Reached only when values exist below `execpt`, so this range is not empty and its excluded
    // upper end keeps `execpt` out.
    return Next(min, execpt);
}
