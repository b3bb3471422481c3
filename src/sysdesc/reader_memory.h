// The values the body readers carry over from the cards they read last: an item left out on a
// card keeps what the reader read before. The memory lives for one reading of a system
// description file; REASYS resets it, so one file's values never leak into the next.
#pragma once

#include <array>
#include <cstdint>

namespace orva {

struct ReaderMemory {
  // DIST ELEM FORC: volume (or volume per length), the fixed body element's mass, wind drag.
  struct Slender {
    float spevol = 0.0f;
    float dstmas = 0.0f;
    std::array<float, 3> c2w{};
  } slender;
  // SMAL BODY HYDR: the four data cards.
  struct SmallBody {
    float svol = 0.0f;
    std::array<float, 3> sam{}, sc1{}, sc2{};
  } small_body;
  // DIFF WAVE EXPO: the master's and the worker's cards.
  struct Export {
    std::int32_t nwrk = 0, npx = 0, npy = 0, idww = 0, ndwwp = 0;
    std::array<float, 5> reals{};  // DWDX, DWDY, two further reals, DWPSI in degrees
  } diffracted_export;
};

ReaderMemory& reader_memory();
void reset_reader_memory();

}  // namespace orva
