#pragma once

class TScheme;

// The joins of a scheme in the form its file keeps them.
//
// A scheme file records a join of two wires only at a wire end that names the other wire,
// and a terminal's join by the wire it names; reading makes the joins anew from these
// records in the file's order, an end within 3 px taking what touches it. After every
// change the editor brings its joins into that form, so that what opens is what was saved:
// - two wires that hold each other in the middle (nothing of that reaches the file) become
//   three: one of them is split at the join, and both halves end on the other wire;
// - the joins are made anew from what the file would hold, as reading makes them;
// - a wire end that took a join within 3 px of it goes to the join, so that no join is
//   recorded at a distance from the end that names it.
// Nothing is done when the joins made anew would not give the same nets.
void SettleJoins(TScheme& scheme);
