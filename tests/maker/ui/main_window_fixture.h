// The main window over a project context in memory, with scripted questions: what the main
// window's tests share.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/records.h"
#include "maker/core/list_sort.h"
#include "maker/core/menu_texts.h"
#include "maker/ui/actions/command_bar.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/models/project_list_model.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/slide_pane.h"
#include "maker/ui/window/status_panels.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {

// Passes the size explicitly, so the view need not end in a null character.
inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Rows point at /nowhere, a folder the tests never create, so their media do not exist on disk.
inline Record Slide(int number, const std::string& name) {
    Record slide = MakeSlideRecord();
    slide[kSlideNumber] = std::to_string(number);
    slide[kSlideName] = name;
    slide[kSlideFolder] = "/nowhere";
    return slide;
}

inline Record Song(int number, const std::string& name) {
    Record song = MakeSongRecord();
    song[kSongNumber] = std::to_string(number);
    song[kSongName] = name;
    song[kSongFolder] = "/nowhere";
    return song;
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The offscreen application must exist before any widget is made.
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        Make();
    }
    // Rebuilds the context and window over the same store and prompts, which is how tests check
    // what survives a restart. The old window goes first, since it holds a reference to the
    // context being replaced.
    void Make() {
        window.reset();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        window = std::make_unique<MainWindow>(*context, prompts, DesktopServices{});
        window->RestoreState();
        window->show();
        // Lets pending layout and show events run before a test looks at widgets.
        QCoreApplication::processEvents();
    }
    QAction* A(const QString& key) { return window->Commands().Action(key); }
    ProjectDocument& Document() { return context->Document(); }
    void AddSlides(int count) {
        std::vector<Record> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(Slide(i + 1, "slide" + std::to_string(i + 1) + ".png"));
        // Rows are appended through the context as one undoable step, the same path a user edit
        // takes, so undo and the saved flag see them.
        context->Apply(InsertRowsStep(Document().project.slides, ProjectList::Slides,
                                      Document().project.slides.size(), rows, "Add Slides"));
    }
    void AddSongs(int count) {
        std::vector<Record> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(Song(i + 1, "song" + std::to_string(i + 1) + ".mp3"));
        context->Apply(InsertRowsStep(Document().project.songs, ProjectList::Songs,
                                      Document().project.songs.size(), rows, "Add Music"));
    }
    // A project file written by the shared writer, with `slides` rows.
    std::string WriteProject(const std::string& name, int slides) {
        ProjectDocument document;
        for (int i = 0; i < slides; ++i)
            document.project.slides.push_back(Slide(i + 1, "s" + std::to_string(i) + ".png"));
        // A fresh store, so writing the file leaves the window's settings untouched.
        auto scratchStore = MakeMemorySettingsStore();
        const std::string path = scratch / name;
        SaveFile(path, document, ProjectFileEnv{*scratchStore, ""});
        return path;
    }
    std::string Setting(const std::string& key) {
        return store->Read(kMakerSettingsApp, kMainWindowSection, key);
    }

    // Members are destroyed in reverse order, so the window and context go before the store and
    // the scratch folder they use.
    tess::ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    testing::ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
};

}  // namespace tess::maker
