#include "model/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

std::optional<double> ParseReal(std::string_view text) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t intDigits = digits();
    size_t fracDigits = 0;
    bool point = false;
    if (i < text.size() && text[i] == '.') {
        point = true;
        ++i;
        fracDigits = digits();
    }
    if (intDigits == 0 && fracDigits == 0 && !point) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    if (intDigits == 0 && fracDigits == 0) return 0.0;  // a lone point, with or without sign and exponent

    // The grammar is checked; from_chars converts, independent of the locale.
    // It takes no leading plus. A result out of range is an overflow (no
    // number) or an underflow (zero).
    const char* first = text.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const bool negativeExponent = text.find("E-") != std::string_view::npos ||
                                      text.find("e-") != std::string_view::npos;
        if (!negativeExponent) return std::nullopt;
        return 0.0;
    }
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return UnsignedZero(value);  // a typed -0 is 0, and shows as 0.000
}

namespace {

constexpr size_t kScreenTextCapacity = 10;

// printf's text of the value with the given precision in the given notation
// ("%.*f" or "%.*g"), right-aligned in width characters. std::to_chars with
// a precision gives exactly printf's text in the C locale, several times
// faster; the buffer holds any finite double in fixed notation. A value
// to_chars cannot write (none that is finite), or a library without it,
// falls back to printf.
std::string Printed(double value, std::chars_format format, int precision, size_t width = 0) {
    char text[400];
    std::string out;
#ifndef KELDRUN_SUPPLY_CHARCONV_DOUBLE
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, format, precision);
    if (ec == std::errc{}) {
        out.assign(text, end);
    } else
#endif
    {  // a library without to_chars of a precision (the web build's) prints
        std::snprintf(text, sizeof text, format == std::chars_format::fixed ? "%.*f" : "%.*g", precision, value);
        out = text;
    }
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

// The shortest text of the value in one notation, as the field editor takes it.
std::optional<std::string> CompactText(double value, std::chars_format format, size_t maxWidth) {
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, UnsignedZero(value), format);
    if (ec != std::errc{}) return std::nullopt;
    std::string text(buffer, end);
    // 1e+09 -> 1E9, 5e-07 -> 5E-7
    if (const size_t e = text.find('e'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // 0.5 -> .5, -0.5 -> -.5
    if (text.starts_with("0.")) text.erase(0, 1);
    else if (text.starts_with("-0.")) text.erase(1, 1);
    if (text.size() > maxWidth) return std::nullopt;
    const std::optional<double> back = ParseReal(text);
    if (!back || *back != value) return std::nullopt;
    return text;
}

// The shortest text with an exponent: the value's shortest round-trip digits
// with the point anywhere among them, or left out (301E8, 3.01E10, .301E11).
std::optional<std::string> ExponentText(double value, size_t maxWidth) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc{}) return std::nullopt;
    const std::string text(buffer, end);  // [-]d[.ddd]e[+-]xx
    const size_t e = text.find('e');
    if (e == std::string::npos || e + 1 >= text.size()) return std::nullopt;
    const bool negative = text[0] == '-';
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::optional<std::string> best;
    // k digits before the point; the exponent moves to match.
    for (size_t k = 0; k <= digits.size(); ++k) {
        std::string mantissa = digits.substr(0, k);
        if (k < digits.size()) {
            mantissa += '.';
            mantissa.append(digits, k);
        }
        const int shift = exponent - (static_cast<int>(k) - 1);
        std::string candidate = negative ? "-" : "";
        candidate += mantissa;
        if (shift != 0) {
            candidate += 'E';
            candidate += std::to_string(shift);
        }
        if (candidate.size() > maxWidth || (best && candidate.size() >= best->size())) continue;
        if (ParseReal(candidate) == value) best = candidate;
    }
    return best;
}

}  // namespace

std::string ScreenNumberText(double value) {
    std::string text = Printed(UnsignedZero(value), std::chars_format::fixed, 3, 6);
    if (text.size() > kScreenTextCapacity) text.resize(kScreenTextCapacity);
    return text;
}

std::string ShownValueText(double value) {
    if (!std::isfinite(value) || value < -99999 || value > 999999) return " ---- ";
    return ScreenNumberText(value);
}

std::string FixedText(double value) {
    if (!std::isfinite(value)) return "-";
    std::string text = Printed(value, std::chars_format::fixed, 3);
    if (text == "-0.000") text = "0.000";
    return text;
}

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 17), value);
    std::string out(text);
    // A value that rounds to zero has no sign.
    if (out.starts_with("-") && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
    return out;
}

std::string SizeText(double inches) {
    const double sixteenths = std::round(inches * 16);
    if (!(std::fabs(sixteenths - inches * 16) < 1e-9) || !(sixteenths > 0) || sixteenths > 1600)
        return FixedText(inches, 4);
    const int whole = static_cast<int>(sixteenths) / 16;
    int n = static_cast<int>(sixteenths) % 16, d = 16;
    if (n == 0) return std::to_string(whole);
    while (n % 2 == 0) n /= 2, d /= 2;
    return (whole > 0 ? std::to_string(whole) + " " : "") + std::to_string(n) + "/" + std::to_string(d);
}

std::optional<std::string> FullText(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return Printed(UnsignedZero(value), std::chars_format::general, 17);
}

std::string ShortestText(double value) {
    if (!std::isfinite(value)) return "-";
    char text[40];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, UnsignedZero(value));
    if (ec != std::errc{}) return FullText(value).value_or("-");
    return std::string(text, end);
}

std::optional<std::string> TypedNumberText(double value, size_t maxWidth) {
    if (value == 0) return "0";
    const std::optional<std::string> fixed = CompactText(value, std::chars_format::fixed, maxWidth);
    const std::optional<std::string> scientific = ExponentText(value, maxWidth);
    if (fixed && (!scientific || fixed->size() <= scientific->size())) return fixed;
    return scientific;
}
