// The rule headers (slotdef/Rules_*.h) restate some of their machine's definition: its grid (reels, rows) and the
// ids of the symbols their rules name (wilds, scatters, chips, the first and last of a range). Each such constant is
// held here against the shipped definition of its machine (assets/SlotMachines/SlotMachine_<code>_SlotData.xml), so
// that a definition a header contradicts fails: the grid must be the header's, a named id must be a symbol of the
// definition with the type the rules take it for, and the sections the rules count (the special entries, the bet
// strip sets, the border levels and their entries) must hold as many as the header says.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "slotdef/Definition.h"
#include "slotdef/Rules_3Varazirori.h"
#include "slotdef/Rules_50virar.h"
#include "slotdef/Rules_Adventure.h"
#include "slotdef/Rules_Aztec.h"
#include "slotdef/Rules_Bigtop.h"
#include "slotdef/Rules_Cats.h"
#include "slotdef/Rules_Dadivaruva.h"
#include "slotdef/Rules_Davizivu.h"
#include "slotdef/Rules_Duzezare.h"
#include "slotdef/Rules_DareVazezOvu.h"
#include "slotdef/Rules_Davazidero.h"
#include "slotdef/Rules_Davevu.h"
#include "slotdef/Rules_Dazezuvivud.h"
#include "slotdef/Rules_Diamond.h"
#include "slotdef/Rules_Didaverurida.h"
#include "slotdef/Rules_DirivovEroza.h"
#include "slotdef/Rules_Divididari.h"
#include "slotdef/Rules_Dozoduza.h"
#include "slotdef/Rules_DududeZezi.h"
#include "slotdef/Rules_Panda.h"
#include "slotdef/Rules_Ravivezo.h"
#include "slotdef/Rules_ReDedUv.h"
#include "slotdef/Rules_Reridovi.h"
#include "slotdef/Rules_RevaviveDer.h"
#include "slotdef/Rules_Revevo.h"
#include "slotdef/Rules_Ridaduv.h"
#include "slotdef/Rules_Ridazizu.h"
#include "slotdef/Rules_RivaveRize.h"
#include "slotdef/Rules_Rozivozazaz.h"
#include "slotdef/Rules_Rurozeror.h"
#include "slotdef/Rules_Rurozevuzura.h"
#include "slotdef/Rules_Rurozidu.h"
#include "slotdef/Rules_RuvuzuvEzavevad.h"
#include "slotdef/Rules_RudareduZarero.h"
#include "slotdef/Rules_Ruzedev.h"
#include "slotdef/Rules_VaraVaviv.h"
#include "slotdef/Rules_Vazivirodizuv.h"
#include "slotdef/Rules_VureridUvavu.h"
#include "slotdef/Rules_Vozirudove.h"
#include "slotdef/Rules_Vazoduzova.h"
#include "slotdef/Rules_Vevarivodaviz.h"
#include "slotdef/Rules_VezidaDirudu.h"
#include "slotdef/Rules_DeraVozud.h"
#include "slotdef/Rules_VozudIzArivi.h"
#include "slotdef/Rules_Virada.h"
#include "slotdef/Rules_Vivedadazadive.h"
#include "slotdef/Rules_Vudozideva.h"
#include "slotdef/Rules_Zavev.h"
#include "slotdef/Rules_ZavoriZadozazo.h"
#include "slotdef/Rules_Zeduza.h"
#include "slotdef/Rules_ZedereVarizedezo.h"
#include "slotdef/Rules_Zidorizovirizavi.h"
#include "slotdef/Rules_Zirivozud.h"
#include "slotdef/Rules_ZirudarAvidozaru.h"
#include "slotdef/Rules_Zoveziz.h"
#include "slotdef/Rules_Zovezuzudev.h"
#include "slotdef/Rules_Zuvazidozud.h"
#include "slotdef/Rules_Zuvidararurudoz.h"
#include "slotdef/Rules_Zuvudederive.h"
#include "slotdef/Rules_ZuvurIdadodiv.h"
#include "slotdef/Rules_ridur88.h"
#include "tests/TestPaths.h"

