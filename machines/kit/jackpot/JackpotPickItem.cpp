/*
 * Drives one pick item's skeleton graphic through a game: Intial puts it face down, OnSelect
 * records the revealed tier and opens it, and the ready, double and completion calls choose its
 * later look from that tier. Type and IsSelected are the state they share, with Type at -1 until a
 * reveal. Looks that depend on the tier get their name from NameOf and start through Play. Awake
 * has to fill the name lists before the first reveal, and Intial has to run before each new game.
 */
#include "machines/kit/jackpot/JackpotPickItem.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/time/Time.h"

namespace {

// The replays' timing is decoration: it draws from a source of its own.
engine::RandomSource& IdleReplays() {
    static engine::RandomSource source("pick item idle");
    return source;
}

// "a, b,c" as its names, trimmed.
std::vector<std::string> NamesOf(const std::string& text) {
    // In "a, b,c" the passes start at 0, 2 and 5; the next start, 7, is past the size 6 and ends
    // the loop. Empty entries stay as empty names, so that the tiers after them keep their places.
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::string name = text.substr(from, comma - from);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(std::move(name));
        from = comma + 1;
    }
    return names;
}

}  // namespace

void JackpotPickItem::Awake() {
    const std::pair<const std::string*, std::vector<std::string>*> lists[] = {
        {&TypeOpenEffectNames, &TypeOpenEffectName},
        {&TypeReadyEffectNames, &TypeReadyEffectName},
        {&TypeEffectNames, &TypeEffectName}};
    for (const auto& [text, list] : lists) {
        if (list->empty() && !text->empty()) *list = NamesOf(*text);
    }
}

std::string JackpotPickItem::Playing() const {
    const auto track = Effect_N != nullptr ? Effect_N->state().GetCurrent(0) : nullptr;
    return track ? track->animationName() : std::string();
}

void JackpotPickItem::Play(const std::string& name, bool loop, float timeScale) {
    if (Effect_N == nullptr) return;
    Effect_N->freeze = false;
    Effect_N->timeScale = timeScale;
    Effect_N->state().ClearTracks();
    if (!name.empty()) Effect_N->state().SetAnimation(0, name, loop);
}

const std::string* JackpotPickItem::NameOf(const std::vector<std::string>& names, std::int32_t value,
                                           const char* what) const {
    // The bonus takes the entry after the four tiers'.
    const std::int32_t tier = ItemLook.BonusReveal >= 0 && value == ItemLook.BonusReveal ? 4 : value;
    // Entry 4 exists only for a look with a bonus: with BonusReveal 9, value 9 becomes entry 4 and
    // needs a list of five names. With BonusReveal -1, value 4 is refused even when the list has a
    // fifth name.
    if (tier >= 0 && tier < 4 + (ItemLook.BonusReveal >= 0 ? 1 : 0) && static_cast<std::size_t>(tier) < names.size()) {
        return &names[static_cast<std::size_t>(tier)];
    }
    AppUtilities::Debugger::Warn(std::string("JackpotPickItem has no ") + what + " animation for tier " +
                                 std::to_string(tier) + " (" + std::to_string(names.size()) + " tiers)");
    return nullptr;
}

void JackpotPickItem::Intial() {
    // A completion routine still counting its frames would freeze the new game's face-down item,
    // so it is stopped first.
    StopAllCoroutines();
    Type = -1;
    IsSelected = false;
    if (Effect_N == nullptr) return;
    Effect_N->freeze = false;
    Effect_N->timeScale = 1.0f;
    if (ItemLook.ResetToRestPose) Effect_N->SetToSetupPose();
    Effect_N->state().ClearTracks();
    if (!TypeIdleEffectName.empty()) Effect_N->state().SetAnimation(0, TypeIdleEffectName, ItemLook.IdleLoops);
}

void JackpotPickItem::Update() {
    if (IsSelected || ItemLook.IdleReplayTo <= 0.0f || Effect_N == nullptr) return;
    IdleDelayTime -= engine::Time::unscaledDeltaTime();
    if (IdleDelayTime > 0.0f) return;
    IdleDelayTime = IdleReplays().Range(ItemLook.IdleReplayFrom, ItemLook.IdleReplayTo);
    // Set directly and not through Play, so freeze and timeScale stay as they are.
    if (!TypeIdleEffectName.empty()) Effect_N->state().SetAnimation(0, TypeIdleEffectName, false);
}

void JackpotPickItem::SelectedSet(std::int32_t inType) { OnSelect(inType); }

void JackpotPickItem::OnSelect(std::int32_t inType) {
    Type = inType;
    IsSelected = true;
    if (const auto* name = NameOf(TypeOpenEffectName, inType, "open")) Play(*name, false);
}

void JackpotPickItem::OnSelectEndEffect(std::int32_t inEffectType) {
    if (Type != inEffectType) return;
    if (const auto* name = NameOf(TypeReadyEffectName, Type, "ready")) Play(*name, true);
}

void JackpotPickItem::OnSelectDoubleEffect(std::int32_t inEffectType) {
    // A face-down item has Type -1, which an argument of -1 would match; IsSelected keeps it out.
    if (!IsSelected || Type != inEffectType) return;
    if (const auto* name = NameOf(TypeEffectName, Type, "prize")) Play(*name, true, ItemLook.PrizeTimeScale);
}

void JackpotPickItem::OnSelectCompleteEffect(std::int32_t inBonusType, std::int32_t wonDouble) {
    StartCoroutine(OnSelectCompleteEffectProcess(inBonusType, wonDouble));
}

engine::Routine JackpotPickItem::OnSelectCompleteEffectProcess(std::int32_t inBonusType, std::int32_t wonDouble) {
    // wonDouble is -1 when the double was not won, hence the range test. Winning items leave
    // inside this branch, so their loop never reaches the freeze at the end.
    if (IsSelected && (Type == inBonusType || (wonDouble >= 0 && Type == wonDouble))) {
        if (const auto* name = NameOf(TypeEffectName, Type, "prize")) Play(*name, true, ItemLook.PrizeTimeScale);
        co_return;
    }
    if (IsSelected) {
        if (const auto* name = NameOf(TypeReadyEffectName, Type, "ready")) Play(*name, true);
    } else {
        switch (ItemLook.AtEnd) {
        case FaceDownEnd::Untouched: co_return;
        case FaceDownEnd::PlayIdleOnce: Play(TypeIdleEffectName, false); break;
        case FaceDownEnd::PlayIdleLooping: Play(TypeIdleEffectName, true); break;
        case FaceDownEnd::RestPose:
            if (Effect_N != nullptr) {
                // The tracks are cleared first, so that no animation poses the skeleton again over
                // the setup pose.
                Play({}, false);
                Effect_N->SetToSetupPose();
            }
            break;
        }
    }
    // Play unfreezes the graphic, so the freeze has to follow it; with FreezeFrames 0 it follows
    // at once. Effect_N is tested again because it may have gone during the wait.
    for (int frame = 0; frame < ItemLook.FreezeFrames; ++frame) co_await engine::NextFrame();
    if (Effect_N != nullptr) Effect_N->freeze = true;
}
