// atlasgen OUTDIR                          draws the game's sprites and writes the atlas pages
// atlasgen --preview FILE PREFIX [SCALE]   contact sheet of the sprites whose names start with PREFIX
// atlasgen --timing                        the slowest sprites to draw
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "atlas/Generator.h"
#include "atlas/PngFile.h"
#include "atlas/Preview.h"
#include "catalogue/Catalogue.h"

int main(int argc, char** argv) {
    try {
        if (argc >= 4 && std::string(argv[1]) == "--preview") {
            // PREFIX may list several prefixes split by ','; a trailing '$' asks for that exact name.
            std::vector<std::string> patterns;
            // "a,b$" becomes "a" and "b$". Without a comma, substr takes the whole remainder and
            // the loop ends. An empty PREFIX gives no patterns, so nothing matches.
            for (std::string rest = argv[3]; !rest.empty();) {
                const auto comma = rest.find(',');
                patterns.push_back(rest.substr(0, comma));
                rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            }
            auto matches = [&](const std::string& name) {
                for (const std::string& p : patterns) {
                    // The && binds tighter than ?:, so an empty pattern takes the prefix branch
                    // and matches every name. rfind with position 0 looks only at the start of the
                    // name.
                    if (!p.empty() && p.back() == '$' ? name == p.substr(0, p.size() - 1) : name.rfind(p, 0) == 0) {
                        return true;
                    }
                }
                return false;
            };
            // std::stoi throws on text that is not a number, which ends in the handler below with
            // exit code 1.
            const int scale = argc >= 5 ? std::stoi(argv[4]) : 2;
            atlasgen::SpriteList some;
            for (auto& s : atlasgen::BuildCatalogue()) {
                if (matches(s.name)) some.push_back(std::move(s));
            }
            atlasgen::WritePng(atlasgen::ContactSheet(some, scale, argc >= 6 ? std::stoi(argv[5]) : 9), argv[2]);
            return 0;
        }
        if (argc == 2 && std::string(argv[1]) == "--timing") {
            std::vector<std::pair<double, std::string>> times;
            for (const auto& s : atlasgen::BuildCatalogue()) {
                const auto t0 = std::chrono::steady_clock::now();
                // The picture is discarded; only the time spent drawing it counts.
                atlasgen::RenderSprite(s);
                times.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                                   s.name);
            }
            // Sorting through reverse iterators leaves the slowest sprite first; equal times fall
            // back to the name, in descending order.
            std::sort(times.rbegin(), times.rend());
            double total = 0;
            for (const auto& t : times) total += t.first;
            std::printf("total %.2f s\n", total);
            // The limit is the smaller of 25 and the list size, so a short catalogue is never read
            // past its end.
            for (std::size_t i = 0; i < std::min<std::size_t>(25, times.size()); ++i) {
                std::printf("%8.3f s  %s\n", times[i].first, times[i].second.c_str());
            }
            return 0;
        }
        // A --preview call with FILE but no PREFIX also lands here. Exit code 2 marks wrong usage,
        // 1 a failure during the work.
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s OUTDIR | --preview FILE PREFIX [SCALE [COLUMNS]]\n", argv[0]);
            return 2;
        }
        atlasgen::GenerateAtlas(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlasgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
