// Copies one stored item (a slide's media with its background picture, a song, the logo) from
// the built file into a fresh temporary file just before it is shown. Memory stays bounded: the
// bytes move in chunks, and between chunks the caller's yield runs so that a key press ends a
// long copy quickly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/temp_files.h"
#include "player/payload/payload_tables.h"

namespace tess {

// Lets pending window messages run, then returns true when the show is stopping.
using YieldFunction = std::function<bool()>;

enum class LoadOutcome {
    Loaded,         // every byte the item needs is in its temporary file
    NothingToLoad,  // the table is empty, a blank slide without background, ...
    Stopped,        // the yield said stop; a temporary file may be incomplete
};

class MediaExtractor {
  public:
    MediaExtractor(const PayloadTables& tables, std::string saverPath, TempFiles& tempFiles,
                   std::string tempFolder, YieldFunction yield);

    // The player's first temporary files, made before the show: extension "crv" for the slide
    // and "mp3" for the song.
    void MakeStartTempFiles();

    // LoadFile(index, song flag, logo flag). A failure (an offset or size outside the file, a
    // read or write error, an index outside the table) throws TessError chained as
    // "Error in Decompiler::LoadFile : ...".
    LoadOutcome LoadFile(int index, bool song, bool logo);
    LoadOutcome LoadSlide(int index) { return LoadFile(index, false, false); }
    LoadOutcome LoadSong(int index) { return LoadFile(index, true, false); }
    LoadOutcome LoadLogo() { return LoadFile(0, false, true); }

    const std::string& SlideTempFile() const { return slideTempFile_; }
    const std::string& MusicTempFile() const { return musicTempFile_; }
    // Empty when the last slide loaded has no background picture.
    const std::string& BackTempFile() const { return backTempFile_; }
    // The logo's own file, never one of the slide's: the dialog that shows it may open over a
    // running show and deletes it once read.
    const std::string& LogoTempFile() const { return logoTempFile_; }

    // Slide `index`'s media read from the built file into memory, without a temporary file; empty
    // for a blank slide, media larger than `largest` bytes, or anything that cannot be read.
    std::string ReadSlideMedia(int index, std::int64_t largest) const;
    // True while slide `index` was the last slide loaded completely and its files (media and
    // background picture) are still there, so that showing it again needs no new copy.
    bool HoldsSlide(int index) const;

  private:
    LoadOutcome LoadSlideMedia(int index);
    LoadOutcome LoadBackground(const SlideRow& slide);
    LoadOutcome LoadSongMedia(int index);
    LoadOutcome LoadLogoMedia();
    void DropBackground();
    bool Stopping() const;
    void DeletePrevious(const std::string& tempFile);
    // False when stopped before the last byte.
    bool CopyInto(int saverFd, std::int64_t offset, std::int64_t size, const std::string& target);

    const PayloadTables& tables_;
    std::string saverPath_;
    TempFiles& tempFiles_;
    std::string tempFolder_;
    YieldFunction yield_;
    std::string slideTempFile_;
    std::string musicTempFile_;
    std::string backTempFile_;
    std::string logoTempFile_;
    int heldSlide_ = -1;  // the slide whose files are complete, -1 for none
};

}  // namespace tess
