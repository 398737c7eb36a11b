#pragma once
// The game scene's tips, big-win, free-spin and jackpot pop-ups and coin flights, built in code: the win line tip under
// the reels (in Bottom), the top tip above them (in Top), the big-win pop-up (in Front, its BigWinRect hidden) with its
// collect button bound to a user close, and the four coin bursts of GamePlayCoinFlights (in Front/FrontEffect, each of
// FlyersPerBurst flyers, hidden). Each part is woken once its widgets are set. The texts are the scene's own
// defaults (a machine's own strips carry its own). Positions are those of the 1280x720 reference; the art is
// placeholders. Main thread only.

namespace engine {
class GameObject;
}  // namespace engine
class GamePlayCoinFlights;
class LineRewardTip;
class ParticlesCoinCollect;
class TipBigWin;
class TipFreeSpinEndStart;
class TipFreeSpinStartStart;
class TipJackpotGot;
class TopTip;

class GamePlayTipsLayout {
public:
    static constexpr int FlyersPerBurst = 10;

    static LineRewardTip* AttachLineRewardTip(engine::GameObject& parent);
    static TopTip* AttachTopTip(engine::GameObject& parent);
    static TipBigWin* AttachTipBigWin(engine::GameObject& parent);
    // The free-spin start pop-up (count and start button) and end pop-up (amount, count, collect button), and the
    // jackpot-won pop-up (tier picture, counter, button), each hidden until shown.
    static TipFreeSpinStartStart* AttachTipFreeSpinStart(engine::GameObject& parent);
    static TipFreeSpinEndStart* AttachTipFreeSpinEnd(engine::GameObject& parent);
    static TipJackpotGot* AttachTipJackpotGot(engine::GameObject& parent);
    // A hidden burst of `flyers` coin flyers.
    static ParticlesCoinCollect* AttachCoinBurst(engine::GameObject& parent, const char* name, int flyers);
    static GamePlayCoinFlights* AttachCoinFlights(engine::GameObject& parent);
};
