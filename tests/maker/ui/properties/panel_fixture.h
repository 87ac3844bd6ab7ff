// A slide panel over a project of its own, in a main window with the command set (so the
// Properties menu exists), answered by scripted prompts and dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <memory>

#include "common/records.h"
#include "common/settings_store.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/properties/apply_to_all_dialog.h"
#include "maker/ui/properties/caption_tab.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/properties/size_position_tab.h"
#include "maker/ui/properties/slide_editor.h"
#include "maker/ui/window/properties_panel.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker::testing {

// Fixture for the Properties panel tests; SetUp builds the parts in dependency order, and the
// queues at the bottom feed the colour chooser and the caption apply-to-all window that SetUp
// replaces.
class PanelTest : public ::testing::Test {
  public:
    // Every slide made here is numbered "1" in folder "/pictures"; only the name varies, "a.jpg"
    // by default.
    static Record Slide(const std::string& name = "a.jpg") {
        Record slide = MakeSlideRecord();
        slide[kSlideNumber] = "1";
        slide[kSlideName] = name;
        slide[kSlideFolder] = "/pictures";
        return slide;
    }

  protected:
    // The offscreen application comes first, before any widget; the store must exist before the
    // context that takes it by reference, and the command set before the panel that takes it.
    void SetUp() override {
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        host = std::make_unique<QMainWindow>();
        commands = new CommandSet(host.get(), host->menuBar());
        panel = new PropertiesPanel(*context, *commands, prompts);
        // setCentralWidget hands the panel to the main window, so it is freed with `host` and is
        // never deleted here.
        host->setCentralWidget(panel);
        // The expected fields in the tests rest on this scale: a custom size of 250 x 375 pixels
        // stores height 375 * 15 = 5625, and SetCustomSize(100, 200) stores 1500 and 3000.
        panel->Editor().SetTwipsPerPixel(15);
        ColourButton::SetChooser([this](QWidget*, long long) { return NextColour(); });
        CaptionTab::SetFontChooser([](QWidget*, const QFont&) { return std::optional<QFont>(); });
        // Each call records its mode and values, then answers with the front of `captionAnswers`;
        // once that queue is empty it returns no answer.
        ApplyToAllDialog::SetAsker(
            [this](QWidget*, const CaptionValues& values, int mode) -> std::optional<CaptionItems> {
                askedModes.push_back(mode);
                askedValues.push_back(values);
                if (captionAnswers.empty())
                    return std::nullopt;
                auto answer = captionAnswers.front();
                captionAnswers.erase(captionAnswers.begin());
                return answer;
            });
        host->resize(1400, 330);
        host->show();
        // Handles the events that showing the window posts before any test starts.
        QCoreApplication::processEvents();
    }

    // Pops the next scripted colour; an empty queue returns no colour to the chooser.
    std::optional<long long> NextColour() {
        if (colours.empty())
            return std::nullopt;
        const long long colour = colours.front();
        colours.erase(colours.begin());
        return colour;
    }

    // Puts rows into the project (not an edit) and selects `selected` alone.
    void SetRows(std::vector<Record> rows, int selected = 0) {
        context->Document().project.slides = std::move(rows);
        context->NotifyReplaced();
        Select(selected);
    }
    // A negative row sets an empty selection; any other row selects that row alone and also passes
    // it as the selection's second member.
    void Select(int row) {
        ListSelection selection;
        if (row >= 0)
            selection = {{static_cast<std::size_t>(row)}, row};
        context->SetSelection(ProjectList::Slides, selection);
    }
    // No bounds check: `row` must index an existing slide.
    const Record& Row(int row = 0) {
        return context->Document().project.slides[static_cast<std::size_t>(row)];
    }
    template <typename T>
    T* Find(const QString& name) {
        T* found = panel->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QAction* A(const QString& key) { return commands->Action(key); }
    EditHistory& History() { return context->History(); }
    // Counts the steps that undo would take back, then redoes them.
    int UndoSteps() {
        int steps = 0;
        while (History().CanUndo()) {
            History().Undo();
            ++steps;
        }
        for (int i = 0; i < steps; ++i)
            History().Redo();
        return steps;
    }

    tess::ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<QMainWindow> host;
    CommandSet* commands = nullptr;
    PropertiesPanel* panel = nullptr;
    std::vector<long long> colours;
    std::vector<CaptionItems> captionAnswers;
    std::vector<int> askedModes;
    std::vector<CaptionValues> askedValues;
};

}  // namespace tess::maker::testing
