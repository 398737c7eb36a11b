#pragma once
// Registers the inert ad and tracking components by class name, so that scene descriptions naming them load.

class InertComponents {
public:
    static void Register();
};
