#include "store/StoreControllers.h"

void StoreControllers::Awake() {
    Instance = this;
    IsShow = true;
}

void StoreControllers::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    IsShow = false;
}
