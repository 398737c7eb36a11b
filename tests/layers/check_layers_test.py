#!/usr/bin/env python3
"""The layer check, run on small planted trees: each case is one file with one include."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# (what the case shows, the file, the include it holds, whether the check must refuse it)
CASES = [
    ("app may use the engine and the protocol", "app/bus/A.h", "platform/engine/objects/Component.h", False),
    ("app may use the protocol records", "app/player/B.cpp", "protocol/ProtoMessageFwd.h", False),
    ("app may not reach the game-server client", "app/scenes/C.cpp", "net/ClientBase.h", True),
    ("the engine may not use another stand-in", "platform/engine/D.h", "platform/tween/Tween.h", True),
    ("an engine room may use a room below it", "platform/engine/ui/D2.cpp", "platform/engine/objects/World.h", False),
    ("an engine room may not use a room above it", "platform/engine/time/D3.cpp", "platform/engine/objects/Component.h",
     True),
    ("the bundles room may use the templates", "platform/engine/bundles/D4.cpp",
     "platform/engine/templates/ObjectTemplate.h", False),
    ("the templates room may not use the bundles", "platform/engine/templates/D5.cpp",
     "platform/engine/bundles/AssetBundle.h", True),
    ("the frame loop may use every room", "platform/engine/Engine.cpp", "platform/engine/templates/ObjectTemplate.h", False),
    ("a stand-in may use the engine", "platform/tween/E.cpp", "platform/engine/time/Time.h", False),
    ("a stand-in may not use the app", "platform/store/F.cpp", "app/log/Debugger.h", True),
    ("the protocol uses nothing else", "protocol/G.h", "platform/engine/objects/Object.h", True),
    ("the local server may not use the app", "tools/gameserver/H.cpp", "app/bus/Dispatcher.h", True),
    ("the local server may not use the client", "tools/gameserver/I.cpp", "net/ClientBase.h", True),
    ("the local server may use the protocol", "tools/gameserver/J.cpp", "protocol/ProtoMessage.h", False),
    ("the program may use everything", "tools/lumora/K.cpp", "net/ClientBase.h", False),
    ("the client may use the app", "net/L.cpp", "app/bus/Dispatcher.h", False),
    ("the slot engine may not use a machine", "slots/engine/M.cpp", "machines/kit/Reels.h", True),
    ("a machine may use the slot engine", "machines/classic/N.cpp", "slots/engine/Cell.h", False),
    ("a relative include is refused", "net/O.cpp", "../app/bus/Dispatcher.h", True),
    ("a header beside the file is not checked", "app/text/P.cpp", "P.h", False),
    ("the definitions' layer may use the platform", "slotdef/R.cpp", "platform/engine/resources/Resources.h", False),
    ("the definitions' layer may not use the protocol", "slotdef/S.cpp", "protocol/ProtoMessage.h", True),
    ("the definitions' layer may not use the slot engine", "slotdef/T.h", "slots/engine/data/SlotData.h", True),
    ("the slot engine may use the definitions' layer", "slots/engine/U.cpp", "slotdef/MachineTraits.h", False),
    ("the server's maths may use the definitions' layer", "tools/gameserver/maths/V.cpp", "slotdef/MachineTraits.h",
     False),
    ("the return tool may use the definitions' layer", "tools/rtp/W.cpp", "slotdef/MachineTraits.h", False),
    ("the bundle packer may use the definitions' layer", "tools/bundlepack/X.cpp", "slotdef/Definition.h", False),
    ("the bundle packer may not use the client", "tools/bundlepack/Y.cpp", "net/ClientBase.h", True),
    ("another tool may not use the definitions' layer", "tools/protogen/X.cpp", "slotdef/MachineTraits.h", True),
    ("tests may use everything", "tests/app/Q.cpp", "tools/lumora/Transcript.h", False),
    ("a kit room may use a room below it", "machines/kit/hold/Z1.cpp", "machines/kit/jackpot/JackpotPickScene.h",
     False),
    ("a kit room may not use a room above it", "machines/kit/registry/Z2.h", "machines/kit/replay/ReplayPicture.h",
     True),
    ("the kit may not use a machine family", "machines/kit/reels/Z3.cpp", "machines/classic/ClassicFrame.h", True),
    ("the maths engine may not use the feature engines", "tools/gameserver/maths/engine/Z4.cpp",
     "tools/gameserver/maths/features/HoldAndSpin.h", True),
    ("a family's rules may use the feature engines", "tools/gameserver/maths/hold/Z5.cpp",
     "tools/gameserver/maths/features/HoldAndSpinRules.h", False),
    ("a family's rules may not use another family's", "tools/gameserver/maths/hold/Z6.cpp",
     "tools/gameserver/maths/classic/MachineRules_Cats.h", True),
    ("a rules header may use the definitions' core", "slotdef/classic/Z7.h", "slotdef/MachineTraits.h", False),
    ("a rules header may not use another family's", "slotdef/classic/Z8.h", "slotdef/hold/Rules_Zoredi.h", True),
    ("the definitions' core may not use a family's rules", "slotdef/Z9.cpp", "slotdef/classic/Rules_Cats.h", True),
    ("the slot engine's records may not use its symbols", "slots/engine/data/Z10.h",
     "slots/engine/symbols/SymbolController.h", True),
    ("the slot engine's own files may use every room", "slots/engine/Z11.cpp", "slots/engine/bundle/ABSlotBundle.h",
     False),
    ("the server's stores may not use its game", "tools/gameserver/store/Z12.cpp", "tools/gameserver/game/SlotsGame.h",
     True),
    ("the server's game may use its stores", "tools/gameserver/game/Z13.cpp", "tools/gameserver/store/PlayerStore.h",
     False),
]


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def main():
    failures = 0
    for sentence, path, include, refused in CASES:
        with tempfile.TemporaryDirectory() as root:
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full))
            with open(full, "w") as source:
                source.write(f'#pragma once\n#include "{include}"\n')
            result = run(root)
            expected_rc = 1 if refused else 0
            ok = result.returncode == expected_rc and ((f"{path}:2:" in result.stdout) == refused)
            if not ok:
                failures += 1
                print(f"FAIL: {sentence}: rc {result.returncode}, output {result.stdout!r}")
    repository = run(os.path.join(os.path.dirname(CHECK), ".."))
    if repository.returncode != 0:
        failures += 1
        print("FAIL: the repository itself breaks the layer rule:\n" + repository.stdout)
    print("every layer case holds" if not failures else "some layer cases fail")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
