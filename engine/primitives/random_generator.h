#pragma once
// The linear congruential generator behind RANDOM and RAND. Its state belongs to the process,
// not to an engine: it starts at 1, survives engine runs, and only the host's seeding sets it.
#include <cstdint>

void SeedRandomGenerator(uint32_t seed);
// Advances the state (state * 214013 + 2531011, modulo 2^32) and yields its bits 16 to 30: 0..32767.
int DrawRandom();
