// Writes a show for the player benchmarks: a copy of the player with N pictures appended, small
// plain ones, or photograph-like JPEGs of WIDTHxHEIGHT when a size is given; each with the
// transition EFFECT, or every effect of the list in turn when EFFECT is "all".
// Usage: player_show_maker PLAYER OUTPUT SLIDES [TIME] [WIDTHxHEIGHT] [EFFECT]
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QGuiApplication>

#include "bench/photo_like_jpeg.h"
#include "player/render/geometry/transition_effects.h"
#include "tests/player/app/show_fixture.h"

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc < 4 || (argc > 5 && std::sscanf(argv[5], "%dx%d", &width, &height) != 2) ||
        (argc > 5 && (width <= 0 || height <= 0))) {
        std::cerr << "usage: player_show_maker PLAYER OUTPUT SLIDES [TIME] [WIDTHxHEIGHT] "
                     "[EFFECT]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int slides = std::atoi(argv[3]);
    const std::string time = argc > 4 ? argv[4] : "6";
    const std::string effect = argc > 6 ? argv[6] : "";
    // The 22 real effects follow "None (default)" and "Random" in the list.
    const auto effectOf = [&](int slide) {
        using tess::render::TransitionEffect;
        if (effect != "all")
            return effect;
        const int first = static_cast<int>(TransitionEffect::BlindsHorizontal);
        const int count = tess::render::kTransitionEffectCount - first;
        return std::string(tess::render::TransitionName(
            static_cast<TransitionEffect>(first + (slide + count - 1) % count)));
    };
    tess::testing::ShowContent content;
    content.OptionLines = {"FileType:0"};
    for (int i = 0; i < slides; ++i) {
        // Seeds from 1, as slide_appearance_bench's own picture: the first slide is that file.
        const std::string bytes =
            width > 0 ? tess::bench::PhotoLikeJpeg(width, height, i + 1).toStdString()
                      : tess::testing::JpegBytes(QColor::fromHsv(i * 37 % 360, 200, 220));
        content.Slides.push_back({"slide" + std::to_string(i) + ".jpg",
                                  bytes,
                                  time,
                                  false,
                                  {{tess::kSlideExtraValue0, effectOf(i)}}});
    }
    tess::testing::BuildShow(argv[1], argv[2], content);
    return 0;
}
