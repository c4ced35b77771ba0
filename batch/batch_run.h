// A batch run: N rewrites of one source text, written as numbered text files
// (base name + "_" + i + ".txt", Windows-1251, nothing added; UTF-8 after its
// byte-order mark when the text holds characters that Windows-1251 lacks,
// which it could not keep) or as one XML
// file (base name + ".titlesxml") that is streamed to a temporary file beside
// it and renamed over it when the run ends, so memory does not grow with N
// and a failed or stopped run leaves any older XML file as it was.
//
// Everything runs on the calling thread; the host is asked for its inputs
// when they are needed, so changes made while the run pumps the message loop
// apply to the variants that follow.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "file_env.h"
#include "foreign_characters.h"
#include "rewriter.h"
#include "similarity_limit.h"
#include "string_list.h"

namespace slovomol {

class BatchHost {
 public:
  virtual ~BatchHost() = default;
  // The source text, read again for every variant.
  virtual MarkedText SourceText() = 0;
  // Whether the output is XML: asked for every variant and once at the end.
  virtual bool XmlOutput() = 0;
  // Folder and file name without extension: asked at the start (to remove
  // what a killed run with that name left), for every text file and when
  // the XML file is begun.
  virtual std::filesystem::path BaseName() = 0;
  // Called after every variant; may let the message loop run.
  virtual void VariantDone(int done, int total) = 0;
  // Asked before every variant; a stopped run keeps the text files written.
  virtual bool StopRequested() = 0;
};

struct BatchOutcome {
  int made = 0;     // variants drawn, written or given up
  int written = 0;  // variants written; text files are numbered by it
  bool stopped = false;
  // Under a similarity limit: the lowest similarity that any draw of a
  // variant given up reached, so the user sees which limit was in reach.
  double lowest_similarity = 100;
};

std::filesystem::path TextFilePath(const std::filesystem::path& base_name, int variant);
std::filesystem::path XmlFilePath(const std::filesystem::path& base_name);

// The bytes of a variant's text file: Windows-1251 when it holds every
// character, else UTF-8 after its byte-order mark.
std::string TextFileBytes(std::string_view variant, std::u32string_view foreign);

// The folder part of the base name with its closing separator, or empty.
std::string FolderOf(const std::filesystem::path& base_name);

// Orders the SYNADJ list as a run leaves it: shortest line first in mode 0,
// longest first in every other mode.
void SortSynadjForRun(StringList& synadj, int mode);

// Makes `count` variants (none below 1). Raises FileOpenError naming the file
// that can't be written; the files written before it stay. Every file is
// written under a temporary name and renamed; the run syncs the files and
// then their folders once, when it ends or is stopped, before it returns.
BatchOutcome RunBatch(int count, BatchHost& host, Rewriter& rewriter, FileEnv& env = DefaultFileEnv());
// The same under a similarity limit (none when null): a variant that no
// draw brings within it is not written.
BatchOutcome RunBatch(int count, BatchHost& host, Rewriter& rewriter, const SimilarityLimit* limit,
                      FileEnv& env = DefaultFileEnv());

}  // namespace slovomol
