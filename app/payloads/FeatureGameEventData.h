#pragma once
// The outcome of a machine's feature game (wheels, free-spin choices, a closed jackpot tip): up to three amounts,
// the jackpots won and two lists of values whose meaning the raising machine fixes.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class FeatureGameEventData : public IEventData {
public:
    std::int32_t Amount1 = 0;
    std::int32_t Amount2 = 0;
    std::int32_t Amount3 = 0;
    std::optional<std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>> JackpotResult;
    std::optional<std::vector<std::int32_t>> AmountIntList1;
    std::optional<std::vector<std::int64_t>> AmountLongList1;
};
