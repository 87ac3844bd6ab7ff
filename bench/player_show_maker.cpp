// Writes a show for the player benchmarks: a copy of the player with N small pictures appended.
// Usage: player_show_maker PLAYER OUTPUT SLIDES [TIME]
#include <cstdlib>
#include <iostream>

#include <QGuiApplication>

#include "tests/playerapp/show_fixture.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: player_show_maker PLAYER OUTPUT SLIDES [TIME]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int slides = std::atoi(argv[3]);
    const std::string time = argc > 4 ? argv[4] : "6";
    tess::testing::ShowContent content;
    content.OptionLines = {"FileType:0"};
    for (int i = 0; i < slides; ++i)
        content.Slides.push_back({"slide" + std::to_string(i) + ".jpg",
                                  tess::testing::JpegBytes(QColor::fromHsv(i * 37 % 360, 200, 220)),
                                  time});
    tess::testing::BuildShow(argv[1], argv[2], content);
    return 0;
}
