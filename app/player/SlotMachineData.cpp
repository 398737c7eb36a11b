/*
 * Ties the fields of the machine record to their names in the XML text, one table serving both
 * writing and reading. Single values become attributes of the machine's element, except
 * EnterCount, which is a child element like the lists.
 */
#include "app/player/SlotMachineData.h"

// The quoted names are the saved format. Under a changed name the old attribute is ignored on
// reading and the field keeps its constructor value: a saved LastBetindex of 3 would come back as
// 0.
std::vector<SerializerField> SlotMachineData::Describe() {
    using F = SerializerFields<SlotMachineData>;
    // A list {4, 7} in LastResultindex is written as two LastResultindex elements.
    return {
        F::Attribute("Version", &SlotMachineData::Version),
        F::Attribute("Name", &SlotMachineData::Name),
        F::Attribute("IsLocal", &SlotMachineData::IsLocal),
        F::Attribute("MachineItemDownloadVersion", &SlotMachineData::MachineItemDownloadVersion),
        F::Attribute("IsMachineItemDownloadComplete", &SlotMachineData::IsMachineItemDownloadComplete),
        F::Attribute("MachineItemEffectDownloadVersion", &SlotMachineData::MachineItemEffectDownloadVersion),
        F::Attribute("IsMachineItemEffectDownloadComplete", &SlotMachineData::IsMachineItemEffectDownloadComplete),
        F::Attribute("MachineItemLoadingDownloadVersion", &SlotMachineData::MachineItemLoadingDownloadVersion),
        F::Attribute("IsMachineItemLoadingDownloadComplete", &SlotMachineData::IsMachineItemLoadingDownloadComplete),
        F::Attribute("MachineDownloadVersion", &SlotMachineData::MachineDownloadVersion),
        F::Attribute("IsMachineDownloadComplete", &SlotMachineData::IsMachineDownloadComplete),
        F::Attribute("LastBetindex", &SlotMachineData::LastBetindex),
        F::Attribute("LastBetindex_PreAverage", &SlotMachineData::LastBetindex_PreAverage),
        F::Element("LastResultindex", &SlotMachineData::LastResultindex),
        F::Element("LastResult_ServerData", &SlotMachineData::LastResult_ServerData),
        F::Element("GameDatas", &SlotMachineData::GameDatas),
        F::Element("Chips", &SlotMachineData::Chips),
        F::Element("EnterCount", &SlotMachineData::EnterCount),
    };
}
