// The Allsubmitter XML document of a batch run, written as it grows: UTF-16
// little-endian with its byte-order mark, one listing per variant, no line
// break but the CR LF after the end.
//
// The variant text is escaped ("<", "&", ">") and loses the control
// characters that XML 1.0 forbids, so that every document parses.
#pragma once

#include <string>
#include <string_view>

#include "byte_sink.h"
#include "foreign_characters.h"

namespace slovomol {

class XmlResultsWriter {
 public:
  // Writes the byte-order mark and the header. The sink must outlive the writer.
  explicit XmlResultsWriter(ByteSink& sink);

  // Appends one listing with a variant text in Windows-1251, each mark
  // standing for the next of `foreign` (foreign_characters.h); a character
  // that XML cannot hold at all (a broken surrogate, U+FFFE, U+FFFF) becomes U+FFFD.
  void AddListing(std::string_view variant, std::u32string_view foreign = {});
  // Appends the end of the document and hands every byte to the sink.
  void Finish();

 private:
  void Append(std::string_view ascii);
  void Flush();

  ByteSink& sink_;
  std::string pending_;  // UTF-16 bytes not yet handed to the sink
};

}  // namespace slovomol
