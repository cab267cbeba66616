#pragma once

// The grid step for a range: a, b or c (1, 2 or 5) times a power of ten, so that a range
// holds more than 6 and at most 15 steps. A range that is not positive and finite gets the
// step of a range of 1, so that no caller can make the search run away.
float NiceStep(double range, double a = 1, double b = 2, double c = 5);
