#include "engine/primitives/random_generator.h"

namespace {
uint32_t generatorState = 1;
}

void SeedRandomGenerator(uint32_t seed) { generatorState = seed; }

int DrawRandom() {
    generatorState = generatorState * 214013u + 2531011u;
    return int((generatorState >> 16) & 0x7fff);
}
