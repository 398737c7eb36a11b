#pragma once
// What a screen shows when the server has refused what it asked for (NetEvents::Svr_CommandRefused): one line that
// says why, in a label "RefusalNote" under the screen's own object (made at its first use, shown in front of the
// screen's other parts), reported to the screen listener under the place the screen names. The line is the
// client's own, chosen by the server's text: a credit the server could not store reads StoreFullText, one already
// collected AlreadyText, anything else RefusedText. Main thread only.
//
//   std::string why;
//   if (RefusalNote::Names(data, "dailyBonus", &why)) RefusalNote::Show(gameObject(), "BonusDaily/RefusalNote", why);

#include <memory>
#include <string>
#include <string_view>

class IEventData;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace RefusalNote {

inline constexpr char StoreFullText[] = "Your coins could not be saved just now. Nothing was taken; please try again later.";
inline constexpr char AlreadyText[] = "This bonus has already been collected.";
inline constexpr char RefusedText[] = "The server could not do this just now. Please try again later.";
// How long a screen that closes on a refusal shows its line first.
inline constexpr float ShowSeconds = 3.0f;

// The player's line for the server's text.
std::string TextFor(std::string_view serverText);
// True when `data` is a refusal of `command`; `serverText` (when given) takes the server's text.
bool Names(const std::shared_ptr<IEventData>& data, std::string_view command, std::string* serverText = nullptr);
// Shows the player's line for `serverText` under `parent` and reports it at `where`; the label (none without a
// parent).
engine::Text* Show(engine::GameObject* parent, std::string_view where, std::string_view serverText);
// Hides the line under `parent`, if it has one; with `where`, reports "hidden" there (also when a new screen has no
// line yet), so that the same line shown again later, by this screen or another at the same place, is news to the
// screen listener.
void Hide(engine::GameObject* parent, std::string_view where = {});

}  // namespace RefusalNote
