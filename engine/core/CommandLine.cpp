/*
 * Turns the program's arguments into a LaunchOptions. ParseCommandLine walks the list once, splits
 * off an inline value, and then matches the option name, pulling the next argument when a value is
 * still needed. Problems are reported through the error field, and the first one ends the walk.
 * Options read before it stay filled in, so callers must check error before using the rest.
 */
#include "engine/core/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {

namespace {

// Succeeds only when the whole text is one number: "12x" fails even though 12 was parsed. In that
// case out has already been overwritten, so it means something only when this returns true.
bool ParseInt(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars accepts "inf" and "nan", so the finite check is what keeps them out of the
    // options.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

} // namespace

std::string CommandLineHelp() {
    return "Usage: grimward [options]\n"
           "\n"
           "  --headless            run without a window (no display needed)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of (unscaled) time\n"
           "  --data DIR            data folder for saves, preferences and logs\n"
           "                        (default: $XDG_DATA_HOME/grimward or ~/.local/share/grimward)\n"
           "  --seed N              seed the global random generator\n"
           "  --fixed-dt S          seconds per frame of the headless clock (default 0.0333)\n"
           "  --screenshot FILE[@FRAME]\n"
           "                        write a PNG of frame FRAME (default: the last frame)\n"
           "  --shots DIR           headless play writes hub.png, battle.png and result.png here\n"
           "  --developer           developer mode (editor permissions)\n"
           "  --help                show this help and exit\n"
           "\n"
           "Without a display the game runs headless and plays battles by itself with the\n"
           "autopilot on; a headless run without --frames or --seconds stops after 20 seconds.\n";
}

LaunchOptions ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    auto fail = [&](std::string message) {
        // Only the first message is kept, as a later check on the same option may fail too.
        if (o.error.empty()) o.error = std::move(message);
    };
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--data=a=b" gives the value "a=b". Arguments without
            // the leading "--" are not split.
            if (auto eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
            }
        }
        // Fetches the option's value: the inline one if present, even when empty, otherwise the
        // next argument. Advancing i here keeps the loop from reading that argument as an option.
        // It is taken as it stands, so "--data --seed" names a folder "--seed".
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                fail(flag + " needs a value");
                return false;
            }
            out = args[++i];
            return true;
        };
        auto noValue = [&]() {
            if (inlineValue) fail(flag + " takes no value");
        };
        std::string v;
        if (flag == "--headless") {
            noValue();
            o.headless = true;
        } else if (flag == "--developer") {
            noValue();
            o.developer = true;
        } else if (flag == "--help" || flag == "-h") {
            noValue();
            o.help = true;
        } else if (flag == "--frames") {
            // When the value is absent, value() has already recorded the error, and the break
            // leaves the argument loop.
            if (!value(v)) break;
            if (!ParseInt(v, o.frames) || o.frames <= 0)
                fail("--frames needs a positive whole number, got '" + v + "'");
        } else if (flag == "--seconds") {
            if (!value(v)) break;
            if (!ParseDouble(v, o.seconds) || o.seconds <= 0)
                fail("--seconds needs a positive number, got '" + v + "'");
        } else if (flag == "--data") {
            if (!value(v)) break;
            if (v.empty()) fail("--data needs a folder");
            o.dataDir = v;
        } else if (flag == "--seed") {
            if (!value(v)) break;
            std::int64_t seed = 0;
            // The seed is parsed as 64 bits but must fit in 32, and it may be negative or zero. It
            // is stored only when valid, so an empty optional still means that no seed was given.
            if (!ParseInt(v, seed) || seed < INT32_MIN || seed > INT32_MAX)
                fail("--seed needs a whole number, got '" + v + "'");
            else
                o.seed = seed;
        } else if (flag == "--fixed-dt") {
            if (!value(v)) break;
            if (!ParseDouble(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1.0)
                fail("--fixed-dt needs seconds per frame in (0, 1], got '" + v + "'");
            o.fixedDtGiven = true;
        } else if (flag == "--shots") {
            if (!value(v)) break;
            if (v.empty()) fail("--shots needs a folder");
            o.shotsDir = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) break;
            const auto at = v.rfind('@');
            std::string file = at == std::string::npos ? v : v.substr(0, at);
            if (at != std::string::npos) {
                const std::string frame = v.substr(at + 1);
                if (!ParseInt(frame, o.screenshotFrame) || o.screenshotFrame <= 0)
                    fail("--screenshot FILE@FRAME needs a positive frame number, got '" + frame + "'");
            }
            if (file.empty()) fail("--screenshot needs a file name");
            o.screenshotFile = file;
        } else {
            // Reports the argument as typed, including any "=value" that was split off above.
            fail("unknown option '" + args[i] + "'");
        }
    }
    return o;
}

LaunchOptions ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

} // namespace engine
