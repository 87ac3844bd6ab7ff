// The entry of the dialog module that tesspack loads when it starts without arguments.
#include <QApplication>
#include <QDir>
#include <span>

#include "pack/dialog_module.h"
#include "pack/pack_dialog.h"

extern "C" __attribute__((visibility("default"))) int TesspackRunDialog(
    int argc, char** argv, const unsigned char* stubBlock, std::size_t stubBlockSize) {
    static_assert(std::is_same_v<decltype(&TesspackRunDialog), tess::pack::DialogEntry>);
    QApplication application(argc, argv);
    tess::pack::PackDialog dialog(std::span(stubBlock, stubBlockSize), QDir::currentPath());
    dialog.exec();
    return 0;
}
