#include "model/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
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
    return value + 0.0;  // a typed -0 is 0, and shows as 0.000
}

