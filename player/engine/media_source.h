// Where the engine gets the files its hosts and the music open: extracted from the built file
// just before use, or in the maker's test run the media's own paths.
#pragma once

#include <string>

#include "player/payload/media_extractor.h"

namespace tess {

class MediaSource {
  public:
    virtual ~MediaSource() = default;

    // Extracts slide `index`'s media and background picture (LoadFile). Throws TessError when
    // the item cannot be copied. The engine does not call it in the test run.
    virtual LoadOutcome LoadSlide(int index) = 0;
    // True while slide `index`'s media are still in the files LoadSlide made for it, so that the
    // slide can be shown again without a copy.
    virtual bool HoldsSlide(int index) const = 0;
    // Extracts song `index` (LoadFile with the song flag). Throws like LoadSlide.
    virtual LoadOutcome LoadSong(int index) = 0;

    // Slide `index`'s media in memory, read ahead of its showing without extracting it; empty
    // when it is larger than `largest` bytes or cannot be read.
    virtual std::string SlideMediaBytes(int index, std::int64_t largest) const = 0;
    // The file a host opens for slide `index`, and the file of its background picture.
    virtual std::string SlideMediaPath(int index) const = 0;
    virtual std::string BackPicturePath(int index) const = 0;
    // The file the music device opens for song `index`.
    virtual std::string SongMediaPath(int index) const = 0;

    // Retries the deletion of temporary files that could not be deleted before.
    virtual bool HasUndeletedFiles() const = 0;
    virtual void DeleteUndeletedFiles() = 0;
};

// The built file's media, copied to temporary files one item at a time.
class ExtractedMedia final : public MediaSource {
  public:
    ExtractedMedia(MediaExtractor& extractor, TempFiles& tempFiles)
        : extractor_(extractor), tempFiles_(tempFiles) {}

    LoadOutcome LoadSlide(int index) override { return extractor_.LoadSlide(index); }
    bool HoldsSlide(int index) const override { return extractor_.HoldsSlide(index); }
    LoadOutcome LoadSong(int index) override { return extractor_.LoadSong(index); }
    std::string SlideMediaBytes(int index, std::int64_t largest) const override {
        return extractor_.ReadSlideMedia(index, largest);
    }
    std::string SlideMediaPath(int) const override { return extractor_.SlideTempFile(); }
    std::string BackPicturePath(int) const override { return extractor_.BackTempFile(); }
    std::string SongMediaPath(int) const override { return extractor_.MusicTempFile(); }
    bool HasUndeletedFiles() const override { return !tempFiles_.UndeletedFiles().empty(); }
    void DeleteUndeletedFiles() override { tempFiles_.DeleteUndeletedFiles(); }

  private:
    MediaExtractor& extractor_;
    TempFiles& tempFiles_;
};

// The maker's test run: nothing is extracted, every file is opened where it lies.
class OwnPathMedia final : public MediaSource {
  public:
    explicit OwnPathMedia(const PayloadTables& tables) : tables_(tables) {}

    LoadOutcome LoadSlide(int) override { return LoadOutcome::NothingToLoad; }
    bool HoldsSlide(int) const override { return true; }
    LoadOutcome LoadSong(int) override { return LoadOutcome::NothingToLoad; }
    // The file SlideMediaPath names.
    std::string SlideMediaBytes(int index, std::int64_t largest) const override;
    // The slide's TempName when set, else Folder + "/" + Name.
    std::string SlideMediaPath(int index) const override;
    // The slide's BackPicture path.
    std::string BackPicturePath(int index) const override;
    // Folder + "/" + Name.
    std::string SongMediaPath(int index) const override;
    bool HasUndeletedFiles() const override { return false; }
    void DeleteUndeletedFiles() override {}

  private:
    const PayloadTables& tables_;
};

}  // namespace tess
