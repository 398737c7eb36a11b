#include "platform/animator/Animator.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/engine/core/Log.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"

namespace animator {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ReadSeconds(std::string_view text, float& seconds) {
    text = Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0.0f;
}

const std::string kNone;

}  // namespace

Animator::Animator(const Animator& other)
    : engine::Component(other),
      states(other.states),
      defaultState(other.defaultState),
      layers(other.layers),
      speed(other.speed),
      unscaledTime(other.unscaledTime) {}

Animator::~Animator() = default;

std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void Animator::Refresh() {
    if (everParsed_ && parsed_ == states) return;
    everParsed_ = true;
    parsed_ = states;
    LeaveAll();
    std::vector<State> old = std::move(states_);
    states_.clear();
    std::string_view rest = states;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (entry.empty()) continue;
        State state;
        std::string_view body = entry;
        if (const std::size_t arrow = body.find('>'); arrow != std::string_view::npos) {
            state.next = std::string(Trim(body.substr(arrow + 1)));
            body = Trim(body.substr(0, arrow));
        }
        const std::size_t colon = body.find(':');
        std::string_view length = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        if (const std::size_t second = length.find(':'); second != std::string_view::npos) {
            state.loop = Trim(length.substr(second + 1)) == "loop";
            if (!state.loop) length = {};
            else length = length.substr(0, second);
        }
        state.name = std::string(Trim(body.substr(0, colon)));
        if (state.name.empty() || !ReadSeconds(length, state.length) || Find(state.name) >= 0) {
            engine::Debug::LogWarning("animator on " + name() + ": the state entry \"" + std::string(entry) +
                                      "\" is not \"name:seconds\", \"name:seconds:loop\" or \"name:seconds > next\"; "
                                      "it is left out");
            continue;
        }
        state.hash = StringToHash(state.name);
        for (State& was : old) {
            if (was.name == state.name) state.behaviours = std::move(was.behaviours);
        }
        states_.push_back(std::move(state));
    }
    for (State& state : states_) {
        if (state.next.empty() || Find(state.next) >= 0) continue;
        engine::Debug::LogWarning("animator on " + name() + ": state \"" + state.name + "\" hands over to \"" +
                                  state.next + "\", which it does not have; it holds at its end instead");
        state.next.clear();
    }
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(std::string_view state) {
    Refresh();
    return Find(state) >= 0;
}

int Animator::LayerCount() const { return layers < 1 ? 1 : layers > MaxLayers ? MaxLayers : layers; }

bool Animator::Place(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    Refresh();
    const int index = Find(state);
    if (index < 0) {
        engine::Debug::LogWarning("animator on " + name() + " has no state \"" + std::string(state) +
                                  "\"; the behaviour is not placed");
        return false;
    }
    states_[static_cast<std::size_t>(index)].behaviours.push_back(std::move(behaviour));
    return true;
}

void Animator::Play(std::string_view state, int layer) {
    Refresh();
    const int index = Find(state);
    if (index < 0 || layer < 0 || layer >= LayerCount()) {
        engine::Debug::LogWarning("animator on " + name() + " cannot play \"" + std::string(state) + "\" on layer " +
                                  std::to_string(layer) + "; it plays on as it was");
        return;
    }
    layers_[static_cast<std::size_t>(layer)].asked = index;
}

AnimatorStateInfo Animator::Info(const Layer& layer) const {
    if (layer.playing < 0) return {};
    const State& state = states_[static_cast<std::size_t>(layer.playing)];
    const float normalized = state.length > 0.0f ? layer.time / state.length : 1.0f;
    return {.shortNameHash = state.hash, .length = state.length, .normalizedTime = normalized, .loop = state.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= MaxLayers) return {};
    return Info(layers_[static_cast<std::size_t>(layer)]);
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= MaxLayers) return kNone;
    const int playing = layers_[static_cast<std::size_t>(layer)].playing;
    return playing < 0 ? kNone : states_[static_cast<std::size_t>(playing)].name;
}

void Animator::Leave(int layerIndex) {
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (layer.playing < 0) return;
    const AnimatorStateInfo info = Info(layer);
    const int state = layer.playing;
    layer.playing = -1;
    layer.time = 0.0f;
    // By index: a behaviour may place further behaviours while it is called.
    auto& behaviours = states_[static_cast<std::size_t>(state)].behaviours;
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnStateExit(this, info, layerIndex);
}

void Animator::Enter(int layerIndex, int state) {
    Leave(layerIndex);
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    layer.playing = state;
    layer.time = 0.0f;
    const AnimatorStateInfo info = Info(layer);
    auto& behaviours = states_[static_cast<std::size_t>(state)].behaviours;
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnStateEnter(this, info, layerIndex);
}

void Animator::LeaveAll() {
    for (int layer = 0; layer < MaxLayers; ++layer) {
        Leave(layer);
        layers_[static_cast<std::size_t>(layer)].asked = -1;
    }
}

void Animator::Awake() { Refresh(); }

void Animator::OnEnable() { startOver_ = true; }

void Animator::StartOver() {
    startOver_ = false;
    Layer& first = layers_[0];
    if (first.asked >= 0 || first.playing >= 0 || states_.empty()) return;
    const int index = defaultState.empty() ? 0 : Find(defaultState);
    if (index < 0) {
        engine::Debug::LogWarning("animator on " + name() + " has no default state \"" + defaultState +
                                  "\"; it plays nothing until asked");
        return;
    }
    first.asked = index;
}

void Animator::Update() {
    Refresh();
    if (startOver_) StartOver();
    const float step = (unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) * speed;
    for (int index = 0; index < LayerCount(); ++index) {
        Layer& layer = layers_[static_cast<std::size_t>(index)];
        if (layer.asked >= 0) {
            const int asked = layer.asked;
            layer.asked = -1;
            Enter(index, asked);
            continue;
        }
        if (layer.playing < 0 || !(step > 0.0f)) continue;
        layer.time += step;
        const State& state = states_[static_cast<std::size_t>(layer.playing)];
        if (state.loop || state.next.empty() || layer.time < state.length) continue;
        const int next = Find(state.next);
        const float over = layer.time - state.length;
        Enter(index, next);
        layers_[static_cast<std::size_t>(index)].time = over;
    }
}

void Animator::OnDisable() { LeaveAll(); }

void Animator::OnDestroy() { LeaveAll(); }

void DeclareTemplateClasses() {
    engine::TemplateFields::Declare<Animator>("Animator", [](engine::FieldTable<Animator>& f) {
        f.Field("states", &Animator::states)
            .Field("defaultState", &Animator::defaultState)
            .Field("layers", &Animator::layers)
            .Field("speed", &Animator::speed)
            .Field("unscaledTime", &Animator::unscaledTime);
    });
}

}  // namespace animator
