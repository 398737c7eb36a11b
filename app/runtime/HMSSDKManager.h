#pragma once
// The name of the Huawei store's SDK, as store and platform checks compare it.

class HMSSDKManager {
public:
    static constexpr const char* HuaWei = "HuaWei";
};
