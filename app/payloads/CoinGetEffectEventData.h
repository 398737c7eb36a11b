#pragma once
// Where a coin flight starts and ends, in world space; raised with the collect events of the bonuses and the
// level-up ("BonusDailyCollect", "BonusHourlyNormalCollect", "BonusHourlySpinCollect", "BonusVideoCollect",
// "LevelUpCollect").

#include "app/bus/IEventData.h"
#include "platform/engine/core/Vector3.h"

class CoinGetEffectEventData : public IEventData {
public:
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
};
