// Screenshots of the slide area on a real X server (the program runs under xvfb-run): pictures
// at natural size, stretched proportionally and tiled; every gradient shape against its band
// rules; a shaped front caption; a cover effect caught half-way and the whole slide after it.
// The pictures are read back from the screen, not from the widgets, and kept in
// $TESS_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <optional>

#include "common/records.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

using testing::WaitFor;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr long long kRed = 255;
constexpr long long kBlue = 16711680;

SlideRow PlainSlide(long long colour) {
    SlideRow slide{};
    slide[kSlideNumber] = "1";
    slide[kSlideName] = "p.bmp";
    slide[kSlideBackColor] = std::to_string(colour);
    slide[kSlideBackColor2] = std::to_string(colour);
    return slide;
}

class SlideScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
        qputenv("QT_QPA_PLATFORM", "xcb");
        testing::OffscreenApp();
        window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window_->setGeometry(0, 0, kWidth, kHeight);
        SlideAreaOptions options;
        options.screen = {kWidth, kHeight};
        options.random = [] { return 0.5; };
        options.clock = [this] { return now_; };
        area_ = new SlideArea(window_.get(), options);
        window_->show();
        ASSERT_TRUE(WaitFor([&] { return window_->windowHandle()->isExposed(); }, 5.0));
        // 100 x 50, blue with a yellow 10 x 10 corner: shows where each copy of it starts.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                picture.setPixelColor(x, y, Qt::yellow);
        ASSERT_TRUE(picture.save(dir_.filePath("p.bmp")));
    }

    // What the X server shows of the window once it has painted.
    QImage Shot(const QString& name) {
        WaitFor([] { return false; }, 0.3);
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, kWidth, kHeight).toImage();
        testing::KeepScreenshot(shot, name);
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    void ShowSlide(const SlideRow& slide, bool withPicture, QWidget* keepAbove = nullptr) {
        area_->HideAllHosts(false);
        area_->SetupProperties(slide, "");
        if (withPicture) {
            ASSERT_EQ(area_->LoadHost(slide, dir_.filePath("p.bmp").toStdString(), true, false),
                      HostLoad::StillPicture);
        }
        area_->PlayTransition(false, keepAbove);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> window_;
    SlideArea* area_ = nullptr;
    double now_ = 0;
};

