#pragma once
// Names every component class of the layers above the shell for object templates, scene and bundle descriptions:
// the engine's widgets, the skeleton, particle and audio components, the slot engine's cell and containers, the
// visual effects and the machine controllers (by their class names), with the machines' registry entries and feature
// answers. Each layer cannot reach the others, so the program, which links them all, names them once at start,
// before the first description is read.

void DeclareComponentClasses();
