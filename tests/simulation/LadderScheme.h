#pragma once

class TScheme;

// An RC ladder of the given number of sections driven by an EMF source: 12 V behind 0.01 Ω,
// then section k has 1 kΩ·(1 + k/10) in series and 1 µF·(1 + k/20) to the source's minus,
// whose net is made last and so is the reference. Unequal values make every summation order
// show in the last bits. Built from the real kinds.
void BuildLadder(TScheme& scheme, int sections);
// The same sections with every resistor hanging from the source's net, which is made first:
// one node joined to all the others and numbered first, the widest profile a numbering gives.
void BuildHub(TScheme& scheme, int sections);