TEST_F(SlideScreenshot, PictureNaturalCentredStretchedProportionallyAndTiled) {
    struct Case {
        const char* name;
        const char* sizeSetting;
        QPoint yellow;      // inside a copy's yellow corner
        QPoint blue;        // inside the picture
        QPoint background;  // the red plain background
        std::optional<QPoint> secondCopy;
    };
    const Case cases[] = {
        // (640 - 100) / 2, (480 - 50) / 2
        {"natural-centred", "1", {275, 220}, {300, 240}, {265, 240}, std::nullopt},
        // 2:1 on a 4:3 screen: the whole width, 320 high from y = 80
        {"stretched-proportionally", "12", {30, 110}, {320, 240}, {320, 70}, std::nullopt},
        // copies from the top-left corner, 100 x 50 each
        {"tiled", "2", {5, 5}, {50, 30}, {-1, -1}, QPoint(605, 455)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlideRow slide = PlainSlide(kRed);
        slide[kSlideSizeSetting] = c.sizeSetting;
        slide[kSlideWidth] = "100";
        ShowSlide(slide, true);
        EXPECT_EQ(area_->CurrentHostKind(), kindPicture);
        const QImage shot = Shot(c.name);
        EXPECT_EQ(shot.pixelColor(c.yellow), QColor(Qt::yellow));
        EXPECT_EQ(shot.pixelColor(c.blue), QColor(Qt::blue));
        if (c.background.x() >= 0) {
            EXPECT_EQ(shot.pixelColor(c.background), QColor(Qt::red));
        }
        if (c.secondCopy) {
            EXPECT_EQ(shot.pixelColor(*c.secondCopy), QColor(Qt::yellow));
        }
    }
}

// The share of the way from the first colour to the second at a pixel, by the band rules of
// each shape on a 640 x 480 area (band step 1); nothing where the shape leaves the area's own
// colour.
using ShareAt = std::function<std::optional<double>(double x, double y)>;

double Forward(double value, double length) {
    return std::min(1.0, value / length);
}

// Out to `length / 2` and back again.
double Mirrored(double value, double length) {
    const double half = length / 2;
    return value <= half ? value / half : std::max(0.0, 2 - value / half);
}

TEST_F(SlideScreenshot, EveryGradientShapeFollowsItsBands) {
    const double w = kWidth;
    const double h = kHeight;
    const double aspect = w / h;
    const double outer = std::round(1.2 * h / 2 + 50);  // the circle's outer radius
    const auto fromCentre = [&](double x, double y) { return std::hypot(x - w / 2, y - h / 2); };
    const auto circle = [&](bool mirrored) -> ShareAt {
        return [=](double x, double y) -> std::optional<double> {
            const double d = fromCentre(x, y);
            if (d > outer)
                return std::nullopt;
            return mirrored ? Mirrored(outer - d, outer) : Forward(outer - d, outer);
        };
    };
    const auto inset = [](double x, double y, double w, double h) {
        return std::min({x, y, w - x, h - y});
    };
    struct Case {
        const char* name;
        long long shape;
        ShareAt share;
    };
    const std::vector<Case> cases = {
        {"vertical", shapeVerticalLine, [&](double x, double) { return Forward(x, w); }},
        {"vertical-mirrored", shapeVerticalLine | shapeMirror,
         [&](double x, double) { return Mirrored(x, w); }},
        {"horizontal", shapeHorizontalLine, [&](double, double y) { return Forward(y, h); }},
        {"horizontal-mirrored", shapeHorizontalLine | shapeMirror,
         [&](double, double y) { return Mirrored(y, h); }},
        {"circle", shapeCircle, circle(false)},
        {"circle-mirrored", shapeCircle | shapeMirror, circle(true)},
        {"rectangle", shapeRectangle,
         [&](double x, double y) { return Forward(inset(x, y, w, h), h / 2); }},
        {"rectangle-mirrored", shapeRectangle | shapeMirror,
         [&](double x, double y) { return Mirrored(inset(x, y, w, h), h / 2); }},
        {"corner-top-left", shapeCornerTopLeft,
         [&](double x, double y) { return Forward(std::min(x, y), h); }},
        {"corner-top-right", shapeCornerTopRight,
         [&](double x, double y) { return Forward(std::min(w - x, y), h); }},
        {"corner-bottom-left", shapeCornerBottomLeft,
         [&](double x, double y) { return Forward(std::min(x, h - y), h); }},
        {"corner-bottom-right-mirrored", shapeCornerBottomRight | shapeMirror,
         [&](double x, double y) { return Mirrored(std::min(w - x, h - y), h); }},
        {"diagonal-up", shapeDiagonalUp,
         [&](double x, double y) { return Forward(x + aspect * y, 2 * w); }},
        {"diagonal-down", shapeDiagonalDown,
         [&](double x, double y) { return Forward(x + aspect * (h - y), 2 * w); }},
        {"diagonal-down-mirrored", shapeDiagonalDown | shapeMirror,
         [&](double x, double y) { return Mirrored(x + aspect * (h - y), 2 * w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlideRow slide = PlainSlide(kRed);
        slide[kSlideBackColor2] = std::to_string(kBlue);
        slide[kSlideShape] = std::to_string(c.shape);
        ShowSlide(slide, false);
        const QImage shot = Shot(QString("gradient-") + c.name);
        for (int y : {30, 130, 240, 350, 450}) {
            for (int x : {40, 170, 320, 470, 600}) {
                // Band edges and the circle's rim are a pixel or two either way.
                if (std::abs(fromCentre(x, y) - outer) < 4)
                    continue;
                const QColor seen = shot.pixelColor(x, y);
                const std::optional<double> share = c.share(x, y);
                if (!share) {
                    // Outside the circle: the area's colour, black before any plain colour.
                    EXPECT_EQ(seen, QColor(Qt::black)) << x << "," << y;
                    continue;
                }
                EXPECT_NEAR(seen.red(), 255 * (1 - *share), 8) << x << "," << y;
                EXPECT_NEAR(seen.blue(), 255 * *share, 8) << x << "," << y;
                EXPECT_EQ(seen.green(), 0) << x << "," << y;
            }
        }
    }
}

TEST_F(SlideScreenshot, ShapedFrontCaptionLeavesTheSlideVisibleAroundItsLetters) {
    SlideRow slide = PlainSlide(kRed);
    slide[kSlideMessage] = "HELLO WORLD";
    slide[kSlideFontSize] = "36";
    slide[kSlideFontColor] = "65280";  // green letters
    slide[kSlideFontEffects] = std::to_string(fontOwnWindow);
    ShowSlide(slide, false);
    QWidget* caption = area_->FrontCaption();
    ASSERT_TRUE(caption->isVisible());
    const QImage shot = Shot("shaped-caption");
    const QRect box = caption->geometry();
    const int green = testing::CountPixels(shot, box, Qt::green);
    const int red = testing::CountPixels(shot, box, Qt::red);
    EXPECT_GT(green, 100) << "the letters are drawn";
    EXPECT_GT(red, green) << "the slide shows between and around the letters";
    // The box's corners are the slide's own colour.
    EXPECT_EQ(shot.pixelColor(box.topLeft()), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(box.bottomRight()), QColor(Qt::red));
}

TEST_F(SlideScreenshot, HorizontalBlindsHalfWayThenTheWholeNewSlide) {
    // Stands for the slideshow's command bar, which stays above the covers.
    QWidget bar(window_.get());
    bar.setGeometry(540, 0, 100, 30);
    bar.setAutoFillBackground(true);
    bar.setPalette(QPalette(Qt::green));
    bar.show();
    ShowSlide(PlainSlide(kRed), false, &bar);
    Shot("blinds-before");
    SlideRow next = PlainSlide(kBlue);
    next[kSlideExtraValue0] = "Blinds - horizontal";
    ShowSlide(next, false, &bar);
    ASSERT_TRUE(area_->TransitionRunning());
    // A quarter second in: each of the five strips of 97 pixels still covers its top half with
    // the old slide; the new one shows below.
    now_ = 0.25;
    const QImage middle = Shot("blinds-middle");
    EXPECT_EQ(middle.pixelColor(590, 15), QColor(Qt::green)) << "the bar above the covers";
    for (int strip = 0; strip < 5; ++strip) {
        SCOPED_TRACE(strip);
        for (int x : {10, 320, 500}) {
            EXPECT_EQ(middle.pixelColor(x, strip * 97 + 10), QColor(Qt::red));
            EXPECT_EQ(middle.pixelColor(x, strip * 97 + 38), QColor(Qt::red));
            if (strip * 97 + 60 < kHeight) {
                EXPECT_EQ(middle.pixelColor(x, strip * 97 + 60), QColor(Qt::blue));
            }
        }
    }
    now_ = 0.6;
    ASSERT_TRUE(WaitFor([&] { return !area_->TransitionRunning(); }, 5.0));
    const QImage after = Shot("blinds-after");
    const int blue = testing::CountPixels(after, {0, 40, kWidth, kHeight - 40}, Qt::blue, 4);
    EXPECT_EQ(blue, (kWidth / 4) * ((kHeight - 40) / 4)) << "no cover is left";
    EXPECT_EQ(after.pixelColor(590, 15), QColor(Qt::green));
    EXPECT_EQ(after.pixelColor(500, 15), QColor(Qt::blue));
}

}  // namespace
}  // namespace tess::render
