// What the maker's build commands need from the program: the player templates carried as
// resources, the desktop's screensaver installer, the distribution package step and the JPEG
// copies of large bitmaps. Tests
// replace them with fakes.
#pragma once

#include <memory>

#include "maker/saver_build/create_screensaver.h"

namespace tess::maker {

struct BuildServices {
    ResourceLookup findResource;  // empty: every build fails for want of a template
    std::shared_ptr<ScreensaverInstaller> installer;
    PackageStepFactory makePackageStep;  // empty: distribution builds are refused
    JpegConverter convertToJpeg;         // the JPEG copies of "Auto-Convert Large Bitmaps to JPEG"
};

}  // namespace tess::maker
