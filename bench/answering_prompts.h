// Prompts for the maker's benchmarks: every question gets the same answer, messages go to
// stderr, and every file dialog is cancelled.
#pragma once

#include <cstdio>

#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

// Lets the maker run through its dialogs with nobody at the screen: every question gets the one
// Answer fixed at construction.
class AnsweringPrompts : public Prompts {
  public:
    explicit AnsweringPrompts(Answer answer) : answer_(answer) {}

    // Each question gets the same Reply, the fixed answer with false as its second member,
    // whatever the question asks.
    Reply Ask(QWidget*, const Question&) override { return {answer_, false}; }
    void Tell(QWidget*, const QString&, const QString& text, PromptIcon) override {
        // Only the message text goes to stderr, encoded as UTF-8; the parent, title and icon are
        // dropped.
        std::fprintf(stderr, "told: %s\n", text.toUtf8().constData());
    }
    // The file and folder choosers all return empty results, as a cancelled dialog would.
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&,
                              const QString&, bool) override {
        return {};
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString FolderName(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> InputText(QWidget*, const QString&, const QString&,
                                     const QString& = {}) override {
        // No text comes back, as when the input box is cancelled.
        return std::nullopt;
    }

  private:
    Answer answer_;
};

}  // namespace tess::maker
