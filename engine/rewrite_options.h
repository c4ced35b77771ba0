// The options a rewrite reads at every token: the synonym mode of the
// "Синонимы" group and the four check boxes of the main window.
#pragma once

namespace slovomol {

enum SynonymMode : int {
  kNoModeSelected = -1,
  kFewVariants = 0,     // "Мало вариантов": built-in groups, shortest first
  kManyVariants = 1,    // "Много вариантов": built-in groups, longest first
  kHugeDictionary = 2,  // "ГОВНОСЛОВАРЬ": the huge dictionary alone
};

struct RewriteOptions {
  int mode = kFewVariants;
  bool adjcheck = false;
  bool synadj = true;
  bool syngverb = false;
  bool synuser = true;

  bool SynonymsOn() const { return mode == kHugeDictionary || synadj || syngverb || synuser; }
  bool IntensifiersOn() const { return mode == kHugeDictionary || adjcheck; }
};

// Implemented by whatever shows the options (the main window, the command line).
class OptionSource {
 public:
  virtual ~OptionSource() = default;
  virtual RewriteOptions Current() const = 0;
};

class FixedOptions : public OptionSource {
 public:
  explicit FixedOptions(RewriteOptions options) : options_(options) {}
  RewriteOptions Current() const override { return options_; }
  void Set(RewriteOptions options) { options_ = options; }

 private:
  RewriteOptions options_;
};

}  // namespace slovomol
