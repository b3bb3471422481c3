// Named-value and array dumps in the library's fixed layout, and small lookup helpers.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

void VARI1(std::string_view name, std::int32_t ival, std::int32_t iunit);
void VARR1(std::string_view name, float rval, std::int32_t iunit);
void VARC1(std::string_view name, std::string_view text, std::int32_t iunit);
void VARI5(std::string_view name1, std::int32_t ival1, std::string_view name2, std::int32_t ival2,
           std::string_view name3, std::int32_t ival3, std::string_view name4, std::int32_t ival4,
           std::string_view name5, std::int32_t ival5, std::int32_t iunit);
void VARR5(std::string_view name1, float rval1, std::string_view name2, float rval2,
           std::string_view name3, float rval3, std::string_view name4, float rval4,
           std::string_view name5, float rval5, std::int32_t iunit);

void IARCON(std::string_view name, std::int32_t n, std::span<const std::int32_t> iarr,
            std::int32_t iunit);
void RARCON(std::string_view name, std::int32_t n, std::span<const float> rarr, std::int32_t iunit);
void DARCON(std::string_view name, std::int32_t n, std::span<const double> darr,
            std::int32_t iunit);
void CARCON(std::string_view name, std::int32_t n, std::span<const std::complex<float>> carr,
            std::int32_t iunit);
void ARRLI1(std::string_view name, std::int32_t n, std::int32_t iunit);

// Print option i of the option array ipr as seen by routine number irout.
std::int32_t IPROUT(std::span<const std::int32_t> ipr, std::int32_t i, std::int32_t irout);
// Position (from 1) of the 12-character `name` among the first n names of `list`, 0 if absent.
std::int32_t IGROUP(std::span<const std::string> list, std::string_view name, std::int32_t n);
// Blanks the first n characters of text.
void CHBLNK(std::string& text, std::int32_t n);
float DEG(float x);
float RAD(float x);

}  // namespace orva
