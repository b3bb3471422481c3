// Presentation of the force characteristics of the positioning elements: the curves of chosen
// elements go to the plot editor and, on request, the same numbers are printed as a table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "staticprog/modify_system.h"

namespace orva {

// Body by body, the elements the engineer names: their characteristic in the plot editor and,
// on request, as a table on the print file and the screen. The curves live in the work arrays
// 111-115 of the store IWA while an element is shown; they are zeroed and released afterwards,
// also when a step fails. Nothing in the system data base changes. ierr 0, or -1 after a failed
// question, identifier look-up or allocation, an element number outside the body's elements or
// an element record that does not hold its characteristic.
void CHAPLT(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The number of curves of an element of type ITYPE whose record holds M characteristic curves:
// four groups of M for catenary lines and cables (types 3-6), one for the other kinds.
std::int32_t characteristic_curves(std::int32_t ITYPE, std::int32_t M);

// The words of the real record that the characteristic of an element of type ITYPE with N
// points and M curves (KELM words 4 and 5) reaches; 0 for a type without a characteristic.
std::int64_t characteristic_words(std::int32_t ITYPE, std::int32_t N, std::int32_t M);

// Fills the curves of one element from its real record R: X and Y hold N values per curve,
// curve after curve; ICURVE word 3k-2 is NP, the points of curve k handed to the plot editor;
// XTEXT (75 characters) and YTEXT (70 characters) get one text per curve. M is KELM word 5 as
// stored (the axial stations of a docking cone, of which the first is shown).
void DATCHA(std::int32_t ITYPE, std::int32_t N, std::int32_t M, std::int32_t NP,
            std::span<const float> R, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<std::string> XTEXT, std::span<std::string> YTEXT);

// Prints the table of one element, filled by DATCHA, twice: to the print unit LPU, then to the
// screen unit ITERM with a pause every 20 lines. LABEL is the element kind's 16-character label
// and BODY the body's identifier. ierr negative when a pause ended the dialogue.
void CHAPRI(std::int32_t ITYPE, std::int32_t N, std::int32_t M, std::int32_t NC, std::int32_t IELM,
            std::string_view LABEL, std::string_view BODY, std::span<const float> R,
            std::span<const float> X, std::span<const float> Y, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
