// Fake collaborators of the slideshow engine and a rig that wires them to one engine: a clock the
// test moves, hosts that record what they were asked, a music device whose songs play in the fake
// clock's time, and a fixed random sequence.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/settings_store.h"
#include "common/text.h"
#include "player/engine/slideshow_engine.h"

namespace tess::testing {

class FakeClock final : public Clock {
  public:
    double Now() const override { return now_; }
    void Set(double seconds) { now_ = std::fmod(seconds, kSecondsPerDay); }

  private:
    double now_ = 1000;
};

class ScriptedRandom final : public RandomSource {
  public:
    std::vector<double> Values = {0.0};
    double NextUnit() override { return Values[next_++ % Values.size()]; }

  private:
    size_t next_ = 0;
};

class FakeView final : public SlideshowView {
  public:
    // Slides whose Name is in here cannot be shown by any host.
    std::set<std::string> Unplayable;
    // Slides whose Name is in here are not shown this time: their clip host failed to load.
    std::set<std::string> NotShownOnce;
    std::vector<std::string> LoadedFiles;  // every LoadHost call's file, in order
    std::vector<bool> Transitions;         // every PlayTransition's skip flag
    std::vector<std::string> Prepared;     // every PrepareHost: "name=bytes read[ once]"
    int SlideAreaHides = 0;
    int StopAllCalls = 0;
    int Unloads = 0;
    int BarHides = 0;
    std::string Lines[3];
    bool BarOnScreen = false;
    bool CursorVisible = false;
    CursorPoint Cursor;
    int VisibleKind = kindNone;
    bool FlashEnded = false;
    std::function<void()> OnConfigure;

    void HideAllHosts(bool stopAll) override {
        VisibleKind = kindNone;
        if (stopAll)
            ++StopAllCalls;
    }
    void SetupProperties(const SlideRow&, const std::string&) override {}
    HostLoad LoadHost(const SlideRow& slide, const std::string& mediaFile, HostLoadFlags) override {
        LoadedFiles.push_back(mediaFile);
        if (mediaFile.empty() || Unplayable.count(slide[kSlideName]))
            return HostLoad::Failed;
        if (NotShownOnce.erase(slide[kSlideName]) > 0)
            return HostLoad::NotShown;
        VisibleKind = EndsWithNoCase(mediaFile, ".avi")   ? kindMediaPlayer
                      : EndsWithNoCase(mediaFile, ".swf") ? kindFlash
                                                          : kindPicture;
        return HostLoad::Shown;
    }
    void PrepareHost(const SlideRow& slide, const std::function<std::string()>& readMedia,
                     HostLoadFlags flags) override {
        Prepared.push_back(slide[kSlideName] + "=" + readMedia() + (flags.PlayOnce ? " once" : ""));
    }
    int CurrentHostKind() const override { return VisibleKind; }
    bool FlashClipEnded() override { return FlashEnded; }
    void HideSlideArea() override { ++SlideAreaHides; }
    void PlayTransition(bool skip) override { Transitions.push_back(skip); }
    void ScrollCaption() override {}
    void ShowCommandBar() override { BarOnScreen = true; }
    void HideCommandBar() override {
        BarOnScreen = false;
        ++BarHides;
    }
    bool CommandBarOnScreen() const override { return BarOnScreen; }
    void RaiseCommandBar() override {}
    void FocusCommandBar() override {}
    void ExpandCommandBar() override {}
    void SetCommandBarLine(int line, const std::string& text) override { Lines[line] = text; }
    CursorPoint CursorPosition() const override { return Cursor; }
    void SetCursorVisible(bool visible) override { CursorVisible = visible; }
    void ShowConfigureDialog() override {
        if (OnConfigure)
            OnConfigure();
    }
    void Unload() override { ++Unloads; }

    int LoadsOf(const std::string& file) const {
        int count = 0;
        for (const auto& loaded : LoadedFiles)
            count += loaded == file;
        return count;
    }
};

// Media "extracted" to "tmp/<name>"; items listed as broken throw like a failed copy.
class FakeMedia final : public MediaSource {
  public:
    explicit FakeMedia(const PayloadTables& tables) : tables_(tables) {}
    std::set<int> BrokenSlides;
    std::set<int> BrokenSongs;
    std::set<int> LostSlides;  // extracted once, then their files vanished
    std::vector<int> SlideLoads;
    std::vector<int> SongLoads;
    bool Undeleted = false;
    int CleanupRuns = 0;

    LoadOutcome LoadSlide(int index) override {
        SlideLoads.push_back(index);
        LostSlides.erase(index);
        if (BrokenSlides.count(index))
            throw std::runtime_error("read past the end");
        return LoadOutcome::Loaded;
    }
    bool HoldsSlide(int index) const override { return !LostSlides.count(index); }
    LoadOutcome LoadSong(int index) override {
        SongLoads.push_back(index);
        if (BrokenSongs.count(index))
            throw std::runtime_error("read past the end");
        return LoadOutcome::Loaded;
    }
    std::string SlideMediaBytes(int index, std::int64_t) const override {
        return BrokenSlides.count(index) ? "" : "bytes of " + tables_.SlideTable[index][kSlideName];
    }
    std::string SlideMediaPath(int index) const override {
        return "tmp/" + tables_.SlideTable[index][kSlideName];
    }
    std::string BackPicturePath(int) const override { return {}; }
    std::string SongMediaPath(int index) const override {
        return "tmp/" + tables_.MusicTable[index][kSongName];
    }
    bool HasUndeletedFiles() const override { return Undeleted; }
    void DeleteUndeletedFiles() override { ++CleanupRuns; }

