/*
 * Picks the rules object for a machine from its numeric code, which MachineFiles::FromText takes
 * from the parsed definition's Version. A static map pairs each code with a small factory, and a
 * lookup runs just the factory it finds, so nothing is built for the other machines. The factories
 * come in three forms: a rules class made without arguments, a rules class made from the
 * definition's XML text, and the shared HoldAndSpinRules made from a machine's parameter set plus
 * that text. A code without an entry yields null, which callers must expect.
 */
#include "tools/gameserver/maths/MachineRules.h"

#include <functional>
#include <map>

#include "tools/gameserver/maths/MachineRules_3Varazirori.h"
#include "tools/gameserver/maths/MachineRules_50virar.h"
#include "tools/gameserver/maths/MachineRules_5dedivev.h"
#include "tools/gameserver/maths/MachineRules_88zuzevadu.h"
#include "tools/gameserver/maths/MachineRules_Adventure.h"
#include "tools/gameserver/maths/MachineRules_Aztec.h"
#include "tools/gameserver/maths/MachineRules_Bigtop.h"
#include "tools/gameserver/maths/MachineRules_Cats.h"
#include "tools/gameserver/maths/MachineRules_Dadivaruva.h"
#include "tools/gameserver/maths/MachineRules_DareVazezOvu.h"
#include "tools/gameserver/maths/MachineRules_Davevu.h"
#include "tools/gameserver/maths/MachineRules_Diamond.h"
#include "tools/gameserver/maths/MachineRules_Didaverurida.h"
#include "tools/gameserver/maths/MachineRules_DirivovEroza.h"
#include "tools/gameserver/maths/MachineRules_Divididari.h"
#include "tools/gameserver/maths/MachineRules_DozarOzodaru.h"
#include "tools/gameserver/maths/MachineRules_Dozoduza.h"
#include "tools/gameserver/maths/MachineRules_Dozozaderez.h"
#include "tools/gameserver/maths/MachineRules_DududeZezi.h"
#include "tools/gameserver/maths/MachineRules_Panda.h"
#include "tools/gameserver/maths/MachineRules_Raviveror.h"
#include "tools/gameserver/maths/MachineRules_Ravivezo.h"
#include "tools/gameserver/maths/MachineRules_ZirudarAvidozaru.h"
#include "tools/gameserver/maths/MachineRules_Reridovi.h"
#include "tools/gameserver/maths/MachineRules_RevaviveDer.h"
#include "tools/gameserver/maths/MachineRules_Revevo.h"
#include "tools/gameserver/maths/MachineRules_Rezovoza.h"
#include "tools/gameserver/maths/MachineRules_Ridaduv.h"
#include "tools/gameserver/maths/MachineRules_Ridazizu.h"
#include "tools/gameserver/maths/MachineRules_ReziVizura.h"
#include "tools/gameserver/maths/MachineRules_Riduviza.h"
#include "tools/gameserver/maths/MachineRules_Rozivozazaz.h"
#include "tools/gameserver/maths/MachineRules_Rurozeror.h"
#include "tools/gameserver/maths/MachineRules_RuvuzuvEzavevad.h"
#include "tools/gameserver/maths/MachineRules_Ruzedev.h"
#include "tools/gameserver/maths/MachineRules_VaraVaviv.h"
#include "tools/gameserver/maths/MachineRules_Vazoduzova.h"
#include "tools/gameserver/maths/MachineRules_Vereza.h"
#include "tools/gameserver/maths/MachineRules_Vevarivodaviz.h"
#include "tools/gameserver/maths/MachineRules_VezidaDirudu.h"
#include "tools/gameserver/maths/MachineRules_Virada.h"
#include "tools/gameserver/maths/MachineRules_Vivedadazadive.h"
#include "tools/gameserver/maths/MachineRules_Vizozozuv.h"
#include "tools/gameserver/maths/MachineRules_Vudozideva.h"
#include "tools/gameserver/maths/MachineRules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/MachineRules_Zavev.h"
#include "tools/gameserver/maths/MachineRules_ZavoriZadozazo.h"
#include "tools/gameserver/maths/MachineRules_ZedereVarizedezo.h"
#include "tools/gameserver/maths/MachineRules_Zidorizovirizavi.h"
#include "tools/gameserver/maths/MachineRules_Zirivozud.h"
#include "tools/gameserver/maths/MachineRules_Zoredi.h"
#include "tools/gameserver/maths/MachineRules_Zoveziz.h"
#include "tools/gameserver/maths/MachineRules_Zovezuzudev.h"
#include "tools/gameserver/maths/MachineRules_ZuravadaDadide.h"
#include "tools/gameserver/maths/MachineRules_Zuvazidozud.h"
#include "tools/gameserver/maths/MachineRules_Zuvidararurudoz.h"
#include "tools/gameserver/maths/MachineRules_Zuvudederive.h"
#include "tools/gameserver/maths/MachineRules_ZuvurIdadodiv.h"
#include "tools/gameserver/maths/MachineRules_ridur88.h"
#include "tools/gameserver/maths/MachineRules_zirid888.h"

