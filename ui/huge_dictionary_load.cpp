/*
 * Runs each load on its own jthread, keyed by a generation number. A result is delivered on the
 * user-interface thread only while its generation is still current. Forget and Start raise the
 * generation, so older results are dropped. Ended wakes Wait.
 */
#include "huge_dictionary_load.h"

#include <QEventLoop>

namespace slovomol {

HugeDictionaryLoad::HugeDictionaryLoad(QObject* parent) : QObject(parent) {}

HugeDictionaryLoad::~HugeDictionaryLoad() {
  // Raising the generation makes a late delivery return without calling back.
  ++generation_;
  running_ = false;
}

void HugeDictionaryLoad::Start(std::filesystem::path file, Finished finished) {
  Forget();
  const unsigned generation = ++generation_;
  finished_ = std::move(finished);
  running_ = true;
  workers_.emplace(generation, std::jthread([this, generation, file = std::move(file)] {
    std::shared_ptr<const DictionaryView> view;
    std::exception_ptr error;
    try {
      view = LoadHugeDictionary(file);
    } catch (...) {
      error = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, generation, view, error] { Deliver(generation, view, error); }, Qt::QueuedConnection);
  }));
}

void HugeDictionaryLoad::Forget() {
  ++generation_;
  finished_ = nullptr;
  if (!running_) return;
  running_ = false;
  // Emitted so a running Wait returns.
  emit Ended();
}

void HugeDictionaryLoad::Wait() {
  if (!running_) return;
  QEventLoop loop;
  connect(this, &HugeDictionaryLoad::Ended, &loop, &QEventLoop::quit);
  loop.exec();
}

void HugeDictionaryLoad::Deliver(unsigned generation, std::shared_ptr<const DictionaryView> view,
                                 std::exception_ptr error) {
  // The worker has handed its result over and is ending.
  workers_.erase(generation);
  if (generation != generation_) return;
  running_ = false;
  const Finished finished = std::move(finished_);
  finished_ = nullptr;
  if (finished) finished(std::move(view), error);
  emit Ended();
}

}  // namespace slovomol