namespace {

using slotdef::Definition;

enum class Holds {
    Reels,          // the definition's reel count
    Rows,           // the definition's rows (its tallest reel's)
    FirstReelRows,  // the rows of reel 0
    Symbol,         // a symbol of the definition, of `type`
    Specials,       // the count of special scatter entries
    BetStripTypes,  // the bet types: the base reels and one per bet strip set
    BorderLevels,   // the highest border level a special entry names (its word), the valued entry's aside
    BorderEntries,  // the highest entry (Param1) a level names
};

struct Restated {
    int code;
    const char* name;
    std::int64_t value;
    Holds holds;
    std::int32_t type = slotdef::Plain;
    // The valued scatter's entry of a border machine, which names no level.
    std::int32_t valuedIndex = -1;
    const char* valuedWord = "";
};

#define GRID(code, rules, constant, holds) \
    Restated { code, #rules "::" #constant, slotdef::rules::constant, Holds::holds }
#define SYMBOL(code, rules, constant, type) \
    Restated { code, #rules "::" #constant, slotdef::rules::constant, Holds::Symbol, type }
#define BORDER(code, rules, constant, holds)                                                 \
    Restated {                                                                               \
        code, #rules "::" #constant, slotdef::rules::constant, Holds::holds, slotdef::Plain, \
            slotdef::rules::ValuedScatterIndex, slotdef::rules::ValuedScatterType            \
    }

const Restated Table[] = {
    GRID(54, Rules_Dazezuvivud, Reels, Reels),
    GRID(54, Rules_Dazezuvivud, Rows, Rows),
    SYMBOL(54, Rules_Dazezuvivud, Wild, slotdef::Wild),
    SYMBOL(54, Rules_Dazezuvivud, Scatter, slotdef::Scatter),
    SYMBOL(54, Rules_Dazezuvivud, ChipFace, slotdef::Plain),
    SYMBOL(54, Rules_Dazezuvivud, Blank, slotdef::Plain),
    SYMBOL(54, Rules_Dazezuvivud, IntrusionSymbol, slotdef::Plain),
    SYMBOL(54, Rules_Dazezuvivud, FirstChip, slotdef::Plain),
    SYMBOL(54, Rules_Dazezuvivud, LastChip, slotdef::Plain),
    GRID(79, Rules_Rurozidu, Reels, Reels),
    GRID(79, Rules_Rurozidu, Rows, Rows),
    SYMBOL(79, Rules_Rurozidu, FirstPlain, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, LastPlain, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, WildSymbol, slotdef::Wild),
    SYMBOL(79, Rules_Rurozidu, ScatterSymbol, slotdef::Scatter),
    SYMBOL(79, Rules_Rurozidu, ChipSymbol, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, RandomSymbol, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, FirstChip, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, LastOrdinaryChip, slotdef::Plain),
    SYMBOL(79, Rules_Rurozidu, SpecialChip, slotdef::Plain),
    GRID(58, Rules_Rurozevuzura, Reels, Reels),
    GRID(58, Rules_Rurozevuzura, Rows, Rows),
    SYMBOL(58, Rules_Rurozevuzura, Wild, slotdef::Wild),
    SYMBOL(58, Rules_Rurozevuzura, WildTriple, slotdef::Wild),
    SYMBOL(58, Rules_Rurozevuzura, Scatter, slotdef::Scatter),
    SYMBOL(58, Rules_Rurozevuzura, Pays14, slotdef::Plain),
    SYMBOL(58, Rules_Rurozevuzura, FirstTall, slotdef::Plain),
    SYMBOL(58, Rules_Rurozevuzura, LastTall, slotdef::Plain),
    SYMBOL(50, Rules_3Varazirori, AnyBarSymbol, slotdef::Plain),
    SYMBOL(50, Rules_3Varazirori, FirstBar, slotdef::Plain),
    SYMBOL(50, Rules_3Varazirori, LastBar, slotdef::Plain),
    SYMBOL(2, Rules_50virar, StackSymbol, slotdef::Plain),
    SYMBOL(29, Rules_Bigtop, WildSymbol, slotdef::Wild),
    SYMBOL(29, Rules_Bigtop, CollectedSymbol, slotdef::Plain),
    SYMBOL(15, Rules_Cats, DoubleScatter, slotdef::Scatter),
    SYMBOL(15, Rules_Cats, Scatter, slotdef::Scatter),
    SYMBOL(15, Rules_Cats, Wild, slotdef::Wild),
    GRID(67, Rules_RudareduZarero, Reels, Reels),
    GRID(67, Rules_RudareduZarero, Rows, Rows),
    SYMBOL(67, Rules_RudareduZarero, ChipPlaceholder, slotdef::Plain),
    SYMBOL(67, Rules_RudareduZarero, Stacked, slotdef::Wild),
    SYMBOL(67, Rules_RudareduZarero, FirstChip, slotdef::Plain),
    SYMBOL(67, Rules_RudareduZarero, LastChip, slotdef::Plain),
    SYMBOL(67, Rules_RudareduZarero, JackpotChips[0], slotdef::Plain),
    SYMBOL(67, Rules_RudareduZarero, JackpotChips[3], slotdef::Plain),
    GRID(38, Rules_Dadivaruva, Reels, Reels),
    GRID(38, Rules_Dadivaruva, Rows, Rows),
    SYMBOL(38, Rules_Dadivaruva, ChipBlank, slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, FirstChip, slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, LastValueChip, slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, LastChip, slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, JackpotChips[0], slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, JackpotChips[1], slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, JackpotChips[2], slotdef::Plain),
    SYMBOL(38, Rules_Dadivaruva, JackpotChips[3], slotdef::Plain),
    GRID(53, Rules_Zeduza, Reels, Reels),
    GRID(53, Rules_Zeduza, Rows, Rows),
    SYMBOL(53, Rules_Zeduza, Wild, slotdef::Wild),
    SYMBOL(53, Rules_Zeduza, Scatter, slotdef::Scatter),
    SYMBOL(53, Rules_Zeduza, Chip, slotdef::Plain),
    GRID(46, Rules_Duzezare, Reels, Reels),
    GRID(46, Rules_Duzezare, Rows, Rows),
    SYMBOL(46, Rules_Duzezare, Wild, slotdef::Wild),
    SYMBOL(46, Rules_Duzezare, Scatter, slotdef::Scatter),
    SYMBOL(46, Rules_Duzezare, ChipBlank, slotdef::Plain),
    SYMBOL(46, Rules_Duzezare, FirstChip, slotdef::Plain),
    SYMBOL(46, Rules_Duzezare, UnknownChip, slotdef::Plain),
    SYMBOL(46, Rules_Duzezare, JackpotChips[0], slotdef::Plain),
    SYMBOL(46, Rules_Duzezare, JackpotChips[3], slotdef::Plain),
    GRID(65, Rules_VureridUvavu, Reels, Reels),
    GRID(65, Rules_VureridUvavu, Rows, Rows),
    SYMBOL(65, Rules_VureridUvavu, Wild, slotdef::Wild),
    SYMBOL(65, Rules_VureridUvavu, ChipWild, slotdef::Wild),
    SYMBOL(65, Rules_VureridUvavu, Mystery, slotdef::Plain),
    SYMBOL(65, Rules_VureridUvavu, Chip, slotdef::Plain),
    SYMBOL(65, Rules_VureridUvavu, CollectorArt, slotdef::Plain),
    SYMBOL(65, Rules_VureridUvavu, BigCollectorArt, slotdef::Plain),
    SYMBOL(65, Rules_VureridUvavu, MarkerArt, slotdef::Plain),
    GRID(69, Rules_Vozirudove, Reels, Reels),
    GRID(69, Rules_Vozirudove, Rows, Rows),
    SYMBOL(69, Rules_Vozirudove, Wild, slotdef::Wild),
    SYMBOL(69, Rules_Vozirudove, Scatter, slotdef::Scatter),
    SYMBOL(69, Rules_Vozirudove, Energy, slotdef::Plain),
    SYMBOL(69, Rules_Vozirudove, Mystery, slotdef::Plain),
    SYMBOL(70, Rules_Davazidero, Pepper, slotdef::Plain),
    GRID(83, Rules_Vazivirodizuv, Reels, Reels),
    GRID(83, Rules_Vazivirodizuv, Rows, Rows),
    SYMBOL(83, Rules_Vazivirodizuv, Wild, slotdef::Wild),
    SYMBOL(83, Rules_Vazivirodizuv, Scatter, slotdef::Scatter),
    SYMBOL(83, Rules_Vazivirodizuv, Chip, slotdef::Plain),
    SYMBOL(83, Rules_Vazivirodizuv, LuckyChip, slotdef::Plain),
    SYMBOL(83, Rules_Vazivirodizuv, PlusOne, slotdef::Plain),
    GRID(61, Rules_Davizivu, Reels, Reels),
    GRID(61, Rules_Davizivu, Rows, Rows),
    SYMBOL(61, Rules_Davizivu, Wild, slotdef::Wild),
    SYMBOL(61, Rules_Davizivu, Scatter, slotdef::Scatter),
    SYMBOL(61, Rules_Davizivu, ChipBlank, slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, FirstChip, slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, LastValueChip, slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, LastChip, slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, JackpotChips[0], slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, JackpotChips[3], slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, FirstMatch, slotdef::Plain),
    SYMBOL(61, Rules_Davizivu, LastMatch, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, WildId, slotdef::Wild),
    SYMBOL(78, Rules_DareVazezOvu, ScatterId, slotdef::Scatter),
    SYMBOL(78, Rules_DareVazezOvu, ChipId, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, FirstChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, LastChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, FirstValueChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, LastValueChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, FirstJackpotChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, LastJackpotChip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, Wheel1Chip, slotdef::Plain),
    SYMBOL(78, Rules_DareVazezOvu, Wheel2Chip, slotdef::Plain),
    GRID(78, Rules_DareVazezOvu, Reels, Reels),
    GRID(78, Rules_DareVazezOvu, Rows, Rows),
    SYMBOL(78, Rules_DareVazezOvu, RandomId, slotdef::Plain),
    GRID(63, Rules_RivaveRize, Reels, Reels),
    GRID(63, Rules_RivaveRize, Rows, Rows),
    SYMBOL(63, Rules_RivaveRize, ChipFace, slotdef::Plain),
    SYMBOL(63, Rules_RivaveRize, CollectorWild, slotdef::Wild),
    SYMBOL(63, Rules_RivaveRize, SecondCollectorWild, slotdef::Wild),
    SYMBOL(63, Rules_RivaveRize, Scatter, slotdef::Scatter),
    SYMBOL(63, Rules_RivaveRize, FirstChip, slotdef::Plain),
    SYMBOL(63, Rules_RivaveRize, LastChip, slotdef::Plain),
    GRID(86, Rules_Davevu, Reels, Reels),
    GRID(86, Rules_Davevu, Rows, Rows),
    SYMBOL(86, Rules_Davevu, Scatter, slotdef::Scatter),
    SYMBOL(86, Rules_Davevu, Wild, slotdef::Wild),
    SYMBOL(86, Rules_Davevu, Mystery, slotdef::Plain),
    SYMBOL(86, Rules_Davevu, JackpotSymbol, slotdef::Plain),
    SYMBOL(51, Rules_Diamond, DiamondId, slotdef::Plain),
    SYMBOL(51, Rules_Diamond, AnyHighId, slotdef::Plain),
    SYMBOL(51, Rules_Diamond, AnyLowId, slotdef::Plain),
    SYMBOL(21, Rules_DirivovEroza, WildSymbol, slotdef::Wild),
    SYMBOL(21, Rules_DirivovEroza, ScatterSymbol, slotdef::Scatter),
    SYMBOL(21, Rules_DirivovEroza, FirstNormal, slotdef::Plain),
    SYMBOL(21, Rules_DirivovEroza, LastNormal, slotdef::Plain),
    GRID(21, Rules_DirivovEroza, Reels, Reels),
    GRID(21, Rules_DirivovEroza, Rows, Rows),
    SYMBOL(40, Rules_Divididari, Scatter, slotdef::Scatter),
    SYMBOL(40, Rules_Divididari, Wild, slotdef::Wild),
    SYMBOL(27, Rules_Dozoduza, Wild, slotdef::Wild),
    SYMBOL(43, Rules_DududeZezi, MysteryId, slotdef::Plain),
    SYMBOL(43, Rules_DududeZezi, WildId, slotdef::Wild),
    SYMBOL(43, Rules_DududeZezi, ShownLow, slotdef::Plain),
    SYMBOL(43, Rules_DududeZezi, ShownHigh, slotdef::Wild),
    SYMBOL(43, Rules_DududeZezi, BuildHigh, slotdef::Plain),
    GRID(43, Rules_DududeZezi, Reels, Reels),
    GRID(43, Rules_DududeZezi, Rows, Rows),
    SYMBOL(14, Rules_Panda, FirstMarked, slotdef::Plain),
    SYMBOL(14, Rules_Panda, MarkedToPlain, slotdef::Plain),
    SYMBOL(14, Rules_Panda, GoldPanda, slotdef::Plain),
    GRID(80, Rules_Ravivezo, Reels, Reels),
    GRID(80, Rules_Ravivezo, Rows, Rows),
    SYMBOL(80, Rules_Ravivezo, Wild, slotdef::Wild),
    SYMBOL(80, Rules_Ravivezo, Scatter, slotdef::Scatter),
    SYMBOL(80, Rules_Ravivezo, BigWild, slotdef::Wild),
    SYMBOL(80, Rules_Ravivezo, FirstPay, slotdef::Plain),
    SYMBOL(80, Rules_Ravivezo, LastPay, slotdef::Plain),
    SYMBOL(35, Rules_Reridovi, WildSymbol, slotdef::Wild),
    SYMBOL(35, Rules_Reridovi, ScatterSymbol, slotdef::Scatter),
    SYMBOL(48, Rules_RevaviveDer, WildSymbol, slotdef::Wild),
    SYMBOL(48, Rules_RevaviveDer, ScatterSymbol, slotdef::Scatter),
    GRID(48, Rules_RevaviveDer, Reels, Reels),
    GRID(48, Rules_RevaviveDer, Rows, Rows),
    GRID(49, Rules_Revevo, Reels, Reels),
    GRID(49, Rules_Revevo, Rows, Rows),
    SYMBOL(49, Rules_Revevo, Shield, slotdef::Plain),
    SYMBOL(49, Rules_Revevo, GoldShield, slotdef::Plain),
    SYMBOL(22, Rules_Ridaduv, HeldSymbol, slotdef::Plain),
    SYMBOL(22, Rules_Ridaduv, WildSymbol, slotdef::Wild),
    GRID(22, Rules_Ridaduv, Reels, Reels),
    GRID(22, Rules_Ridaduv, Rows, Rows),
    GRID(36, Rules_Ridazizu, Reels, Reels),
    GRID(36, Rules_Ridazizu, Rows, Rows),
    SYMBOL(36, Rules_Ridazizu, FirstWild, slotdef::Wild),
    SYMBOL(36, Rules_Ridazizu, LastWild, slotdef::Wild),
    SYMBOL(36, Rules_Ridazizu, LastFiller, slotdef::Plain),
    GRID(85, Rules_Rozivozazaz, Reels, Reels),
    GRID(85, Rules_Rozivozazaz, Rows, Rows),
    SYMBOL(85, Rules_Rozivozazaz, ScatterId, slotdef::Scatter),
    SYMBOL(85, Rules_Rozivozazaz, WildId, slotdef::Wild),
    SYMBOL(85, Rules_Rozivozazaz, PlaceholderId, slotdef::Plain),
    SYMBOL(85, Rules_Rozivozazaz, LastPlainId, slotdef::Plain),
    SYMBOL(74, Rules_Rurozeror, WildSymbol, slotdef::Wild),
    SYMBOL(74, Rules_Rurozeror, ScatterSymbol, slotdef::Scatter),
    GRID(74, Rules_Rurozeror, Reels, Reels),
    GRID(74, Rules_Rurozeror, Rows, Rows),
    SYMBOL(47, Rules_RuvuzuvEzavevad, WildSymbol, slotdef::Wild),
    SYMBOL(47, Rules_RuvuzuvEzavevad, WildScatterSymbol, slotdef::WildScatter),
    GRID(47, Rules_RuvuzuvEzavevad, Reels, Reels),
    SYMBOL(72, Rules_Ruzedev, WildSymbol, slotdef::Wild),
    SYMBOL(72, Rules_Ruzedev, ScatterSymbol, slotdef::Scatter),
    GRID(76, Rules_VaraVaviv, Reels, Reels),
    GRID(76, Rules_VaraVaviv, Rows, Rows),
    SYMBOL(76, Rules_VaraVaviv, ChipPlaceholder, slotdef::Plain),
    SYMBOL(76, Rules_VaraVaviv, WildId, slotdef::Wild),
    SYMBOL(76, Rules_VaraVaviv, ScatterId, slotdef::Scatter),
    SYMBOL(76, Rules_VaraVaviv, RandomId, slotdef::Plain),
    SYMBOL(76, Rules_VaraVaviv, FirstChip, slotdef::Plain),
    SYMBOL(76, Rules_VaraVaviv, LastValueChip, slotdef::Plain),
    SYMBOL(76, Rules_VaraVaviv, FirstJackpotChip, slotdef::Plain),
    SYMBOL(76, Rules_VaraVaviv, LastChip, slotdef::Plain),
    SYMBOL(30, Rules_Vazoduzova, Lion, slotdef::Plain),
    SYMBOL(30, Rules_Vazoduzova, HighLion, slotdef::Plain),
    SYMBOL(30, Rules_Vazoduzova, DoublingWild, slotdef::Wild),
    SYMBOL(73, Rules_Vevarivodaviz, Wild, slotdef::Wild),
    SYMBOL(73, Rules_Vevarivodaviz, Scatter1, slotdef::Scatter),
    SYMBOL(73, Rules_Vevarivodaviz, Scatter2, slotdef::Scatter),
    SYMBOL(73, Rules_Vevarivodaviz, Scatter3, slotdef::Scatter),
    SYMBOL(73, Rules_Vevarivodaviz, Jackpot, slotdef::Plain),
    SYMBOL(73, Rules_Vevarivodaviz, Random, slotdef::Plain),
    GRID(73, Rules_Vevarivodaviz, Reels, Reels),
    GRID(73, Rules_Vevarivodaviz, Rows, Rows),
    SYMBOL(52, Rules_VezidaDirudu, WildSymbol, slotdef::Wild),
    SYMBOL(52, Rules_VezidaDirudu, ScatterSymbol, slotdef::Scatter),
    SYMBOL(52, Rules_VezidaDirudu, MysterySymbol, slotdef::Plain),
    SYMBOL(52, Rules_VezidaDirudu, FirstPlain, slotdef::Plain),
    SYMBOL(52, Rules_VezidaDirudu, LastPlain, slotdef::Plain),
    GRID(52, Rules_VezidaDirudu, Rows, Rows),
    GRID(52, Rules_VezidaDirudu, Reels, Reels),
    SYMBOL(56, Rules_DeraVozud, WildSymbol, slotdef::Wild),
    SYMBOL(56, Rules_DeraVozud, JackpotSymbol, slotdef::Plain),
    SYMBOL(56, Rules_DeraVozud, ScatterSymbol, slotdef::Scatter),
    GRID(56, Rules_DeraVozud, Rows, Rows),
    GRID(56, Rules_DeraVozud, Reels, Reels),
    SYMBOL(77, Rules_ReDedUv, BigSymbol, slotdef::Plain),
    SYMBOL(77, Rules_ReDedUv, ScatterSymbol, slotdef::WildScatter),
    SYMBOL(77, Rules_ReDedUv, WildSymbol, slotdef::Wild),
    SYMBOL(77, Rules_ReDedUv, ClosedSymbol, slotdef::Plain),
    SYMBOL(77, Rules_ReDedUv, FirstOpened, slotdef::Plain),
    SYMBOL(77, Rules_ReDedUv, LastOpened, slotdef::Plain),
    GRID(77, Rules_ReDedUv, Rows, Rows),
    GRID(77, Rules_ReDedUv, Reels, Reels),
    SYMBOL(64, Rules_VozudIzArivi, ScatterSymbol, slotdef::Scatter),
    SYMBOL(64, Rules_VozudIzArivi, WildSymbol, slotdef::Wild),
    SYMBOL(64, Rules_VozudIzArivi, MysterySymbol, slotdef::Plain),
    SYMBOL(64, Rules_VozudIzArivi, FeatherSymbol, slotdef::Plain),
    SYMBOL(64, Rules_VozudIzArivi, FirstPlain, slotdef::Plain),
    SYMBOL(64, Rules_VozudIzArivi, LastPlain, slotdef::Plain),
    GRID(64, Rules_VozudIzArivi, Rows, Rows),
    GRID(64, Rules_VozudIzArivi, Reels, Reels),
    SYMBOL(41, Rules_Virada, WildId, slotdef::Wild),
    SYMBOL(41, Rules_Virada, ScatterId, slotdef::Scatter),
    GRID(25, Rules_Vivedadazadive, Reels, Reels),
    GRID(25, Rules_Vivedadazadive, Rows, Rows),
    SYMBOL(25, Rules_Vivedadazadive, ScatterSymbol, slotdef::Scatter),
    SYMBOL(25, Rules_Vivedadazadive, WildSymbol, slotdef::Wild),
    SYMBOL(25, Rules_Vivedadazadive, EndReelsLineSymbol, slotdef::Plain),
    SYMBOL(25, Rules_Vivedadazadive, FirstPaired, slotdef::Plain),
    SYMBOL(25, Rules_Vivedadazadive, LastPaired, slotdef::Plain),
    SYMBOL(23, Rules_Vudozideva, WildId, slotdef::Wild),
    SYMBOL(23, Rules_Vudozideva, WildBonusId, slotdef::Scatter),
    SYMBOL(23, Rules_Vudozideva, CashBonusId, slotdef::Scatter),
    SYMBOL(42, Rules_Zavev, WildOverlayTheme, slotdef::Wild),
    SYMBOL(42, Rules_Zavev, Scatter, slotdef::Scatter),
    SYMBOL(42, Rules_Zavev, SecondScatter, slotdef::Scatter),
    GRID(62, Rules_ZavoriZadozazo, Reels, Reels),
    GRID(62, Rules_ZavoriZadozazo, Rows, Rows),
    SYMBOL(62, Rules_ZavoriZadozazo, WildId, slotdef::Wild),
    SYMBOL(62, Rules_ZavoriZadozazo, ScatterId, slotdef::Scatter),
    GRID(75, Rules_ZedereVarizedezo, Reels, Reels),
    GRID(75, Rules_ZedereVarizedezo, Rows, Rows),
    SYMBOL(75, Rules_ZedereVarizedezo, WildSymbol, slotdef::Wild),
    SYMBOL(75, Rules_ZedereVarizedezo, ScatterSymbol, slotdef::Scatter),
    SYMBOL(75, Rules_ZedereVarizedezo, KeyOne, slotdef::Plain),
    SYMBOL(75, Rules_ZedereVarizedezo, KeyTwo, slotdef::Plain),
    SYMBOL(75, Rules_ZedereVarizedezo, KeyThree, slotdef::Plain),
    GRID(20, Rules_Zirivozud, Reels, Reels),
    GRID(81, Rules_ZirudarAvidozaru, Reels, Reels),
    GRID(81, Rules_ZirudarAvidozaru, Rows, Rows),
    SYMBOL(81, Rules_ZirudarAvidozaru, Wild, slotdef::Wild),
    SYMBOL(32, Rules_Zoveziz, WildSymbol, slotdef::Wild),
    SYMBOL(32, Rules_Zoveziz, ScatterSymbol, slotdef::Scatter),
    SYMBOL(39, Rules_Zuvazidozud, Wild, slotdef::Wild),
    SYMBOL(39, Rules_Zuvazidozud, Scatter, slotdef::Scatter),
    GRID(39, Rules_Zuvazidozud, FirstReelRows, FirstReelRows),
    SYMBOL(19, Rules_Zuvidararurudoz, FirstMark, slotdef::Plain),
    SYMBOL(19, Rules_Zuvidararurudoz, LastMark, slotdef::Plain),
    SYMBOL(19, Rules_Zuvidararurudoz, FirstMarked, slotdef::Plain),
    SYMBOL(19, Rules_Zuvidararurudoz, LastMarked, slotdef::Plain),
    GRID(57, Rules_ZuvurIdadodiv, Reels, Reels),
    GRID(57, Rules_ZuvurIdadodiv, Rows, Rows),
    SYMBOL(57, Rules_ZuvurIdadodiv, WildId, slotdef::Wild),
    SYMBOL(57, Rules_ZuvurIdadodiv, CollectId, slotdef::Plain),
    GRID(29, Rules_Bigtop, Levels, Specials),
    GRID(78, Rules_DareVazezOvu, BetTypes, BetStripTypes),
    BORDER(48, Rules_RevaviveDer, MaxLevel, BorderLevels),
    BORDER(48, Rules_RevaviveDer, Entries, BorderEntries),
    BORDER(74, Rules_Rurozeror, MaxLevel, BorderLevels),
    BORDER(74, Rules_Rurozeror, Entries, BorderEntries),
};

#undef GRID
#undef SYMBOL
#undef BORDER

const Definition& Shipped(int code) {
    static std::map<int, Definition> read;
    const auto known = read.find(code);
    if (known != read.end()) return known->second;
    std::ifstream in(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                         ("SlotMachine_" + std::to_string(code) + "_SlotData.xml"),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return read.emplace(code, Definition::Parse(text.str())).first->second;
}

// The border level a special entry names (its word, 1 to 9), or 0; the valued entry names none.
std::int64_t LevelOf(const Definition::Special& entry, const Restated& row) {
    if (entry.Param1 == row.valuedIndex && entry.Param3 == row.valuedWord) return 0;
    return entry.Param3.size() == 1 && entry.Param3[0] >= '1' && entry.Param3[0] <= '9' ? entry.Param3[0] - '0' : 0;
}

// What the definition says in place of the row's constant.
std::int64_t Actual(const Definition& d, const Restated& row) {
    std::int64_t most = 0;
    switch (row.holds) {
    case Holds::Reels: return d.ReelCount();
    case Holds::Rows: return d.MaxRowCount();
    case Holds::FirstReelRows: return d.Reels.front().Rows;
    case Holds::Symbol:
        // The id itself when the definition has it with the type the rules take it for.
        return d.SymbolOf(static_cast<std::int32_t>(row.value)) &&
                       d.TypeOf(static_cast<std::int32_t>(row.value)) == row.type
                   ? row.value
                   : -1;
    case Holds::Specials: return static_cast<std::int64_t>(d.Specials.size());
    case Holds::BetStripTypes: return static_cast<std::int64_t>(d.BetStripSets.size()) + 1;
    case Holds::BorderLevels:
        for (const auto& entry : d.Specials) most = std::max(most, LevelOf(entry, row));
        return most;
    case Holds::BorderEntries:
        for (const auto& entry : d.Specials)
            if (LevelOf(entry, row) > 0) most = std::max<std::int64_t>(most, entry.Param1);
        return most;
    }
    return -1;
}

TEST(RulesHeaders, EveryRestatedConstantIsWhatItsMachinesDefinitionSays) {
    for (const auto& row : Table) {
        const Definition& d = Shipped(row.code);
        EXPECT_EQ(Actual(d, row), row.value)
            << row.name << " against the definition of machine " << row.code
            << (row.holds == Holds::Symbol ? " (a symbol of the type the rules take)" : "");
    }
}

}  // namespace