  private:
    const PayloadTables& tables_;
};

// A music device whose songs play in the fake clock's time. Lengths and play results are set
// per file; a song's position stops at its length.
class FakeMci final : public Mci {
  public:
    explicit FakeMci(const FakeClock& clock) : clock_(clock) {}
    struct Call {
        int Command;
        std::string Path;
        int Alias;
    };
    std::vector<Call> Calls;
    std::map<std::string, double> PlayResult;  // default 0
    std::map<std::string, double> LengthMs;    // default 3000
    // Songs whose length reads 0 although they play this long; like the real device, their
    // position reads 0 again after the end.
    std::map<std::string, double> UnknownLengthMs;

    double Send(int command, const std::string& path, int alias, int = 0) override {
        Calls.push_back({command, path, alias});
        switch (command) {
            case mciOpenAndPlay:
                open_ = path;
                openedAt_ = clock_.Now();
                return PlayResult.count(path) ? PlayResult[path] : 0;
            case mciLength:
                return UnknownLengthMs.count(open_) ? 0 : Length();
            case mciPosition: {
                const double elapsed = (clock_.Now() - openedAt_) * 1000;
                if (UnknownLengthMs.count(open_))
                    return elapsed < UnknownLengthMs[open_] ? elapsed : 0;
                return std::min(Length(), elapsed);
            }
            default:
                return 0;
        }
    }
    // The files opened, in order.
    std::vector<std::string> Opened() const {
        std::vector<std::string> files;
        for (const auto& call : Calls)
            if (call.Command == mciOpenAndPlay)
                files.push_back(call.Path);
        return files;
    }

  private:
    double Length() const { return LengthMs.count(open_) ? LengthMs.at(open_) : 3000; }
    const FakeClock& clock_;
    std::string open_;
    double openedAt_ = 0;
};

inline SlideRow MakeSlide(int number, const std::string& name, const std::string& time) {
    SlideRow slide;
    slide[kSlideNumber] = std::to_string(number);
    slide[kSlideName] = name;
    slide[kSlideFolder] = "/pictures";
    slide[kSlideTime] = time;
    return slide;
}

inline SongRow MakeSong(int number, const std::string& name) {
    SongRow song;
    song[kSongNumber] = std::to_string(number);
    song[kSongName] = name;
    song[kSongFolder] = "/music";
    return song;
}

struct Shown {
    double At;
    int Slide;
};

// One engine with fakes. Fill `Tables` and `Mode`, then Start(); Run() ticks every 100 ms.
struct EngineRig {
    PayloadTables Tables;
    ShowMode Mode;
    FakeView View;
    FakeMedia Media{Tables};
    FakeClock Clock;
    FakeMci Music{Clock};
    std::unique_ptr<SettingsStore> Settings = MakeMemorySettingsStore();
    ScriptedRandom Random;
    bool Stopping = false;
    int Yields = 0;
    std::function<void()> OnYield;  // runs inside every yield, like a window message
    std::unique_ptr<SlideshowEngine> Engine;
    std::vector<Shown> ShownLog;  // every time SlideShownAt changed

    void AddSlides(int count, const std::string& time, const std::string& extension = ".jpg") {
        for (int i = 0; i < count; ++i)
            Tables.SlideTable.push_back(
                MakeSlide(i + 1, "s" + std::to_string(i) + extension, time));
    }
    void AddSongs(int count) {
        for (int i = 0; i < count; ++i)
            Tables.MusicTable.push_back(MakeSong(i + 1, "m" + std::to_string(i) + ".mp3"));
    }

    SlideshowEngine& Start(double at = 1000) {
        Clock.Set(at);
        Engine = std::make_unique<SlideshowEngine>(
            EngineParts{Tables, View, Media, Music, Clock, *Settings, Random,
                        [this] {
                            ++Yields;
                            if (OnYield)
                                OnYield();
                            return Stopping;
                        },
                        Stopping},
            Mode);
        Engine->Load();
        ticks_ = 0;
        start_ = at;
        return *Engine;
    }

    // Ticks every 100 ms for `seconds`, as the window's timer does.
    void Run(double seconds) {
        const int count = static_cast<int>(std::lround(seconds * 10));
        for (int i = 0; i < count; ++i)
            TickOnce();
    }
    void TickOnce() {
        ++ticks_;
        Clock.Set(start_ + ticks_ / 10.0);
        double before = Engine->SlideShownAt();
        Engine->Tick();
        if (Engine->SlideShownAt() != before)
            ShownLog.push_back({Clock.Now(), Engine->CurrentSlide()});
    }
    std::vector<int> ShownSlides() const {
        std::vector<int> slides;
        for (const auto& shown : ShownLog)
            slides.push_back(shown.Slide);
        return slides;
    }

  private:
    long long ticks_ = 0;
    double start_ = 1000;
};

}  // namespace tess::testing