namespace slotmaths {

// Looks up machineCode and builds that machine's rules, or returns null when the table has no
// entry for it: code 2 gives a MachineRules_50virar, while 44 lies in a gap between 43 and 47 and
// gives null. The text must be the one the code was read from, since nothing here compares the
// two. An exception from a rules constructor passes straight through to the caller; when the call
// comes from MachineFiles::Load by way of LoadFile, a DefinitionError among them turns into a
// Skipped entry and the remaining files still load.
std::shared_ptr<const MachineRules> MachineRules::For(int machineCode, std::string_view definitionText) {
    // One line per machine with rules of its own: its code and its rules (from the definition's text for those
    // that read more of it).
    using Text = std::string_view;
    // Built once, on the first call, and only read after that; the language makes concurrent first
    // calls wait for that one initialisation. The declared return type matters: each lambda
    // returns a pointer to its own class, which std::function converts to the common
    // shared_ptr<const MachineRules>. An entry with an unnamed parameter drops the text, so a
    // class that needs it must use the form that names and passes it on. Codes 33, 34, 38, 66 and
    // 68 share one class and differ in their Parameters(). Entry order has no effect, but a code
    // listed twice would silently keep just one of its entries.
    static const std::map<int, std::function<std::shared_ptr<const MachineRules>(Text)>> table = {
        {2, [](Text) { return std::make_shared<MachineRules_50virar>(); }},
        {3, [](Text) { return std::make_shared<MachineRules_Raviveror>(); }},
        {4, [](Text) { return std::make_shared<MachineRules_5dedivev>(); }},
        {6, [](Text) { return std::make_shared<MachineRules_Vereza>(); }},
        {8, [](Text) { return std::make_shared<MachineRules_Rezovoza>(); }},
        {10, [](Text) { return std::make_shared<MachineRules_ZuravadaDadide>(); }},
        {11, [](Text) { return std::make_shared<MachineRules_ridur88>(); }},
        {12, [](Text) { return std::make_shared<MachineRules_zirid888>(); }},
        {13, [](Text) { return std::make_shared<MachineRules_Zidorizovirizavi>(); }},
        {14, [](Text) { return std::make_shared<MachineRules_Panda>(); }},
        {15, [](Text) { return std::make_shared<MachineRules_Cats>(); }},
        {16, [](Text) { return std::make_shared<MachineRules_VurivuzOdarazed>(); }},
        {17, [](Text) { return std::make_shared<MachineRules_88zuzevadu>(); }},
        {18, [](Text text) { return std::make_shared<MachineRules_Didaverurida>(text); }},
        {19, [](Text) { return std::make_shared<MachineRules_Zuvidararurudoz>(); }},
        {20, [](Text) { return std::make_shared<MachineRules_Zirivozud>(); }},
        {21, [](Text) { return std::make_shared<MachineRules_DirivovEroza>(); }},
        {22, [](Text) { return std::make_shared<MachineRules_Ridaduv>(); }},
        {23, [](Text text) { return std::make_shared<MachineRules_Vudozideva>(text); }},
        {24, [](Text text) { return std::make_shared<MachineRules_Dozozaderez>(text); }},
        {25, [](Text) { return std::make_shared<MachineRules_Vivedadazadive>(); }},
        {26, [](Text text) { return std::make_shared<MachineRules_Adventure>(text); }},
        {27, [](Text) { return std::make_shared<MachineRules_Dozoduza>(); }},
        {28, [](Text text) { return std::make_shared<MachineRules_Aztec>(text); }},
        {29, [](Text text) { return std::make_shared<MachineRules_Bigtop>(text); }},
        {30, [](Text) { return std::make_shared<MachineRules_Vazoduzova>(); }},
        {31, [](Text text) { return std::make_shared<MachineRules_Zuvudederive>(text); }},
        {32, [](Text) { return std::make_shared<MachineRules_Zoveziz>(); }},
        {33, [](Text text) { return std::make_shared<HoldAndSpinRules>(HoldAndSpin_Zoredi::Parameters(), text); }},
        {34,
         [](Text text) { return std::make_shared<HoldAndSpinRules>(HoldAndSpin_DozarOzodaru::Parameters(), text); }},
        {35, [](Text) { return std::make_shared<MachineRules_Reridovi>(); }},
        {36, [](Text) { return std::make_shared<MachineRules_Ridazizu>(); }},
        {37, [](Text) { return std::make_shared<MachineRules_Zovezuzudev>(); }},
        {38, [](Text text) { return std::make_shared<HoldAndSpinRules>(HoldAndSpin_Dadivaruva::Parameters(), text); }},
        {39, [](Text) { return std::make_shared<MachineRules_Zuvazidozud>(); }},
        {40, [](Text) { return std::make_shared<MachineRules_Divididari>(); }},
        {41, [](Text) { return std::make_shared<MachineRules_Virada>(); }},
        {42, [](Text) { return std::make_shared<MachineRules_Zavev>(); }},
        {43, [](Text text) { return std::make_shared<MachineRules_DududeZezi>(text); }},
        {47, [](Text) { return std::make_shared<MachineRules_RuvuzuvEzavevad>(); }},
        {48, [](Text text) { return std::make_shared<MachineRules_RevaviveDer>(text); }},
        {49, [](Text) { return std::make_shared<MachineRules_Revevo>(); }},
        {50, [](Text) { return std::make_shared<MachineRules_3Varazirori>(); }},
        {51, [](Text) { return std::make_shared<MachineRules_Diamond>(); }},
        {52, [](Text) { return std::make_shared<MachineRules_VezidaDirudu>(); }},
        {57, [](Text) { return std::make_shared<MachineRules_ZuvurIdadodiv>(); }},
        {62, [](Text) { return std::make_shared<MachineRules_ZavoriZadozazo>(); }},
        {66, [](Text text) { return std::make_shared<HoldAndSpinRules>(HoldAndSpin_ReziVizura::Parameters(), text); }},
        {68, [](Text text) { return std::make_shared<HoldAndSpinRules>(HoldAndSpin_Riduviza::Parameters(), text); }},
        {72, [](Text text) { return std::make_shared<MachineRules_Ruzedev>(text); }},
        {73, [](Text) { return std::make_shared<MachineRules_Vevarivodaviz>(); }},
        {74, [](Text text) { return std::make_shared<MachineRules_Rurozeror>(text); }},
        {75, [](Text text) { return std::make_shared<MachineRules_ZedereVarizedezo>(text); }},
        {76, [](Text text) { return std::make_shared<MachineRules_VaraVaviv>(text); }},
        {78, [](Text text) { return std::make_shared<MachineRules_DareVazezOvu>(text); }},
        {80, [](Text) { return std::make_shared<MachineRules_Ravivezo>(); }},
        {81, [](Text) { return std::make_shared<MachineRules_ZirudarAvidozaru>(); }},
        {84, [](Text) { return std::make_shared<MachineRules_Vizozozuv>(); }},
        {85, [](Text) { return std::make_shared<MachineRules_Rozivozazaz>(); }},
        {86, [](Text) { return std::make_shared<MachineRules_Davevu>(); }},
    };
    // A lookup with find neither throws nor inserts, which suits a code without an entry, as that
    // is an ordinary answer here and not an error. Any int may be asked for, negative values
    // included; 0, the value Version has before a definition sets it, has no entry and so gives
    // null.
    const auto found = table.find(machineCode);
    // The end test has to come first, since found may be dereferenced only when the code is in the
    // table. The factory runs on each call and nothing is cached, so asking twice for code 2 makes
    // two separate rules objects; sharing begins with the pointer that FromText hands to its
    // SlotMachine. The text is passed on as a view without copying its characters, so the caller's
    // buffer must stay alive at least until this returns.
    return found == table.end() ? nullptr : found->second(definitionText);
}

}  // namespace slotmaths
