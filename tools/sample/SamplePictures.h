#pragma once
// The pictures of the sample disc: the group buttons and one picture per program.

#include "tools/sample/SampleCatalogue.h"

#include <QImage>
#include <cstdint>

// A small generator whose sequence is the same on every platform and library, so the sample
// comes out byte for byte the same each time it is made.
class TSampleRandom {
public:
    explicit TSampleRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number from low to high, both included.
    int Between(int low, int high);
    // True with the given chance, 0 to 1.
    bool Chance(double chance);

private:
    std::uint64_t state_;
};

// The 40 x 40 button picture of a group; its top-left pixel is the colour key.
QImage GroupIcon(TIconKind kind);

// The 150 x 100 picture of a program, composed as the kind says and varied by the seed.
QImage ProgramShot(const TSampleProgram& program, TShotKind kind, std::uint64_t seed);
