#include "sheet/json_text.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "model/input_excerpt.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace {

// Whether text is valid UTF-8, as glibc's iconv decides it.
bool IconvAcceptsUtf8(const std::string& text) {
    iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = text;
    std::string out(4 * in.size() + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return result != static_cast<size_t>(-1) && inLeft == 0;
}

TEST(EscapeInvalidUtf8, KeepsValidSequencesAndEscapesEveryOtherByte) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The well-formed sequences of RFC 3629: overlong forms, surrogates
    // (U+D800..U+DFFF) and code points past U+10FFFF are not among them.
    for (const Case& c : {
             Case{"beam.deck", "beam.deck"},
             Case{"tr\xC3\xA4ger.deck", "tr\xC3\xA4ger.deck"},  // U+00E4
             Case{"\xE2\x82\xAC", "\xE2\x82\xAC"},              // U+20AC
             Case{"\xF0\x9F\x8F\x97", "\xF0\x9F\x8F\x97"},      // U+1F3D7
             Case{"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},      // U+10FFFF, the last
             Case{"tr\xE4ger.deck", "tr\\xE4ger.deck"},         // Latin-1
             Case{"\x80", "\\x80"},                             // a lone continuation
             Case{"a\xC3", "a\\xC3"},                           // cut short at the end
             Case{"\xC3(", "\\xC3("},                           // cut short by ASCII
             Case{"\xC0\xAF", "\\xC0\\xAF"},                    // overlong '/'
             Case{"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // overlong '/'
             Case{"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
             Case{"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // U+110000
             Case{"\xFF\xFE", "\\xFF\\xFE"},
         }) {
        const std::string out = EscapeInvalidUtf8(c.in);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_TRUE(IconvAcceptsUtf8(out)) << c.in;
        EXPECT_EQ(IconvAcceptsUtf8(c.in), out == c.in) << c.in;
    }
}

TEST(JsonString, IsValidJsonTextForAnyBytes) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(std::string("\x01\n\x7F", 3)), "\"\\u0001\\u000a\\u007f\"");
    EXPECT_EQ(JsonString("tr\xE4ger"), "\"tr\\\\xE4ger\"");
    EXPECT_EQ(JsonString("tr\xC3\xA4ger"), "\"tr\xC3\xA4ger\"");
}

TEST(InputExcerpt, IsShortAndHoldsNoControlCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c : {
             Case{"W10X", "W10X"},
             Case{"\x1B[2J\x1B]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
             Case{"a\\b", "a\\x5Cb"},
             Case{"\xC3\xA4\x7F", "\\xC3\\xA4\\x7F"},
             Case{std::string(30, 'x'), std::string(24, 'x') + "..."},
             Case{std::string(24, 'x'), std::string(24, 'x')},
         })
        EXPECT_EQ(InputExcerpt(c.in), c.out) << c.in;
}

TEST(JsonString, ReportOfADeckWhoseNameIsNotUtf8IsValidUtf8) {
    const std::string path = ScratchPath("json", "tr\xE4ger.deck");
    std::ofstream(path) << "PL W=8 T=.5\n";
    for (const char* format : {"json", "csv"}) {
        const ProgramRun run = RunInProcess({"--report", path, "--format", format});
        const std::string& out = run.out;
        EXPECT_EQ(run.exitCode, 0) << format;
        EXPECT_TRUE(IconvAcceptsUtf8(out)) << format;
        if (std::string(format) == "json") {
            EXPECT_NE(out.find("tr\\\\xE4ger.deck\""), std::string::npos) << out;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
